#include "install/shortcuts_core.h"

#include <string.h>

#include "config/buffer_sizes_core.h"
#include "config/cp932_core.h"

static bool Clear(ShortcutEntry &entry)
{
    memset(&entry, 0, sizeof entry);
    return false;
}

// Copies the bytes [begin, end) into a path buffer; false when they do not fit.
static bool CopyPart(const char *begin, const char *end, char *field)
{
    size_t length = static_cast<size_t>(end - begin);
    if (length >= pathBufferSize)
        return false;
    memcpy(field, begin, length);
    field[length] = '\0';
    return true;
}

// The first `wanted` that is a character of its own (not the second byte of a
// double-byte character); null when there is none.
static const char *FindFirstCharacter(const char *text, char wanted)
{
    for (const char *p = text; *p != '\0';) {
        if (*p == wanted)
            return p;
        p += IsCp932LeadByte(static_cast<unsigned char>(*p)) && p[1] != '\0' ? 2 : 1;
    }
    return nullptr;
}

bool SplitShortcutEntry(const char *line, ShortcutEntry &entry)
{
    Clear(entry);
    // Every search walks characters: a backslash can be a trail byte.
    const char *equals = FindFirstCharacter(line, '=');
    if (equals == nullptr)
        return false;
    const char *backslash = FindFirstCharacter(line, '\\');
    entry.inSubfolder = backslash != nullptr && backslash < equals;
    const char *firstEnd = entry.inSubfolder ? backslash : equals;
    if (!CopyPart(line, firstEnd, entry.firstPart))
        return Clear(entry);
    if (entry.inSubfolder && !CopyPart(backslash + 1, equals, entry.secondPart))
        return Clear(entry);
    if (!SplitAtCharacter(equals + 1, '-', entry.linkName, sizeof entry.linkName, entry.iconName,
                          sizeof entry.iconName))
        return Clear(entry);
    return true;
}
