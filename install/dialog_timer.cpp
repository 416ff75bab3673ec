/*
 * Runs a modal dialog once its owner's timer is going; the shared timerRunning keeps later dialogs
 * from starting it again.
 */
#include "install/dialog_timer.h"

#include "launcher/run_state.h"

bool EnsureDialogTimer(HWND owner)
{
    if (timerRunning)
        return true;
    if (!SetTimer(owner, 1, 100, nullptr))
        return false;
    // Set only after SetTimer succeeds, so a later call can try again.
    timerRunning = 1;
    return true;
}

bool RunDialogWrapper(HWND owner, int templateId, DLGPROC procedure, INT_PTR &result)
{
    if (!EnsureDialogTimer(owner))
        return false;
    HINSTANCE module = owner ? reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(owner, GWLP_HINSTANCE))
                             : GetModuleHandleA(nullptr);
    result = DialogBoxParamA(module, MAKEINTRESOURCEA(templateId), owner, procedure, 0);
    return true;
}
