// Path text helpers: joining and splitting paths in CP932 text, where a backslash may be the
// trail byte of a double-byte character.
#pragma once
#include <stddef.h>

#include "config/buffer_sizes_core.h"
#include "config/format_core.h"

// True when the path is empty or its last character is not a backslash; false when it
// ends in one or does not fit a path buffer.
bool NeedsSeparator(const char *path);

// first + "\" + second, or first + second when first already ends in a backslash, into
// `destination`. False, with an empty destination, when the result does not fit: such a
// path would name another file and is never to be used. `destination` may be one of the
// inputs.
bool JoinPath(char *destination, size_t destinationSize, const char *first, const char *second);
template <size_t size> bool JoinPath(char (&destination)[size], const char *first, const char *second)
{
    return JoinPath(destination, size, first, second);
}

// JoinPath for a path handed to the shell's file operation, whose path lists end in two zero
// bytes: the joined path leaves the last two bytes of `destination` zero. False, with an
// empty destination, when it does not; `destination` may not be one of the inputs.
template <size_t size> bool JoinShellPath(char (&destination)[size], const char *first, const char *second)
{
    return FormatShellPath(destination, size, "%s%s%s", first, NeedsSeparator(first) ? "\\" : "", second);
}

// The path without one trailing backslash (a backslash of its own), into `out`. False, `out`
// empty, when it does not fit.
bool CopyWithoutTrailingBackslash(char *out, size_t size, const char *path);

// The folder followed by a backslash, or the folder alone when it already ends in one: what
// every path below the folder begins with. False, `out` empty, when it does not fit.
bool FormatFolderPrefix(char *out, size_t size, const char *folder);

// The characters before the first backslash into `firstPart`, those after it into
// `secondPart`, every backslash dropped. False, both parts empty, when a part does not fit.
bool SplitAtBackslash(const char *text, char *firstPart, size_t firstSize, char *secondPart, size_t secondSize);

// The characters before the last backslash into `before`, those after it into `after`, the
// backslash dropped. False, both parts empty, when the text has no backslash or a part does
// not fit.
bool SplitAtLastBackslash(const char *text, char *before, size_t beforeSize, char *after, size_t afterSize);

// The part of `path` below `folder` (after the folder and its backslash), or the whole path
// when it does not lie below the folder (or `folder` is longer than a path); for the names
// that messages show.
const char *PathBelowFolder(const char *path, const char *folder);

// The length of the path's volume root without a trailing backslash: 2 for a drive ("C:"),
// that of "\\\\server\\share" for a share; 0 for a path without either (a relative one).
size_t PathRootLength(const char *path);
