// The rules of a walk over a folder tree, shared by the copy and the deletion: the search
// pattern of a folder and the names that are never entered or touched.
#pragma once
#include <stddef.h>

enum { searchPatternSize = 256 };  // a source folder may have at most 251 characters

// "%s\\*.*" of the folder, or "%s*.*" when it already ends in a backslash (a drive root).
// False, with `out` empty, when the pattern does not fit.
bool FormatSearchPattern(const char *folder, char *out, size_t size);

// The walk's rules for the names a folder search returns: a folder whose name holds a
// "." anywhere ("." and ".." among them) is never entered; a file whose name begins with
// "." is never copied.
bool IsSkippedFolderName(const char *name);
bool IsSkippedFileName(const char *name);
