// The install state machine, stepped by the frame loop while mode is 0.
#pragma once
#include <stdint.h>

extern int32_t installState;  // 0 to 6; 0 at the start and again at either end

void StepInstall();
