// What every dialog wrapper does first: make sure timer 1 of the owner runs.
#pragma once
#include <windows.h>

// Starts timer 1 (100 ms, no timer procedure) on the owner when it is not running yet and
// sets timerRunning; false when the timer cannot be created (the dialog is then not shown).
bool EnsureDialogTimer(HWND owner);
