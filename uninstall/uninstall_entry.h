// Removing the game's entry from the system's list of programs.
#pragma once
#include <stddef.h>

// Deletes the entry, with its values, that the install-path value's location names: the
// key is this game's alone. A missing entry is not created.
void DeleteUninstallEntry();

// The install-path value's location of the entry whose uninstall command starts this
// program (the quoted path, A-Z equal to a-z), read from the entry's name. False, `out`
// empty, when no entry names it.
bool FindEntryLocationOf(const char *uninstallerPath, char *out, size_t size);
