/*
 * Reads an installation's recorded text and decides what a removal may name; nothing here deletes
 * a file, link or key itself. For the registry part, a caller places the position just past the
 * "<REG>" tag, NextRecordedKey splits one line per call, RecordedKeyMayGo judges the resulting
 * pair, and CutLastKeyComponent shortens a path towards its ancestors. The other functions check
 * names, links and folders in the same spirit: whatever is malformed or does not fit is refused
 * rather than shortened. No state is kept between calls, so a position or cursor belongs to the
 * caller.
 */
#include "common/recorded_removals_core.h"

#include <stdio.h>
#include <string.h>

#include "config/cp932_core.h"
#include "config/path_core.h"
#include "config/registry_location_core.h"
#include "config/format_core.h"
#include "common/places_core.h"
#include "common/record_reader_core.h"
#include "config/script_core.h"
#include "config/script_paths_core.h"

bool RecordedFullInstall(const SukFile &data)
{
    int32_t position = 0;
    // The search also moves the position past the tag, so the read below gets the line that
    // follows it.
    if (FindRecordSection(data, position, "<TYPE>") < 0)
        return false;
    char line[recordLineSize];
    int32_t lineLength = 0;
    // The length is tested beside the four bytes, so a longer line such as "FULLX" does not count
    // as a full install.
    return ReadRecordLine(data, position, line, lineLength) && lineLength == 4 && memcmp(line, "FULL", 4) == 0;
}

bool IsSingleName(const char *name)
{
    // "/", ":" and the shell's wildcards "*" and "?" are never trail bytes; the backslash
    // may be one. A wildcard would make the shell delete every name it matches.
    if (name[0] == '\0' || FindFirstBackslash(name) != nullptr || strpbrk(name, "/:*?") != nullptr)
        return false;
    // strspn counts the leading dots and spaces: for ". ." it reaches the terminator and the name
    // is refused, while ".data" stops at the "d" and passes this test.
    return name[strspn(name, ". ")] != '\0' && FindScriptPathFault(name) == scriptPathSound;
}

bool FormatStartMenuFoldersToRemove(const char *programsDir, const char *startMenuFolder, char *shortcutFolder,
                                    char *makerFolder, size_t size)
{
    // The empty name has to be let through here, because IsSingleName refuses it although it
    // stands for the maker's menu folder.
    if (startMenuFolder[0] == '\0' || IsSingleName(startMenuFolder))
        return FormatStartMenuFolders(programsDir, startMenuFolder, shortcutFolder, makerFolder, size);
    memset(shortcutFolder, 0, size);
    memset(makerFolder, 0, size);
    return false;
}

bool FormatDesktopLinkToRemove(char *out, size_t size, const char *desktopDir, const char *shortcutName)
{
    // Looser than IsSingleName because ".lnk" is appended: a name of dots only, such as "..",
    // becomes the ordinary file name "...lnk". Only the device fault is refused here; other faults
    // that FindScriptPathFault reports do not stop the removal.
    if (FindFirstBackslash(shortcutName) == nullptr && strpbrk(shortcutName, "/:*?") == nullptr &&
        FindScriptPathFault(shortcutName) != scriptPathDevice)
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
    // After the last separator, start points at the final component; for "Maker\Game\" that is the
    // terminator, so a trailing backslash is caught here, as is empty text.
    return *start == '\0';
}

bool NextRecordedKey(const SukFile &data, int32_t &position, RecordedKey &key, bool &usable)
{
    // The outputs are reset before anything can return, so parent and subkeyPath are empty
    // whenever usable is clear. A true result alone therefore never permits a removal.
    usable = false;
    key.rootIndex = -1;
    key.parent[0] = '\0';
    key.subkeyPath[0] = '\0';
    if (position >= static_cast<int64_t>(data.length) || RecordHasAt(data, position, "<REG>"))
        return false;
    char line[recordLineSize];
    int32_t lineLength = 0;
    bool whole = ReadRecordLine(data, position, line, lineLength);
    // A zero byte inside the entry would cut its key: such an entry is not acted on.
    if (!whole || lineLength < 1 || strlen(line) != static_cast<size_t>(lineLength))
        return true;
    // The digit becomes a number: "1" gives 1, while ":" gives 10 and a space gives -16, which the
    // range check below turns away.
    key.rootIndex = static_cast<unsigned char>(line[0]) - '0';
    if (!IsKnownRootIndex(key.rootIndex))
        return true;
    const char *keyPath = line + 1;
    const char *separator = FindFirstBackslash(keyPath);
    if (separator == nullptr || HasEmptyComponent(keyPath))
        return true;
    // For the entry "1Software\Maker\Game" the root is 1, parent becomes "Software" and subkeyPath
    // "Maker\Game".
    size_t parentLength = static_cast<size_t>(separator - keyPath);
    memcpy(key.parent, keyPath, parentLength);
    key.parent[parentLength] = '\0';
    snprintf(key.subkeyPath, sizeof key.subkeyPath, "%s", separator + 1);
    usable = true;
    return true;
}

bool CutLastKeyComponent(char *keyPath)
{
    // Repeated calls climb one key at a time: "Maker\Game" becomes "Maker", and the next call
    // returns false and leaves "Maker" in place, which ends a caller's loop.
    char *last = const_cast<char *>(FindLastBackslash(keyPath));
    if (last == nullptr || last == keyPath)
        return false;
    *last = '\0';
    return true;
}

