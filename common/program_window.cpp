#include "common/program_window.h"

#include <string>

#include "common/dialog_runner.h"
#include "common/run_state_core.h"
#include "platform/text_boundary.h"
#include "platform/wide_windows.h"

bool EnsureSingleInstance(const char *name)
{
    std::wstring wideName;
    if (WideFromCp932(name, wideName) != TextConversion::Done) {
        SetLastError(ERROR_NO_UNICODE_TRANSLATION);
        return false;
    }
    // The mutex is held until the process ends.
    HANDLE mutex = CreateMutexW(nullptr, TRUE, wideName.c_str());
    if (!mutex)
        return false;
    if (GetLastError() != ERROR_ALREADY_EXISTS)
        return true;
    // The mutex and the main window's class share the name.
    HWND running = FindWindowCp932(name, nullptr);
    if (running) {
        if (IsIconic(running))
            ShowWindow(running, SW_RESTORE);
        SetForegroundWindow(GetLastActivePopup(running));
    }
    return false;
}

bool RegisterMainWindowClass(HINSTANCE instance, WNDPROC windowProc, const char *className)
{
    std::wstring wideClassName;
    if (WideFromCp932(className, wideClassName) != TextConversion::Done) {
        SetLastError(ERROR_NO_UNICODE_TRANSLATION);
        return false;
    }
    // A class of the wide calls: its windows take and give every text as UTF-16.
    WNDCLASSW windowClass = {};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = wideClassName.c_str();
    return RegisterClassW(&windowClass) != 0;
}

void TakeOutsideClose(HWND window)
{
    outsideClose = 1;
    KillTimer(window, dialogTimerId);
    PostQuitMessage(0);
}
