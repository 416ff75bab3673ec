#include "install/dialog_timer.h"

#include "launcher/run_state.h"

bool EnsureDialogTimer(HWND owner)
{
    if (timerRunning)
        return true;
    if (!SetTimer(owner, 1, 100, nullptr))
        return false;
    timerRunning = 1;
    return true;
}
