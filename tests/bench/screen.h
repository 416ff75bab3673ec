// The screen as the user sees it: a capture of the whole screen through GDI, its pixels,
// and a copy saved as a bitmap file (for the demo's screenshots).
#pragma once
#include <windows.h>

#include <string>
#include <vector>

struct ScreenShot {
    int width = 0;
    int height = 0;
    std::vector<DWORD> pixels;  // 0x00RRGGBB, top row first
    DWORD At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

ScreenShot CaptureScreen();

// A capture of a screen that has come to rest: taken once the screen stayed the same over
// steadyMs (the drawing thread repaints the backdrop pass after pass, so a screen that is
// still being drawn changes). Past timeoutMs the test fails and the result is the last capture.
constexpr DWORD steadyMs = 200;
ScreenShot CaptureSteadyScreen(DWORD timeoutMs = 10000);
bool SaveScreenShot(const ScreenShot &shot, const std::string &bmpPath);

// A colour as the capture gives it.
inline DWORD Rgb(int red, int green, int blue)
{
    return (static_cast<DWORD>(red) << 16) | (static_cast<DWORD>(green) << 8) | static_cast<DWORD>(blue);
}
