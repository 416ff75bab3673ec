// The game's entry in the system's list of programs: its removal, and the entry that starts a
// given uninstaller (install/list_entry_writing.h writes it; common/list_entry reads whether
// the entry is this installation's).
#pragma once
#include <stddef.h>

#include "common/list_entry.h"

// Deletes the entry, with its values, when it starts the installed uninstaller of
// config.installRoot (the quoted path the installation writes, A-Z equal to a-z): another
// program's entry under that name stays. A missing entry is not created.
void DeleteUninstallEntry();

// The install-path value's location of the entry whose uninstall command starts this
// program (the quoted path, A-Z equal to a-z), read from the entry's name. False, `out`
// empty, when no entry names it.
bool FindEntryLocationOf(const char *uninstallerPath, char *out, size_t size);
