// The names of the hand-over: the installed uninstaller runs its uninstall from a copy of
// itself in a folder of its own below the Windows folder's Temp, "un1-" and sixteen
// hexadecimal digits of a random number, the copy's file in it "un1copy.exe".
#pragma once
#include <stddef.h>
#include <stdint.h>

extern const char handOverCopyName[];  // un1copy.exe

// "un1-" and the number's sixteen hexadecimal digits (lower case). False, `out` empty,
// when it does not fit.
bool FormatHandOverFolderName(char *out, size_t size, uint64_t number);

// True for a name that FormatHandOverFolderName makes (digits in either case).
bool IsHandOverFolderName(const char *name);

// True when `path` is the copy's file in a hand-over folder that lies directly in
// `tempFolder` (no backslash at its end; letters A-Z equal to a-z).
bool IsHandOverCopyPath(const char *path, const char *tempFolder);
