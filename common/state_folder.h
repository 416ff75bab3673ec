// The installation's own state: a folder under the machine's common application data folder
// (FOLDERID_ProgramData), named from the game's list entry, that only administrators write
// and that a power cut does not lose. It holds the unfinished mark, the record as the install
// wrote it, the identities of the install and maker folders, the installed uninstaller and
// the elevated runs' logs. The elevated steps trust what it says, never the record folder
// below the install folder, which any user may be able to write.
//
// Each file is written whole under a new name, flushed to the disk, then put in place by a
// write-through rename: a power cut leaves the old file or the new one, never half of one.
#pragma once
#include <windows.h>
#include <stddef.h>
#include <stdint.h>

#include <string>

#include "common/state_folder_core.h"
#include "platform/step_result.h"

// The platform's ERROR_REPARSE_POINT_ENCOUNTERED, which the cross compiler's headers lack.
enum : DWORD { errorReparsePointEncountered = 4395 };

// The game's state folder (config.registryLocation names the game). False, `out` empty,
// when the common application data folder cannot be had or the path does not fit.
bool StateFolderOfGame(char *out, size_t size);

// The state folder of the game whose install-path value lies at `location`.
bool StateFolderOf(const char *location, char *out, size_t size);

// "%s\\%s" of the game's state folder and `name`.
bool StateFilePath(char *out, size_t size, const char *name);

// Makes the game's state folder with its protected security (owner Administrators, full
// control for SYSTEM and Administrators, read and execute for Users, nothing inherited), or
// takes the one that is there when it is trusted. Not done when it cannot be made, or when
// what is there is a link or reparse point, no folder, or owned by anyone but
// Administrators, SYSTEM or the owner of the common application data folder itself
// (ERROR_INVALID_OWNER then, operation "trust the state folder").
StepResult MakeStateFolder();

enum StateFolderTrust {
    stateFolderMissing,  // nothing there
    stateFolderTrusted,  // a plain folder owned by Administrators or SYSTEM
    stateFolderRefused,  // a link, a reparse point, a file, another owner, or it cannot be asked
};

// What is at the game's state folder. `error`: the platform's error of a refusal that had one.
StateFolderTrust CheckStateFolder(DWORD &error);

// The security the state folder is made with (LocalFree it), for the tests to read.
PSECURITY_DESCRIPTOR MakeStateFolderSecurity();

// Writes `bytes` as the state file `name`, whole and flushed, in place of the old one. The
// folder must be trusted.
StepResult WriteStateFile(const char *name, const void *bytes, size_t size);

// Reads the whole state file `name` of a trusted state folder. Not done for a missing file
// (ERROR_FILE_NOT_FOUND), an untrusted folder, or a file over 16 MB.
StepResult ReadStateFile(const char *name, std::string &bytes);

// Copies the file at `from` in as the state file `name`, flushed, in place of the old one.
StepResult CopyIntoStateFolder(const char *from, const char *name);

// Deletes the state file `name`; done when it is gone (or was never there).
StepResult DeleteStateFile(const char *name);

// Removes the state folder's own files and logs and then the folder, when trusted; this run's
// open log moves out first, into the Windows folder's Temp. Done when the folder is gone.
StepResult RemoveStateFolder();

// An uninstall past its files: "Removed" (the install folder) is written before the registry
// deletions, which a power cut may lose while the files stay gone. The state folder then keeps
// only that file and the record (AN_Data.suk, the registry keys it names), so that the next
// start deletes the keys again and removes the folder. A game without a state folder (an
// installation made before there was one) is marked nowhere: not done, nothing written.
StepResult MarkInstallationRemoved(const char *installFolder);
void KeepOnlyRemovedState();

// Opens a folder without following a reparse point and gives its identity. False, with the
// platform's error, when it cannot be opened or asked, or is a reparse point (the error is
// then errorReparsePointEncountered) or no folder (ERROR_DIRECTORY).
bool FolderIdentityAt(const char *folder, FolderIdentity &identity, DWORD &error);
