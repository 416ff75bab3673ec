#include "common/pace_core.h"

#include <gtest/gtest.h>

TEST(WaitLeftOfPeriod, FillsTheRestOfThePeriod)
{
    const struct { uint32_t start, end, period, wait; } cases[] = {
        {1000, 1005, 16, 11},             // a 5 ms pass of a 60 Hz period
        {1000, 1016, 16, 0},              // exactly one period
        {1000, 1040, 16, 0},              // a pass longer than the period: no sleep
        {1000, 1000, 16, 16},             // an instant pass
        {0xFFFFFFFAu, 0x00000002u, 16, 8},  // the tick count wrapped: 8 ms elapsed
        {0, 0x7FFFFFFFu, 16, 0},          // a very long pass
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.wait, WaitLeftOfPeriod(c.start, c.end, c.period)) << c.start << " -> " << c.end;
}

TEST(PassPeriodMs, OnePassPerRefreshAtMostTheFramePeriod)
{
    const struct { int32_t hz; uint32_t period; } cases[] = {
        {60, 16}, {75, 13}, {144, 6}, {1000, 1}, {5000, 1},
        {0, 16}, {1, 16}, {-3, 16},   // unknown: 60 Hz
        {24, 30}, {2, 30},           // slow displays: no longer than the frame loop's 30 ms
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.period, PassPeriodMs(c.hz)) << c.hz << " Hz";
}
