// The game's entry in the system's list of programs, read: whether it is this installation's.
// The entry lies below HKEY_LOCAL_MACHINE, which only an administrator writes, so it, not the
// install-path value (which a script may keep where any program of the user writes it), says
// which folder an uninstall acts on and which uninstaller the menu starts.
#pragma once
#include <stddef.h>

// What the entry that the install-path value's location names (FormatUninstallEntryKey) says.
enum EntryFinding {
    entryMissing,  // no such key
    entryNotOurs,  // the key is there, but it does not start the installed uninstaller of the
                   // folder it names (another program's, or one without a folder)
    entryOurs,     // it starts the installed uninstaller of its InstallLocation: the state
                   // folder's, or the record folder's of an installation made before it
};

// Reads the entry of the install-path value's `location`. With entryOurs its InstallLocation
// is in `folder` (`size` bytes, cleared first); otherwise `folder` is empty.
EntryFinding ReadEntryOf(const char *location, char *folder, size_t size);

// The same for the game's own location, config.registryLocation.
EntryFinding ReadOwnEntry(char *folder, size_t size);

// True when the entry is there and its uninstall command starts the installed uninstaller of
// `installFolder` (the quoted path the installation writes, A-Z equal to a-z).
bool EntryStartsUninstallerOf(const char *installFolder);

// The installed uninstaller that the entry starts: the state folder's uninstall1.exe of the
// install-path value's `location`. False, `out` empty, when it does not fit.
bool FormatStateUninstallerPath(char *out, size_t size, const char *location);

// True when the stored uninstall command is the quoted path of the uninstaller, as the
// installation writes it (A-Z equal to a-z).
bool CommandStartsProgram(const char *stored, const char *uninstallerPath);

// True when the two paths name one folder: A-Z equal to a-z, one trailing backslash on
// either side ignored.
bool SameFolder(const char *first, const char *second);
