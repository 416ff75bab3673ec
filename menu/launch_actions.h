// The menu's actions that start an outside program.
#pragma once

bool StartGame();
bool StartUninstaller();
// True when the installation's uninstaller (AN\uninstall1.exe of the install path) is there
// to be started; without it the launcher uninstalls by itself, from the record.
bool InstalledUninstallerExists();
bool StartDirectXSetup();
bool PlayOpeningMovie();
