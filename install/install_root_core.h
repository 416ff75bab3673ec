// The install root that the settings dialog fixes: the chosen destination followed by the
// maker's folder.
#pragma once
#include <stddef.h>

// "\\ぷるえもなか": the maker's folder, added below every destination.
extern const char makerFolder[];

// The destination with one trailing backslash removed (a backslash of its own, never the
// trail byte of a double-byte character such as 表), followed by makerFolder, into `out`.
// False, with `out` empty, when the result does not fit `size` bytes.
bool MakeInstallRoot(const char *destination, char *out, size_t size);
