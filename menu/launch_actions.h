// The menu's actions that start an outside program.
#pragma once

bool StartGame();
bool StartUninstaller();
// True when the installation's uninstaller (AN\uninstall1.exe of the install path) is there
// to be started and the game's entry in the list of programs names that folder; otherwise
// the launcher uninstalls by itself, from the record, or refuses.
bool InstalledUninstallerExists();
bool StartDirectXSetup();
bool PlayOpeningMovie();
