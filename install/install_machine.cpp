// The install run: the opening question (or the hand-over to uninstallation), the settings
// and confirmation, the copy behind the progress dialog, the finishing writes and the end.
#include "install/install_machine.h"

#include "backdrop/backdrop.h"
#include "common/common_texts.h"
#include "common/dialog_runner.h"
#include "common/file_worker.h"
#include "common/game_run_hold.h"
#include "common/places_core.h"
#include "common/progress_dialog.h"
#include "common/run_presets_core.h"
#include "common/run_end.h"
#include "common/run_log_place.h"
#include "platform/run_log.h"
#include "common/run_state_core.h"
#include "common/state_folder.h"
#include "config/format_core.h"
#include "config/install_config.h"
#include "config/registry_location.h"
#include "config/script_paths.h"
#include "install/copy_engine.h"
#include "install/copy_faults_core.h"
#include "install/destination.h"
#include "install/install_texts.h"
#include "install/registry_entries.h"
#include "install/run_rollback.h"
#include "install/settings_dialogs.h"
#include "install/shortcuts.h"
#include "install/list_entry_writing.h"
#include "install/uninstall_record.h"
#include "install/unfinished_install.h"
#include "platform/wide_files.h"
#include "platform/wide_windows.h"

#include <windows.h>
#include <stdio.h>
#include <string.h>

int32_t installState = installOpening;

// The finish after the copy: rounds of the install picture, each with a rest, then a pause.
static const int finishBitmapRounds = 101;
static const DWORD finishRoundRestMs = 1;
static const int finishPauseSeconds = 4;

