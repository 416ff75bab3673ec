// Removing the game's entry from the system's list of programs.
#pragma once

// Deletes the entry, with its values, that the install-path value's location names: the
// key is this game's alone. A missing entry is not created.
void DeleteUninstallEntry();
