// qimhost state save / show: the state bytes a host keeps in its projects and presets (a VST 3 component's
// state, an AAX effect's chunk).

#include "Automation.h"
#include "Commands.h"
#include "ExitCode.h"
#include "PluginSession.h"

#include <cstdio>

namespace qimhost {

// Reads both operands without a bounds check; main has already compared the operand count with its
// command table.
int runStateSave(const CommandLine& line)
{
    int code = kExitOk;
    const auto session = PluginSession::open(line.positional[0], Layout{}, code);
    if (!session)
        return code;
    std::string error;
    // Parameter names can only be resolved against an open session, and resolving them before
    // start means a wrong name ends the command before any processing is set up.
    Automation automation;
    if (!automation.resolve(line.parameters, *session, error))
        return fail(kExitUsage, error);
    // A short set-up so that parameter changes can be handed over as in processing.
    if (!session->start(1024, false, error))
        return fail(kExitPluginFailed, error);
    BlockChanges changes;
    automation.fill(changes, 0, 0, 1);
    // The changes are handed over between start and stop, with no audio buffers passed along.
    if (!session->apply(changes))
        return fail(kExitPluginFailed, "the effect refused the parameter changes");
    session->stop();

    std::vector<std::uint8_t> state;
    // Fetched after the changes were applied, so the bytes can reflect them. The output file is
    // opened only after this succeeds, so an effect that gives no state leaves an existing file as
    // it was.
    if (!session->saveState(state))
        return fail(kExitPluginFailed, std::string("the effect gave no ") + session->stateName());
    if (!writeFile(line.positional[1], state))
        return fail(kExitFileError, "cannot write " + line.positional[1]);
    std::printf("%zu bytes of %s written to %s\n", state.size(), session->stateName(), line.positional[1].c_str());
    return kExitOk;
}

int runStateShow(const CommandLine& line)
{
    std::vector<std::uint8_t> state;
    // The file is read before the bundle is opened, so a wrong path is reported without loading
    // the module.
    if (!readFile(line.positional[1], state))
        return fail(kExitFileError, "cannot read " + line.positional[1]);
    int code = kExitOk;
    const auto session = PluginSession::open(line.positional[0], Layout{}, code);
    if (!session)
        return code;
    if (!session->restoreState(state))
        return fail(kExitPluginFailed, "the effect refused the state in " + line.positional[1]);

    std::printf("%zu bytes of %s restored\n", state.size(), session->stateName());
    // The values are asked for after the restore, so the listing shows what the session reports
    // then and not the contents of the file.
    for (const ParameterValue& value : session->parameterValues())
        std::printf("  %-14s %-12s %s (normalised %.7g)\n", value.title.c_str(), value.text.c_str(),
                    value.units.c_str(), value.normalized);
    return kExitOk;
}

} // namespace qimhost
