/*
 * Builds paths and registry key names as CP932 text in buffers the caller owns. The install root
 * comes first; the install folder, its items, the record folder and the uninstaller are then
 * joined below it, while the Start-menu and desktop functions work from shell folders passed in.
 * FormatInstallMakerFolder goes the other way, from an install folder up to its parent. The
 * functions share only the name constants, so a changed name alters what is written and what is
 * later looked for.
 */
#include "common/places_core.h"

#include <string.h>

#include "config/format_core.h"
#include "config/cp932_core.h"
#include "config/path_core.h"

const char makerFolder[] = "\\ぷるえもなか";
const char makerMenuFolder[] = "\\ぷるぇもなか";
const char recordFolderName[] = "AN";
const char recordFolderInPaths[] = "an";
const char copyListName[] = "CP_Data.suk";
const char uninstallDataName[] = "AN_Data.suk";
const char uninstallerDataName[] = "UN_Data.suk";
const char uninstallerFileName[] = "uninstall1.exe";

bool MakeInstallRoot(const char *destination, char *out, size_t size)
{
    size_t kept = strlen(destination);
    // makerFolder brings its own backslash, so "C:\" keeps 2 bytes and gives "C:\ぷるえもなか", not a
    // doubled separator.
    if (EndsInBackslash(destination))
        --kept;
    return FormatFitting(out, size, "%.*s%s", static_cast<int>(kept), destination, makerFolder);
}

bool FormatInstallFolder(char *out, size_t size, const char *installRoot, const char *gameFolder)
{
    return gameFolder[0] ? FormatFitting(out, size, "%s\\%s", installRoot, gameFolder)
                         : FormatFitting(out, size, "%s", installRoot);
}

bool FormatInstallFolderAlwaysJoined(char *out, size_t size, const char *installRoot, const char *gameFolder)
{
    return FormatFitting(out, size, "%s\\%s", installRoot, gameFolder);
}

bool FormatInstallItem(char *out, size_t size, const char *installRoot, const char *gameFolder, const char *item)
{
    // Without the separate form, an empty gameFolder would leave two backslashes in a row before
    // the item.
    return gameFolder[0] ? FormatFitting(out, size, "%s\\%s\\%s", installRoot, gameFolder, item)
                         : FormatFitting(out, size, "%s\\%s", installRoot, item);
}

bool FormatRecordFolder(char *out, size_t size, const char *installFolder)
{
    return FormatFitting(out, size, "%s\\%s", installFolder, recordFolderName);
}

bool FormatRecordFilePath(char *out, size_t size, const char *installFolder, const char *fileName)
{
    const char *format = NeedsSeparator(installFolder) ? "%s\\%s\\%s" : "%s%s\\%s";
    return FormatCut(out, size, format, installFolder, recordFolderInPaths, fileName);
}

bool FormatUninstallerPath(char *out, size_t size, const char *installPath)
{
    const char *format = NeedsSeparator(installPath) ? "%s\\%s\\%s" : "%s%s\\%s";
    return FormatFitting(out, size, format, installPath, recordFolderName, uninstallerFileName);
}

bool FormatInstallMakerFolder(char *out, size_t size, const char *installFolder)
{
    if (size > 0)
        memset(out, 0, size);
    // A trailing backslash of the install folder ends no component.
    char folder[pathBufferSize];
    if (!CopyWithoutTrailingBackslash(folder, sizeof folder, installFolder))
        return false;
    const char *last = FindLastBackslash(folder);
    // The >= keeps one byte for the ending zero, which the memset above supplies; it also turns
    // away a size of 0 before the memcpy.
    if (last == nullptr || static_cast<size_t>(last - folder) >= size)
        return false;
    memcpy(out, folder, static_cast<size_t>(last - folder));
    const char *parentLast = FindLastBackslash(out);
    // Comparing from the backslash on matches the whole component, byte for byte.
    // "C:\Games\ぷるえもなか\Title" gives "C:\Games\ぷるえもなか"; "C:\ぷるえもなか" leaves "C:", which has no
    // backslash, and fails.
    if (parentLast != nullptr && strcmp(parentLast, makerFolder) == 0)
        return true;
    memset(out, 0, size);
    return false;
}

bool FormatStartMenuFolders(const char *programsDir, const char *startMenuFolder, char *shortcutFolder,
                            char *makerFolderPath, size_t size)
{
    // Without the shell's folder (one the platform cannot name in CP932) there is no
    // place for the links: never the root of the current drive.
    if (programsDir[0] != '\0' && FormatFitting(makerFolderPath, size, "%s%s", programsDir, makerMenuFolder) &&
        (startMenuFolder[0] == '\0' ? FormatFitting(shortcutFolder, size, "%s", makerFolderPath)
                                    : FormatFitting(shortcutFolder, size, "%s\\%s", makerFolderPath, startMenuFolder)))
        return true;
    // The maker path may already be written when the shortcut path fails, so both are cleared.
    if (size > 0) {
        memset(shortcutFolder, 0, size);
        memset(makerFolderPath, 0, size);
    }
    return false;
}

bool FormatDesktopLink(char *out, size_t size, const char *desktopDir, const char *shortcutName)
{
    if (desktopDir[0] == '\0') {  // no desktop folder: no link on the current drive's root
        if (size > 0)
            memset(out, 0, size);
        return false;
    }
    return FormatFitting(out, size, "%s\\%s.lnk", desktopDir, shortcutName);
}

bool FormatUninstallEntryName(char *out, size_t size, const char *location)
{
    // Counted in bytes, which are never fewer than the characters, so the name stays within the
    // limit.
    enum { longestKeyName = 255 };
    if (size == 0)
        return false;
    memset(out, 0, size);
    size_t used = 0;
    for (const char *p = location; *p != '\0';) {
        // A lead byte right before the ending zero counts as single; taking two bytes would carry
        // the loop past the end.
        const bool pair = IsCp932LeadByte(static_cast<unsigned char>(*p)) && p[1] != '\0';
        const char *piece = p;
        size_t length = pair ? 2 : 1;
        p += length;
        // Escaping "%" too keeps names distinct: "a\b" becomes "a%5Cb", while "a%5Cb" becomes
        // "a%255Cb".
        if (!pair && (*piece == '\\' || *piece == '%')) {
            piece = *piece == '%' ? "%25" : "%5C";
            length = 3;
        }
        // Checked per piece, so neither a double-byte character nor an escape is ever split.
        if (used + length >= size || used + length > longestKeyName) {
            memset(out, 0, size);
            return false;
        }
        memcpy(out + used, piece, length);
        used += length;
    }
    return used > 0;
}

bool FormatUninstallEntryKey(char *out, size_t size, const char *location)
{
    // Room for the longest name, 255 bytes, and its zero.
    char name[256];
    if (!FormatUninstallEntryName(name, sizeof name, location)) {
        if (size > 0)
            memset(out, 0, size);
        return false;
    }
    return FormatFitting(out, size, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\%s", name);
}