bool LinkTargetIsInside(const char *target, const char *installFolder)
{
    if (installFolder[0] == '\0')
        return false;
    // The prefix ends in a backslash, so the folder "C:\Game" does not claim a target in
    // "C:\Game2".
    char prefix[folderPrefixSize];
    if (!FormatFolderPrefix(prefix, sizeof prefix, installFolder))
        return false;
    return Cp932PrefixEqualsIgnoreCase(target, prefix, strlen(prefix));
}

bool IsRemovableInstallPath(const char *installPath)
{
    char folder[pathBufferSize];
    // The trailing backslash is dropped before the search: "C:\Game\" still holds one and passes,
    // "C:\" shrinks to "C:" and is refused.
    return IsWellFormedCp932(installPath) && CopyWithoutTrailingBackslash(folder, sizeof folder, installPath) &&
           FindFirstBackslash(folder) != nullptr;
}

bool RecordBelongs(const SukFile &data, const char *gameTitle, const char *installPath)
{
    if (!IsRemovableInstallPath(installPath))
        return false;
    int32_t position = 0;
    char title[recordLineSize];
    char folder[recordLineSize];
    int32_t length = 0;
    // Comparing strlen with the line's length rejects a zero byte inside the line, which would
    // otherwise let a shortened title match. The title must match exactly, case included, unlike
    // the folder below.
    if (!ReadRecordLine(data, position, title, length) || strlen(title) != static_cast<size_t>(length) ||
        strcmp(title, gameTitle) != 0)
        return false;
    if (!ReadRecordLine(data, position, folder, length) || strlen(folder) != static_cast<size_t>(length))
        return false;
    char recorded[pathBufferSize];
    char expected[pathBufferSize];
    return CopyWithoutTrailingBackslash(recorded, sizeof recorded, folder) &&
           CopyWithoutTrailingBackslash(expected, sizeof expected, installPath) &&
           Cp932EqualsIgnoreCase(recorded, expected);
}

bool NextScriptValueOfKey(int32_t &cursor, const char *tag, int32_t rootIndex, const char *keyPath, char *valueName)
{
    char text[scriptLineSize];
    while (NextSectionEntry(text, cursor, tag)) {
        RegistryLine line;
        if (SplitRegistryLine(text, line) && line.rootIndex == rootIndex && Cp932EqualsIgnoreCase(line.key, keyPath)) {
            // The whole field is copied, not just the text, so the caller's buffer must be as
            // large as the field.
            memcpy(valueName, line.valueName, sizeof line.valueName);
            return true;
        }
    }
    valueName[0] = '\0';
    return false;
}

bool DecodeUninstallEntryName(const char *name, char *out, size_t size)
{
    if (size == 0)
        return false;
    memset(out, 0, size);
    size_t used = 0;
    for (const char *p = name; *p != '\0';) {
        // A double-byte character stays whole, as the name was made: its second byte is never
        // the start of a "%" sequence.
        const bool pair = IsCp932LeadByte(static_cast<unsigned char>(*p)) && p[1] != '\0';
        const char *piece = p;
        size_t length = pair ? 2 : 1;
        p += length;
        if (!pair && *piece == '%') {
            // Only these two spellings are accepted; a lower-case "%5c" fails the whole name.
            // strncmp stops at the terminator, so a name that ends in "%5" is not read past its
            // end.
            if (strncmp(piece, "%5C", 3) != 0 && strncmp(piece, "%25", 3) != 0) {
                memset(out, 0, size);
                return false;
            }
            p = piece + 3;
            // The digit after "%" tells the two sequences apart: "Maker%5C50%25" decodes to
            // "Maker\50%".
            piece = piece[1] == '5' ? "\\" : "%";
            length = 1;
        }
        // ">=" keeps one byte for the terminator that memset already wrote: a size of 8 holds at
        // most 7 bytes of text.
        if (used + length >= size) {
            memset(out, 0, size);
            return false;
        }
        memcpy(out + used, piece, length);
        used += length;
    }
    return used > 0;
}

// True when `path` is the key `key` or lies below it (A-Z equal to a-z).
static bool KeyAtOrBelow(const char *path, const char *key)
{
    const size_t length = strlen(key);
    // An empty key matches nothing, which is how an empty ownEntryKey grants no exception. The
    // character after the prefix must end the path or a component, so "Uninstall2" is not below
    // "Uninstall".
    return length > 0 && Cp932PrefixEqualsIgnoreCase(path, key, length) &&
           (path[length] == '\0' || path[length] == '\\');
}

// The root digits of HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE (RootKeyFromIndex).
enum { rootCurrentUser = 1, rootLocalMachine = 2 };

bool RecordedKeyMayGo(const RecordedKey &key, const char *ownEntryKey)
{
    static const char programsList[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
    if (key.rootIndex != rootCurrentUser && key.rootIndex != rootLocalMachine)
        return false;
    // Two full fields, the backslash between them and one terminator fit exactly. The path is
    // joined again because the programs list may begin in parent and continue in subkeyPath.
    char path[2 * textFieldSize];
    if (!FormatFitting(path, "%s\\%s", key.parent, key.subkeyPath))
        return false;
    // The game's own entry is excepted under HKEY_LOCAL_MACHINE only; the same path under
    // HKEY_CURRENT_USER stays refused.
    return !KeyAtOrBelow(path, programsList) || (key.rootIndex == rootLocalMachine && KeyAtOrBelow(path, ownEntryKey));
}
