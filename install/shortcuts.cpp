#include "install/shortcuts.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <string.h>

#include "config/install_config.h"
#include "config/path.h"
#include "config/script_core.h"
#include "install/format_core.h"
#include "install/shortcuts_core.h"
#include "launcher/run_state.h"
#include "menu/launch_actions.h"

// The maker's folder in the Start menu (not the install root's maker folder).
static const char makerMenuFolder[] = "\\ぷるぇもなか";

// The icon file of a link: the icon name in the install folder.
static bool FormatIconPath(const char *icon, char *out, size_t size)
{
    if (config.gameFolder[0] == '\0') {
        memset(out, 0, size);
        return JoinPath(out, size, config.installRoot, icon);
    }
    return NeedsSeparator(config.installRoot)
               ? FormatFitting(out, size, "%s\\%s\\%s", config.installRoot, config.gameFolder, icon)
               : FormatFitting(out, size, "%s%s\\%s", config.installRoot, config.gameFolder, icon);
}

int CreateShellLink(const char *link, const char *target, const char *folder, const char *icon)
{
    WCHAR widePath[MAX_PATH] = {};
    const bool converted =
        MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, link, -1, widePath, MAX_PATH) != 0;
    const HRESULT initialised = CoInitialize(nullptr);
    int result = 0;
    IShellLinkA *shellLink = nullptr;
    IPersistFile *persistFile = nullptr;
    if (converted && SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                                IID_IShellLinkA,
                                                reinterpret_cast<void **>(&shellLink)))) {
        shellLink->SetPath(target);
        shellLink->SetWorkingDirectory(folder);
        char iconPath[512];
        if (icon[0] != '\0' && FormatIconPath(icon, iconPath, sizeof iconPath) &&
            AnyFileMatches(iconPath))
            shellLink->SetIconLocation(iconPath, 0);
        if (SUCCEEDED(shellLink->QueryInterface(IID_IPersistFile,
                                                reinterpret_cast<void **>(&persistFile))) &&
            SUCCEEDED(persistFile->Save(widePath, TRUE)))
            result = 1;
    }
    if (persistFile)
        persistFile->Release();
    if (shellLink)
        shellLink->Release();
    // Only a successful initialisation is balanced.
    if (SUCCEEDED(initialised))
        CoUninitialize();
    if (result == 0)
        MessageBoxA(nullptr, "ショートカット作成失敗", nullptr, MB_OK);
    return result;
}

// Makes sure a Start-menu folder exists; false when it cannot be created.
static bool EnsureMenuFolder(const char *folder)
{
    return PathExists(folder, true) || CreateDirectoryA(folder, nullptr);
}

// Target, working folder and link path of one shortcut line; false when one does not fit.
static bool FormatShortcutPaths(const ShortcutEntry &entry, const char *shortcutFolder,
                                char *target, char *folder, char *link)
{
    char installFolder[512];
    const bool inGameFolder = config.gameFolder[0] != '\0';
    if (!(inGameFolder ? FormatFitting(installFolder, 512, "%s\\%s", config.installRoot, config.gameFolder)
                       : FormatFitting(installFolder, 512, "%s", config.installRoot)))
        return false;
    const bool pathsFit =
        entry.inSubfolder
            ? FormatFitting(target, 512, "%s\\%s\\%s", installFolder, entry.firstPart, entry.secondPart) &&
                  FormatFitting(folder, 512, "%s\\%s", installFolder, entry.firstPart)
            : FormatFitting(target, 512, "%s\\%s", installFolder, entry.firstPart) &&
                  FormatFitting(folder, 512, "%s", installFolder);
    return pathsFit && FormatFitting(link, 512, "%s\\%s.lnk", shortcutFolder, entry.linkName);
}

static void ShowFolderFailure()
{
    MessageBoxA(config.mainWindow, "フォルダを作成できませんでした", "新規フォルダ作成", MB_ICONERROR);
}

bool CreateProgramShortcuts()
{
    const char *tag = fullInstall ? "<SHORTCUT_F>" : "<SHORTCUT_M>";
    int32_t cursor = 0;
    if (!FindInScript(cursor, tag, 12, true))
        return true;
    char makerFolder[512];
    char shortcutFolder[512];
    const bool foldersFit =
        FormatFitting(makerFolder, sizeof makerFolder, "%s%s", config.programsDir, makerMenuFolder) &&
        // Without a folder name the links go straight into the maker's folder.
        (config.startMenuFolder[0] == '\0'
             ? FormatFitting(shortcutFolder, sizeof shortcutFolder, "%s", makerFolder)
             : FormatFitting(shortcutFolder, sizeof shortcutFolder, "%s%s%s\\%s", config.programsDir,
                             makerMenuFolder, "", config.startMenuFolder));
    char text[scriptLineSize];
    while (!NextSectionEntry(text, cursor, tag, 12)) {
        ShortcutEntry entry;
        if (!SplitShortcutEntry(text, entry) || !foldersFit)
            continue;
        if (!EnsureMenuFolder(makerFolder) || !EnsureMenuFolder(shortcutFolder)) {
            ShowFolderFailure();
            return false;
        }
        char target[512];
        char folder[512];
        char link[512];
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
    const bool inGameFolder = config.gameFolder[0] != '\0';
    char target[512];
    char link[512];
    char folder[512];
    char head[512] = {};
    char tail[512] = {};
    if (!(inGameFolder ? FormatFitting(target, sizeof target, "%s\\%s\\%s.exe", config.installRoot,
                                       config.gameFolder, config.gameExe)
                       : FormatFitting(target, sizeof target, "%s\\%s.exe", config.installRoot,
                                       config.gameExe)) ||
        !FormatFitting(link, sizeof link, "%s\\%s.lnk", config.desktopDir, config.shortcutName) ||
        !SplitAtBackslash(config.gameExe, head, sizeof head, tail, sizeof tail))
        return;
    bool folderFits;
    if (tail[0] != '\0')
        folderFits = inGameFolder ? FormatFitting(folder, sizeof folder, "%s\\%s\\%s", config.installRoot,
                                                  config.gameFolder, head)
                                  : FormatFitting(folder, sizeof folder, "%s\\%s", config.installRoot, head);
    else
        folderFits = inGameFolder ? FormatFitting(folder, sizeof folder, "%s\\%s", config.installRoot,
                                                  config.gameFolder)
                                  : FormatFitting(folder, sizeof folder, "%s\\", config.installRoot);
    if (folderFits)
        CreateShellLink(link, target, folder, config.shortcutIcon);
}

bool RunAfterInstall()
{
    int32_t cursor = 0;
    if (!FindInScript(cursor, "<RUN>", 5, true))
        return true;
    const bool inGameFolder = config.gameFolder[0] != '\0';
    char folder[512];
    if (!(inGameFolder ? FormatFitting(folder, sizeof folder, "%s\\%s\\", config.installRoot, config.gameFolder)
                       : FormatFitting(folder, sizeof folder, "%s\\", config.installRoot)))
        return true;
    char text[scriptLineSize];
    while (!NextSectionEntry(text, cursor, "<RUN>", 5)) {
        char target[512];
        // An empty line names the install folder itself, which is nothing to start.
        if (text[0] != '\0' &&
            (inGameFolder ? FormatFitting(target, sizeof target, "%s\\%s\\%s", config.installRoot,
                                          config.gameFolder, text)
                          : FormatFitting(target, sizeof target, "%s\\%s", config.installRoot, text)))
            RunProgram(target, folder);
    }
    return true;
}
