#pragma once
// Parameter values and ramps from the command line, turned into each block's parameter changes.

#include "CommandLine.h"
#include "PluginSession.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qimhost {

/// The command line's parameter options, resolved against a session's parameters.
class Automation {
public:
    /// Finds each parameter and converts plain values to normalised ones; false and `error` for a
    /// parameter the effect does not have or a value it does not take.
    bool resolve(const std::vector<ParameterOption>& options, const PluginSession& session, std::string& error);

    /// The changes of the block of `frames` frames at `frame` in a file of `totalFrames`: fixed values in
    /// the first block, ramp points at the block's first and last frame.
    void fill(BlockChanges& changes, std::int64_t frame, std::int64_t frames, std::int64_t totalFrames) const;

private:
    struct Entry {
        int parameter;
        double from;
        double to;
        bool ramp;
    };
    std::vector<Entry> entries_;
};

} // namespace qimhost
