// Dialog 108: the chosen type, size and folder, and the second space check before copying.
#include "install/settings_dialogs.h"

#include "common/dialog_runner.h"
#include "common/places_core.h"
#include "common/run_state_core.h"
#include "config/install_config.h"
#include "config/script_core.h"
#include "install/destination.h"
#include "install/install_texts.h"
#include "install/space_check_core.h"
#include "resources/resource.h"
#include "platform/wide_windows.h"

#include <stdio.h>

static void InitialiseConfirmation(HWND dialog)
{
    bool full = chosenInstallType == installTypeFull;
    int32_t sizeMB = GetScriptInt(full ? "FULL_SIZE=" : "MINI_SIZE=");
    totalFiles = GetScriptInt(full ? "FULL_KAZU=" : "MINI_KAZU=");
    requiredBytes = RequiredBytes(sizeMB, confirmationMarginBytes);

    char text[messageBufferSize] = {};
    snprintf(text, sizeof text, confirmationSizeFormat, sizeMB);
    SetDlgItemTextCp932(dialog, IDC_CONFIRM_SIZE, text);
    SetDlgItemTextCp932(dialog, IDC_CONFIRM_TYPE, full ? fullInstallName : minimumInstallName);
    FormatInstallFolder(text, sizeof text, config.installRoot, config.gameFolder);
    SetDlgItemTextCp932(dialog, IDC_CONFIRM_FOLDER, text);
}

static void PressStart(HWND dialog)
{
    if (ConfirmationHasRoom(DestinationFreeBytes(config.installRoot), requiredBytes)) {
        EndDialog(dialog, IDC_CONFIRM_START);
        return;
    }
    MessageBoxCp932(dialog, confirmationShortageText, requestExclaimedCaption, MB_OK);
    EndDialog(dialog, IDC_CONFIRM_BACK);
}

INT_PTR CALLBACK ConfirmationProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        InitialiseConfirmation(dialog);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_CONFIRM_START)
            PressStart(dialog);
        else if (LOWORD(wParam) == IDC_CONFIRM_BACK)
            EndDialog(dialog, IDC_CONFIRM_BACK);
        return TRUE;  // Enter and Esc do nothing
    case WM_TIMER:
        return TRUE;
    default:
        // FALSE leaves the message to the dialog manager's own handling.
        return FALSE;
    }
}

ConfirmationOutcome ShowConfirmation(HWND owner)
{
    switch (RunDialogForOutcome(owner, IDD_CONFIRMATION, ConfirmationProc, IDC_CONFIRM_START)) {
    case dialogEndedWith:
        return confirmationStart;
    case dialogEndedOtherwise:
        return confirmationBack;
    // A dialog that gave no answer is kept apart from Back, so that a failure is not taken for the
    // player's choice.
    default:
        return confirmationNotShown;
    }
}
