// The fuzz targets' check: a broken invariant ends the run as a crash, with the input kept.
#pragma once

static inline void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}
