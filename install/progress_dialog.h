// The progress dialogs (107 with a title bar, 111 as a panel over a picture) shown while
// the file worker runs, and the shell deletion with a simple progress window.
#pragma once
#include <windows.h>

void ShowProgressDialog(HWND owner);
INT_PTR CALLBACK ProgressProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
int ShellDelete(const char *path);
