// The deletion engine: the worker that deletes the installed files under the keep rules,
// and the closing removals run as the progress dialog ends.
#pragma once

unsigned __stdcall UninstallDeleteWorker(void *ticket);
void DeleteInstalledTree(const char *folder);
void FinishUninstallRemoval();
bool RemoveRecordedRegistryKeys();

// The installed uninstaller that runs this uninstall, by the path it was started from (in
// the record folder), or empty for the launcher. It goes with its record folder once the
// walk is done; while its file is in use (it runs from there, not from a copy), the file
// and the folders it keeps are left to the system's next start, each then removed only
// when empty.
extern char installedUninstallerPath[512];
