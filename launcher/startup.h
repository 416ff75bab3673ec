// Start-up: the disc search, the shell folders, the quit path.
#pragma once
#include <windows.h>

bool DetectMedia();
// The shell folder's path in CP932, by its short name when CP932 cannot spell its name;
// empty for a folder the platform does not give, and for one CP932 cannot hold at all.
void GetSpecialFolderPath(char *out, int folderId);  // out: a path buffer
// The message naming the shell folders that GetSpecialFolderPath could not hold, if any.
void ReportUnheldShellFolders();
int QuitPath();  // posts the quit request and runs the frame loop, which ends at once

// An installation that a stop (a crash, a power cut) left unfinished, with its copy list and
// files: the player is asked whether to install it again (true: the install run follows,
// without the menu) or to take it back (then the menu follows, as on any start). Before it,
// without a question: an uninstall that a power cut overtook past its files is finished, and
// a whole installation whose registry values the power cut took gets them again.
bool AskAboutUnfinishedInstall();
