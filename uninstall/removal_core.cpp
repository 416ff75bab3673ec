#include "uninstall/removal_core.h"

#include <stdio.h>
#include <string.h>

#include "config/cp932_core.h"
#include "config/registry_location_core.h"
#include "common/places_core.h"
#include "common/record_reader_core.h"

bool RecordedFullInstall(const SukFile &data)
{
    int32_t position = 0;
    if (FindRecordSection(data, position, "<TYPE>") < 0)
        return false;
    char line[recordLineSize];
    int32_t lineLength = 0;
    // The length is compared too, so a longer line that merely begins with FULL does not count.
    return ReadRecordLine(data, position, line, lineLength) && lineLength == 4 &&
           memcmp(line, "FULL", 4) == 0;
}

bool IsSingleName(const char *name)
{
    // "/", ":" and the shell's wildcards "*" and "?" are never trail bytes; the backslash
    // may be one. A wildcard would make the shell delete every name it matches.
    if (name[0] == '\0' || FindFirstBackslash(name) != nullptr || strpbrk(name, "/:*?") != nullptr)
        return false;
    return name[strspn(name, ". ")] != '\0';
}

bool FormatStartMenuFolders(const char *programsDir, const char *startMenuFolder,
                            char *shortcutFolder, char *makerFolder, size_t size)
{
    if (IsSingleName(startMenuFolder))
        return FormatShortcutFolders(programsDir, startMenuFolder, shortcutFolder, makerFolder, size);
    memset(shortcutFolder, 0, size);
    memset(makerFolder, 0, size);
    return false;
}

bool FormatDesktopShortcutPath(char *out, size_t size, const char *desktopDir,
                               const char *shortcutName)
{
    if (FindFirstBackslash(shortcutName) == nullptr && strpbrk(shortcutName, "/:*?") == nullptr)
        return FormatDesktopLink(out, size, desktopDir, shortcutName);
    memset(out, 0, size);
    return false;
}

// True when a component of the key path is empty: a leading, trailing or doubled backslash
// (or no text at all). Cutting such a path could name the parent itself.
static bool HasEmptyComponent(const char *keyPath)
{
    const char *start = keyPath;
    for (const char *separator = FindFirstBackslash(start); separator != nullptr;
         separator = FindFirstBackslash(start)) {
        if (separator == start)
            return true;
        start = separator + 1;
    }
    // What is left is the last component: "A\B\" leaves nothing here and counts as empty, "A\B"
    // leaves "B".
    return *start == '\0';
}

bool NextRecordedKey(const SukFile &data, int32_t &position, RecordedKey &key, bool &usable)
{
    usable = false;
    key.rootIndex = -1;
    key.parent[0] = '\0';
    key.subkeyPath[0] = '\0';
    // The closing tag is not read past, so another call at this position returns false again.
    if (position >= static_cast<int64_t>(data.length) || RecordHasAt(data, position, "<REG>"))
        return false;
    char line[recordLineSize];
    int32_t lineLength = 0;
    // The line is read before it is judged, so a refused entry still moves the position on, and
    // the caller's loop goes on while the result is true.
    bool whole = ReadRecordLine(data, position, line, lineLength);
    // A zero byte inside the entry would cut its key: such an entry is not acted on.
    if (!whole || lineLength < 1 || strlen(line) != static_cast<size_t>(lineLength))
        return true;
    key.rootIndex = static_cast<unsigned char>(line[0]) - '0';
    if (!IsKnownRootIndex(key.rootIndex))
        return true;
    // For "1Software\Maker\Game" the root index is 1, the parent "Software" and the subkey path
    // "Maker\Game".
    const char *keyPath = line + 1;
    const char *separator = FindFirstBackslash(keyPath);
    if (separator == nullptr || HasEmptyComponent(keyPath))
        return true;
    size_t parentLength = static_cast<size_t>(separator - keyPath);
    memcpy(key.parent, keyPath, parentLength);
    key.parent[parentLength] = '\0';
    snprintf(key.subkeyPath, sizeof key.subkeyPath, "%s", separator + 1);
    usable = true;
    return true;
}

// Repeated calls climb towards the parent: "Maker\Game" becomes "Maker", and the next call returns
// false, which ends the climb.
bool CutLastKeyComponent(char *keyPath)
{
    char *last = const_cast<char *>(FindLastBackslash(keyPath));
    if (last == nullptr || last == keyPath)
        return false;
    *last = '\0';
    return true;
}
