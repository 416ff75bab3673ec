/*
 * Pure tests on text and numbers that the caller supplies; nothing here reads a drive.
 */
#include "common/media_core.h"

#include "config/format_core.h"

#include <stdio.h>
#include <string.h>

bool DisplayNameMatchesDisc(const char *displayName)
{
    static const char *const forms[] = {"BRIMVALE", "Brimvale", "brimvale"};
    for (const char *form : forms)
        if (strncmp(displayName, form, 8) == 0)
            return true;
    return false;
}

bool MarkerSizeAccepted(uint32_t lowSize)
{
    char text[16] = {};
    // All ones becomes -1, so the text begins with a minus sign and is refused.
    snprintf(text, sizeof text, "%ld\n", static_cast<long>(static_cast<int32_t>(lowSize)));
    return strncmp(text, "20", 2) == 0;
}

bool FormatMarkerPath(char *out, size_t size, const char *root)
{
    return FormatFitting(out, size, "%sVERSION.TXT", root);
}

const char *NextDriveRoot(const char *list, size_t length, size_t *at)
{
    if (*at >= length || list[*at] == '\0')
        return nullptr;
    const char *root = list + *at;
    // The search is bounded by the bytes left, so an unterminated root gives null and *at stays
    // put.
    const void *end = memchr(root, '\0', length - *at);
    if (!end)
        return nullptr;
    *at = static_cast<size_t>(static_cast<const char *>(end) - list) + 1;
    return root;
}
