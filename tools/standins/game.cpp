// Stand-in for the installed game: records how it was started, then shows a window of the
// class that the script's "CASE_NAME=" names, so that the launcher can see the game
// running. It ends when the window is closed (WM_CLOSE) or after two minutes at most.
#include "tools/standins/standin_log.h"

#include <windows.h>

static const wchar_t gameWindowClass[] = L"BrimvaleGameWindow";
enum { giveUpTimer = 1, giveUpMs = 120000 };

static LRESULT CALLBACK GameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_TIMER:
        if (wParam == giveUpTimer)
            DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    RecordStart("game");
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = GameWindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = gameWindowClass;
    if (!RegisterClassW(&windowClass))
        return 1;
    // Unicode throughout, so that its caption reads right under any system locale.
    HWND window = CreateWindowExW(0, gameWindowClass, L"ブリムベイル", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                  CW_USEDEFAULT, CW_USEDEFAULT, 320, 240, nullptr, nullptr, instance, nullptr);
    if (!window)
        return 1;
    SetTimer(window, giveUpTimer, giveUpMs, nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
