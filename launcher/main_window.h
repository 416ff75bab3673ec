// The launcher's one main window and the frame loop that steps the state machines.
#pragma once
#include <windows.h>

bool RegisterMainWindowClass(HINSTANCE instance, WNDPROC windowProc, const char *className);
HWND CreateMainWindow(HINSTANCE instance);
void ShowMainWindow(HWND window, int showCommand);
LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
int FrameLoop();
void ReleaseResources();
