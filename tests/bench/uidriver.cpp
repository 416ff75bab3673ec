/*
 * Finds, reads and works windows through plain Win32 calls, those of other programs as well as the
 * test's own. Texts are read as UTF-16 and handed on as marked CP932 for comparing or as UTF-8 for
 * reports. The waits for windows and conditions poll, and at the deadline they record a test
 * failure with the screen listing and still return, so a caller has to check the result before
 * going on.
 */
#include "tests/bench/uidriver.h"

#include "platform/text_boundary.h"

#include <gtest/gtest.h>

std::string Utf8(const std::wstring &text)
{
    // WideCharToMultiByte rejects a source length of 0, so empty text is answered here. Below, the
    // explicit length means that no terminator is counted or written.
    if (text.empty())
        return {};
    const int length = static_cast<int>(text.size());
    int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string out(bytes, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, &out[0], bytes, nullptr, nullptr);
    return out;
}

std::string Utf8(const std::string &cp932)
{
    std::wstring wide;
    if (WideFromCp932(cp932.c_str(), wide) == TextConversion::Done)
        return Utf8(wide);
    // Bytes that are no CP932 text: each byte shown by its value.
    std::string shown;
    for (unsigned char byte : cp932) {
        char hex[8];
        // The bytes 41 81 come out as "A<81>".
        wsprintfA(hex, byte < 0x80 ? "%c" : "<%02X>", byte);
        shown += hex;
    }
    return shown;
}

std::wstring WideOfCp932(const std::string &cp932)
{
    std::wstring wide;
    EXPECT_EQ(TextConversion::Done, WideFromCp932(cp932.c_str(), wide)) << "no CP932 text";
    return wide;
}

std::wstring WideOfUtf8(const std::string &utf8)
{
    // UTF-16 never needs more units than UTF-8 has bytes, and one more holds the terminator, which
    // the -1 makes the call write and count. For "あ" (three bytes) there is room for 4 units, the
    // call returns 2 and the text is cut to 1. A failed call returns 0 and leaves the text empty.
    std::wstring wide(utf8.size() + 1, L'\0');
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, &wide[0], static_cast<int>(wide.size()));
    wide.resize(length > 0 ? length - 1 : 0);
    return wide;
}

std::string Cp932Marked(const std::wstring &text)
{
    std::string out;
    if (Cp932FromWide(text.c_str(), out) == TextConversion::Done)
        return out;
    // The whole text was refused, so each UTF-16 unit is tried alone: one character that does not
    // fit then leaves the others readable.
    out.clear();
    for (wchar_t c : text) {
        std::string one;
        const wchar_t single[2] = {c, L'\0'};
        if (Cp932FromWide(single, one) == TextConversion::Done) {
            out += one;
        } else {
            char marked[12];
            wsprintfA(marked, "<U+%04X>", static_cast<unsigned>(c));
            out += marked;
        }
    }
    return out;
}

std::wstring WideWindowText(HWND window)
{
    // Holds 2047 characters and the terminator; longer text is cut.
    wchar_t text[2048] = {};
    // A top-level window's caption is read without a message, so a program that is busy
    // (in a step, or waiting for a thread at its end) still shows its true caption.
    if (!(GetWindowLongW(window, GWL_STYLE) & WS_CHILD)) {
        GetWindowTextW(window, text, ARRAYSIZE(text));
        return text;
    }
    // A control keeps its own text (an edit control, say): ask it, with a bounded wait.
    DWORD_PTR copied = 0;
    // The system carries WM_GETTEXT across processes, so a local buffer works here. When the
    // control does not answer in two seconds, the zeroed buffer gives an empty text.
    SendMessageTimeoutW(window, WM_GETTEXT, ARRAYSIZE(text), reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                        2000, &copied);
    return text;
}

std::string WindowText(HWND window)
{
    return Cp932Marked(WideWindowText(window));
}

static std::wstring WideClassName(HWND window)
{
    wchar_t name[256] = {};
    GetClassNameW(window, name, ARRAYSIZE(name));
    return name;
}

std::string ClassOf(HWND window)
{
    return Cp932Marked(WideClassName(window));
}

std::string ControlText(HWND dialog, int id)
{
    HWND control = GetDlgItem(dialog, id);
    return control ? WindowText(control) : std::string();
}

bool ControlVisible(HWND dialog, int id)
{
    HWND control = GetDlgItem(dialog, id);
    // This looks at the control's own style bit. IsWindowVisible would also say no while the
    // dialog around the control is hidden.
    return control && (GetWindowLongW(control, GWL_STYLE) & WS_VISIBLE);
}

static bool IsButton(HWND window)
{
    return lstrcmpiW(WideClassName(window).c_str(), L"Button") == 0;
}

std::vector<int> VisibleButtons(HWND dialog)
{
    std::vector<int> ids;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (IsButton(child) && (GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE))
            ids.push_back(GetDlgCtrlID(child));
    return ids;
}

bool IsMessageBox(HWND window)
{
    if (ClassOf(window) != "#32770" || !GetDlgItem(window, 0xFFFF))
        return false;
    bool answers = false;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsButton(child))
            continue;
        int id = GetDlgCtrlID(child);
        // IDOK is 1 and IDCONTINUE is 11, so a single button with the id 1001 rules the window
        // out, even beside an OK button. Hidden buttons count here too.
        if (id < IDOK || id > IDCONTINUE)
            return false;
        answers = true;
    }
    return answers;
}

std::string MessageBoxText(HWND box)
{
    return ControlText(box, 0xFFFF);
}

// EnumWindows hands its callback one parameter only, so the filter and the result list travel
// together.
struct EnumState {
    DWORD processId;
    std::vector<HWND> windows;
};

