#include "uninstall/uninstall_machine.h"

#include <windows.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "backdrop/backdrop.h"
#include "common/dialog_runner.h"
#include "common/run_end.h"
#include "common/file_worker.h"
#include "common/common_texts.h"
#include "common/game_run_hold.h"
#include "common/places_core.h"
#include "common/progress_dialog.h"
#include "platform/run_log.h"
#include "common/state_folder.h"
#include "common/run_presets_core.h"
#include "common/run_state_core.h"
#include "config/cp932_core.h"
#include "config/format_core.h"
#include "config/install_config.h"
#include "config/path_core.h"
#include "config/registry_location.h"
#include "config/script_core.h"
#include "config/suk_file.h"
#include "platform/wide_files.h"
#include "platform/wide_windows.h"
#include "uninstall/deletion_engine.h"
#include "uninstall/record_source.h"
#include "uninstall/recorded_setup.h"
#include "uninstall/recorded_setup_core.h"
#include "common/recorded_removals_core.h"
#include "uninstall/list_entry_removal.h"
#include "uninstall/uninstall_settings.h"
#include "uninstall/uninstall_texts.h"

int32_t uninstallState = uninstallStart;
int uninstallHost = hostLauncher;
char copyListPath[pathBufferSize] = {};
char recordPath[pathBufferSize] = {};
char uninstallerDataPath[pathBufferSize] = {};
// The third record file's path fits its buffer: a cut one names another file.
static bool uninstallerDataFits = false;

// How the run ended, for the last line of its log.
static const char *uninstallOutcome = "ended";

// The installed uninstaller learns where the install-path value lies from its own data;
// without that file, from the entry in the system's list of programs that starts it.
static bool TakeRecordedLocation()
{
    SukFile data = {nullptr, 0};
    char location[pathBufferSize] = {};
    bool found = uninstallerDataFits && ReadSukFile(uninstallerDataPath, &data) &&
                 ReadRecordedInstallKey(data, location, sizeof location);
    FreeSukFile(&data);
    char uninstaller[pathBufferSize];
    if (!found && recordPlace != recordInStateFolder &&
        FormatUninstallerPath(uninstaller, sizeof uninstaller, config.installRoot))
        found = FindEntryLocationOf(uninstaller, location, sizeof location);
    // The state folder was found by its location: without its data that location stands.
    if (!found && recordPlace == recordInStateFolder)
        return config.registryLocation[0] != '\0';
    if (found)
        memcpy(config.registryLocation, location, sizeof config.registryLocation);
    return found;
}

// True when the install-path value names this install folder, or is not there: the
// installed uninstaller of a copied record folder never forgets the installation it was
// copied from.
static bool InstallPathIsThisFolder()
{
    char installPath[pathBufferSize];
    return !ReadInstallPath(installPath) || SameFolder(installPath, config.installRoot);
}

// The record, the list entry or the install-path value does not belong to this installation
// in this folder: the uninstall stops before it deletes anything.
static void RefuseMismatch()
{
    char text[messageBufferSize] = {};
    snprintf(text, sizeof text, recordMismatchText, config.installRoot);
    // The path may be no CP932 text (a lone lead byte at its end): the box shows it all the same.
    MessageBoxCp932(config.mainWindow, text, errorCaption, MB_OK);
    uninstallOutcome = "refused: the record does not belong to this installation";
    runExitCode = exitRefused;
    uninstallState = uninstallEnd;
}

// The launcher's uninstall found no entry of the game in the system's list of programs.
static bool launcherWithoutEntry = false;

// The state folder of an installation made with one says which folder it was made in: the
// folder the entry or the value names must be that one. With the state folder the entry is
// no longer needed (a registry cleaner may have deleted it): the value, or the entry, and the
// state folder agreeing is enough. A state folder that is not trusted, or holds no whole
// installation, is refused as a record that does not belong. `named`: the entry or the value
// named the install folder.
static bool TakeStateFolderOf(bool named)
{
    char stateInstallFolder[pathBufferSize];
    DWORD error = 0;
    const RecordPlace place = TakeRecordPlace(stateInstallFolder, sizeof stateInstallFolder, error);
    if (place == recordInRecordFolder)
        return true;
    if (place == recordRefused || !named || !SameFolder(stateInstallFolder, config.installRoot)) {
        char stateFolder[pathBufferSize];
        if (place == recordRefused && StateFolderOfGame(stateFolder, sizeof stateFolder))
            LogFailedCall("take the record from the state folder", stateFolder, error);
        RefuseMismatch();
        return false;
    }
    launcherWithoutEntry = false;
    return true;
}

