#pragma once
// The options of qimhost's commands.

#include <optional>
#include <string>
#include <vector>

namespace qimhost {

/// One --param, --norm or --ramp option: a parameter (title or ID) and its value(s).
struct ParameterOption {
    enum class Kind { kPlain, kNormalized, kRamp };
    Kind kind = Kind::kPlain;
    std::string parameter;
    double value = 0;  // plain or normalised value; the start of a ramp
    double to = 0;     // the end of a ramp (plain)
};

/// Everything after the command word.
struct CommandLine {
    std::vector<std::string> positional;
    std::vector<ParameterOption> parameters;
    int blockSize = 512;
    int bits = 32;
    std::optional<int> channels;  // --mono 1, --stereo 2
    std::string stateIn;
    std::string stateOut;
};

/// Parses the arguments after the command word; on a bad option answers nothing and sets `error`.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, std::string& error);

/// The --help text.
const char* usageText();

} // namespace qimhost
