// The run logs that the programs leave, as the tests read them: in the game's state folders'
// log folders (below the common application data folder), in the Windows folder's Temp (where
// an uninstall's log goes as the state folder goes) and in the user's temp folder.
#pragma once
#include <string>
#include <vector>

// The texts (UTF-8, as written) of the logs of runs of this kind ("install", "menu",
// "uninstaller"), in the order of their names: oldest first.
std::vector<std::string> RunLogTexts(const std::string &kind);

// The paths of those logs, in the same order.
std::vector<std::string> RunLogPaths(const std::string &kind);

// The folders that RunLogPaths looks in, each with its backslash.
std::string UserTempFolder();
std::string SystemTempFolder();

// The log's path that a fault message names on its last line (CP932); empty without one.
std::string LogPathInMessage(const std::string &messageText);

// The lines of a log that hold `part` (compared without regard to ASCII case).
std::vector<std::string> LogLinesWith(const std::string &log, const std::string &part);
