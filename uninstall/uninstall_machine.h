// The uninstall state machine, stepped by the frame loop while mode is 1.
#pragma once

void StepUninstall();
