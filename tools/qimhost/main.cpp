// qimhost: a command-line VST 3 and AAX host for checking and using the effect modules.

#include "Commands.h"
#include "ExitCode.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace qimhost;

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        // A call without arguments is a usage error, with the text on stderr and kExitUsage; help
        // that was asked for goes to stdout and counts as success.
        std::fputs(usageText(), args.empty() ? stderr : stdout);
        return args.empty() ? kExitUsage : kExitOk;
    }
    std::string command = args[0];
    args.erase(args.begin());
    if (command == "state") {
        if (args.empty())
            return fail(kExitUsage, "state needs save or show (see qimhost --help)");
        // The two words are joined to match the table: "state save A B" becomes the command "state
        // save" with the operands A and B.
        command += " " + args[0];
        args.erase(args.begin());
    }

    std::string error;
    // Parsing comes before the command lookup, so a malformed line is reported even when the
    // command is unknown too.
    const auto line = parseCommandLine(args, error);
    if (!line)
        return fail(kExitUsage, error);
    const std::size_t operands = line->positional.size();
    struct Command { const char* name; std::size_t operands; int (*run)(const CommandLine&); };
    static const Command commands[] = {
        {"info", 1, runInfo},
        {"render", 3, runRender},
        {"state save", 2, runStateSave},
        {"state show", 2, runStateShow},
    };
    for (const auto& known : commands) {
        if (command != known.name)
            continue;
        // The commands index their operands directly, so this exact count is what keeps those
        // accesses in range.
        if (operands != known.operands)
            return fail(kExitUsage, command + " takes " + std::to_string(known.operands) +
                                        " operands (see qimhost --help)");
        return known.run(*line);
    }
    return fail(kExitUsage, "unknown command \"" + command + "\" (see qimhost --help)");
}
