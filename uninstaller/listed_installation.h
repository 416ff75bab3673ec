// Which installation the installed uninstaller may remove: the one that this game's entry in
// the system's list of programs names. The list lies below HKEY_LOCAL_MACHINE, where only an
// administrator writes, so neither a command line nor a record folder copied elsewhere can
// point the elevated uninstall at another folder.
#pragma once

// True when an entry's UninstallString is the quoted `uninstallerPath` and its
// InstallLocation is `installFolder` (letters A-Z equal to a-z); with the record in the state
// folder, when the game's own entry (config.registryLocation) names `installFolder`.
bool ListEntryNamesInstallation(const char *uninstallerPath, const char *installFolder);
