// What every dialog wrapper does: make sure timer 1 of the owner runs, then run its dialog
// template modally.
#pragma once
#include <windows.h>

// Timer 1 of the main window: the 100 ms tick that keeps running while modal dialogs show.
enum { dialogTimerId = 1, dialogTimerPeriodMs = 100 };

// Starts timer 1 on the owner when it is not running yet and sets timerRunning; false when
// the timer cannot be created (the dialog is then not shown).
bool EnsureDialogTimer(HWND owner);

// Stops timer 1 of the owner when it runs and clears timerRunning.
void StopDialogTimer(HWND owner);

// The timer rule, then the dialog template `templateId` of the owner's module (the
// program's own without an owner) modally with `procedure`. False, with nothing shown,
// when the timer cannot be created; otherwise true with the dialog's result (-1 when the
// dialog could not be created).
bool RunDialogWrapper(HWND owner, int templateId, DLGPROC procedure, INT_PTR &result);

// How a wrapper's dialog ended: with the result the wrapper asks for, with another one, or
// not at all (no timer, or no window made from the template). A dialog that was not shown
// is never taken for a choice, neither its own nor an earlier dialog's.
enum DialogOutcome { dialogEndedWith, dialogEndedOtherwise, dialogNotShown };

// A dialog wrapper whose outcome is one of its results: RunDialogWrapper, then the outcome
// against `wantedResult`. dialogResult is true exactly when the outcome is dialogEndedWith.
DialogOutcome RunDialogForOutcome(HWND owner, int templateId, DLGPROC procedure, INT_PTR wantedResult);
