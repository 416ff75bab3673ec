#include "uninstaller/uninstaller_run.h"

#include <stdio.h>
#include <string.h>

#include <string>

#include "common/common_texts.h"
#include "common/dialog_runner.h"
#include "common/file_worker.h"
#include "common/frame_loop.h"
#include "common/places_core.h"
#include "common/program_window.h"
#include "common/list_entry.h"
#include "common/run_log_place.h"
#include "platform/run_log.h"
#include "common/state_folder.h"
#include "common/run_state_core.h"
#include "config/install_config.h"
#include "config/format_core.h"
#include "config/path_core.h"
#include "config/suk_core.h"
#include "config/suk_file.h"
#include "platform/text_boundary.h"
#include "platform/wide_windows.h"
#include "uninstall/deletion_engine.h"
#include "uninstall/record_source.h"
#include "uninstall/recorded_setup_core.h"
#include "uninstall/uninstall_machine.h"
#include "uninstaller/game_run_refusal.h"
#include "uninstaller/hand_over_log.h"
#include "uninstaller/listed_installation.h"
#include "uninstaller/uninstaller_texts.h"
#include "uninstall/uninstall_texts.h"

static const char windowClass[] = "Uninstall1";

static LRESULT CALLBACK UninstallerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DESTROY:
        TakeOutsideClose(window);
        return 0;
    case WM_TIMER:
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

// The install folder: the parent of the folder that holds the program. False when the
// program lies in no folder of a folder, or the path does not fit.
static bool InstallFolderOf(const char *programPath, char *installFolder, size_t size)
{
    char recordFolder[pathBufferSize];
    char name[pathBufferSize];
    return SplitAtLastBackslash(programPath, recordFolder, sizeof recordFolder, name, sizeof name) &&
           SplitAtLastBackslash(recordFolder, installFolder, size, name, sizeof name) && installFolder[0] != '\0';
}

// The install-path value's location that the installed uninstaller's data in `folder` names,
// into config.registryLocation. False, nothing changed, without one.
static bool TakeLocationOfDataIn(const char *folder)
{
    char location[pathBufferSize] = {};
    return ReadLocationOfDataIn(folder, location, sizeof location) &&
           FormatFitting(config.registryLocation, "%s", location);
}

// The installation was found, but its state folder does not let it be removed: the refusal
// follows the opening question, and nothing is deleted.
static bool installationRefused = false;

// The installation the program at `programPath` works for, into config.installRoot, and where
// its record is (recordPlace). Started from the game's state folder (the data there names the
// location whose state folder it is), the install folder is the one that the state folder's
// "Folders" names. Started from a record folder AN, the install folder is that folder's
// parent; when the location that the data beside it names has a state folder, the record
// comes from there, and that state folder must name this install folder. False when the
// program lies in no folder of a folder, or a path does not fit.
static bool FindInstallation(const char *programPath)
{
    char programFolder[pathBufferSize];
    char name[pathBufferSize];
    char stateFolder[pathBufferSize];
    if (!SplitAtLastBackslash(programPath, programFolder, sizeof programFolder, name, sizeof name))
        return false;
    const bool located = TakeLocationOfDataIn(programFolder);
    const bool fromStateFolder = located && StateFolderOf(config.registryLocation, stateFolder, sizeof stateFolder) &&
                                 SameFolder(stateFolder, programFolder);
    if (!fromStateFolder && !InstallFolderOf(programPath, config.installRoot, sizeof config.installRoot))
        return false;
    if (!located)
        return true;  // the record folder's, as before: the warnings follow
    char stateInstallFolder[pathBufferSize];
    DWORD error = 0;
    const RecordPlace place = TakeRecordPlace(stateInstallFolder, sizeof stateInstallFolder, error);
    if (fromStateFolder && place == recordInStateFolder)
        return FormatFitting(config.installRoot, "%s", stateInstallFolder);
    if (fromStateFolder) {
        installationRefused = true;
        return FormatFitting(config.installRoot, "%s", programFolder);
    }
    installationRefused =
        place == recordRefused || (place == recordInStateFolder && !SameFolder(stateInstallFolder, config.installRoot));
    return true;
}

