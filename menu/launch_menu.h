// The launch menu (dialog 101): up to four of six buttons, fitting the machine's state.
#pragma once
#include <windows.h>

// Runs the menu modally over the owner; the pressed button is left in MenuChoice.
void ShowLaunchMenu(HWND owner);
INT_PTR CALLBACK LaunchMenuProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
bool FileExists(const char *path);
