#include "common/frame_core.h"

#include <gtest/gtest.h>

TEST(FrameWait, FillsTheRestOfThirtyMilliseconds)
{
    const struct { uint32_t start, end, wait; } cases[] = {
        {1000, 1045, 0},            // a 45 ms step: no sleep
        {1000, 1005, 25},           // a 5 ms step
        {1000, 1000, 30},           // an instant step
        {1000, 1030, 0},            // exactly one frame
        {0xFFFFFFF0u, 0x00000002u, 12},  // the tick count wrapped: 18 ms elapsed
        {0xFFFFFFFFu, 0x0000002Du, 0},   // wrapped, 46 ms elapsed
        {0, 0x7FFFFFFFu, 0},        // a very long step
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.wait, FrameWait(c.start, c.end)) << c.start << " -> " << c.end;
}
