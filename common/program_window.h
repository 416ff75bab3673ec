// What both programs do with their main window and process at start: one running copy,
// the window's class.
#pragma once
#include <windows.h>

// True when no other process holds the named mutex; otherwise the running copy's main
// window (whose class has the same name) is brought to the front, and false. The mutex is
// held until the process ends.
bool EnsureSingleInstance(const char *name);

// Registers the main window's class: no background brush, the standard icon and arrow.
bool RegisterMainWindowClass(HINSTANCE instance, WNDPROC windowProc, const char *className);

// The main window destroyed: the programs never destroy it themselves, so this is a close
// from outside (WM_CLOSE, "End task"). Notes it in outsideClose, stops timer 1 and posts the
// quit message.
void TakeOutsideClose(HWND window);
