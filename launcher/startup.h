// Start-up: the disc search, the shell folders, the quit path.
#pragma once
#include <windows.h>

bool DetectMedia();
void GetSpecialFolderPath(char *out, int folderId);  // out: 512 bytes
int QuitPath();  // posts the quit request and runs the frame loop, which ends at once

// An installation that a stop (a crash, a power cut) left unfinished, with its copy list and
// files: the player is asked whether to install it again (true: the install run follows,
// without the menu) or to take it back (then the menu follows, as on any start).
bool AskAboutUnfinishedInstall();
