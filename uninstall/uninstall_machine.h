// The uninstall state machine, stepped by the frame loop while mode is modeUninstall.
#pragma once
#include <stdint.h>

#include "config/buffer_sizes_core.h"

// The states, in the order a run passes them. Their numbers are not in that order: they
// are the values this machine has always carried, kept so that a state seen in a test or
// in a debugger's view of the state variable means what it always meant. Both machines keep their state in an
// int32_t, the width the rest of the run state has.
enum UninstallState : int32_t {
    uninstallStart = 0,          // the record files are loaded, or their warning shown
    uninstallSettings = 9,       // dialog 110
    uninstallBeginDeletion = 1,  // the deletion worker starts
    uninstallProgress = 2,       // the progress dialog, with the closing removals at its end
    uninstallDone = 3,           // the closing notice
    uninstallEnd = 5,            // the backdrop stops and the quit message is posted
};

// Who runs the uninstall. The launcher has the disc's setup script and reads the install
// folder from the registry. The installed uninstaller sets the install folder (its record
// folder's parent) before the first step and takes its setup from the record, with the
// installed uninstaller's data as a third record file; a record file it misses deletes
// nothing.
enum UninstallHost : int { hostLauncher = 0, hostInstalledUninstaller = 1 };

extern int32_t uninstallState;                    // an UninstallState
extern int uninstallHost;                         // an UninstallHost
extern char copyListPath[pathBufferSize];         // the loaded "CP_Data.suk"
extern char recordPath[pathBufferSize];           // the loaded "AN_Data.suk"
extern char uninstallerDataPath[pathBufferSize];  // the installed uninstaller's "UN_Data.suk"

void StepUninstall();

// Ends an uninstall run whose main window was closed from outside, as the frame loop takes
// the close: a deletion that has begun runs to its end, then the closing removals, so that
// nothing of the installation is left half removed. (A close inside the progress dialog is
// met by the dialog itself.)
void EndUninstallAfterClose();
