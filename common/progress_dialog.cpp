#include "common/progress_dialog.h"

#include <commctrl.h>

#include "common/dialog_runner.h"
#include "common/file_probes.h"
#include "common/progress_core.h"
#include "common/progress_texts_core.h"
#include "common/run_state_core.h"
#include "config/buffer_sizes_core.h"
#include "config/install_config.h"
#include "platform/wide_windows.h"
#include "resources/resource.h"

// The dialog's own 50 ms tick (on the dialog, not the main window's timer 1).
enum { progressTimerId = 1, progressTimerPeriodMs = 50 };

static UINT_PTR progressTimer = 0;
// What the current showing was asked for.
static bool progressOverPicture = false;
static void (*progressWhenDone)() = nullptr;

static void SetModeTexts(HWND dialog)
{
    if (mode == modeUninstall) {
        SetDlgItemTextW(dialog, IDC_PROGRESS_TITLE, uninstallingTitle);
        SetDlgItemTextW(dialog, IDC_PROGRESS_MESSAGE, uninstallingMessage);
    } else {
        SetDlgItemTextW(dialog, IDC_PROGRESS_TITLE, installingTitle);
        SetDlgItemTextW(dialog, IDC_PROGRESS_MESSAGE, installingMessage);
    }
}

static void InitialiseProgress(HWND dialog)
{
    SendDlgItemMessageW(dialog, IDC_PROGRESS_BAR, PBM_SETRANGE, 0, MAKELPARAM(0, 100));
    progressWatch.percentPerFile = PercentPerFile(progressWatch.total);
    SetModeTexts(dialog);
    if (mode == modeInstall && progressOverPicture && config.stretchBitmaps == 0) {
        RECT frame;
        GetWindowRect(dialog, &frame);
        int32_t left = 0;
        int32_t top = 0;
        BottomCentrePlacement(config.screenWidth, config.screenHeight, frame.right - frame.left,
                              frame.bottom - frame.top, left, top);
        SetWindowPos(dialog, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    progressTimer = SetTimer(dialog, progressTimerId, progressTimerPeriodMs, nullptr);
}

// The share of the file in progress: as the platform's copy reports it, or, where it
// reports nothing (Wine's copy does not call back), by the bytes that stand at the target.
static int32_t ShareOfFileInProgress(const char *target, uint64_t sourceBytes)
{
    const int32_t reported = currentFileShare.load();
    if (reported >= 0 || target[0] == '\0' || sourceBytes == 0)
        return reported;
    uint64_t standing = 0;
    if (!FileSizeAt(target, standing))
        return 0;  // not made yet
    return FileShareOf(standing, sourceBytes);
}

static void RefreshProgress(HWND dialog)
{
    char name[pathBufferSize];
    uint64_t sourceBytes = 0;
    GetCurrentFile(name, sizeof name, &sourceBytes);
    char label[progressLabelSize];
    const bool labelled = mode == modeUninstall ? FormatDeleteLabel(name, label, sizeof label)
                                                : FormatCopyLabel(name, label, sizeof label);
    if (labelled)
        SetDlgItemTextCp932(dialog, IDC_PROGRESS_FILE, label);
    const bool workDone = fileTicket.done.load() == 1;
    const int32_t share = workDone ? 0 : ShareOfFileInProgress(name, sourceBytes);
    SendDlgItemMessageW(
        dialog, IDC_PROGRESS_BAR, PBM_SETPOS,
        BarPosition(filesDone.load(), progressWatch.total, progressWatch.percentPerFile, workDone, share), 0);
}

INT_PTR CALLBACK ProgressProc(HWND dialog, UINT message, WPARAM, LPARAM)
{
    const int32_t countBefore = progressWatch.finishCount;
    const bool ending = ProgressCompletionStep();
    // The bar goes to its end as soon as the work is seen complete, not only at the next
    // tick: the five messages that end the dialog may all come before one.
    if (ending || (countBefore == 0 && progressWatch.finishCount > 0))
        RefreshProgress(dialog);
    if (ending) {
        // The caller's closing work runs here, once the worker has ended.
        if (progressWhenDone)
            progressWhenDone();
        KillTimer(dialog, progressTimer);
        progressTimer = 0;
        EndDialog(dialog, 0);
        return TRUE;
    }
    switch (message) {
    case WM_INITDIALOG:
        InitialiseProgress(dialog);
        return TRUE;
    case WM_TIMER:
    case WM_COMMAND:
        // Enter and Esc land here too: the dialog cannot be cancelled.
        RefreshProgress(dialog);
        return TRUE;
    default:
        return FALSE;
    }
}

// Registers the progress bar's class. The common controls are no KnownDLL: they are
// loaded from the system folder by that folder's flag, never found by name in the
// program's folder (which another user may write). They stay loaded for the process's life.
static bool RegisterProgressBarClass()
{
    HMODULE controls = LoadLibraryExW(L"comctl32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!controls)
        return false;
    using InitFunction = BOOL(WINAPI *)(const INITCOMMONCONTROLSEX *);
    const auto init =
        reinterpret_cast<InitFunction>(reinterpret_cast<void *>(GetProcAddress(controls, "InitCommonControlsEx")));
    if (!init)
        return false;
    const INITCOMMONCONTROLSEX progressClass = {sizeof progressClass, ICC_PROGRESS_CLASS};
    return init(&progressClass) != FALSE;
}

bool ShowProgressDialog(HWND owner, bool overPicture, void (*whenDone)())
{
    progressOverPicture = overPicture;
    progressWhenDone = whenDone;
    const int id = ProgressDialogId(overPicture, config.stretchBitmaps);
    ResetProgressWatch();
    INT_PTR result = 0;
    // Without the progress bar's class the dialog cannot be made: the run goes on as when
    // its window could not be made.
    if (RegisterProgressBarClass() && !RunDialogWrapper(owner, id, ProgressProc, result)) {
        dialogResult = false;
        return dialogResult;
    }
    if (!progressWatch.ended) {
        // The dialog did not end itself: its window could not be made (-1), or was destroyed
        // with the main window closed from outside. It still must not let the run overtake
        // the worker, and the closing work still runs, once.
        while (fileTicket.done.load() != 1)
            Sleep(50);
        filesDone.store(totalFiles.load());
        if (whenDone)
            whenDone();
    }
    dialogResult = false;
    return dialogResult;
}
