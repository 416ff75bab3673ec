// The text side of the registry entries: expanding the folder tokens of a registry line's
// value (the line itself is split by SplitRegistryLine).
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "config/registry_location_core.h"

// Copies `value` into `expanded` with every "%Dir" replaced by `installFolder` and every
// "%CD" by `sourceDir` (case-sensitive, at any position). False, with `expanded` empty,
// when the result does not fit (such a value is not written), or when the value holds
// "%Dir" and `installFolder` is null (the install folder did not fit its buffer).
bool ExpandValueTokens(const char *value, const char *installFolder, const char *sourceDir, char *expanded,
                       size_t size);
