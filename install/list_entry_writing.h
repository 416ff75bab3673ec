// The game's entry in the system's list of programs, written with the registry values (its
// removal, and the lookup of an entry by its uninstaller, are uninstall/list_entry_removal.h).
#pragma once

// Writes the entry that the install-path value's location names (FormatUninstallEntryKey):
// the title, the quoted command of the state folder's installed uninstaller (the record
// folder's copy is one that any user may be able to replace), the game program as its icon,
// the install folder, the maker, and that it offers neither change nor repair. Nothing is
// written when a name or path does not fit.
void WriteUninstallEntry();

// The same for the installation in `installFolder`.
void WriteUninstallEntryOf(const char *installFolder);
