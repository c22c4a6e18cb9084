// A property of a fuzz target that does not hold stops the run: libFuzzer keeps the input that got there.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#define QIM_FUZZ_CHECK(condition)                                                                        \
    do {                                                                                                 \
        if (!(condition)) {                                                                              \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition);        \
            std::abort();                                                                                \
        }                                                                                                \
    } while (false)

namespace qimfuzz {

// What a target cannot run without (the module, an instance) is missing: the run stops with the reason.
[[noreturn]] inline void Stop(const char* what, const std::string& error)
{
    std::fprintf(stderr, "%s: %s\n", what, error.c_str());
    std::abort();
}

} // namespace qimfuzz
