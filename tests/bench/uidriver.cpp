#include "tests/bench/uidriver.h"

#include <gtest/gtest.h>

std::string Utf8(const std::string &cp932)
{
    if (cp932.empty())
        return {};
    int wide = MultiByteToWideChar(932, 0, cp932.data(), static_cast<int>(cp932.size()), nullptr, 0);
    std::wstring w(wide, L'\0');
    MultiByteToWideChar(932, 0, cp932.data(), static_cast<int>(cp932.size()), &w[0], wide);
    int bytes = WideCharToMultiByte(CP_UTF8, 0, w.data(), wide, nullptr, 0, nullptr, nullptr);
    std::string out(bytes, '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), wide, &out[0], bytes, nullptr, nullptr);
    return out;
}

std::string WindowText(HWND window)
{
    char text[2048] = {};
    // A top-level window's caption is read without a message, so a program that is busy
    // (in a step, or waiting for a thread at its end) still shows its true caption.
    if (!(GetWindowLongA(window, GWL_STYLE) & WS_CHILD)) {
        GetWindowTextA(window, text, sizeof text);
        return text;
    }
    // A control keeps its own text (an edit control, say): ask it, with a bounded wait.
    DWORD_PTR copied = 0;
    SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                        SMTO_ABORTIFHUNG, 2000, &copied);
    return text;
}

std::string ControlText(HWND dialog, int id)
{
    HWND control = GetDlgItem(dialog, id);
    return control ? WindowText(control) : std::string();
}

bool ControlVisible(HWND dialog, int id)
{
    HWND control = GetDlgItem(dialog, id);
    return control && (GetWindowLongA(control, GWL_STYLE) & WS_VISIBLE);
}

static bool IsButton(HWND window)
{
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return lstrcmpiA(name, "Button") == 0;
}

std::vector<int> VisibleButtons(HWND dialog)
{
    std::vector<int> ids;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (IsButton(child) && (GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE))
            ids.push_back(GetDlgCtrlID(child));
    return ids;
}

static std::string ClassOf(HWND window);

bool IsMessageBox(HWND window)
{
    if (ClassOf(window) != "#32770" || !GetDlgItem(window, 0xFFFF))
        return false;
    bool answers = false;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsButton(child))
            continue;
        int id = GetDlgCtrlID(child);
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

struct EnumState {
    DWORD processId;
    std::vector<HWND> windows;
};

static BOOL CALLBACK CollectWindow(HWND window, LPARAM param)
{
    EnumState *state = reinterpret_cast<EnumState *>(param);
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

static std::string ClassOf(HWND window)
{
    char name[256] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

HWND WaitForWindow(const char *caption, const char *className, DWORD processId, DWORD timeoutMs)
{
    DWORD start = GetTickCount();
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
    WaitUntil([&] { return (text = ControlText(dialog, id)) != before; },
              "control " + std::to_string(id) + " of \"" + Utf8(WindowText(dialog)) + "\" to change from \"" +
                  Utf8(before) + "\"",
              timeoutMs);
    return text;
}

bool WaitForWindowIdle(HWND window, DWORD timeoutMs)
{
    DWORD_PTR answer = 0;
    return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, timeoutMs, &answer) != 0;
}

bool StillHoldsAfter(DWORD ms, const std::function<bool()> &condition)
{
    const DWORD start = GetTickCount();
    do {
        if (!condition())
            return false;
        Sleep(20);
    } while (GetTickCount() - start < ms);
    return condition();
}

void GiveTimeToMisbehave(DWORD ms)
{
    Sleep(ms);
}

void PressButton(HWND dialog, int id)
{
    HWND button = GetDlgItem(dialog, id);
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

bool ButtonChecked(HWND dialog, int id)
{
    return SendMessageA(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

std::string DescribeScreen(DWORD processId)
{
    std::string out;
    for (HWND window : TopLevelWindows(processId)) {
        DWORD pid = 0;
        GetWindowThreadProcessId(window, &pid);
        out += "  [" + ClassOf(window) + "] \"" + Utf8(WindowText(window)) + "\" (process " +
               std::to_string(pid) + ")\n";
        for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            if (!(GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE))
                continue;
            out += "      " + std::to_string(GetDlgCtrlID(child)) + " [" + ClassOf(child) + "] \"" +
                   Utf8(WindowText(child)) + "\"\n";
        }
    }
    return out.empty() ? "  (no visible windows)\n" : out;
}

std::string DescribeScreenFor(DWORD processId)
{
    return DescribeScreen(processId == GetCurrentProcessId() ? processId : 0);
}
