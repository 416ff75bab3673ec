// The menu's actions that start an outside program.
#pragma once

bool StartGame();
bool StartUninstaller();
bool StartDirectXSetup();
bool PlayOpeningMovie();
