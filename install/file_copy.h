// The copy of one file of the disc tree, asking the player after a fault.
#pragma once

#include "platform/wide_files.h"  // FoundEntry

// Copies `entry` of `sourceFolder` into the folder `target`; `item` is its path below the
// disc's source folder, as the fault message names it. False when the run stops here.
bool CopyOneFile(const char *sourceFolder, const char *target, const FoundEntry &entry, const char *item);
