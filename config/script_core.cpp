#include "config/script_core.h"

#include <limits.h>
#include <stdlib.h>
#include <string.h>

#include "config/cp932_core.h"
#include "config/suk_core.h"

int32_t scriptCursor = 0;

// The script's length as a cursor value.
static int32_t ScriptEnd()
{
    return script.length > INT32_MAX ? INT32_MAX : static_cast<int32_t>(script.length);
}

// A cursor brought into the script: below 0 reads from the start, past the end at the end.
static int32_t ClampCursor(int32_t cursor)
{
    if (cursor < 0)
        return 0;
    return cursor > ScriptEnd() ? ScriptEnd() : cursor;
}

// True when the `count` bytes at `at` lie inside the script and equal `text`.
static bool ScriptHasAt(int32_t at, const char *text, int32_t count)
{
    if (count < 0 || static_cast<int64_t>(at) + count > ScriptEnd())
        return false;
    return count == 0 || memcmp(script.bytes + at, text, static_cast<size_t>(count)) == 0;
}

// A section ends at a line that begins with its tag, and at the end of the script.
static bool AtSectionEnd(int32_t cursor, const char *tag, int32_t tagLength)
{
    int32_t at = ClampCursor(cursor);
    return at >= ScriptEnd() || ScriptHasAt(at, tag, tagLength);
}

// The first offset from `at` on where `byte` stands before `end`; `end` when none does.
static int32_t NextByte(int32_t at, int32_t end, unsigned char byte)
{
    if (at >= end)
        return end;
    const void *found = memchr(script.bytes + at, byte, static_cast<size_t>(end - at));
    return found ? static_cast<int32_t>(static_cast<const unsigned char *>(found) - script.bytes) : end;
}

void ReadScriptLine(int32_t &cursor, char *destination, int32_t &lineLength)
{
    const int32_t end = ScriptEnd();
    const int32_t start = ClampCursor(cursor);
    // The line ends at the first CR that a LF follows; a lone CR is part of the line.
    int32_t lineEnd = NextByte(start, end, '\r');
    while (lineEnd < end && !(lineEnd + 1 < end && script.bytes[lineEnd + 1] == '\n'))
        lineEnd = NextByte(lineEnd + 1, end, '\r');
    // A longer line keeps the whole characters of its first 511 bytes; the rest is passed over.
    const char *line = reinterpret_cast<const char *>(script.bytes) + start;
    lineLength =
        static_cast<int32_t>(CutCp932(destination, scriptLineSize, line, static_cast<size_t>(lineEnd - start)));
    cursor = lineEnd < end ? lineEnd + 2 : end;
}

bool FindInScript(int32_t &cursor, const char *text, int32_t textLength, bool skipLineEnd)
{
    const int32_t end = ScriptEnd();
    for (int32_t at = ClampCursor(cursor); textLength >= 0 && at + static_cast<int64_t>(textLength) <= end; ++at) {
        // Only where the text's first byte stands can the text begin.
        if (textLength > 0) {
            at = NextByte(at, end - textLength + 1, static_cast<unsigned char>(text[0]));
            if (at > end - textLength)
                break;
        }
        if (ScriptHasAt(at, text, textLength)) {
            at += textLength;
            if (skipLineEnd)
                at = at + 2 > end ? end : at + 2;
            cursor = at;
            return true;
        }
    }
    cursor = end;
    return false;
}

int32_t ReadDecimal(const char *text)
{
    long value = strtol(text, nullptr, 10);
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

int32_t GetScriptInt(const char *key, int32_t keyLength)
{
    int32_t cursor = 0;
    if (!FindInScript(cursor, key, keyLength, false))
        return 0;
    char value[scriptLineSize];
    int32_t valueLength = 0;
    ReadScriptLine(cursor, value, valueLength);
    return ReadDecimal(value);
}

int32_t GetScriptString(const char *key, int32_t keyLength, char *destination)
{
    memset(destination, 0, scriptLineSize);
    int32_t cursor = 0;
    if (!FindInScript(cursor, key, keyLength, false))
        return 0;
    int32_t valueLength = 0;
    ReadScriptLine(cursor, destination, valueLength);
    return valueLength;
}

bool NextSectionEntry(char *destination, int32_t &cursor, const char *tag, int32_t tagLength)
{
    if (AtSectionEnd(cursor, tag, tagLength)) {
        destination[0] = '\0';
        return false;
    }
    int32_t lineLength = 0;
    ReadScriptLine(cursor, destination, lineLength);
    return true;
}

bool IncludeInInstall(const char *itemPath, bool minimumInstall)
{
    const char *tag = minimumInstall ? "<MINIMUM>" : "<FULL>";
    const int32_t tagLength = KeyLength(tag);
    int32_t cursor = 0;
    if (!FindInScript(cursor, tag, tagLength, true))
        return true;
    char entry[scriptLineSize];
    int32_t entryLength = 0;
    while (!AtSectionEnd(cursor, tag, tagLength)) {
        ReadScriptLine(cursor, entry, entryLength);
        // An entry excludes every item whose path begins with it (an empty one, all).
        if (Cp932PrefixEqualsIgnoreCase(itemPath, entry, static_cast<size_t>(entryLength)))
            return false;
    }
    return true;
}
