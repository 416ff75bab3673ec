#include "common/frame_core.h"

uint32_t FrameWait(uint32_t start, uint32_t end)
{
    int32_t elapsed = static_cast<int32_t>(end - start);
    int32_t wait = framePeriodMs - elapsed;
    return wait < 0 ? 0 : static_cast<uint32_t>(wait);
}
