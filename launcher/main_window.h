// The launcher's one main window and the frame loop that steps the state machines.
#pragma once
#include <windows.h>

#include "common/program_window.h"

HWND CreateMainWindow(HINSTANCE instance);
void ShowMainWindow(HWND window, int showCommand);
LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
int FrameLoop();
void ReleaseResources();
