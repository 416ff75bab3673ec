#include "uninstall/keep_rules_core.h"

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "config/format_core.h"
#include "common/record_reader_core.h"
#include "common/run_state_core.h"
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

bool NormaliseSaveLine(const char *line, char *out, size_t size)
{
    if (size == 0)
        return false;
    memset(out, 0, size);
    size_t used = 0;
    bool afterSeparator = false;  // the last character written is a separator of its own
    for (const char *p = line; *p != '\0';) {
        const size_t length = IsCp932LeadByte(static_cast<unsigned char>(*p)) && p[1] != '\0' ? 2 : 1;
        const char *piece = p;
        p += length;
        const bool separator = length == 1 && (*piece == '\\' || *piece == '/');
        if (separator) {
            if (used == 0 || afterSeparator)
                continue;  // a leading separator, or the second of a run
            piece = "\\";
        } else if (length == 1 && *piece == '.' && used == 0 && (*p == '\\' || *p == '/')) {
            continue;  // a leading ".\": its separator goes as a leading one
        }
        if (used + length >= size) {
            memset(out, 0, size);
            return false;
        }
        memcpy(out + used, piece, length);
        used += length;
        afterSeparator = separator;
    }
    return true;
}

// The install folder joined with a relative part; false when it does not fit.
static bool JoinToInstallFolder(const char *installRoot, const char *relative, char *out, size_t size)
{
    return FormatFitting(out, size, NeedsSeparator(installRoot) ? "%s\\%s" : "%s%s", installRoot, relative);
}

bool IsSaveDataFile(const char *path, const char *installRoot)
{
    int32_t cursor = 0;
    if (!FindInScript(cursor, "<SAVE_DATA>", true))
        return false;
    const size_t pathLength = strlen(path);
    char line[scriptLineSize];
    int32_t lineLength = 0;
    while (NextSectionLine(cursor, "<SAVE_DATA>", line, lineLength)) {
        char relative[scriptLineSize];
        char candidate[pathBufferSize];
        // A candidate that does not fit names another file.
        if (!NormaliseSaveLine(line, relative, sizeof relative) ||
            !JoinToInstallFolder(installRoot, relative, candidate, sizeof candidate))
            continue;
        if (Cp932PrefixEqualsIgnoreCase(candidate, path, pathLength))
            return true;
    }
    return false;
}

bool IsInSaveDataFolder(const char *path, const char *installRoot)
{
    int32_t cursor = 0;
    if (!FindInScript(cursor, "<SAVE_DATA>", true))
        return false;
    char line[scriptLineSize];
    int32_t lineLength = 0;
    while (NextSectionLine(cursor, "<SAVE_DATA>", line, lineLength)) {
        char relative[scriptLineSize];
        if (!NormaliseSaveLine(line, relative, sizeof relative))
            continue;
        // The line's folder: everything before its last backslash.
        const char *last = FindLastBackslash(relative);
        char *cut = relative + (last ? last - relative : 0);
        *cut = '\0';
        char folder[pathBufferSize];
        if (relative[0] == '\0' ? !FormatFitting(folder, "%s", installRoot)
                                : !JoinToInstallFolder(installRoot, relative, folder, sizeof folder))
            continue;
        // Below the folder: the folder's path and a backslash begin the file's path.
        char prefix[folderPrefixSize];
        if (!FormatFolderPrefix(prefix, sizeof prefix, folder))
            continue;
        if (Cp932PrefixEqualsIgnoreCase(path, prefix, strlen(prefix)))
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
        // An empty line or "." alone names no extension: it would match every name with a dot.
        if (lineLength == 0 || strcmp(line, ".") == 0)
            continue;
        if (Cp932PrefixEqualsIgnoreCase(extension, line, static_cast<size_t>(lineLength)))
            return true;
    }
    return false;
}

bool IsCopiedFileByScan(const char *path)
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

// The index: every usable line of the copy list with its single-byte letters folded to
// lower case, each ended by a zero, and their offsets sorted by that text. Both are sized
// exactly: a line of n bytes takes n + 2 in the list and n + 1 + 4 here, so the index never
// holds more than twice the list (and 5 bytes for a last line that the list's end cuts off
// before its line feeds). Empty lines (2 bytes in the list) are kept as a flag.
static std::vector<char> indexText;
static std::vector<uint32_t> indexOffsets;
static bool indexHoldsEmptyLine = false;
static bool indexBuilt = false;

// Appends the text with A-Z folded in single-byte characters only: two texts fold alike
// exactly when the comparison of the scan takes them as equal.
static void AppendFolded(std::vector<char> &out, const char *text, size_t length)
{
    const size_t start = out.size();
    out.insert(out.end(), text, text + length);
    FoldCp932Case(out.data() + start, length);
}

// Calls `use` with each line of the copy list, up to its "<END>", that the scan could match:
// a whole line without a zero byte inside.
template <typename Use> static void ForEachUsableLine(Use use)
{
    int32_t position = 0;
    char line[recordLineSize];
    int32_t lineLength = 0;
    while (position < static_cast<int64_t>(copyList.length) && !RecordHasAt(copyList, position, "<END>")) {
        const bool whole = ReadCopyListLine(copyList, position, line, lineLength);
        if (whole && strlen(line) == static_cast<size_t>(lineLength))
            use(line, static_cast<size_t>(lineLength));
    }
}

void BuildCopyListIndex()
{
    FreeCopyListIndex();
    size_t lines = 0;
    size_t textBytes = 0;
    ForEachUsableLine([&](const char *, size_t length) {
        lines += length > 0;
        textBytes += length > 0 ? length + 1 : 0;
    });
    indexOffsets.reserve(lines);
    indexText.reserve(textBytes);
    ForEachUsableLine([](const char *line, size_t length) {
        if (length == 0) {
            indexHoldsEmptyLine = true;
            return;
        }
        indexOffsets.push_back(static_cast<uint32_t>(indexText.size()));
        AppendFolded(indexText, line, length);
        indexText.push_back('\0');
    });
    const char *text = indexText.data();
    std::sort(indexOffsets.begin(), indexOffsets.end(),
              [text](uint32_t a, uint32_t b) { return strcmp(text + a, text + b) < 0; });
    indexBuilt = true;
}

void FreeCopyListIndex()
{
    std::vector<char>().swap(indexText);
    std::vector<uint32_t>().swap(indexOffsets);
    indexHoldsEmptyLine = false;
    indexBuilt = false;
}

size_t CopyListIndexBytes()
{
    return indexText.capacity() + indexOffsets.capacity() * sizeof(uint32_t);
}

bool IsCopiedFile(const char *path)
{
    if (!indexBuilt)
        return IsCopiedFileByScan(path);
    if (path[0] == '\0')
        return indexHoldsEmptyLine;
    std::vector<char> folded;
    AppendFolded(folded, path, strlen(path));
    folded.push_back('\0');
    const char *text = indexText.data();
    auto found =
        std::lower_bound(indexOffsets.begin(), indexOffsets.end(), folded.data(),
                         [text](uint32_t offset, const char *wanted) { return strcmp(text + offset, wanted) < 0; });
    return found != indexOffsets.end() && strcmp(text + *found, folded.data()) == 0;
}

bool ShouldKeepFile(const char *path, const char *installRoot)
{
    if (keepSaveData == 1 && IsSaveDataFile(path, installRoot))
        return true;
    // Keeping the save data keeps what the game wrote beside its listed saves.
    if (keepSaveData == 1 && !IsCopiedFile(path) && IsInSaveDataFolder(path, installRoot))
        return true;
    if (IsCharFile(path))
        return false;
    return !IsCopiedFile(path);
}
