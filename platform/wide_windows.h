// The platform's window-text calls for the program's CP932 texts: message boxes, window and
// dialog item texts, finding a window by its class. Each calls the wide function with a
// code page 932 conversion, so a text reads the same on a system of any locale. A text that
// is no CP932 text is not shown: the call fails with ERROR_NO_UNICODE_TRANSLATION; only a
// message box shows it all the same, leniently converted, since a player must never miss a
// notice.
#pragma once
#include <windows.h>

// Every message box of the program goes through MessageBoxWide (MessageBoxCp932 does too):
// a box the platform could not show (a result of 0, or -1 as Wine gives for an owner window
// that is gone) is reported here with the platform's error, which stays the thread's last
// error. The run log sets it once a log is open; null reports nothing.
extern void (*reportFailedMessageBox)(const wchar_t *caption, const wchar_t *text, DWORD error);

int MessageBoxWide(HWND owner, const wchar_t *text, const wchar_t *caption, UINT style);
// The texts in CP932; one that the strict conversion refuses (a lone lead byte, an unassigned
// pair) is shown as the lenient one gives it: the text is only shown, never acted on.
int MessageBoxCp932(HWND owner, const char *text, const char *caption, UINT style);
BOOL SetWindowTextCp932(HWND window, const char *text);
BOOL SetDlgItemTextCp932(HWND dialog, int item, const char *text);
// The item's text in CP932: its length in bytes, or 0 with the last error set
// (ERROR_NO_UNICODE_TRANSLATION for a text CP932 cannot spell, ERROR_INSUFFICIENT_BUFFER for
// one that does not fit). An empty text gives 0 with ERROR_SUCCESS.
UINT GetDlgItemTextCp932(HWND dialog, int item, char *text, int textBytes);
HWND FindWindowCp932(const char *className, const char *title);
