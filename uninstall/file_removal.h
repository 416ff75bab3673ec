// The uninstall's walk: the deletion worker that deletes the installed files under the keep
// rules, each folder opened by handle below the install folder, and what it leaves for the
// closing removals (the files in use handed to the system's next start, their folders).
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// Opens the install folder (config.installRoot) from its volume's root and holds it for the
// walk and the closing removals, when it and the maker folder are the installation's own
// (OpenInstallationFolder). False, logged, otherwise: nothing may be deleted then.
bool HoldInstallationForUninstall();
// Lets the held folders go (the closing removals do so before the last two folders).
void ReleaseInstallation();

unsigned __stdcall UninstallDeleteWorker(void *ticket);
void DeleteInstalledTree(const char *folder);

// The folders below the install folder that the walk enters and that are empty now, deepest
// first: those that another program kept from the walk.
void RemoveEmptiedFoldersBelow(const char *folder);

// What the last uninstall could not delete at once, for its closing notice: files of the
// installation in use, handed to the system's next start, or files that stay. (The
// installed uninstaller's own running file is left to the next start without a word.)
enum DeletionOutcome { everythingDeleted, someFilesAtRestart, someFilesLeft };
extern DeletionOutcome deletionOutcome;

// What became of a file that the uninstall deletes.
enum FileRemoval { fileGone, fileAtRestart, fileStayed };

// Deletes a file of the installation through `deleteOnce`, which gives the platform's
// error: one that another program holds open is tried again for a moment, then handed to
// the system's next start by its path.
FileRemoval DeleteInUseOrAtRestart(const char *path, const std::function<DWORD()> &deleteOnce);

// Notes what stayed of a file for the closing notice.
void NoteRemoval(FileRemoval removal);

// True once this uninstall handed a file to the system's next start: the folders that hold
// it go then too.
extern bool removalAtRestart;

// The folders of the files handed to the next start, as the walk met them.
extern std::vector<std::string> foldersOfLaterFiles;
