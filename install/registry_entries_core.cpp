/*
 * Expands the folder tokens in one pass from left to right, copying either a replacement or a
 * single byte; inserted text is not scanned again, so a "%CD" inside the install folder stays.
 */
#include "install/registry_entries_core.h"

#include <string.h>

bool ExpandValueTokens(const char *value, const char *installFolder, const char *sourceDir, char *expanded, size_t size)
{
    if (size == 0)
        return false;
    memset(expanded, 0, size);
    size_t used = 0;
    const size_t length = strlen(value);
    for (size_t at = 0; at < length;) {
        const char *piece = value + at;
        size_t pieceLength = 1;
        size_t advance = 1;
        // The percent sign is never a CP932 trail byte, so a match cannot begin inside a
        // character.
        if (strncmp(value + at, "%Dir", 4) == 0) {
            if (installFolder == nullptr) {
                expanded[0] = '\0';
                return false;
            }
            piece = installFolder;
            pieceLength = strlen(installFolder);
            advance = 4;
        } else if (strncmp(value + at, "%CD", 3) == 0) {
            piece = sourceDir;
            pieceLength = strlen(sourceDir);
            advance = 3;
        }
        // One byte stays free for the terminating zero that the memset left: with size 10 and 5
        // used, a piece of 4 fits and one of 5 does not.
        if (used + pieceLength >= size) {
            memset(expanded, 0, size);
            return false;
        }
        memcpy(expanded + used, piece, pieceLength);
        used += pieceLength;
        at += advance;
    }
    return true;
}