// The launcher's uninstall acts on the folder that the game's entry names. The install-path
// value only tells that the game is installed: a script may keep it under
// HKEY_CURRENT_USER, where any program of the user can point it at another folder, so it
// must agree with the entry. False, after the refusal, when the entry is another program's
// or names another folder than the value: nothing is deleted and nothing forgotten. Without
// an entry the install folder is the value's, for the record's warnings alone.
static bool TakeEntryFolder()
{
    char installPath[pathBufferSize];
    const bool valueThere = ReadInstallPath(installPath);
    // Without the value the install folder keeps what it held before.
    if (valueThere)
        memcpy(config.installRoot, installPath, sizeof config.installRoot);
    char entryFolder[pathBufferSize];
    const EntryFinding entry = ReadOwnEntry(entryFolder, sizeof entryFolder);
    launcherWithoutEntry = entry == entryMissing;
    if (entry == entryNotOurs || (entry == entryOurs && valueThere && !SameFolder(installPath, entryFolder))) {
        RefuseMismatch();
        return false;
    }
    if (entry == entryOurs)
        memcpy(config.installRoot, entryFolder, sizeof config.installRoot);
    return TakeStateFolderOf(entry == entryOurs || valueThere);
}

// The installed uninstaller acts on its own install folder only when the game's entry names
// that folder: a record folder copied elsewhere, or one whose data names another program's
// entry, deletes nothing.
static bool EntryNamesThisFolder()
{
    char entryFolder[pathBufferSize];
    if (ReadOwnEntry(entryFolder, sizeof entryFolder) != entryOurs || !SameFolder(entryFolder, config.installRoot))
        return false;
    memcpy(config.installRoot, entryFolder, sizeof config.installRoot);
    return true;
}

// A record file is missing: say so, and forget the installation (the install-path value and
// the list entry, nothing else) so that the next start offers the fresh installation that
// the message asks for.
static void ReportMissingRecord(const char *path)
{
    char text[textFieldSize] = {};
    FormatCut(text, sizeof text, missingRecordFileText, path);
    MessageBoxCp932(config.mainWindow, text, missingRecordCaption, MB_OK);
    MessageBoxCp932(config.mainWindow, installAgainText, installAgainCaption, MB_OK);
    if (uninstallHost == hostLauncher || (TakeRecordedLocation() && InstallPathIsThisFolder())) {
        DeleteUninstallEntry();
        ForgetInstallPath();
        // Its state goes too: the next start would write the values again from it.
        RemoveStateFolder();
    }
    uninstallOutcome = "stopped: a record file is missing";
    runExitCode = exitRefused;
    uninstallState = uninstallEnd;
}

static void StartUninstall()
{
    if (!EnsureDialogTimer(config.mainWindow))
        return;  // the next frame tries again
    // Whichever program hosts it, the uninstall works under the game's run hold.
    if (RefusedByAnotherGameRun(config.mainWindow, config.registryLocation, config.gameTitle, gameRunUninstall)) {
        uninstallOutcome = "refused: another install or uninstall of the game runs";
        runExitCode = exitAnotherRun;
        uninstallState = uninstallEnd;
        return;
    }
    // The installed uninstaller has set the install folder already.
    if (uninstallHost == hostLauncher && !TakeEntryFolder())
        return;

    uninstallerDataFits = FormatRecordSourcePath(uninstallerDataPath, sizeof uninstallerDataPath, uninstallerDataName);
    // A record path that does not fit is not opened; the warning shows what fits of it.
    bool fits = FormatRecordSourcePath(copyListPath, sizeof copyListPath, copyListName);
    if (!fits || !ReadSukFile(copyListPath, &copyList)) {
        ReportMissingRecord(copyListPath);
        return;
    }
    fits = FormatRecordSourcePath(recordPath, sizeof recordPath, uninstallDataName);
    if (!fits || !ReadSukFile(recordPath, &uninstallData)) {
        ReportMissingRecord(recordPath);
        return;
    }
    // The installed uninstaller's data goes with the other two; only the installed
    // uninstaller reads it.
    if (uninstallHost == hostInstalledUninstaller &&
        (!uninstallerDataFits || !LoadRecordedSetup(uninstallerDataPath))) {
        ReportMissingRecord(uninstallerDataPath);
        return;
    }
    if (uninstallHost == hostInstalledUninstaller && !EntryNamesThisFolder()) {
        RefuseMismatch();
        return;
    }
    // A record without the game's entry: an installation stopped between its install-path
    // value and its entry, or a value that another program set. Nothing is deleted; the
    // value is forgotten, so that the next start offers the installation.
    if (uninstallHost == hostLauncher && launcherWithoutEntry) {
        RefuseMismatch();
        ForgetInstallPath();
        RemoveStateFolder();
        return;
    }
    // The record must be this game's, for this folder, and the folder one that may be
    // walked: a record of another product or a registry value edited to a drive root
    // deletes nothing.
    if (!RecordBelongs(uninstallData, config.gameTitle, config.installRoot)) {
        RefuseMismatch();
        return;
    }
    uninstallState = uninstallSettings;
}

static void AskUninstallSettings()
{
    if (!ShowUninstallSettings(config.mainWindow)) {
        // Quit: nothing has been deleted.
        runExitCode = exitCancelled;
        EndRunLog("cancelled at the settings: nothing deleted");
        uninstallState = uninstallStart;
        EndRun(endWithQuitMessage);
        return;
    }
    // The progress counts the files of the install type that the record names.
    totalFiles = RecordedFullInstall(uninstallData) ? GetScriptInt("FULL_KAZU=") : GetScriptInt("MINI_KAZU=");
    uninstallState = uninstallBeginDeletion;
}

