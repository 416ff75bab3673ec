#include "launcher/dispatch.h"

#include <windows.h>
#include <stdio.h>

#include "backdrop/backdrop.h"
#include "common/common_texts.h"
#include "common/run_log_place.h"
#include "platform/run_log.h"
#include "config/buffer_sizes_core.h"
#include "config/directx_core.h"
#include "config/install_config.h"
#include "config/registry_location.h"
#include "platform/wide_windows.h"
#include "launcher/launcher_texts.h"
#include "launcher/main_window.h"
#include "launcher/startup.h"
#include "menu/launch_actions.h"
#include "resources/resource.h"

void ConfirmDirectXSetup()
{
    const char *name = DirectXName(config.requiredDirectX);
    // The title of a text field and the short names fit whole.
    char question[messageBufferSize] = {};
    snprintf(question, sizeof question, directXSetupQuestion, config.gameTitle, name, name);
    if (MessageBoxCp932(nullptr, question, questionCaption, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Only an acknowledgement: the setup starts once the user has read the caution.
    MessageBoxCp932(nullptr, directXSetupCaution, cautionCaption, MB_OK);
    StartDirectXSetup();
}

int RunInstallMode(int showCommand)
{
    // The install machine asks to uninstall an installed game.
    StartRunLog(IsInstalled() ? "uninstall" : "install");
    // Only an install makes links in the shell folders; an uninstall goes by its record.
    if (!IsInstalled())
        ReportUnheldShellFolders();
    // Without a backdrop picture the window keeps its 0 by 0 size and takes no context.
    if (backdropHasPicture) {
        MoveWindow(config.mainWindow, 0, 0, config.screenWidth, config.screenHeight, TRUE);
        windowDC = GetDC(config.mainWindow);
        ShowMainWindow(config.mainWindow, showCommand);
    }
    return FrameLoop();
}

// The name of a menu choice for the log.
static const char *MenuChoiceName(int menuChoice)
{
    switch (menuChoice) {
    case IDC_MENU_GAME:
        return "chose the game";
    case IDC_MENU_DIRECTX:
        return "chose the DirectX setup";
    case IDC_MENU_UNINSTALL:
        return "chose the uninstall";
    case IDC_MENU_QUIT:
        return "chose to quit";
    case IDC_MENU_MOVIE:
        return "chose the movie";
    default:
        return "chose the install";
    }
}

// The menu's log ends with the choice: after the start the choice made, so that a start
// that failed is in it, and before the install or uninstall run begins a log of its own.
int DispatchMenuChoice(int menuChoice, int showCommand)
{
    const char *choice = MenuChoiceName(menuChoice);
    switch (menuChoice) {
    case IDC_MENU_GAME:
        StartGame();
        EndRunLog(choice);
        return QuitPath();
    case IDC_MENU_DIRECTX:
        ConfirmDirectXSetup();
        EndRunLog(choice);
        return QuitPath();
    case IDC_MENU_INSTALL:
        EndRunLog(choice);
        SetWindowTextCp932(config.mainWindow, installWindowTitle);
        return RunInstallMode(showCommand);
    case IDC_MENU_UNINSTALL:
        // An uninstall stopped after the installed uninstaller went is finished by the
        // launcher's own, which has the record and the whole machine.
        if (!InstalledUninstallerExists()) {
            EndRunLog(choice);
            SetWindowTextCp932(config.mainWindow, installWindowTitle);
            return RunInstallMode(showCommand);
        }
        StartUninstaller();
        EndRunLog(choice);
        return QuitPath();
    case IDC_MENU_QUIT:
        EndRunLog(choice);
        return QuitPath();
    case IDC_MENU_MOVIE:
        PlayOpeningMovie();
        EndRunLog(choice);
        return QuitPath();
    default:  // also 0: the menu never closed through a button
        EndRunLog(choice);
        return RunInstallMode(showCommand);
    }
}
