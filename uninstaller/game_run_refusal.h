// The installed uninstaller's part of the game's run hold (common/game_run_hold.h): both its
// processes take it, the first for the moment it hands over, the copy for the whole
// uninstall.
#pragma once
#include <stddef.h>

// True, after the message, when another install or uninstall of the game runs. The game is
// the one whose entry in the system's list of programs starts `programPath` (the installed
// uninstaller), or else the one its data beside it names (the entry starts the state
// folder's uninstaller, not the record folder's); its title is the entry's DisplayName.
// Without either nothing is refused here: the uninstall then refuses the installation as not
// listed.
bool RefusedWhileAnotherGameRuns(const char *programPath);

// The install-path value's location that the installed uninstaller's data in `folder`
// (UN_Data.suk) names. False without one.
bool ReadLocationOfDataIn(const char *folder, char *location, size_t size);
