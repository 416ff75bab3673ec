// Start-up: the disc search, the shell folders, the quit path.
#pragma once
#include <windows.h>

bool DetectMedia();
void GetSpecialFolderPath(char *out, int folderId);  // out: 512 bytes
int QuitPath();  // posts the quit request and runs the frame loop, which ends at once