static BOOL CALLBACK CollectWindow(HWND window, LPARAM param)
{
    EnumState *state = reinterpret_cast<EnumState *>(param);
    // TRUE goes back for skipped windows as well, because FALSE would end the enumeration.
    if (!IsWindowVisible(window))
        return TRUE;
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (state->processId ? owner == state->processId : owner != GetCurrentProcessId())
        state->windows.push_back(window);
    return TRUE;
}

std::vector<HWND> TopLevelWindows(DWORD processId)
{
    EnumState state{processId, {}};
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&state));
    return state.windows;
}


HWND WaitForWindow(const char *caption, const char *className, DWORD processId, DWORD timeoutMs)
{
    DWORD start = GetTickCount();
    // One look is taken even with a timeout of 0. The first window in enumeration order that fits
    // wins, so two windows of the same caption and class are not told apart.
    do {
        for (HWND window : TopLevelWindows(processId)) {
            if (caption && WindowText(window) != caption)
                continue;
            if (className && ClassOf(window) != className)
                continue;
            // Let the window finish its initialisation before the test reads it.
            Sleep(100);
            return window;
        }
        Sleep(50);
    } while (GetTickCount() - start < timeoutMs);
    ADD_FAILURE() << "no window captioned \"" << (caption ? Utf8(caption) : "(any)") << "\" of class "
                  << (className ? className : "(any)") << " appeared in " << timeoutMs
                  << " ms. On screen:\n"
                  << DescribeScreenFor(processId);
    return nullptr;
}

bool WaitForWindowGone(HWND window, DWORD timeoutMs)
{
    DWORD start = GetTickCount();
    // The wait follows this one handle, whatever other windows carry the same caption. A window
    // that is only hidden counts as gone, like a destroyed one.
    while (IsWindow(window) && IsWindowVisible(window)) {
        if (GetTickCount() - start >= timeoutMs) {
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            ADD_FAILURE() << "window \"" << Utf8(WindowText(window)) << "\" did not close in " << timeoutMs
                          << " ms. On screen:\n"
                          << DescribeScreenFor(owner);
            return false;
        }
        Sleep(50);
    }
    return true;
}

bool WaitUntil(const std::function<bool()> &condition, const std::string &what, DWORD timeoutMs)
{
    const DWORD start = GetTickCount();
    // The condition comes before the clock, so it is looked at once even with a timeout of 0, and
    // once more after the sleep that crosses the deadline.
    while (!condition()) {
        if (GetTickCount() - start >= timeoutMs) {
            ADD_FAILURE() << "waited " << timeoutMs << " ms in vain for " << what << ". On screen:\n"
                          << DescribeScreen() << "This process's windows:\n"
                          << DescribeScreen(GetCurrentProcessId());
            return false;
        }
        Sleep(20);
    }
    return true;
}

std::string WaitForTextChange(HWND dialog, int id, const std::string &before, DWORD timeoutMs)
{
    std::string text;
    // The lambda keeps each reading, so the text returned is the very one that ended the wait. A
    // control that is missing reads as empty, which counts as a change when `before` was not
    // empty.
    WaitUntil([&] { return (text = ControlText(dialog, id)) != before; },
              "control " + std::to_string(id) + " of \"" + Utf8(WindowText(dialog)) + "\" to change from \"" +
                  Utf8(before) + "\"",
              timeoutMs);
    return text;
}

bool WaitForWindowIdle(HWND window, DWORD timeoutMs)
{
    DWORD_PTR answer = 0;
    // WM_NULL asks nothing of the window; only the fact of an answer counts. The call returns 0
    // for a timeout, a hung thread and a window that no longer exists.
    return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, timeoutMs, &answer) != 0;
}

bool StillHoldsAfter(DWORD ms, const std::function<bool()> &condition)
{
    const DWORD start = GetTickCount();
    do {
        if (!condition())
            return false;
        Sleep(20);
    } while (GetTickCount() - start < ms);
    // The condition may have changed during the last sleep, so it is looked at once more.
    return condition();
}

void GiveTimeToMisbehave(DWORD ms)
{
    Sleep(ms);
}

void PressButton(HWND dialog, int id)
{
    HWND button = GetDlgItem(dialog, id);
    // Posted, not sent: a handler that opens a modal dialog would hold a sent message until that
    // dialog closed, and the driver could not go on to work it.
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

bool ButtonChecked(HWND dialog, int id)
{
    // A three-state box in its indeterminate state counts as not checked.
    return SendMessageW(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

std::string DescribeScreen(DWORD processId)
{
    std::string out;
    for (HWND window : TopLevelWindows(processId)) {
        DWORD pid = 0;
        GetWindowThreadProcessId(window, &pid);
        // The wide text goes straight to UTF-8, so a character outside CP932 appears as itself and
        // not as a mark.
        out += "  [" + ClassOf(window) + "] \"" + Utf8(WideWindowText(window)) + "\" (process " +
               std::to_string(pid) + ")\n";
        // Only direct children are listed; a control nested inside another one does not appear.
        for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            if (!(GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE))
                continue;
            out += "      " + std::to_string(GetDlgCtrlID(child)) + " [" + ClassOf(child) + "] \"" +
                   Utf8(WideWindowText(child)) + "\"\n";
        }
    }
    return out.empty() ? "  (no visible windows)\n" : out;
}

std::string DescribeScreenFor(DWORD processId)
{
    // The id of another program is widened to 0, so a window that came up under an unexpected
    // process is in the report too.
    return DescribeScreen(processId == GetCurrentProcessId() ? processId : 0);
}
