#include "common/state_folder_core.h"

#include <inttypes.h>
#include <stdio.h>
#include <string.h>

#include "config/format_core.h"

const char stateMarkName[] = "Unfinished";
const char stateFoldersName[] = "Folders";
const char stateUninstallerName[] = "uninstall1.exe";
const char stateLogsFolderName[] = "Logs";
const char stateRemovedName[] = "Removed";

bool FormatStateFolder(char *out, size_t size, const char *programData, const char *entryName)
{
    if (programData[0] == '\0' || entryName[0] == '\0') {
        memset(out, 0, size);
        return false;
    }
    return FormatFitting(out, size, "%s\\%s", programData, entryName);
}

bool SameFolder(const FolderIdentity &a, const FolderIdentity &b)
{
    return (a.volume != 0 || a.index != 0) && a.volume == b.volume && a.index == b.index;
}

bool FormatInstallationFolders(char *out, size_t size, const InstallationFolders &folders)
{
    return FormatFitting(out, size,
                         "install=%08" PRIX32 " %016" PRIX64 " %s\r\nmaker=%08" PRIX32 " %016" PRIX64 " %s\r\n",
                         folders.install.volume, folders.install.index, folders.installFolder, folders.maker.volume,
                         folders.maker.index, folders.makerFolder);
}

static unsigned HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return static_cast<unsigned>(c - '0');
    if (c >= 'A' && c <= 'F')
        return static_cast<unsigned>(c - 'A' + 10);
    return 16;
}

static bool ParseHex(const char *text, size_t digits, uint64_t &value)
{
    value = 0;
    for (size_t i = 0; i < digits; ++i) {
        const unsigned digit = HexDigit(text[i]);
        if (digit > 15)
            return false;
        value = value * 16 + digit;
    }
    return true;
}

// One line "<key>=VVVVVVVV IIIIIIIIIIIIIIII path\r\n" at `text`; `used` the bytes it took.
static bool ParseFolderLine(const char *text, size_t length, const char *key, FolderIdentity &identity, char *path,
                            size_t &used)
{
    const size_t keyLength = strlen(key);
    const size_t head = keyLength + 1 + 8 + 1 + 16 + 1;
    if (length < head || memcmp(text, key, keyLength) != 0 || text[keyLength] != '=' || text[keyLength + 9] != ' ' ||
        text[keyLength + 26] != ' ')
        return false;
    uint64_t volume = 0;
    if (!ParseHex(text + keyLength + 1, 8, volume) || !ParseHex(text + keyLength + 10, 16, identity.index))
        return false;
    identity.volume = static_cast<uint32_t>(volume);
    const char *end = static_cast<const char *>(memchr(text + head, '\r', length - head));
    if (end == nullptr || static_cast<size_t>(end - text) + 1 >= length || end[1] != '\n')
        return false;
    const size_t pathLength = static_cast<size_t>(end - (text + head));
    if (pathLength == 0 || pathLength >= pathBufferSize || memchr(text + head, '\0', pathLength) != nullptr)
        return false;
    memcpy(path, text + head, pathLength);
    path[pathLength] = '\0';
    used = static_cast<size_t>(end - text) + 2;
    return true;
}

bool ParseInstallationFolders(const char *text, size_t length, InstallationFolders &folders)
{
    memset(&folders, 0, sizeof folders);
    size_t first = 0;
    size_t second = 0;
    if (ParseFolderLine(text, length, "install", folders.install, folders.installFolder, first) &&
        ParseFolderLine(text + first, length - first, "maker", folders.maker, folders.makerFolder, second) &&
        first + second == length)
        return true;
    memset(&folders, 0, sizeof folders);
    return false;
}
