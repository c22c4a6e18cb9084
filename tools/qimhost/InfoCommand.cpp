// qimhost info: what a host of the bundle's format learns about the module and its effect.

#include "Commands.h"
#include "ExitCode.h"
#include "PluginSession.h"

namespace qimhost {

int runInfo(const CommandLine& line)
{
    int code = kExitOk;
    const auto session = PluginSession::open(line.positional[0], Layout{}, code);
    if (!session)
        return code;
    session->printInfo();
    return kExitOk;
}

} // namespace qimhost
