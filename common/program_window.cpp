#include "common/program_window.h"

#include "common/dialog_runner.h"
#include "common/run_state.h"

bool EnsureSingleInstance(const char *name)
{
    // The mutex is held until the process ends.
    HANDLE mutex = CreateMutexA(nullptr, TRUE, name);
    if (!mutex)
        return false;
    if (GetLastError() != ERROR_ALREADY_EXISTS)
        return true;
    // The mutex and the main window's class share the name.
    HWND running = FindWindowA(name, nullptr);
    if (running) {
        if (IsIconic(running))
            ShowWindow(running, SW_RESTORE);
        SetForegroundWindow(GetLastActivePopup(running));
    }
    return false;
}

bool RegisterMainWindowClass(HINSTANCE instance, WNDPROC windowProc, const char *className)
{
    WNDCLASSA windowClass = {};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = className;
    return RegisterClassA(&windowClass) != 0;
}

void TakeOutsideClose(HWND window)
{
    outsideClose = 1;
    KillTimer(window, dialogTimerId);
    PostQuitMessage(0);
}
