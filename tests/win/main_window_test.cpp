// The main window and the frame loop on the real window system: the class, the window's
// messages, and the loop's ending with a quit request that is already queued.
#include "backdrop/backdrop.h"
#include "config/install_config.h"
#include "install/install_machine.h"
#include "launcher/main_window.h"
#include "common/run_state_core.h"

#include <gtest/gtest.h>

namespace {

HWND MakeMainWindow()
{
    static bool registered = false;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    if (!registered) {
        EXPECT_TRUE(RegisterMainWindowClass(instance, MainWindowProc, "Install"));
        registered = true;
    }
    HWND window = CreateMainWindow(instance);
    EXPECT_TRUE(window);
    return window;
}

// Takes every message that is waiting, and says whether a quit request was among them.
bool QuitQueued(int *exitCode)
{
    MSG message;
    bool quit = false;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            quit = true;
            *exitCode = static_cast<int>(message.wParam);
        }
    }
    return quit;
}

TEST(MainWindow, IsAnInvisibleZeroByZeroPopUpThatAcceptsDroppedFiles)
{
    HWND window = MakeMainWindow();
    char className[64] = {}, title[64] = {};
    GetClassNameA(window, className, sizeof className);
    GetWindowTextA(window, title, sizeof title);
    EXPECT_STREQ("Install", className);
    EXPECT_STREQ("起動メニュー", title);
    RECT rect;
    GetWindowRect(window, &rect);
    EXPECT_EQ(0, rect.right - rect.left);
    EXPECT_EQ(0, rect.bottom - rect.top);
    LONG style = GetWindowLongA(window, GWL_STYLE);
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_FALSE(style & WS_CAPTION);
    EXPECT_TRUE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) << "the drop cursor shows";
    EXPECT_EQ(CS_HREDRAW | CS_VREDRAW, GetClassLongA(window, GCL_STYLE));

    // The caption font: 50 pixels, bold italic, Shift-JIS.
    ASSERT_TRUE(captionFont);
    LOGFONTA font = {};
    ASSERT_TRUE(GetObjectA(captionFont, sizeof font, &font));
    EXPECT_EQ(50, font.lfHeight);
    EXPECT_EQ(FW_BOLD, font.lfWeight);
    EXPECT_TRUE(font.lfItalic);
    EXPECT_EQ(SHIFTJIS_CHARSET, font.lfCharSet);
    EXPECT_EQ(FF_ROMAN | VARIABLE_PITCH, font.lfPitchAndFamily);
    DestroyWindow(window);
    int exitCode = -1;
    QuitQueued(&exitCode);
}

TEST(MainWindow, IgnoresItsMessagesAndEndsTheRunWhenDestroyed)
{
    HWND window = MakeMainWindow();
    const UINT ignored[] = {WM_MOVE, WM_SETFOCUS, WM_KILLFOCUS, WM_ACTIVATEAPP, WM_KEYDOWN, WM_SYSKEYUP,
                            WM_COMMAND, WM_TIMER, WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, 0x3B9};
    for (UINT message : ignored)
        EXPECT_EQ(0, SendMessageA(window, message, 0, 0)) << std::hex << message;
    int exitCode = -1;
    EXPECT_FALSE(QuitQueued(&exitCode));

    SetTimer(window, 1, 100, nullptr);
    DestroyWindow(window);
    EXPECT_TRUE(QuitQueued(&exitCode)) << "WM_DESTROY posts the quit request";
    EXPECT_EQ(0, exitCode);
}

TEST(FrameLoop, AQueuedQuitEndsItBeforeAnyStepAndStopsARunningTimer)
{
    HWND window = MakeMainWindow();
    config.mainWindow = window;
    installState = installOpening;
    mode = modeUninstall;  // the loop starts in mode 0 whatever it was
    ASSERT_TRUE(SetTimer(window, 1, 100, nullptr));
    timerRunning = 1;

    PostQuitMessage(0);
    EXPECT_EQ(0, FrameLoop());
    EXPECT_EQ(modeInstall, mode);
    EXPECT_EQ(0, timerRunning);
    // No step ran: the install machine never started its drawing thread or asked anything.
    EXPECT_FALSE(backdropThreadStarted);
    EXPECT_EQ(installOpening, installState);
    EXPECT_FALSE(KillTimer(window, 1)) << "the loop stopped timer 1";
    DestroyWindow(window);
}

}  // namespace
