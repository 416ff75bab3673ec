// Pacing of the loops that repeat on a period: the frame loop and the drawing thread.
#pragma once
#include <stdint.h>

// The sleep after work that ran from tick `start` to tick `end`, so that work and sleep
// take `periodMs` together. The difference is taken in 32-bit arithmetic, so a tick count
// that wrapped around in between still gives the right elapsed time; work longer than the
// period gives 0.
uint32_t WaitLeftOfPeriod(uint32_t start, uint32_t end, uint32_t periodMs);

// The drawing thread's period for a display of `refreshHz` (the device's VREFRESH; 0 and 1
// mean the hardware's default, unknown): one pass per refresh, rounded down so that a pass
// never comes later than the display's next picture, and never longer than the frame loop's
// 30 ms; 60 Hz when the rate is unknown.
uint32_t PassPeriodMs(int32_t refreshHz);
