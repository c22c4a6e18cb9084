#pragma once
// qimhost's exit codes, one per kind of failure, so scripts can tell them apart.

namespace qimhost {

enum ExitCode : int {
    kExitOk = 0,
    kExitPluginFailed = 1,  // the plug-in refused a call: set-up, processing, state
    kExitUsage = 2,         // bad command line: unknown command or option, bad value, unknown parameter
    kExitFileError = 3,     // an audio or state file cannot be read or written
    kExitBundleError = 4,   // the bundle cannot be loaded, has no effect class, or no instance can be made
};

} // namespace qimhost
