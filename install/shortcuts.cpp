#include "install/install_texts.h"
#include "install/shortcuts.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <string.h>

#include "common/file_probes.h"
#include "config/format_core.h"
#include "common/places_core.h"
#include "common/player_start.h"
#include "platform/run_log.h"
#include "common/run_state_core.h"
#include "common/shell_links.h"
#include "config/install_config.h"
#include "config/path_core.h"
#include "config/script_core.h"
#include "config/script_paths.h"
#include "install/shortcuts_core.h"
#include "platform/wide_files.h"
#include "platform/wide_windows.h"

int CreateShellLink(const char *link, const char *target, const char *folder, const char *icon)
{
    // The first failed step's result; S_OK where the link object itself could not be had.
    HRESULT failed = S_OK;
    const auto step = [&failed](HRESULT result) {
        if (FAILED(result) && SUCCEEDED(failed))
            failed = result;
        return SUCCEEDED(result);
    };
    const bool saved = UseShellLink(link, [&](IShellLinkW &shellLink, IPersistFile &file, const WCHAR *widePath) {
        // A link without its target or folder is no link of the game: it is not saved.
        if (!step(SetLinkPathCp932(shellLink, target)) || !step(SetLinkWorkingDirectoryCp932(shellLink, folder)))
            return false;
        // The icon file: the icon name in the install folder.
        char iconPath[pathBufferSize];
        if (icon[0] != '\0' &&
            FormatInstallItem(iconPath, sizeof iconPath, config.installRoot, config.gameFolder, icon) &&
            AnyFileMatches(iconPath)) {
            // A link without its icon is still the game's link: it is saved.
            const HRESULT iconSet = SetLinkIconLocationCp932(shellLink, iconPath, 0);
            if (FAILED(iconSet))
                LogFailedCall("set the link's icon", iconPath, static_cast<DWORD>(iconSet));
        }
        return step(file.Save(widePath, TRUE));
    });
    if (!saved && FAILED(failed))
        LogFailedCall("save link", link, static_cast<DWORD>(failed));
    else if (!saved)
        LogFailure("save link", link, "no shell link object for this path");
    if (!saved)
        MessageBoxCp932(nullptr, shortcutFailedText, nullptr, MB_OK);
    return saved ? 1 : 0;
}

// Makes sure a Start-menu folder exists; false when it cannot be created.
static bool EnsureMenuFolder(const char *folder)
{
    if (PathExists(folder, true) || CreateDirectoryCp932(folder, nullptr))
        return true;
    LogFailedCall("create folder", folder, GetLastError());
    return false;
}

// Target, working folder and link path of one shortcut line; false when one does not fit.
static bool FormatShortcutPaths(const ShortcutEntry &entry, const char *shortcutFolder, char (&target)[pathBufferSize],
                                char (&folder)[pathBufferSize], char (&link)[pathBufferSize])
{
    char installFolder[pathBufferSize];
    if (!FormatInstallFolder(installFolder, sizeof installFolder, config.installRoot, config.gameFolder))
        return false;
    const bool pathsFit = entry.inSubfolder
                              ? FormatFitting(target, "%s\\%s\\%s", installFolder, entry.firstPart, entry.secondPart) &&
                                    FormatFitting(folder, "%s\\%s", installFolder, entry.firstPart)
                              : FormatFitting(target, "%s\\%s", installFolder, entry.firstPart) &&
                                    FormatFitting(folder, "%s", installFolder);
    return pathsFit && FormatFitting(link, "%s\\%s.lnk", shortcutFolder, entry.linkName);
}

static void ShowFolderFailure()
{
    MessageBoxCp932(config.mainWindow, folderNotMadeText, newFolderCaption, MB_ICONERROR);
}

bool CreateProgramShortcuts()
{
    const char *tag = chosenInstallType == installTypeFull ? "<SHORTCUT_F>" : "<SHORTCUT_M>";
    int32_t cursor = 0;
    if (!FindInScript(cursor, tag, true))
        return true;
    char makerFolder[pathBufferSize];
    char shortcutFolder[pathBufferSize];
    // Without a folder name the links go straight into the maker's folder.
    const bool foldersFit = FormatStartMenuFolders(config.programsDir, config.startMenuFolder, shortcutFolder,
                                                   makerFolder, sizeof makerFolder);
    // A refused Start-menu folder makes none of the links.
    if (!ScriptPathsUsable(config.mainWindow, {config.startMenuFolder}, scriptPathSkipsMenuShortcuts))
        return false;
    char text[scriptLineSize];
    while (NextSectionEntry(text, cursor, tag)) {
        ShortcutEntry entry;
        if (!SplitShortcutEntry(text, entry) || !foldersFit)
            continue;
        // The target as the line writes it, the link's name and its icon: each below its folder.
        char target[pathBufferSize];
        if (!FormatFitting(target, entry.inSubfolder ? "%s\\%s" : "%s%s", entry.firstPart, entry.secondPart) ||
            !ScriptPathsUsable(config.mainWindow, {target, entry.linkName, entry.iconName}, scriptPathSkipsShortcut))
            continue;
        if (!EnsureMenuFolder(makerFolder) || !EnsureMenuFolder(shortcutFolder)) {
            ShowFolderFailure();
            return false;
        }
        char folder[pathBufferSize];
        char link[pathBufferSize];
        if (!FormatShortcutPaths(entry, shortcutFolder, target, folder, link))
            continue;
        // A missing target is skipped without a message.
        if (AnyFileMatches(target))
            CreateShellLink(link, target, folder, entry.iconName);
    }
    return true;
}

void CreateDesktopShortcut()
{
    if (!ScriptPathsUsable(config.mainWindow, {config.shortcutName, config.shortcutIcon}, scriptPathSkipsShortcut))
        return;
    char executable[pathBufferSize];
    char target[pathBufferSize];
    char link[pathBufferSize];
    char folder[pathBufferSize];
    char head[pathBufferSize] = {};
    char tail[pathBufferSize] = {};
    if (!FormatFitting(executable, "%s.exe", config.gameExe) ||
        !FormatInstallItem(target, sizeof target, config.installRoot, config.gameFolder, executable) ||
        !FormatDesktopLink(link, sizeof link, config.desktopDir, config.shortcutName) ||
        !SplitAtBackslash(config.gameExe, head, sizeof head, tail, sizeof tail))
        return;
    // A game in a subfolder starts there; otherwise in the install folder.
    const bool folderFits =
        tail[0] != '\0' ? FormatInstallItem(folder, sizeof folder, config.installRoot, config.gameFolder, head)
                        : FormatInstallFolderAlwaysJoined(folder, sizeof folder, config.installRoot, config.gameFolder);
    if (folderFits)
        CreateShellLink(link, target, folder, config.shortcutIcon);
}

void RunAfterInstall()
{
    int32_t cursor = 0;
    if (!FindInScript(cursor, "<RUN>", true))
        return;
    char folder[pathBufferSize];
    if (!FormatInstallItem(folder, sizeof folder, config.installRoot, config.gameFolder, ""))
        return;
    char text[scriptLineSize];
    while (NextSectionEntry(text, cursor, "<RUN>")) {
        char target[pathBufferSize];
        // An empty line names the install folder itself, which is nothing to start; a path
        // that the rule refuses is said and skipped, and the others still start.
        if (text[0] != '\0' && ScriptPathsUsable(config.mainWindow, {text}, scriptPathSkipsProgram) &&
            FormatInstallItem(target, sizeof target, config.installRoot, config.gameFolder, text))
            RunProgramAsPlayer(target, folder, config.mainWindow);
    }
}
