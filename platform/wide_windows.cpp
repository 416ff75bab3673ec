/*
 * Takes CP932 window texts to the platform's wide calls and brings dialog item texts back. Texts
 * going in pass through WideArgument, and a refused one ends the call before the platform is
 * reached; message boxes use ShownArgument instead, which falls back to a lenient conversion. Both
 * message box calls end in MessageBoxWide, the one place that calls reportFailedMessageBox.
 */
#include "platform/wide_windows.h"

#include <string.h>

#include <string>
#include <vector>

#include "platform/text_boundary.h"

void (*reportFailedMessageBox)(const wchar_t *caption, const wchar_t *text, DWORD error) = nullptr;

int MessageBoxWide(HWND owner, const wchar_t *text, const wchar_t *caption, UINT style)
{
    const int answer = MessageBoxW(owner, text, caption, style);
    if (answer > 0)
        return answer;
    const DWORD error = GetLastError();
    if (reportFailedMessageBox)
        reportFailedMessageBox(caption, text, error);
    // The reporter may make platform calls that change the last error, so the error read before it
    // ran is put back.
    SetLastError(error);
    return answer;
}

// A box's text in UTF-16: strictly where it is CP932 text, else as shown leniently.
static const wchar_t *ShownArgument(const char *text, std::wstring &wide)
{
    if (!text)
        return nullptr;
    if (WideFromCp932(text, wide) != TextConversion::Done)
        wide = WideFromCp932ForShowing(text);
    // Points into the caller's string, which must stay alive and unchanged while the pointer is
    // used.
    return wide.c_str();
}

int MessageBoxCp932(HWND owner, const char *text, const char *caption, UINT style)
{
    std::wstring wideText, wideCaption;
    const wchar_t *textArgument = ShownArgument(text, wideText);
    const wchar_t *captionArgument = ShownArgument(caption, wideCaption);
    return MessageBoxWide(owner, textArgument, captionArgument, style);
}

BOOL SetWindowTextCp932(HWND window, const char *text)
{
    std::wstring wide;
    const wchar_t *argument;
    return WideArgument(text, wide, argument) && SetWindowTextW(window, argument);
}

BOOL SetDlgItemTextCp932(HWND dialog, int item, const char *text)
{
    std::wstring wide;
    const wchar_t *argument;
    return WideArgument(text, wide, argument) && SetDlgItemTextW(dialog, item, argument);
}

UINT GetDlgItemTextCp932(HWND dialog, int item, char *text, int textBytes)
{
    if (textBytes <= 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    text[0] = '\0';
    HWND control = GetDlgItem(dialog, item);
    if (!control)
        return 0;
    const int length = GetWindowTextLengthW(control);
    std::vector<wchar_t> wide(static_cast<size_t>(length > 0 ? length : 0) + 1);
    // GetWindowTextW gives 0 both for an empty text and for a failure; clearing the error first
    // lets the caller tell them apart.
    SetLastError(ERROR_SUCCESS);
    if (GetWindowTextW(control, wide.data(), static_cast<int>(wide.size())) == 0)
        return 0;
    // The limit counts CP932 bytes, not characters: three kanji need 7 bytes with the terminator.
    return LengthOrLastError(Cp932FromWide(wide.data(), text, static_cast<size_t>(textBytes)), text);
}

HWND FindWindowCp932(const char *className, const char *title)
{
    std::wstring wideClass, wideTitle;
    const wchar_t *classArgument, *titleArgument;
    if (!WideArgument(className, wideClass, classArgument) || !WideArgument(title, wideTitle, titleArgument))
        return nullptr;
    return FindWindowW(classArgument, titleArgument);
}