static void BeginDeletion()
{
    // What the settings showed may have been swapped since: the folders are checked as the
    // deletion opens them, and a swapped one deletes nothing.
    if (!HoldInstallationForUninstall()) {
        RefuseMismatch();
        return;
    }
    // The record files stay until the closing removals: a run stopped before its end can be
    // run again.
    memset(fileTicket.folder, 0, sizeof fileTicket.folder);
    snprintf(fileTicket.folder, sizeof fileTicket.folder, "%s", config.installRoot);
    SetWindowTextCp932(config.mainWindow, uninstallingWindowTitle);
    if (!StartFileWorker(UninstallDeleteWorker))
        UninstallDeleteWorker(&fileTicket);  // no thread to be had: delete here, then go on
    uninstallState = uninstallProgress;
}

// The closing notice: a file in use that goes at the next start, or one that stayed, is
// said instead of the plain end.
static const char *ClosingText()
{
    switch (deletionOutcome) {
    case someFilesAtRestart:
        return closingAtRestartText;
    case someFilesLeft:
        return closingFilesLeftText;
    default:
        return closingDoneText;
    }
}

static RunExitCode DeletionExitCode()
{
    switch (deletionOutcome) {
    case someFilesAtRestart:
        return exitDoneAtRestart;
    case someFilesLeft:
        return exitFault;
    default:
        return exitDone;
    }
}

static const char *DeletionOutcomeText()
{
    switch (deletionOutcome) {
    case someFilesAtRestart:
        return "uninstalled; some files go at the next start";
    case someFilesLeft:
        return "uninstalled; some files could not be deleted";
    default:
        return "uninstalled";
    }
}

// The state folder's uninstaller, when the uninstall ran from it in place (no hand-over copy
// could be had): in use, it goes at the next start.
static void HandStateUninstallerToRestart()
{
    char path[pathBufferSize];
    if (StateFilePath(path, sizeof path, stateUninstallerName) &&
        GetFileAttributesCp932(path) != INVALID_FILE_ATTRIBUTES &&
        !MoveFileExCp932(path, nullptr, MOVEFILE_DELAY_UNTIL_REBOOT))
        LogFailedCall("delete at the next start", path, GetLastError());
}

// Last of all the state folder, once nothing it describes is left: until then a stopped run
// can be run again from it. The closing removals keep its "Removed" and the record, so that
// the next start deletes the registry values once more, should a power cut have lost their
// deletion (FinishRemovedInstallation); the rest of it is gone then.
static void RemoveStateFolderAtEnd()
{
    if (recordPlace != recordInStateFolder)
        return;
    std::string removed;
    if (ReadStateFile(stateRemovedName, removed).done) {
        HandStateUninstallerToRestart();
        return;
    }
    if (RemoveStateFolder().done)
        return;
    HandStateUninstallerToRestart();
    char path[pathBufferSize];
    if (StateFolderOfGame(path, sizeof path) && !MoveFileExCp932(path, nullptr, MOVEFILE_DELAY_UNTIL_REBOOT))
        LogFailedCall("delete at the next start", path, GetLastError());
}

// The closing removals, then the state folder.
static void FinishUninstall()
{
    FinishUninstallRemoval();
    RemoveStateFolderAtEnd();
}

static void EndUninstall()
{
    EndRunLog(uninstallOutcome);
    uninstallOutcome = "ended";
    uninstallState = uninstallStart;
    EndRun(endWithQuitMessage);
}

void EndUninstallAfterClose()
{
    // Before the deletion began nothing was deleted; in the progress dialog the dialog ran
    // the rest itself.
    if (uninstallState != uninstallProgress) {
        runExitCode = exitCancelled;
        EndRunLog("closed from outside before the deletion");
        return;
    }
    WaitForFileWorker(INFINITE);
    filesDone = totalFiles.load();
    FinishUninstall();
    uninstallState = uninstallDone;
    runExitCode = DeletionExitCode();
    EndRunLog(DeletionOutcomeText());
}

void StepUninstall()
{
    switch (uninstallState) {
    case uninstallStart:
        StartUninstall();
        break;
    case uninstallSettings:
        AskUninstallSettings();
        break;
    case uninstallBeginDeletion:
        BeginDeletion();
        break;
    case uninstallProgress:
        // The dialog runs the closing removals as it ends, once the worker is done.
        ShowProgressDialog(config.mainWindow, backdropHasPicture, FinishUninstall);
        uninstallState = uninstallDone;
        break;
    case uninstallDone:
        uninstallOutcome = DeletionOutcomeText();
        runExitCode = DeletionExitCode();
        SetWindowTextCp932(config.mainWindow, uninstallEndedTitle);
        MessageBoxCp932(config.mainWindow, ClosingText(), closingCaption, MB_OK);
        uninstallState = uninstallEnd;
        break;
    case uninstallEnd:
        EndUninstall();
        break;
    default:
        break;
    }
}
