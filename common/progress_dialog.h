// The progress dialogs (107 with a title bar, 111 as a panel over a picture) shown while
// the file worker runs; they end by themselves once the worker is done.
#pragma once
#include <windows.h>

// Shows the progress dialog modally until the file worker's ticket is done. `overPicture`:
// a backdrop picture shows behind it (the choice of template and place rests on it, so the
// caller passes a value that stays the same for the whole run). `whenDone`, when not null,
// runs once the worker is done and before the dialog ends, also when the dialog could not
// be made or was destroyed before its end (its owner closed from outside): the wrapper then
// waits for the worker itself. Returns the wrapper's outcome (false) and leaves it in
// dialogResult.
bool ShowProgressDialog(HWND owner, bool overPicture, void (*whenDone)());
INT_PTR CALLBACK ProgressProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
