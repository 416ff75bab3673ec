/*
 * Runs dialog templates modally while the owner's timer ticks, and turns their results into
 * outcomes. timerRunning is shared by the start and the stop, so repeated calls to either do
 * nothing more.
 */
#include "common/dialog_runner.h"

#include "common/run_state_core.h"

bool EnsureDialogTimer(HWND owner)
{
    if (timerRunning)
        return true;
    if (!SetTimer(owner, dialogTimerId, dialogTimerPeriodMs, nullptr))
        return false;
    timerRunning = 1;
    return true;
}

void StopDialogTimer(HWND owner)
{
    if (!timerRunning)
        return;
    KillTimer(owner, dialogTimerId);
    timerRunning = 0;
}

bool RunDialogWrapper(HWND owner, int templateId, DLGPROC procedure, INT_PTR &result)
{
    // `result` is left untouched on this path.
    if (!EnsureDialogTimer(owner))
        return false;
    HINSTANCE module =
        owner ? reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(owner, GWLP_HINSTANCE)) : GetModuleHandleW(nullptr);
    // The wide call: the template's Unicode texts reach the dialog whole.
    result = DialogBoxParamW(module, MAKEINTRESOURCEW(templateId), owner, procedure, 0);
    return true;
}

DialogOutcome RunDialogForOutcome(HWND owner, int templateId, DLGPROC procedure, INT_PTR wantedResult)
{
    // -1 is also what DialogBoxParamW returns when it fails, so a `wantedResult` of -1 could never
    // be reported as dialogEndedWith.
    INT_PTR result = -1;
    DialogOutcome outcome = dialogNotShown;
    if (RunDialogWrapper(owner, templateId, procedure, result) && result != -1)
        outcome = result == wantedResult ? dialogEndedWith : dialogEndedOtherwise;
    dialogResult = outcome == dialogEndedWith;
    return outcome;
}
