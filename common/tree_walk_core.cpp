/*
 * Text rules of a folder walk, worked out from the names alone without touching the disk.
 */
#include "common/tree_walk_core.h"

#include <string.h>

#include "config/format_core.h"
#include "config/path_core.h"

bool FormatSearchPattern(const char *folder, char *out, size_t size)
{
    // "C:\Game" gives "C:\Game\*.*", while "C:\" gives "C:\*.*".
    return NeedsSeparator(folder) ? FormatFitting(out, size, "%s\\*.*", folder)
                                  : FormatFitting(out, size, "%s*.*", folder);
}

bool IsSkippedFolderName(const char *name)
{
    // "." is never the trail byte of a double-byte character.
    return strchr(name, '.') != nullptr;
}

bool IsSkippedFileName(const char *name)
{
    return name[0] == '.';
}
