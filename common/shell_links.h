// Reading the shell's link files.
#pragma once
#include <stddef.h>

// The target path of the link file `link` into `target` (`size` bytes). False, `target`
// empty, when the file is no link the shell can load or its target does not fit.
bool ReadLinkTarget(const char *link, char *target, size_t size);
