// The install state machine, stepped by the frame loop while mode is 0.
#pragma once

void StepInstall();
