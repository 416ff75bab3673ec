// Dialog 108: the chosen type, size and folder, and the second space check before copying.
#include "install/settings_dialogs.h"

#include "config/install_config.h"
#include "config/script_core.h"
#include "install/dialog_timer.h"
#include "install/space_check_core.h"
#include "launcher/run_state.h"
#include "resources/resource.h"

#include <stdio.h>

static void InitialiseConfirmation(HWND dialog)
{
    bool full = fullInstall == 1;
    int32_t sizeMB = GetScriptInt(full ? "FULL_SIZE=" : "MINI_SIZE=", 10);
    totalFiles = GetScriptInt(full ? "FULL_KAZU=" : "MINI_KAZU=", 10);
    requiredBytes = RequiredBytes(sizeMB, confirmationMarginBytes);

    char text[1024] = {};
    snprintf(text, sizeof text, "%d MB 使用します", sizeMB);
    SetDlgItemTextA(dialog, IDC_1024, text);
    SetDlgItemTextA(dialog, IDC_1020, full ? "フルインストール" : "最小インストール");
    if (config.gameFolder[0])
        snprintf(text, sizeof text, "%s\\%s", config.installRoot, config.gameFolder);
    else
        snprintf(text, sizeof text, "%s", config.installRoot);
    SetDlgItemTextA(dialog, IDC_1019, text);
}

static void PressStart(HWND dialog)
{
    if (ConfirmationHasRoom(DestinationFreeBytes(config.installRoot), requiredBytes)) {
        EndDialog(dialog, IDC_1009);
        return;
    }
    MessageBoxA(dialog,
                "容量不足です。他の場所を選択するか、インストールタイプを変更するか、容量を空けてからもう一度インストールしてください。",
                "お願い！", MB_OK);
    EndDialog(dialog, IDC_1017);
}

INT_PTR CALLBACK ConfirmationProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        InitialiseConfirmation(dialog);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_1009)
            PressStart(dialog);
        else if (LOWORD(wParam) == IDC_1017)
            EndDialog(dialog, IDC_1017);
        return TRUE;  // Enter and Esc do nothing
    case WM_TIMER:
        return TRUE;
    default:
        return FALSE;
    }
}

void ShowConfirmation(HWND owner)
{
    INT_PTR result = 0;
    if (RunDialogWrapper(owner, IDD_CONFIRMATION, ConfirmationProc, result))
        dialogResult = result == IDC_1017;
}
