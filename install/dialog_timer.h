// What every dialog wrapper does: make sure timer 1 of the owner runs, then run its dialog
// template modally.
#pragma once
#include <windows.h>

// Starts timer 1 (100 ms, no timer procedure) on the owner when it is not running yet and
// sets timerRunning; false when the timer cannot be created (the dialog is then not shown).
bool EnsureDialogTimer(HWND owner);

// The timer rule, then the dialog template `templateId` of the owner's module (the
// program's own without an owner) modally with `procedure`. False, with nothing shown,
// when the timer cannot be created; otherwise true with the dialog's result (-1 when the
// dialog could not be created).
bool RunDialogWrapper(HWND owner, int templateId, DLGPROC procedure, INT_PTR &result);
