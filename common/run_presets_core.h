// What a command line asked of the run: the run it chose (without the launch menu and the
// opening question), the answers its dialogs show already chosen for the player to confirm,
// and the code the program ends with, which deployment tools read.
#pragma once
#include <stdint.h>

#include "config/buffer_sizes_core.h"

enum PresetRun : int32_t { presetNoRun, presetInstallRun, presetUninstallRun };
enum PresetChoice : int32_t { presetUnset, presetYes, presetNo };

extern int32_t presetRun;                       // a PresetRun
extern int32_t presetInstallType;               // an InstallType, installTypeNone when unset
extern char presetDestination[pathBufferSize];  // the settings' destination, empty when unset
extern int32_t presetDesktopLink;               // a PresetChoice: the desktop question's default
extern int32_t presetKeepSaves;                 // a PresetChoice: the uninstall settings' choice

// How a run ended, as its exit code.
enum RunExitCode : int32_t {
    exitDone = 0,
    exitRefused = 1,           // no disc, not installed, installed already, the game running
    exitBadArgument = 87,      // a command line that is not wholly understood
    exitCancelled = 1602,      // the player said no or quit
    exitFault = 1603,          // a fault: the run taken back
    exitAnotherRun = 1618,     // another install or uninstall of the game runs
    exitDoneAtRestart = 3010,  // done; files in use go at the next start
};
extern int32_t runExitCode;  // a RunExitCode, set where each run ends