static bool Ask(const char *question)
{
    return MessageBoxCp932(config.mainWindow, question, questionCaption, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

static bool GameIsRunning()
{
    return config.gameWindowClass[0] && FindWindowCp932(config.gameWindowClass, nullptr);
}

// The run that a command line chose for a machine that cannot have it ends here, the
// reason in the log.
static bool RefusedByCommandLine()
{
    const char *refusal = presetRun == presetInstallRun && IsInstalled()      ? "refused: the game is installed already"
                          : presetRun == presetUninstallRun && !IsInstalled() ? "refused: the game is not installed"
                                                                              : nullptr;
    if (!refusal)
        return false;
    runExitCode = exitRefused;
    EndRunLog(refusal);
    EndRun(endWithQuitMessage);
    return true;
}

static void StepOpening()
{
    StartBackdropThread();
    if (!EnsureDialogTimer(config.mainWindow))
        return;  // tried again on the next frame
    if (RefusedByCommandLine())
        return;
    if (RefusedByAnotherGameRun(config.mainWindow, config.registryLocation, config.gameTitle,
                                IsInstalled() ? gameRunUninstall : gameRunInstall)) {
        runExitCode = exitAnotherRun;
        EndRunLog("refused: another install or uninstall of the game runs");
        EndRun(endWithQuitMessage);
        return;
    }
    if (!IsInstalled()) {
        // A game folder or program that the script-path rule refuses installs nothing: the
        // player is told before anything is made.
        if (config.refusedInstallPath != nullptr) {
            ShowScriptPathFault(config.mainWindow, config.refusedInstallPath, config.refusedInstallFault,
                                scriptPathStopsInstall);
            installState = installOpening;
            runExitCode = exitRefused;
            EndRunLog("refused: the script's install path");
            EndRun(endWithQuitMessage);
            return;
        }
        captionIndex = 1;
        // A command line that asked for the install has answered the opening question.
        if (presetRun == presetInstallRun || Ask(installStartQuestion)) {
            installState = installSettings;
        } else {
            installState = installOpening;
            runExitCode = exitCancelled;
            EndRunLog("declined at the opening question");
            EndRun(endWithQuitMessage);
        }
        return;
    }
    if (GameIsRunning()) {
        char text[textFieldSize] = {};
        FormatCut(text, sizeof text, gameRunningAtUninstallText, config.gameTitle, config.gameTitle);
        MessageBoxCp932(config.mainWindow, text, requestCaption, MB_OK);
        // No uninstall until the game is closed; mode and caption stay as they are.
        runExitCode = exitRefused;
        EndRunLog("refused: the game is running");
        stopBackdrop = 1;
        PostQuitMessage(0);
        return;
    }
    captionIndex = 2;
    bool yes = presetRun == presetUninstallRun || Ask(uninstallStartQuestion);
    installState = installOpening;
    if (yes)
        mode = modeUninstall;  // the uninstall machine runs from the next frame, on the same backdrop
    else {
        runExitCode = exitCancelled;
        EndRunLog("declined at the opening question");
        EndRun(endWithQuitMessage);
    }
}

static void StepSettings()
{
    if (ShowInstallSettings(config.mainWindow)) {
        installState = installConfirmation;
    } else {
        installState = installOpening;
        runExitCode = exitCancelled;
        EndRunLog("cancelled at the settings");
        EndRun(endWithQuitMessage);
    }
}

// This run's copy has begun and the machine carries the mark of an unfinished installation.
static bool runMarked = false;

// The copy could not start (a target that does not fit, no thread to be had): nothing
// is copied, and the run is taken back once the progress dialog has closed.
static bool copyNeverStarted = false;

// The state folder could not be made or is not to be trusted: the run stops with this box
// in place of the usual one, before anything is copied.
static bool stateFolderUnusable = false;

// The state folder made or taken, for this run's mark, copy list and record. False, the
// box's text noted, when it cannot be had.
static bool TakeStateFolder()
{
    const StepResult step = MakeStateFolder();
    if (step.done) {
        MoveRunLogIntoStateFolder();  // the run's log began before its state folder was there
        return true;
    }
    stateFolderUnusable = true;
    return false;
}

// Notes the identities of the install and maker folders as this run made or opened them.
static bool NoteInstallationFolders(const char *installFolder)
{
    InstallationFolders folders = {};
    DWORD error = 0;
    if (!FormatFitting(folders.installFolder, "%s", installFolder) ||
        !FormatFitting(folders.makerFolder, "%s", config.installRoot))
        return false;
    if (!FolderIdentityAt(folders.installFolder, folders.install, error)) {
        LogFailedCall("identify the install folder", folders.installFolder, error);
        return false;
    }
    if (!FolderIdentityAt(folders.makerFolder, folders.maker, error)) {
        LogFailedCall("identify the maker folder", folders.makerFolder, error);
        return false;
    }
    char text[3 * pathBufferSize];
    return FormatInstallationFolders(text, sizeof text, folders) &&
           WriteStateFile(stateFoldersName, text, strlen(text)).done;
}

// The copy worker's ticket and thread. A target that does not fit is never copied into:
// the ticket is then done at once and the progress dialog closes.
static void StartCopy()
{
    copyNeverStarted = false;
    stateFolderUnusable = false;
    memset(fileTicket.sourceFolder, 0, sizeof fileTicket.sourceFolder);
    snprintf(fileTicket.sourceFolder, sizeof fileTicket.sourceFolder, "%s", config.sourceDir);
    char recordFolder[pathBufferSize];
    if (!FormatInstallFolder(fileTicket.folder, sizeof fileTicket.folder, config.installRoot, config.gameFolder) ||
        !FormatRecordFolder(recordFolder, sizeof recordFolder, fileTicket.folder) ||
        RecordFolderIsLink(recordFolder)) {  // the run's record goes into a folder of its own
        memset(fileTicket.folder, 0, sizeof fileTicket.folder);
        copyNeverStarted = true;
        fileTicket.done = 1;
        return;
    }
    // From here until the installation is whole, the next start finds it unfinished.
    TakeBackUnfinishedElsewhere(fileTicket.folder);
    if (!TakeStateFolder()) {
        copyNeverStarted = true;
        fileTicket.done = 1;
        return;
    }
    runMarked = SetUnfinishedMark(fileTicket.folder);
    if (!runMarked) {
        copyNeverStarted = true;
        fileTicket.done = 1;
        return;
    }
    // Either may exist already (an existing folder is fine); only a made one is noted.
    if (CreateDirectoryCp932(fileTicket.folder, nullptr))
        NoteMadeFolder(fileTicket.folder);
    if (CreateDirectoryCp932(recordFolder, nullptr))
        NoteMadeFolder(recordFolder);
    if (!NoteInstallationFolders(fileTicket.folder) || !StartFileWorker(CopyWorker)) {
        copyNeverStarted = true;
        fileTicket.done = 1;  // no worker: nothing to wait for
    }
}

// What the run made goes, and with a run that installed an unfinished installation again,
// that one too. The mark and the state folder's copy list go only with a take-back that
// left nothing: otherwise the next start still finds what is left.
static TakeBackOutcome TakeBackRun()
{
    TakeBackOutcome outcome = TakeBackMadePaths();
    if (!runMarked)
        return outcome;  // stopped before its copy: an unfinished installation stays as it was
    runMarked = false;
    char folder[pathBufferSize];
    if (InstallsIntoUnfinishedFolder() &&
        FormatInstallFolder(folder, sizeof folder, config.installRoot, config.gameFolder) &&
        !TakeBackUnfinishedInstall(folder))
        outcome = lastUnfinishedTakeBack == takenBackAtRestart && outcome != takenBackPartly ? takenBackAtRestart
                                                                                             : takenBackPartly;
    // A run stopped past its record leaves nothing the record names either.
    if (fileTicket.folder[0])
        TakeBackRecordedLinksAndValues(fileTicket.folder);
    if (outcome == takenBackWhole) {
        ClearUnfinishedMark();
        RemoveStateFolder();
    }
    return outcome;
}

// A run that cannot become a whole installation: what it made goes again, and the player
// is told that the machine is as it was.
static void StopInstallRun()
{
    const TakeBackOutcome outcome = TakeBackRun();
    if (stateFolderUnusable) {
        char folder[pathBufferSize] = {};
        char text[textFieldSize] = {};
        StateFolderOfGame(folder, sizeof folder);
        FormatCut(text, sizeof text, stateFolderRefusedText, folder);
        MessageBoxCp932(config.mainWindow, text, errorCaption, MB_OK | MB_ICONERROR);
    } else {
        const char *text = outcome == takenBackWhole       ? copyStoppedText
                           : outcome == takenBackAtRestart ? copyStoppedAtRestartText
                                                           : copyStoppedPartlyText;
        MessageBoxCp932(config.mainWindow, text, copyStoppedCaption, MB_OK | MB_ICONINFORMATION);
    }
    installState = installOpening;
    runExitCode = exitFault;
    EndRunLog(outcome == takenBackWhole       ? "stopped and taken back"
              : outcome == takenBackAtRestart ? "stopped and taken back; some files go at the next start"
                                              : "stopped and partly taken back");
    EndRun(endWithQuitMessage);
}

static void StepConfirmation()
{
    const ConfirmationOutcome outcome = ShowConfirmation(config.mainWindow);
    // A confirmation that the window's close ended is no start.
    if (outsideClose.load()) {
        EndInstallAfterClose();
        return;
    }
    if (outcome == confirmationBack) {
        installState = installSettings;  // back to the settings, freshly initialised
        return;
    }
    if (outcome == confirmationNotShown) {
        installState = installOpening;
        runExitCode = exitFault;
        EndRun(endWithQuitMessage);
        return;
    }
    StartCopy();
    SetWindowTextCp932(config.mainWindow, installingWindowTitle);
    installState = installCopying;
}

static void StepCopying()
{
    // After an outside close the dialog returns once the copy has stopped, and nothing of
    // the run's finishing starts.
    ShowProgressDialog(config.mainWindow, backdropHasPicture, nullptr);
    if (outsideClose.load()) {
        EndInstallAfterClose();
        return;
    }
    if (copyNeverStarted || CopyWasStopped()) {
        StopInstallRun();
        return;
    }
    // The finish keeps the pace these installs have always had, and that the player sees:
    // the backdrop picture stays on screen while the disc's install picture is copied in
    // and out again round after round, then for a pause of some seconds, before the
    // record, the registry values and the links are written. Nothing depends on a round's
    // result; a round leaves nothing behind.
    for (int round = 0; round < finishBitmapRounds; ++round) {
        BitmapCopyRound();
        Sleep(finishRoundRestMs);
    }
    for (int second = 0; second < finishPauseSeconds; ++second)
        Sleep(1000);
    if (outsideClose.load()) {
        EndInstallAfterClose();
        return;
    }

    // The record comes before anything that marks the game installed, so that a record
    // that cannot be written leaves nothing but files to take back.
    RememberRegistryKeys();
    const bool recorded = WriteUninstallRecord();
    if (outsideClose.load()) {
        EndInstallAfterClose();
        return;
    }
    if (!recorded) {
        StopInstallRun();
        return;
    }

    // From here on the run is an installation: its registry values and links follow.
    ForgetMadePaths();
    char folder[pathBufferSize];
    if (FormatInstallFolderAlwaysJoined(folder, sizeof folder, config.installRoot, config.gameFolder) &&
        !SetFileAttributesCp932(folder, FILE_ATTRIBUTE_NORMAL))
        LogFailedCall("clear the attributes", folder, GetLastError());

    WriteRegistryEntries();
    WriteUninstallEntry();
    // The record and the install-path value are there: the installation is known whole, and
    // the uninstall removes what follows.
    ClearUnfinishedMark();
    runMarked = false;
    CreateProgramShortcuts();
    installState = installPause;
}

// The desktop question, its default button the command line's answer when it gave one.
static bool AskDesktopShortcut()
{
    const UINT defaultButton = presetDesktopLink == presetNo ? MB_DEFBUTTON2 : MB_DEFBUTTON1;
    return MessageBoxCp932(config.mainWindow, desktopShortcutQuestion, questionCaption,
                           MB_YESNO | MB_ICONQUESTION | defaultButton) == IDYES;
}

static void StepDesktopShortcut()
{
    if (AskDesktopShortcut())
        CreateDesktopShortcut();
    installState = installEnd;
}

static void StepEnd()
{
    installState = installOpening;
    EndRun(endWithQuitMessage, [] {
        RunAfterInstall();
        EndRunLog("installed");
    });
}

void EndInstallAfterClose()
{
    // Past the copy the record, the registry values and the Start-menu links are written:
    // the run is an installation (without its desktop link) that the uninstall removes.
    // Before that, the copy worker stops at its next file; then what the run made goes.
    const bool installed =
        installState == installPause || installState == installDesktopLink || installState == installEnd;
    if (!installed) {
        WaitForFileWorker(INFINITE);
        const bool whole = TakeBackRun() == takenBackWhole;
        runExitCode = whole ? exitCancelled : exitFault;
        EndRunLog(whole ? "closed from outside; taken back" : "closed from outside; partly taken back");
    } else {
        EndRunLog("closed from outside after the installation was whole");
    }
    installState = installOpening;
    EndRun(endAfterWindowClosed);
}

void StepInstall()
{
    switch (installState) {
    case installOpening:
        StepOpening();
        break;
    case installSettings:
        StepSettings();
        break;
    case installConfirmation:
        StepConfirmation();
        break;
    case installCopying:
        StepCopying();
        break;
    case installPause:
        installState = installDesktopLink;  // one frame passes
        break;
    case installDesktopLink:
        StepDesktopShortcut();
        break;
    case installEnd:
        StepEnd();
        break;
    default:
        installState = installOpening;
        break;
    }
}
