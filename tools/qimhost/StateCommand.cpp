// qimhost state save / show: the component state bytes a host keeps in its projects and presets.

#include "Automation.h"
#include "Commands.h"
#include "ExitCode.h"
#include "Session.h"

#include "vst3host/Text.h"

#include <cstdio>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace qimhost {

namespace {

// A short set-up so that parameter changes can be handed over in a process call.
int startInstance(vst3host::PluginInstance& instance)
{
    std::string error;
    if (instance.start(vst3host::ProcessingSetup{}, error) != kResultOk)
        return fail(kExitPluginFailed, error);
    return kExitOk;
}

} // namespace

int runStateSave(const CommandLine& line)
{
    Session session;
    if (const int failed = session.open(line.positional[0]))
        return failed;
    vst3host::PluginInstance& instance = *session.instance;
    std::string error;
    Automation automation;
    if (!automation.resolve(line.parameters, instance, error))
        return fail(kExitUsage, error);
    if (const int failed = startInstance(instance))
        return failed;
    vst3host::ParameterChanges changes;
    automation.fill(changes, instance.controller(), 0, 0, 1);
    if (instance.flush(&changes) != kResultOk)
        return fail(kExitPluginFailed, "the effect refused the parameter changes");
    instance.stop();

    std::vector<std::uint8_t> state;
    if (instance.getComponentState(state) != kResultOk)
        return fail(kExitPluginFailed, "the effect gave no state");
    if (!writeFile(line.positional[1], state))
        return fail(kExitFileError, "cannot write " + line.positional[1]);
    std::printf("%zu bytes of state written to %s\n", state.size(), line.positional[1].c_str());
    return kExitOk;
}

int runStateShow(const CommandLine& line)
{
    std::vector<std::uint8_t> state;
    if (!readFile(line.positional[1], state))
        return fail(kExitFileError, "cannot read " + line.positional[1]);
    Session session;
    if (const int failed = session.open(line.positional[0]))
        return failed;
    vst3host::PluginInstance& instance = *session.instance;
    if (instance.setComponentState(state) != kResultOk)
        return fail(kExitPluginFailed, "the effect refused the state in " + line.positional[1]);

    IEditController* controller = instance.controller();
    std::printf("%zu bytes of state restored\n", state.size());
    for (int32 i = 0; i < controller->getParameterCount(); ++i) {
        const auto info = instance.parameterInfo(i);
        if (!info)
            continue;
        const ParamValue value = controller->getParamNormalized(info->id);
        std::printf("  %-12s %-12s %s (normalised %.7g)\n", vst3host::toUtf8(info->title).c_str(),
                    instance.valueText(info->id, value).c_str(), vst3host::toUtf8(info->units).c_str(), value);
    }
    return kExitOk;
}

} // namespace qimhost
