// The program's own command line as the platform splits it, read into a CommandLine.
#pragma once
#include <string>

#include "launcher/command_line_core.h"

// Reads the process's command line into `out`. Understood, or false with `refusal` saying
// why (ASCII), `out` then asking for nothing.
bool ReadProgramCommandLine(CommandLine &out, std::string &refusal);

// The full path of the /log file (CP932), for the log's copy; empty when it has none.
std::wstring LogCopyPath(const CommandLine &line);
