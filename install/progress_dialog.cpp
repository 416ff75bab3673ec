#include "install/progress_dialog.h"

#include <commctrl.h>
#include <shellapi.h>
#include <string.h>

#include "backdrop/backdrop.h"
#include "config/install_config.h"
#include "config/path.h"
#include "install/copy_engine.h"
#include "install/dialog_timer.h"
#include "install/format_core.h"
#include "install/progress_core.h"
#include "launcher/run_state.h"
#include "resources/resource.h"
#include "uninstall/deletion_engine.h"

static UINT_PTR progressTimer = 0;

static void SetModeTexts(HWND dialog)
{
    if (mode == 1) {
        SetDlgItemTextA(dialog, IDC_1023, "アンインストール中");
        SetDlgItemTextA(dialog, IDC_1012, "ファイルを消去しています、しばらくお待ちください・・・・・・・");
    } else {
        SetDlgItemTextA(dialog, IDC_1023, "インストール中");
        SetDlgItemTextA(dialog, IDC_1012, "ファイルをコピーしています、しばらくお待ちください・・・・・・");
    }
}

static void InitialiseProgress(HWND dialog)
{
    SendDlgItemMessageA(dialog, IDC_1011, PBM_SETRANGE, 0, MAKELPARAM(0, 100));
    progressWatch.percentPerFile = PercentPerFile(progressWatch.total);
    SetModeTexts(dialog);
    if (mode == 0 && backdropImage.bitmap != nullptr && config.stretchBitmaps == 0) {
        RECT frame;
        GetWindowRect(dialog, &frame);
        int32_t left = 0;
        int32_t top = 0;
        BottomCentrePlacement(config.screenWidth, config.screenHeight, frame.right - frame.left,
                              frame.bottom - frame.top, left, top);
        SetWindowPos(dialog, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    progressTimer = SetTimer(dialog, 1, 50, nullptr);
}

static void RefreshProgress(HWND dialog)
{
    char name[512];
    GetCurrentFile(name, sizeof name);
    char label[600];
    if (FormatCopyLabel(name, label, sizeof label))
        SetDlgItemTextA(dialog, IDC_1013, label);
    const bool workDone = fileTicket.done.load() == 1;
    SendDlgItemMessageA(dialog, IDC_1011, PBM_SETPOS,
                        BarPosition(filesDone.load(), progressWatch.total,
                                    progressWatch.percentPerFile, workDone),
                        0);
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
        // In the uninstall the closing removals run here, once the deletion has ended.
        if (mode == 1)
            FinishUninstallRemoval();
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

void ShowProgressDialog(HWND owner)
{
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    const int id = ProgressDialogId(backdropImage.bitmap != nullptr, config.stretchBitmaps);
    ResetProgressWatch();
    INT_PTR result = 0;
    if (!RunDialogWrapper(owner, id, ProgressProc, result))
        return;
    if (result == -1) {
        // Without its window the dialog still must not let the run overtake the worker.
        while (fileTicket.done.load() != 1)
            Sleep(50);
        filesDone.store(totalFiles.load());
        if (mode == 1)
            FinishUninstallRemoval();
    }
    dialogResult = false;
}

int ShellDelete(const char *path)
{
    if (!AnyFileMatches(path))
        return 0;
    // The shell's path list ends in two zero bytes; a path that leaves no room for them
    // is not deleted (a cut one would name something else).
    char list[256];
    if (!FormatShellPath(list, sizeof list, "%s", path))
        return 0;
    SHFILEOPSTRUCTA operation = {};
    operation.hwnd = config.mainWindow;
    operation.wFunc = FO_DELETE;
    operation.pFrom = list;
    operation.fFlags = FOF_SIMPLEPROGRESS | FOF_NOCONFIRMATION;
    operation.lpszProgressTitle = "削除中・・・・";
    SHFileOperationA(&operation);
    return operation.fAnyOperationsAborted;
}
