// The launch menu (dialog 101): up to four of six buttons, fitting the machine's state.
#pragma once
#include <windows.h>

// Runs the menu modally over the owner; gives the identifier of the button that closed it
// (0 when the menu could not be shown).
int ShowLaunchMenu(HWND owner);
INT_PTR CALLBACK LaunchMenuProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
