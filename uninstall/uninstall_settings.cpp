// Dialog 110: complete deletion or keeping the save data.
#include "uninstall/uninstall_settings.h"

#include "common/common_texts.h"
#include "common/dialog_runner.h"
#include "common/run_presets_core.h"
#include "common/run_state_core.h"
#include "platform/wide_windows.h"
#include "resources/resource.h"
#include "uninstall/uninstall_texts.h"

INT_PTR CALLBACK UninstallSettingsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        // Keeping the save data when the command line asked for it, else complete deletion.
        CheckDlgButton(dialog, presetKeepSaves == presetYes ? IDC_UNINSTALL_KEEP_SAVES : IDC_UNINSTALL_COMPLETE,
                       BST_CHECKED);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_UNINSTALL_START) {
            bool complete = IsDlgButtonChecked(dialog, IDC_UNINSTALL_COMPLETE) == BST_CHECKED;
            bool keepSaves = IsDlgButtonChecked(dialog, IDC_UNINSTALL_KEEP_SAVES) == BST_CHECKED;
            if (!complete && !keepSaves) {
                MessageBoxCp932(dialog, chooseUninstallModeText, requestCaption, MB_OK);
                return TRUE;
            }
            keepSaveData = keepSaves ? 1 : 0;
            EndDialog(dialog, IDC_UNINSTALL_START);
        } else if (LOWORD(wParam) == IDC_UNINSTALL_QUIT) {
            if (MessageBoxCp932(dialog, leaveUninstallQuestion, questionCaption, MB_ICONQUESTION | MB_YESNO) == IDYES)
                EndDialog(dialog, IDC_UNINSTALL_QUIT);
        }
        return TRUE;
    case WM_TIMER:
        return TRUE;
    default:
        return FALSE;
    }
}

bool ShowUninstallSettings(HWND owner)
{
    // Only "アンインストール開始" starts the deletion; a dialog that could not be shown
    // deletes nothing.
    return RunDialogForOutcome(owner, IDD_UNINSTALL_SETTINGS, UninstallSettingsProc, IDC_UNINSTALL_START) ==
           dialogEndedWith;
}
