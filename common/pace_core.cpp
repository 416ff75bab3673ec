/*
 * Works out waiting times from ticks and rates the caller passes in.
 */
#include "common/pace_core.h"

uint32_t WaitLeftOfPeriod(uint32_t start, uint32_t end, uint32_t periodMs)
{
    // Read as signed, an end 5 ticks before the start lengthens a 30 ms wait to 35.
    const int64_t elapsed = static_cast<int32_t>(end - start);
    const int64_t wait = static_cast<int64_t>(periodMs) - elapsed;
    return wait < 0 ? 0 : static_cast<uint32_t>(wait);
}

uint32_t PassPeriodMs(int32_t refreshHz)
{
    const int32_t unknownRefreshHz = 60;
    const uint32_t longestPassPeriodMs = 30;
    const int32_t hz = refreshHz > 1 ? refreshHz : unknownRefreshHz;
    const uint32_t period = 1000u / static_cast<uint32_t>(hz);
    // Above 1000 Hz the division gives 0.
    if (period == 0)
        return 1;
    return period > longestPassPeriodMs ? longestPassPeriodMs : period;
}
