// The comparison of two open files' bytes, read from where each handle stands.
#pragma once
#include <windows.h>
#include <stdint.h>

// True when the next `size` bytes of both files can be read whole and are alike; false at the
// first difference, a short read or a failed read.
bool SameNextBytes(HANDLE one, HANDLE other, uint64_t size);
