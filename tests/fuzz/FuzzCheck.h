// A property of a fuzz target that does not hold stops the run: libFuzzer keeps the input that got there.
#pragma once

#include <cstdio>
#include <cstdlib>

#define QIM_FUZZ_CHECK(condition)                                                                        \
    do {                                                                                                 \
        if (!(condition)) {                                                                              \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition);        \
            std::abort();                                                                                \
        }                                                                                                \
    } while (false)
