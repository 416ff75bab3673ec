// The platform's window-text calls for the program's CP932 texts: message boxes, window and
// dialog item texts, finding a window by its class. Each calls the wide function with a
// code page 932 conversion, so a text reads the same on a system of any locale. A text that
// is no CP932 text is not shown: the call fails with ERROR_NO_UNICODE_TRANSLATION.
#pragma once
#include <windows.h>

int MessageBoxCp932(HWND owner, const char *text, const char *caption, UINT style);
BOOL SetWindowTextCp932(HWND window, const char *text);
BOOL SetDlgItemTextCp932(HWND dialog, int item, const char *text);
// The item's text in CP932: its length in bytes, or 0 with the last error set
// (ERROR_NO_UNICODE_TRANSLATION for a text CP932 cannot spell, ERROR_INSUFFICIENT_BUFFER for
// one that does not fit). An empty text gives 0 with ERROR_SUCCESS.
UINT GetDlgItemTextCp932(HWND dialog, int item, char *text, int textBytes);
HWND FindWindowCp932(const char *className, const char *title);