// The window the dialogs are owned by: a popup of no size in the screen's centre, so that
// what it owns is centred on the screen.
static HWND CreateUninstallerWindow(HINSTANCE instance, int showCommand)
{
    std::wstring wideClass;
    if (WideFromCp932(windowClass, wideClass) != TextConversion::Done ||
        !RegisterMainWindowClass(instance, UninstallerWindowProc, windowClass))
        return nullptr;
    HWND window = CreateWindowExW(0, wideClass.c_str(), uninstallerWindowTitle, WS_POPUP, config.screenWidth / 2,
                                  config.screenHeight / 2, 0, 0, nullptr, nullptr, instance, nullptr);
    if (window) {
        ShowWindow(window, showCommand);
        UpdateWindow(window);
    }
    return window;
}

// The game running: no uninstall until it is closed. The record's first line is the title,
// its fifth the game window's class; a record that cannot be read leaves the check to the
// uninstall's own warnings.
static bool RefusedWhileGameRuns()
{
    char recordFile[pathBufferSize];
    RecordedPlaces places;
    if (!FormatRecordSourcePath(recordFile, sizeof recordFile, uninstallDataName) ||
        !ReadSukFile(recordFile, &uninstallData) || !ReadRecordedPlaces(uninstallData, places))
        return false;
    if (places.gameWindowClass[0] == '\0' || !FindWindowCp932(places.gameWindowClass, nullptr))
        return false;
    char text[1536] = {};
    snprintf(text, sizeof text, gameRunningAtUninstallText, places.gameTitle, places.gameTitle);
    MessageBoxCp932(config.mainWindow, text, requestCaption, MB_OK);
    return true;
}

// An installation that this game's entry in the list of programs does not name (a record
// folder copied elsewhere, a command line naming another folder) is refused as a record
// that does not match is: the message names the folder, and nothing is deleted.
static bool RefusedAsNotListed(const char *programPath)
{
    if (!installationRefused && ListEntryNamesInstallation(programPath, config.installRoot))
        return false;
    char text[messageBufferSize] = {};
    snprintf(text, sizeof text, recordMismatchText, config.installRoot);
    MessageBoxCp932(config.mainWindow, text, errorCaption, MB_OK);
    return true;
}

static int StepUninstallUntilQuit()
{
    const int exitCode = StepUntilQuit(StepUninstall);
    StopDialogTimer(config.mainWindow);
    // A close from outside after the deletion began still finishes it.
    if (outsideClose.load())
        EndUninstallAfterClose();
    return exitCode;
}

int RunInstalledUninstaller(HINSTANCE instance, const char *programPath, int showCommand)
{
    if (!FindInstallation(programPath))
        return 1;
    if (!EnsureSingleInstance(windowClass))
        return 0;
    StartRunLog("uninstaller");
    // Why no copy took the run over, when this one uninstalls in place.
    LogNotedHandOverFailures();
    config.screenWidth = GetSystemMetrics(SM_CXSCREEN);
    config.screenHeight = GetSystemMetrics(SM_CYSCREEN);
    config.mainWindow = CreateUninstallerWindow(instance, showCommand);
    if (!config.mainWindow)
        return 1;
    int exitCode = 0;
    if (!RefusedWhileAnotherGameRuns(programPath) && !RefusedWhileGameRuns() &&
        MessageBoxCp932(config.mainWindow, startUninstallQuestion, questionCaption, MB_YESNO | MB_ICONQUESTION) ==
            IDYES &&
        !RefusedAsNotListed(programPath)) {
        uninstallHost = hostInstalledUninstaller;
        mode = modeUninstall;
        captionIndex = 2;
        exitCode = StepUninstallUntilQuit();
    }
    // The worker reads the record files for every file: they go once it has ended.
    if (WaitForFileWorker(5000)) {
        FreeSukFile(&script);
        FreeSukFile(&copyList);
        FreeSukFile(&uninstallData);
    }
    // A run that the uninstall did not end (refused, declined) says so here.
    EndRunLog("ended without an uninstall");
    // The window goes with the process: destroying it here would read as a close from outside.
    return exitCode;
}
