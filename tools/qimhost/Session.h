#pragma once
// A loaded module with one instance of its effect: what every qimhost command starts from.

#include "vst3host/PluginInstance.h"
#include "vst3host/Vst3Module.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qimhost {

/// The module and the instance, released in the right order (instance first).
struct Session {
    std::unique_ptr<vst3host::Vst3Module> module;
    std::unique_ptr<vst3host::PluginInstance> instance;

    /// Loads the bundle and creates its effect; an exit code other than 0 after reporting the failure.
    int open(const std::string& bundle);
};

/// Reads a whole file into `bytes`; false when it cannot be read.
bool readFile(const std::string& path, std::vector<std::uint8_t>& bytes);
/// Writes `bytes` to a file; false when it cannot be written.
bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

} // namespace qimhost
