// The program's entry: start-up from COM to the dispatch on the launch menu's choice.
#include "backdrop/backdrop.h"
#include "common/common_texts.h"
#include "config/buffer_sizes_core.h"
#include "common/run_log_place.h"
#include "common/run_presets_core.h"
#include "common/run_state_core.h"
#include "platform/run_log.h"
#include "config/install_config.h"
#include "platform/wide_files.h"
#include "platform/wide_windows.h"
#include "launcher/command_line.h"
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

#include <string>

static CommandLine commandLine;

// Without a command line the program ends as it always has; with one, with the run's code.
static int ExitCode(int withoutCommandLine)
{
    return commandLine.run == commandNone ? withoutCommandLine : runExitCode;
}

// The command line's answers, for the dialogs to show chosen.
static void PresetFromCommandLine()
{
    presetRun = commandLine.run == commandInstall ? presetInstallRun : presetUninstallRun;
    presetInstallType = commandLine.type == typeMinimum ? installTypeMinimum
                        : commandLine.type == typeFull  ? installTypeFull
                                                        : installTypeNone;
    snprintf(presetDestination, sizeof presetDestination, "%s", commandLine.folder);
    presetDesktopLink = commandLine.desktop == choiceYes  ? presetYes
                        : commandLine.desktop == choiceNo ? presetNo
                                                          : presetUnset;
    presetKeepSaves = commandLine.keepSaves ? presetYes : presetUnset;
}

// The runs that this program does not make yet are refused as a bad argument.
static const char *NotYetMadeRun()
{
    if (commandLine.quiet)
        return "refused: /quiet is not part of this build yet";
    if (commandLine.run == commandRepair)
        return "refused: /repair is not part of this build yet";
    return nullptr;
}

// The run that the command line chose, straight after start-up: the launcher's own install
// or uninstall machine, its settings showing the command line's answers.
static int RunCommandLine(int showCommand)
{
    PresetFromCommandLine();
    EndRunLog(commandLine.run == commandInstall ? "the command line chose the install"
                                                : "the command line chose the uninstall");
    SetWindowTextCp932(config.mainWindow, installWindowTitle);
    RunInstallMode(showCommand);
    return runExitCode;
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand)
{
    CoInitialize(nullptr);
    // Read before anything happens; a command line not wholly understood does nothing.
    std::string refusal;
    const bool understood = ReadProgramCommandLine(commandLine, refusal);
    if (!EnsureSingleInstance("Install"))
        return !understood ? exitBadArgument : commandLine.run == commandNone ? 0 : exitAnotherRun;
    StartRunLog("menu");
    if (!understood) {
        EndRunLog(("refused: the command line: " + refusal).c_str());
        return exitBadArgument;
    }
    if (commandLine.logFile[0])
        CopyRunLogsTo(LogCopyPath(commandLine));
    if (const char *notYet = NotYetMadeRun()) {
        EndRunLog(notYet);
        return exitBadArgument;
    }
    if (!RegisterMainWindowClass(instance, MainWindowProc, "Install"))
        return 0;
    config.mainWindow = CreateMainWindow(instance);
    ShowMainWindow(config.mainWindow, showCommand);

    config.osClass = QueryOsClass();
    config.installedDirectX = QueryDirectXRank();
    config.screenWidth = GetSystemMetrics(SM_CXSCREEN);
    config.screenHeight = GetSystemMetrics(SM_CYSCREEN);

    if (!DetectMedia()) {
        runExitCode = exitRefused;
        EndRunLog("no disc");
        return ExitCode(QuitPath());
    }
    GetCurrentDirectoryCp932(sizeof config.startDir, config.startDir);
    GetSpecialFolderPath(config.desktopDir, CSIDL_DESKTOP);
    GetSpecialFolderPath(config.programsDir,
                         UsesCommonProgramsFolder(config.osClass) ? CSIDL_COMMON_PROGRAMS : CSIDL_PROGRAMS);

    if (!LoadConfiguration()) {
        char text[textFieldSize] = {};
        snprintf(text, sizeof text, scriptMissingText, config.scriptName);
        MessageBoxCp932(nullptr, text, errorCaption, MB_OK);
        runExitCode = exitRefused;
        EndRunLog("the setup script was not found");
        return ExitCode(QuitPath());
    }
    // The script names the game, and with it the state folder where its logs belong.
    MoveRunLogIntoStateFolder();
    // The back buffer needs the brush; the first picture needs registryLocation.
    LoadBackdrop();
    if (AskAboutUnfinishedInstall())
        return ExitCode(DispatchMenuChoice(IDC_MENU_INSTALL, showCommand));
    if (commandLine.run != commandNone)
        return RunCommandLine(showCommand);
    const int menuChoice = ShowLaunchMenu(config.mainWindow);
    return DispatchMenuChoice(menuChoice, showCommand);
}
