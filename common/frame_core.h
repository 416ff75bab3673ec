// The frame loop's pacing: a step and the sleep after it take 30 ms together.
#pragma once
#include <stdint.h>

enum { framePeriodMs = 30 };

// The sleep after a step that ran from tick `start` to tick `end`. The difference is taken
// in 32-bit arithmetic, so a tick count that wrapped around in between still gives the
// right elapsed time; a step longer than the frame gives 0.
uint32_t FrameWait(uint32_t start, uint32_t end);
