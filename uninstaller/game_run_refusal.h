// The installed uninstaller's part of the game's run hold (common/game_run_hold.h): both its
// processes take it, the first for the moment it hands over, the copy for the whole
// uninstall.
#pragma once

// True, after the message, when another install or uninstall of the game runs. The game is
// the one whose entry in the system's list of programs starts `programPath` (the installed
// uninstaller); its title is the entry's DisplayName. Without such an entry nothing is
// refused here: the copy then refuses the installation as not listed.
bool RefusedWhileAnotherGameRuns(const char *programPath);
