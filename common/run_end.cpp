/*
 * Resets the shared run state, runs the caller's last act, and posts the quit message only for a
 * run ending by itself.
 */
#include "common/run_end.h"

#include "common/dialog_runner.h"
#include "common/run_state_core.h"
#include "config/install_config.h"

#include <windows.h>

void EndRun(RunEndKind kind, void (*lastAct)())
{
    mode = modeInstall;
    captionIndex = 0;
    StopDialogTimer(config.mainWindow);
    stopBackdrop = 1;
    if (lastAct)
        lastAct();
    if (kind == endWithQuitMessage)
        PostQuitMessage(0);
}
