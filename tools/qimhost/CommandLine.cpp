/*
 * Turns the words after the command into a CommandLine, in one pass from left to right that stops
 * at the first bad option. An option's value is taken from the following word and checked on the
 * spot, as far as that is possible without a plug-in: parameter names and plain values stay
 * unverified until Automation::resolve has a session to ask. Words that are not options are
 * collected in order for the command to interpret. The help text at the end repeats defaults,
 * limits and exit codes held elsewhere, so it has to change along with them.
 */
#include "CommandLine.h"

#include <cerrno>
#include <cstdlib>

namespace qimhost {

namespace {

bool parseNumber(const std::string& text, double& value)
{
    // With empty text strtod consumes nothing and the end test below would hold, so "NAME=" would
    // read as 0.
    if (text.empty())
        return false;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so a stale value would
    // reject good numbers. "1e999" fails through errno, "12x" through the end pointer, which stops
    // at the x.
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    return errno == 0 && end == text.c_str() + text.size();
}

bool parseInteger(const std::string& text, int& value)
{
    double number = 0;
    // The round trip through int rejects fractions: 512.5 becomes 512 and differs. "5e2" passes as
    // 500, since the text is read as a floating-point number first.
    if (!parseNumber(text, number) || number != static_cast<double>(static_cast<int>(number)))
        return false;
    value = static_cast<int>(number);
    return true;
}

// NAME=VALUE, or NAME=FROM:TO for a ramp.
bool parseParameter(const std::string& text, ParameterOption& option, std::string& error)
{
    // Splitting at the last equals sign lets a parameter's name contain one: "A=B=0.5" sets "A=B"
    // to 0.5. An equals sign at position 0 would leave the name empty.
    const auto equals = text.rfind('=');
    if (equals == std::string::npos || equals == 0) {
        error = "expected NAME=VALUE, got \"" + text + "\"";
        return false;
    }
    option.parameter = text.substr(0, equals);
    const std::string value = text.substr(equals + 1);
    if (option.kind == ParameterOption::Kind::kRamp) {
        // "200:8000" gives 200 and 8000. With a second colon, as in "1:2:3", the right side is
        // "2:3", which parseNumber refuses; a missing side is refused as empty.
        const auto colon = value.find(':');
        if (colon == std::string::npos || !parseNumber(value.substr(0, colon), option.value) ||
            !parseNumber(value.substr(colon + 1), option.to)) {
            error = "expected NAME=FROM:TO, got \"" + text + "\"";
            return false;
        }
        return true;
    }
    if (!parseNumber(value, option.value)) {
        error = "bad value in \"" + text + "\"";
        return false;
    }
    // Checked here because Automation::resolve takes normalised values as they are, without
    // converting or clamping them. Plain values have no known range yet and pass.
    if (option.kind == ParameterOption::Kind::kNormalized && (option.value < 0 || option.value > 1)) {
        error = "a normalised value lies in [0, 1]: \"" + text + "\"";
        return false;
    }
    return true;
}

} // namespace

std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, std::string& error)
{
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves `i` past the value, so the loop does not examine it again and a value may itself
        // begin with a dash. `arg` refers to the element in `args`, so it still names the option
        // afterwards.
        auto next = [&](std::string& value) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            value = args[++i];
            return true;
        };
        std::string value;
        if (arg == "--param" || arg == "--norm" || arg == "--ramp") {
            ParameterOption option;
            // The kind has to be set before parseParameter runs, as it decides between the single
            // value and the FROM:TO form.
            option.kind = arg == "--param" ? ParameterOption::Kind::kPlain
                        : arg == "--norm"  ? ParameterOption::Kind::kNormalized
                                           : ParameterOption::Kind::kRamp;
            if (!next(value) || !parseParameter(value, option, error))
                return std::nullopt;
            line.parameters.push_back(option);
        } else if (arg == "--block") {
            if (!next(value))
                return std::nullopt;
            // The shift binds tighter than the comparison, so the upper limit is 1048576 and that
            // value itself is accepted.
            if (!parseInteger(value, line.blockSize) || line.blockSize < 1 || line.blockSize > 1 << 20) {
                error = "--block takes a frame count from 1 to 1048576";
                return std::nullopt;
            }
        } else if (arg == "--bits") {
            if (!next(value))
                return std::nullopt;
            if (!parseInteger(value, line.bits) || (line.bits != 32 && line.bits != 64)) {
                error = "--bits takes 32 or 64";
                return std::nullopt;
            }
        } else if (arg == "--mono" || arg == "--stereo") {
            // The last of these options wins. With neither given, `channels` stays empty and
            // runRender uses the input file's count.
            line.channels = arg == "--mono" ? 1 : 2;
        } else if (arg == "--state-in") {
            if (!next(line.stateIn))
                return std::nullopt;
        } else if (arg == "--state-out") {
            if (!next(line.stateOut))
                return std::nullopt;
        } else if (arg.size() > 1 && arg[0] == '-') {
            // A lone "-" is kept as a positional word, while "-5" is refused as an unknown option.
            error = "unknown option " + arg;
            return std::nullopt;
        } else {
            // The words are not counted here, and the commands index this list directly, so the
            // count must be checked before one runs.
            line.positional.push_back(arg);
        }
    }
    return line;
}

const char* usageText()
{
    return R"(usage: qimhost COMMAND ...

Loads a VST 3 or AAX bundle the way hosts of its format do (VST 3: module entry, factory, instance,
set-up, processing, state; AAX: registration, instance of the layout's component, initialisation,
render calls, chunk).

  qimhost info BUNDLE
      VST 3: the factory, the effect class, its buses and its parameters with their texts.
      AAX: the description (package, effect, procedures, each component with its fields, nodes and
      properties) and the parameters with their texts.
  qimhost render BUNDLE IN OUT [options]
      Renders the audio file IN through the effect into OUT (format from OUT's extension,
      sample type from IN; sample rate and length of IN).
  qimhost state save BUNDLE FILE [--param/--norm options]
      Writes the state of a new instance (VST 3: component state; AAX: the chunk's data), with the
      given values applied, to FILE.
  qimhost state show BUNDLE FILE
      Restores FILE into a new instance and prints the parameters as the host reads them.

BUNDLE is a .vst3 or .aaxplugin bundle folder or the module binary inside it; a path through an
.aaxplugin folder is taken as AAX, any other as VST 3.

Options:
  --param NAME=VALUE    set a parameter to a plain value in its own unit (Cutoff=2000, Type=1);
                        NAME is the parameter's title (any case) or its ID (AAX: "1", "2", ...,
                        "Master Bypass" takes 0 or 1)
  --norm NAME=VALUE     set a parameter to a normalised value in [0, 1]
  --ramp NAME=FROM:TO   move a parameter from one plain value to another over the whole file,
                        evenly in normalised value, one automation point per block
  --block N             frames per process (AAX: render) call, also the VST 3 maximum block size
                        (default 512)
  --bits 32|64          32- or 64-bit processing (default 32); AAX renders 32-bit only and refuses 64
  --mono, --stereo      the effect's layout (default: from IN's channel count; a mono file feeds
                        both inputs in stereo, stereo takes the first channel in mono)
  --state-in FILE       restore these state bytes first (values given above apply after)
  --state-out FILE      write the state after rendering

Values are applied at the start of the first block; ramps change at each block.

Exit codes: 0 done, 1 the plug-in refused a call, 2 bad command line or unknown parameter,
3 an audio or state file cannot be read or written, 4 the bundle cannot be loaded or instantiated.
)";
}

} // namespace qimhost
