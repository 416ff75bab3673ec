/*
 * Works out a frame's remaining sleep: ticks 100 to 112 leave 18 ms.
 */
#include "common/frame_core.h"

#include "common/pace_core.h"

uint32_t FrameWait(uint32_t start, uint32_t end)
{
    return WaitLeftOfPeriod(start, end, framePeriodMs);
}
