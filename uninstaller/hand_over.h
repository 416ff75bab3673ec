// The folder the installed uninstaller's copy runs from: made fresh for each hand-over in
// the Windows folder's Temp, with an access list of its own that lets only Administrators
// and SYSTEM in, so that nothing an unelevated user writes lies beside the elevated copy
// (no planted library, no swapped program). It goes with the copy.
#pragma once
#include <windows.h>
#include <stddef.h>

// The Windows folder's Temp (no backslash at its end): the system's Windows folder, never
// the per-user one that a terminal server gives a program as its Windows folder.
bool WindowsTempFolder(char *out, size_t size);

// The hand-over folder's security: owned by Administrators, and a protected access list
// (nothing inherited from the Temp folder) of two entries, full control for SYSTEM and for
// Administrators, handed down to what is made inside. Null when it cannot be made; freed
// with LocalFree.
PSECURITY_DESCRIPTOR MakeHandOverFolderSecurity();

// Makes a new hand-over folder under a random name and gives its path. A name that is
// there already is never used (another is drawn). False when no folder could be made.
bool MakeHandOverFolder(char *folder, size_t size);

// Opens the folder so that, while the handle is held, no one can rename or remove it (its
// deletion is not shared): the path of the copy inside keeps naming that folder. Invalid
// when it cannot be opened.
HANDLE HoldFolder(const char *folder);

// Removes the empty hand-over folders that earlier copies left (a copy ended from outside
// leaves its folder: its file goes on its own).
void RemoveLeftHandOverFolders();

// The copy's first step: it holds its folder (invalid when it cannot) and, for the case that
// it is ended from outside before its last step, hands the folder to the next start of the
// system, which removes it when empty (its file goes with the copy's handles).
HANDLE TakeOverHandOverFolder(const char *folder);

// The copy's last step: the hold on its folder (`heldFolder`, may be invalid) ends, its file,
// held by `ownFile` (which deletes it on close), moves out of its folder into the Temp
// folder beside it, and the emptied folder is removed; where that cannot be done the folder
// goes at the next start.
void LeaveHandOverFolder(HANDLE ownFile, HANDLE heldFolder);
