#include "menu/launch_menu.h"

#include <stdio.h>
#include <string.h>

#include "common/common_texts.h"
#include "common/file_probes.h"
#include "config/buffer_sizes_core.h"
#include "config/directx_core.h"
#include "config/install_config.h"
#include "config/path_core.h"
#include "config/registry_location.h"
#include "config/script_core.h"
#include "platform/wide_windows.h"
#include "menu/launch_paths_core.h"
#include "menu/menu_buttons_core.h"
#include "menu/menu_texts.h"
#include "resources/resource.h"

int ShowLaunchMenu(HWND owner)
{
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(owner, GWLP_HINSTANCE));
    INT_PTR choice = DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_LAUNCH_MENU), owner, LaunchMenuProc, 0);
    // Only the buttons end the menu; a menu that could not be shown chose nothing.
    return IsMenuButton(static_cast<int>(choice)) ? static_cast<int>(choice) : 0;
}

// True when "OP_MOVE_DIR=" names a file, relative to the disc's source folder, that is there.
static bool MovieOnDisc()
{
    char value[pathBufferSize] = {};
    GetScriptString("OP_MOVE_DIR=", value);
    char path[pathBufferSize] = {};
    return value[0] != '\0' && JoinPath(path, config.sourceDir, value) && FileExists(path);
}

// The installed game's executable is in the folder that the registry names.
static bool InstalledExecutableFound()
{
    char installPath[pathBufferSize] = {};
    ReadInstallPath(installPath);
    char executable[pathBufferSize] = {};
    return installPath[0] != '\0' &&
           FormatInstalledExecutable(executable, sizeof executable, installPath, config.gameExe) &&
           FileExists(executable);
}

static void ShowExecutableMissing(HWND dialog)
{
    char text[messageBufferSize] = {};
    snprintf(text, sizeof text, executableMissingText, config.gameExe);
    MessageBoxCp932(dialog, text, cautionCaption, MB_OK);
}

static void ShowDirectXNotice(DirectXNotice notice)
{
    const char *name = DirectXName(config.requiredDirectX);
    char text[messageBufferSize] = {};
    snprintf(text, sizeof text, notice == playNotice ? directXToPlayText : directXToInstallText, config.gameTitle,
             name);
    MessageBoxCp932(nullptr, text, directXNoticeCaption, MB_OK);
}

// Finds out what the menu offers in the order the menu asks: the movie, the installation,
// then DirectX, each message as soon as its facts are known. All of it happens before the
// menu becomes visible. A message depends only on the facts asked before it, so the
// layout of the facts known so far tells whether it is due.
static void LayOutMenu(HWND dialog)
{
    ShowWindow(GetDlgItem(dialog, IDC_MENU_PICTURE), SW_SHOW);
    MenuFacts facts = {};
    facts.movieFound = MovieOnDisc();
    facts.installed = IsInstalled();
    if (facts.installed)
        facts.executableFound = InstalledExecutableFound();
    if (DecideLaunchMenu(facts).executableMissing)
        ShowExecutableMissing(dialog);

    facts.directXMissing = DirectXMissing(config.requiredDirectX, config.installedDirectX);
    if (facts.directXMissing) {
        char setup[pathBufferSize] = {};
        GetScriptString("DIRECTX-EXE=", setup);
        facts.setupNamed = setup[0] != '\0';
        ShowDirectXNotice(DecideLaunchMenu(facts).directXNotice);
        char path[pathBufferSize] = {};
        facts.setupFound = facts.setupNamed && JoinPath(path, config.sourceDir, setup) && FileExists(path);
    }

    MenuLayout layout = DecideLaunchMenu(facts);
    for (int i = 0; i < menuButtonCount; ++i)
        ShowWindow(GetDlgItem(dialog, menuButtonIds[i]), layout.visible[i] ? SW_SHOW : SW_HIDE);
}

INT_PTR CALLBACK LaunchMenuProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        LayOutMenu(dialog);
        return TRUE;
    case WM_COMMAND: {
        // Only the buttons close the menu; Escape's IDCANCEL and every other command do not.
        int id = LOWORD(wParam);
        if (IsMenuButton(id))
            EndDialog(dialog, id);
        return TRUE;
    }
    default:
        return FALSE;
    }
}
