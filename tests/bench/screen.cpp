/*
 * Copies the primary screen through GDI into an array of 32-bit pixels, repeats that until the
 * picture stops changing, and writes such an array out as a bitmap file. The steady capture is
 * built on the single one and compares whole arrays, so one differing pixel restarts its quiet
 * period. Capture and file both keep the top row first.
 */
#include "tests/bench/screen.h"

#include "tests/bench/bench.h"
#include "tests/bench/uidriver.h"

#include <gtest/gtest.h>

ScreenShot CaptureScreen()
{
    ScreenShot shot;
    shot.width = GetSystemMetrics(SM_CXSCREEN);
    shot.height = GetSystemMetrics(SM_CYSCREEN);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, shot.width, shot.height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, shot.width, shot.height, screen, 0, 0, SRCCOPY);
    // GetDIBits requires a bitmap that is not selected into a device context, so the old object
    // goes back first; DeleteObject needs the same.
    SelectObject(memory, old);

    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = shot.width;
    info.bmiHeader.biHeight = -shot.height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    shot.pixels.assign(static_cast<size_t>(shot.width) * shot.height, 0);
    GetDIBits(memory, bitmap, 0, shot.height, shot.pixels.data(), &info, DIB_RGB_COLORS);
    // The fourth byte of a BI_RGB pixel has no defined value. Cleared, it cannot make equal
    // pictures differ, and pixels match what Rgb() gives.
    for (DWORD &p : shot.pixels)
        p &= 0x00FFFFFF;

    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return shot;
}

ScreenShot CaptureSteadyScreen(DWORD timeoutMs)
{
    const DWORD start = GetTickCount();
    ScreenShot shot = CaptureScreen();
    DWORD sameSince = GetTickCount();
    while (GetTickCount() - sameSince < steadyMs) {
        if (GetTickCount() - start >= timeoutMs) {
            ADD_FAILURE() << "the screen did not come to rest in " << timeoutMs << " ms. On screen:\n"
                          << DescribeScreen();
            return shot;
        }
        Sleep(40);
        ScreenShot next = CaptureScreen();
        if (next.pixels != shot.pixels) {
            shot = std::move(next);
            sameSince = GetTickCount();
        }
    }
    return shot;
}

bool SaveScreenShot(const ScreenShot &shot, const std::string &bmpPath)
{
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof header;
    header.biWidth = shot.width;
    header.biHeight = -shot.height;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    DWORD imageBytes = static_cast<DWORD>(shot.pixels.size() * sizeof(DWORD));
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;  // "BM"
    // The headers take 14 and 40 bytes, so the pixels start at offset 54. Rows of 32-bit pixels
    // need no padding, and the array goes out as it is.
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = file.bfOffBits + imageBytes;
    std::string bytes(reinterpret_cast<const char *>(&file), sizeof file);
    bytes.append(reinterpret_cast<const char *>(&header), sizeof header);
    bytes.append(reinterpret_cast<const char *>(shot.pixels.data()), imageBytes);
    return WriteFileBytes(bmpPath, bytes);
}
