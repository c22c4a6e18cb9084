#pragma once
// qimhost's commands; each answers an exit code and reports failures on stderr.

#include "CommandLine.h"

namespace qimhost {

int runInfo(const CommandLine& line);
int runRender(const CommandLine& line);
int runStateSave(const CommandLine& line);
int runStateShow(const CommandLine& line);

/// Prints "qimhost: message" on stderr and answers `code`.
int fail(int code, const std::string& message);

} // namespace qimhost
