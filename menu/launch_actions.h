// The menu's actions that start an outside program, and the shared program runner.
#pragma once

bool StartGame();
bool StartUninstaller();
bool StartDirectXSetup();
bool PlayOpeningMovie();
// Starts an ".exe" as a process, opens anything else with the shell; `directory` is the
// child's working folder.
bool RunProgram(const char *file, const char *directory);
