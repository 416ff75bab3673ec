// A folder reached from its volume's root one element at a time: the root (the drive's, or
// the folder a volume is mounted on) opened by the name the system gives for it, then each element opened relative to the handle of the one above, only when it is
// the plain folder that the one above lists under that name (never a link or reparse point).
// Every folder of the way stays held, without delete sharing, so that none of them can be
// renamed or swapped for a link while the walk acts below it.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "common/state_folder_core.h"
#include "common/tree_walk_handles.h"

struct HeldPath {
    std::vector<HANDLE> folders;     // the root first, the folder itself last
    std::vector<HeldEntry> entries;  // entries[i]: folders[i + 1] as folders[i] listed it
    std::vector<std::string> paths;  // the path of each folder, no last backslash ("C:" for a drive's root)
};

// Opens `folder` (a full path of a drive or a share) from its volume's root. False, nothing held,
// with the platform's error (walkEntryReplaced for an element that is a link or no folder)
// when an element cannot be opened so.
bool OpenFromRoot(const char *folder, HeldPath &held, DWORD &error);

// Closes the held folders, the deepest first.
void CloseHeldPath(HeldPath &held);

// The held folder at the end of the way.
HANDLE HeldFolder(const HeldPath &held);

// The entry of the held folder named `name` (CP932, A-Z equal to a-z). False, with the
// platform's error (ERROR_FILE_NOT_FOUND when none is named so), otherwise.
bool FindHeldEntry(HANDLE folder, const char *name, HeldEntry &entry, DWORD &error);

// The identity of a held folder, as FolderIdentityAt gives it for a path.
bool HeldFolderIdentity(HANDLE folder, FolderIdentity &identity);

// Opens the install folder of the installation for a walk. When the state folder names the
// installation's folders, the install folder must be the one named there, reached from its
// root, and it and the maker folder on its way must be the very folders the install made
// or opened (their identities); otherwise false with walkEntryReplaced. When the state
// folder names none yet (a run stopped before it noted them), the walk from the root alone.
// Without a state folder (an installation made before there was one) the install folder is
// opened by its path as the walk's top (OpenWalkTop), held alone. `held.paths` follow the
// folders.
bool OpenInstallationFolder(const char *installFolder, HeldPath &held, DWORD &error);

// Removes the listed folder relative to its held folder `parent` once it is empty. Another
// program that lists it for a moment (a file manager) keeps it from going: that is tried
// again a few times, a short pause apart. The platform's error when it stays
// (ERROR_DIR_NOT_EMPTY while anything is left in it).
DWORD DeleteHeldFolderWhenEmpty(HANDLE parent, const HeldEntry &entry);

// What became of an entry that a walk deletes.
enum WalkRemoval { walkRemoved, walkRemovedAtRestart, walkRemovalFailed };

// Which file of a listed name a deletion takes: the name's file now (DeleteFileAtListedName),
// or only the very file that was listed (DeleteListedEntry), for a file whose bytes were
// looked at before it goes.
enum HeldFileDeletion { fileOfTheName, onlyTheListedFile };

// Deletes the listed file relative to its held folder; one that another program holds is
// tried again for a moment, then handed to the system's next start by its path `path`.
WalkRemoval DeleteHeldFileOrAtRestart(HANDLE folder, const HeldEntry &entry, const char *path, HeldFileDeletion which);
