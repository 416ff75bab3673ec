// The program's entry: start-up from COM to the dispatch on the launch menu's choice.
#include "backdrop/backdrop.h"
#include "common/common_texts.h"
#include "config/buffer_sizes_core.h"
#include "common/run_log_place.h"
#include "platform/run_log.h"
#include "config/install_config.h"
#include "platform/wide_files.h"
#include "platform/wide_windows.h"
#include "launcher/dispatch.h"
#include "launcher/launcher_texts.h"
#include "launcher/main_window.h"
#include "launcher/probes.h"
#include "launcher/probes_core.h"
#include "launcher/startup.h"
#include "menu/launch_menu.h"
#include "resources/resource.h"

#include <shlobj.h>
#include <stdio.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand)
{
    CoInitialize(nullptr);
    if (!EnsureSingleInstance("Install"))
        return 0;
    StartRunLog("menu");
    if (!RegisterMainWindowClass(instance, MainWindowProc, "Install"))
        return 0;
    config.mainWindow = CreateMainWindow(instance);
    ShowMainWindow(config.mainWindow, showCommand);

    config.osClass = QueryOsClass();
    config.installedDirectX = QueryDirectXRank();
    config.screenWidth = GetSystemMetrics(SM_CXSCREEN);
    config.screenHeight = GetSystemMetrics(SM_CYSCREEN);

    if (!DetectMedia()) {
        EndRunLog("no disc");
        return QuitPath();
    }
    GetCurrentDirectoryCp932(sizeof config.startDir, config.startDir);
    GetSpecialFolderPath(config.desktopDir, CSIDL_DESKTOP);
    GetSpecialFolderPath(config.programsDir,
                         UsesCommonProgramsFolder(config.osClass) ? CSIDL_COMMON_PROGRAMS : CSIDL_PROGRAMS);

    if (!LoadConfiguration()) {
        char text[textFieldSize] = {};
        snprintf(text, sizeof text, scriptMissingText, config.scriptName);
        MessageBoxCp932(nullptr, text, errorCaption, MB_OK);
        EndRunLog("the setup script was not found");
        return QuitPath();
    }
    // The script names the game, and with it the state folder where its logs belong.
    MoveRunLogIntoStateFolder();
    // The back buffer needs the brush; the first picture needs registryLocation.
    LoadBackdrop();
    if (AskAboutUnfinishedInstall())
        return DispatchMenuChoice(IDC_MENU_INSTALL, showCommand);
    const int menuChoice = ShowLaunchMenu(config.mainWindow);
    return DispatchMenuChoice(menuChoice, showCommand);
}
