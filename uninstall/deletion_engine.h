// The deletion engine: the worker that deletes the installed files under the keep rules,
// and the closing removals run as the progress dialog ends. The record files, the installed
// uninstaller, the list entry and the install-path value go last of all, so that a run
// stopped at any point leaves an installation that the next run removes.
#pragma once

// Opens the install folder (config.installRoot) from its volume's root and holds it for the
// walk and the closing removals, when it and the maker folder are the installation's own
// (OpenInstallationFolder). False, logged, otherwise: nothing may be deleted then.
bool HoldInstallationForUninstall();
// Lets the held folders go (the closing removals do so before the last two folders).
void ReleaseInstallation();

unsigned __stdcall UninstallDeleteWorker(void *ticket);
void DeleteInstalledTree(const char *folder);
void FinishUninstallRemoval();
// The closing removals from the registry values of the script on: the installed uninstaller,
// the record, the list entry, the install-path value and the emptied install and maker
// folders of config.installRoot, with uninstallData loaded. The state folder then keeps only
// what tells a next start that this uninstall was past its files.
void RemoveRecordAndRegistry();
void RemoveRecordedRegistryKeys();
// Deletes the install-path value and its emptied key (DeleteInstallKey), logging a failure.
void ForgetInstallPath();

// What the last uninstall could not delete at once, for its closing notice: files of the
// installation in use, handed to the system's next start, or files that stay. (The
// installed uninstaller's own running file is left to the next start without a word.)
enum DeletionOutcome { everythingDeleted, someFilesAtRestart, someFilesLeft };
extern DeletionOutcome deletionOutcome;
