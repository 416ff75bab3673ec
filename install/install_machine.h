// The install state machine, stepped by the frame loop while mode is modeInstall.
#pragma once
#include <stdint.h>

// The states, in the order a run passes them; 0 at the start and again at either end.
enum InstallState : int32_t {
    installOpening = 0,       // the drawing thread, then the opening question or the hand-over
    installSettings = 1,      // dialog 105
    installConfirmation = 2,  // dialog 108, then the copy worker starts
    installCopying = 3,       // the progress dialog, then registry values and shortcuts
    installPause = 4,         // one frame passes
    installDesktopLink = 5,   // the desktop question and the uninstall record
    installEnd = 6,           // the programs of <RUN> and the quit message
};

extern int32_t installState;  // an InstallState

void StepInstall();

// Ends an install run whose main window was closed from outside (by its own steps, and by
// the frame loop when it took the close between two steps). Before its registry values
// are written the run is taken back: the copy worker is waited for (it stops at its next
// file) and the files this run copied and the folders it made go again, so the machine is
// as before the run. Once they are written it is completed with its uninstall record. The
// backdrop is stopped (the window's destruction posted the quit message already); a second
// call finds nothing left to do.
void EndInstallAfterClose();
