// The uninstall's closing removals, run as the progress dialog ends: the folders the walk
// could not remove yet, the links, the recorded registry keys, then what lets a stopped run
// be run again (the installed uninstaller, the record files, the list entry and the
// install-path value) and the emptied install and maker folders.
#pragma once

void FinishUninstallRemoval();
// The closing removals from the registry values of the script on: the installed uninstaller,
// the record, the list entry, the install-path value and the emptied install and maker
// folders of config.installRoot, with uninstallData loaded. The state folder then keeps only
// what tells a next start that this uninstall was past its files.
void RemoveRecordAndRegistry();
void RemoveRecordedRegistryKeys();
// Deletes the install-path value and its emptied key (DeleteInstallKey), logging a failure.
void ForgetInstallPath();
