// The run logs that the programs leave in the temp folder, as the tests read them.
#pragma once
#include <string>
#include <vector>

// The texts (UTF-8, as written) of the logs of runs of this kind ("install", "menu",
// "uninstaller"), in the order of their names: oldest first.
std::vector<std::string> RunLogTexts(const std::string &kind);

// The log's path that a fault message names on its last line (CP932); empty without one.
std::string LogPathInMessage(const std::string &messageText);

// The lines of a log that hold `part` (compared without regard to ASCII case).
std::vector<std::string> LogLinesWith(const std::string &log, const std::string &part);
