// The frame loop's release at the end of a run: the drawing objects go only once the
// backdrop's drawing thread has ended, and all of them stay while it still draws.
#include "backdrop/backdrop.h"
#include "config/install_config.h"
#include "launcher/main_window.h"
#include "common/run_state_core.h"

#include <gtest/gtest.h>

namespace {

struct DrawingObjects {
    HBRUSH brush;
    HDC backBuffer;
    HBITMAP backBufferBitmap;
    HDC window;
};

// The objects of a run as the configuration load and the switch to full screen leave them.
DrawingObjects MakeDrawingObjects()
{
    config = InstallConfig{};
    config.mainWindow = nullptr;  // the screen's context stands for the window's
    DrawingObjects made = {};
    made.brush = CreateSolidBrush(RGB(1, 2, 3));
    made.backBuffer = CreateCompatibleDC(nullptr);
    made.backBufferBitmap = CreateCompatibleBitmap(made.backBuffer, 8, 8);
    SelectObject(made.backBuffer, made.backBufferBitmap);
    made.window = GetDC(nullptr);
    config.backgroundBrush = made.brush;
    backBufferDC = made.backBuffer;
    backBufferBitmap = made.backBufferBitmap;
    windowDC = made.window;
    return made;
}

TEST(ReleaseResources, ADrawingThreadThatHasNotEndedKeepsEveryObjectItDrawsWith)
{
    DrawingObjects made = MakeDrawingObjects();
    // A thread that was started and never sets its done flag (the wait is bounded).
    backdropThreadStarted = true;
    backdropTicket.done = 0;
    stopBackdrop = 0;
    ReleaseResources();
    EXPECT_EQ(1, stopBackdrop.load()) << "the thread is asked to stop";
    EXPECT_EQ(made.brush, config.backgroundBrush);
    EXPECT_EQ(static_cast<DWORD>(OBJ_BRUSH), GetObjectType(made.brush)) << "the brush is not deleted";
    EXPECT_EQ(made.backBuffer, backBufferDC);
    EXPECT_EQ(static_cast<DWORD>(OBJ_MEMDC), GetObjectType(made.backBuffer));
    EXPECT_EQ(made.window, windowDC) << "the window's context is not released";
}

TEST(ReleaseResources, AnEndedDrawingThreadLetsEveryObjectGo)
{
    DrawingObjects made = MakeDrawingObjects();
    backdropThreadStarted = true;
    backdropTicket.done = 1;
    ReleaseResources();
    EXPECT_EQ(nullptr, config.backgroundBrush);
    EXPECT_EQ(0u, GetObjectType(made.brush)) << "the brush is deleted";
    EXPECT_EQ(nullptr, backBufferDC);
    EXPECT_EQ(0u, GetObjectType(made.backBuffer));
    EXPECT_EQ(nullptr, windowDC);
}

}  // namespace
