#include "uninstall/uninstall_machine.h"

#include <windows.h>
#include <process.h>
#include <stdio.h>
#include <string.h>

#include "config/install_config.h"
#include "config/registry_location.h"
#include "config/script_core.h"
#include "config/suk_file.h"
#include "install/dialog_timer.h"
#include "install/progress_dialog.h"
#include "launcher/run_state.h"
#include "resources/resource.h"
#include "uninstall/deletion_engine.h"
#include "uninstall/removal_core.h"

int uninstallState = 0;
uint8_t rootNeedsSeparator = 0;
char copyListPath[260] = {};
char recordPath[256] = {};

// A record file is missing: say so, and forget the installation so that the next start
// offers a fresh one.
static void ReportMissingRecord(const char *path)
{
    char text[512] = {};
    snprintf(text, sizeof text, "%s　ファイルが見つかりません！！", path);
    MessageBoxA(config.mainWindow, text, "警告！！", MB_OK);
    MessageBoxA(config.mainWindow, "完全に削除したい時はもう一度インストールしてください",
                "お願い！！", MB_OK);
    DeleteInstallKey();
    uninstallState = 5;
}

static void StartUninstall()
{
    if (!EnsureDialogTimer(config.mainWindow))
        return;  // the next frame tries again
    // Without the registry value the install folder keeps what it held before.
    char installPath[512];
    if (ReadInstallPath(installPath))
        memcpy(config.installRoot, installPath, sizeof config.installRoot);
    rootNeedsSeparator = NeedsSeparator(config.installRoot) ? 1 : 0;

    // A record path that does not fit is not opened; the warning shows what fits of it.
    bool fits = FormatUninstallRecordPath(copyListPath, sizeof copyListPath, config.installRoot,
                                          "CP_Data.suk");
    if (!fits || !ReadSukFile(copyListPath, &copyList)) {
        ReportMissingRecord(copyListPath);
        return;
    }
    fits = FormatUninstallRecordPath(recordPath, sizeof recordPath, config.installRoot,
                                     "AN_Data.suk");
    if (!fits || !ReadSukFile(recordPath, &uninstallData)) {
        ReportMissingRecord(recordPath);
        return;
    }
    uninstallState = 9;
}

static void AskUninstallSettings()
{
    ShowUninstallSettings(config.mainWindow);
    if (!dialogResult) {
        // Quit: nothing has been deleted.
        stopBackdrop = 1;
        uninstallState = 0;
        mode = 0;
        captionIndex = 0;
        PostQuitMessage(0);
        return;
    }
    // The progress counts the files of the install type that the record names.
    totalFiles = RecordedFullInstall(uninstallData) ? GetScriptInt("FULL_KAZU=", 10)
                                                    : GetScriptInt("MINI_KAZU=", 10);
    uninstallState = 1;
}

static void BeginDeletion()
{
    // From here on the uninstall cannot be repeated: the loaded copies stay in memory.
    DeleteFileA(copyListPath);
    DeleteFileA(recordPath);
    memset(fileTicket.folder, 0, sizeof fileTicket.folder);
    snprintf(fileTicket.folder, sizeof fileTicket.folder, "%s", config.installRoot);
    SetWindowTextA(config.mainWindow, "アンインストール中");
    fileTicket.done = 0;
    uintptr_t thread = _beginthreadex(nullptr, 0, UninstallDeleteWorker, &fileTicket, 0, nullptr);
    if (thread != 0)
        CloseHandle(reinterpret_cast<HANDLE>(thread));
    else
        UninstallDeleteWorker(&fileTicket);  // no thread to be had: delete here, then go on
    uninstallState = 2;
}

static void EndUninstall()
{
    uninstallState = 0;
    mode = 0;
    captionIndex = 0;
    if (timerRunning) {
        KillTimer(config.mainWindow, 1);
        timerRunning = 0;
    }
    stopBackdrop = 1;
    PostQuitMessage(0);
}

void StepUninstall()
{
    switch (uninstallState) {
    case 0:
        StartUninstall();
        break;
    case 9:
        AskUninstallSettings();
        break;
    case 1:
        BeginDeletion();
        break;
    case 2:
        // The dialog runs the closing removals as it ends, once the worker is done.
        ShowProgressDialog(config.mainWindow);
        uninstallState = 3;
        break;
    case 3:
        SetWindowTextA(config.mainWindow, "アンインストール終了");
        MessageBoxA(config.mainWindow, "アンインストールが無事終了致しました。",
                    "御待たせ致しました", MB_OK);
        uninstallState = 5;
        break;
    case 5:
        EndUninstall();
        break;
    default:
        break;
    }
}

INT_PTR CALLBACK UninstallSettingsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        CheckDlgButton(dialog, IDC_1035, BST_CHECKED);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_1009) {
            bool complete = IsDlgButtonChecked(dialog, IDC_1035) == BST_CHECKED;
            bool keepSaves = IsDlgButtonChecked(dialog, IDC_1015) == BST_CHECKED;
            if (!complete && !keepSaves) {
                MessageBoxA(dialog, "アンインストールモードのどちらかを選択してください", "お願い",
                            MB_OK);
                return TRUE;
            }
            keepSaveData = keepSaves ? 1 : 0;
            EndDialog(dialog, IDC_1009);
        } else if (LOWORD(wParam) == IDC_1017) {
            if (MessageBoxA(dialog, "アンインストールを終了しても宜しいですか？", "質問",
                            MB_ICONQUESTION | MB_YESNO) == IDYES)
                EndDialog(dialog, IDC_1017);
        }
        return TRUE;
    case WM_TIMER:
        return TRUE;
    default:
        return FALSE;
    }
}

void ShowUninstallSettings(HWND owner)
{
    INT_PTR result = 0;
    if (!RunDialogWrapper(owner, IDD_UNINSTALL_SETTINGS, UninstallSettingsProc, result))
        return;
    // Only "アンインストール開始" starts the deletion; a dialog that could not be shown
    // deletes nothing.
    dialogResult = result == IDC_1009;
}
