// The launcher's one main window and the frame loop that steps the state machines.
#pragma once
#include <windows.h>

extern HFONT captionFont;  // made when the window is created; the backdrop writes with it
extern HDC windowDC;       // taken when the window goes full screen

bool RegisterMainWindowClass(HINSTANCE instance, WNDPROC windowProc, const char *className);
HWND CreateMainWindow(HINSTANCE instance);
void ShowMainWindow(HWND window, int showCommand);
LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
int FrameLoop();
void ReleaseResources();
