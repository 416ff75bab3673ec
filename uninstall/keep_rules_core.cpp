#include "uninstall/keep_rules_core.h"

#include <stdio.h>
#include <string.h>

#include "common/record_reader_core.h"
#include "common/run_state.h"
#include "config/cp932_core.h"
#include "config/path_core.h"
#include "config/script_core.h"
#include "config/suk_core.h"

// Reads the next line of the script section at `cursor`; false at the line that begins
// with the tag and at the end of the script.
static bool NextSectionLine(int32_t &cursor, const char *tag, char *line, int32_t &lineLength)
{
    const int32_t tagLength = KeyLength(tag);
    if (cursor < 0)
        cursor = 0;
    const int64_t end = script.length;
    if (cursor >= end)
        return false;
    if (cursor + static_cast<int64_t>(tagLength) <= end &&
        memcmp(script.bytes + cursor, tag, static_cast<size_t>(tagLength)) == 0)
        return false;
    ReadScriptLine(cursor, line, lineLength);
    return true;
}

bool IsSaveDataFile(const char *path, const char *installRoot)
{
    int32_t cursor = 0;
    if (!FindInScript(cursor, "<SAVE_DATA>", true))
        return false;
    const size_t pathLength = strlen(path);
    const bool separator = NeedsSeparator(installRoot);
    char line[scriptLineSize];
    int32_t lineLength = 0;
    while (NextSectionLine(cursor, "<SAVE_DATA>", line, lineLength)) {
        char candidate[512] = {};
        int written = snprintf(candidate, sizeof candidate, separator ? "%s\\%s" : "%s%s",
                               installRoot, line);
        // A candidate that does not fit names another file.
        if (written < 0 || static_cast<size_t>(written) >= sizeof candidate)
            continue;
        if (Cp932PrefixEqualsIgnoreCase(candidate, path, pathLength))
            return true;
    }
    return false;
}

bool IsCharFile(const char *path)
{
    int32_t cursor = 0;
    if (!FindInScript(cursor, "<CHAR_FILE>", true))
        return false;
    // The extension is the file name's own: a dot in a folder of the path (an install
    // folder such as C:\Games.old) says nothing of the file. "." is never a trail byte.
    const char *separator = FindLastBackslash(path);
    const char *extension = strrchr(separator ? separator + 1 : path, '.');
    if (extension == nullptr)
        return false;
    char line[scriptLineSize];
    int32_t lineLength = 0;
    while (NextSectionLine(cursor, "<CHAR_FILE>", line, lineLength)) {
        if (Cp932PrefixEqualsIgnoreCase(extension, line, static_cast<size_t>(lineLength)))
            return true;
    }
    return false;
}

bool IsCopiedFile(const char *path)
{
    const size_t pathLength = strlen(path);
    int32_t position = 0;
    char line[recordLineSize];
    int32_t lineLength = 0;
    while (position < static_cast<int64_t>(copyList.length) && !RecordHasAt(copyList, position, "<END>")) {
        bool whole = ReadCopyListLine(copyList, position, line, lineLength);
        if (whole && static_cast<size_t>(lineLength) == pathLength &&
            Cp932PrefixEqualsIgnoreCase(path, line, pathLength))
            return true;
    }
    return false;
}

bool ShouldKeepFile(const char *path, const char *installRoot)
{
    if (keepSaveData == 1 && IsSaveDataFile(path, installRoot))
        return true;
    if (IsCharFile(path))
        return false;
    return !IsCopiedFile(path);
}
