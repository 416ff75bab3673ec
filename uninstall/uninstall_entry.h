// The game's entry in the system's list of programs: whether it is this installation's, and
// its removal. The entry lies below HKEY_LOCAL_MACHINE, which only an administrator writes, so
// it, not the install-path value (which a script may keep where any program of the user
// writes it), says which folder an uninstall acts on.
#pragma once
#include <stddef.h>

// What the entry that the install-path value's location names (FormatUninstallEntryKey) says.
enum EntryFinding {
    entryMissing,  // no such key
    entryNotOurs,  // the key is there, but it does not start the installed uninstaller of the
                   // folder it names (another program's, or one without a folder)
    entryOurs,     // it starts the installed uninstaller of its InstallLocation
};

// Reads the entry. With entryOurs its InstallLocation is in `folder` (`size` bytes, cleared
// first); otherwise `folder` is empty.
EntryFinding ReadOwnEntry(char *folder, size_t size);

// Deletes the entry, with its values, when it starts the installed uninstaller of
// config.installRoot (the quoted path the installation writes, A-Z equal to a-z): another
// program's entry under that name stays. A missing entry is not created.
void DeleteUninstallEntry();

// The install-path value's location of the entry whose uninstall command starts this
// program (the quoted path, A-Z equal to a-z), read from the entry's name. False, `out`
// empty, when no entry names it.
bool FindEntryLocationOf(const char *uninstallerPath, char *out, size_t size);
