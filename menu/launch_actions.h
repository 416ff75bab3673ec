// The menu's actions that start an outside program. Each starts its program or tells the
// player why not (a box, or the start's own log line); none has more to report.
#pragma once

// The installed game, in its "prg" folder (or, without it, where the launcher stands).
void StartGame();
// The installed uninstaller that the game's list entry names, in its own folder.
void StartUninstaller();
// True when the installation's uninstaller (AN\uninstall1.exe of the install path) is there
// to be started and the game's entry in the list of programs names that folder; otherwise
// the launcher uninstalls by itself, from the record, or refuses.
bool InstalledUninstallerExists();
// The disc's DirectX setup ("DIRECTX-EXE="), in the disc's root.
void StartDirectXSetup();
// The disc's opening movie ("OP_MOVE_DIR="), opened in the disc's source folder.
void PlayOpeningMovie();
