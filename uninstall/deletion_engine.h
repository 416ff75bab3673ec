// The deletion engine: the worker that deletes the installed files under the keep rules,
// and the closing removals run as the progress dialog ends.
#pragma once

unsigned __stdcall UninstallDeleteWorker(void *ticket);
void DeleteInstalledTree(const char *folder);
void FinishUninstallRemoval();
bool RemoveRecordedRegistryKeys();
