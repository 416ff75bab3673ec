// The install settings dialog (105) and the confirmation dialog (108).
#pragma once
#include <windows.h>

// Bytes that the installation needs, set by both dialogs with their own margins.
extern double requiredBytes;

// The dialog wrappers: the timer preamble, the modal dialog, then the outcome, returned and
// left in dialogResult (true after "インストールする" in 105; true after "インストール開始" in
// 108). A dialog that could not be shown gives false.
bool ShowInstallSettings(HWND owner);

// How dialog 108 ended: the copy starts, the settings show again ("設定に戻る", or too
// little space), or the dialog could not be shown and the run ends with nothing copied.
enum ConfirmationOutcome { confirmationStart, confirmationBack, confirmationNotShown };
ConfirmationOutcome ShowConfirmation(HWND owner);

INT_PTR CALLBACK InstallSettingsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK ConfirmationProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The shell's folder browser; the chosen folder goes to `out` (a path buffer) and installRoot.
// 1 when a folder was chosen, 0 otherwise (cancelled, or no shell allocator).
int BrowseInstallFolder(HWND owner, char *out);
