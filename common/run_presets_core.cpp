/*
 * Gives the presets their start values: nothing chosen, and an exit code of exitDone.
 */
#include "common/run_presets_core.h"

#include "common/run_state_core.h"

int32_t presetRun = presetNoRun;
int32_t presetInstallType = installTypeNone;
char presetDestination[pathBufferSize] = {};
int32_t presetDesktopLink = presetUnset;
int32_t presetKeepSaves = presetUnset;
int32_t runExitCode = exitDone;
