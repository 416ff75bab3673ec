// The off-screen image that every pass draws into, and its copy to the window.
#include "backdrop/backdrop.h"

#include <string>

#include "config/install_config.h"
#include "platform/text_boundary.h"

void CreateBackBuffer()
{
    HDC window = GetDC(config.mainWindow);
    backBufferDC = CreateCompatibleDC(window);
    backBufferBitmap = CreateCompatibleBitmap(window, config.screenWidth, config.screenHeight);
    SelectObject(backBufferDC, backBufferBitmap);
    PatBlt(backBufferDC, 0, 0, config.screenWidth, config.screenHeight, BLACKNESS);
    FillBackground();
    ReleaseDC(config.mainWindow, window);
}

void FillBackground()
{
    // An empty "BRUSH=" value makes no brush: the backdrop is then black, never painted
    // with a null brush.
    if (!config.backgroundBrush) {
        PatBlt(backBufferDC, 0, 0, config.screenWidth, config.screenHeight, BLACKNESS);
        return;
    }
    RECT whole = {0, 0, config.screenWidth, config.screenHeight};
    FillRect(backBufferDC, &whole, config.backgroundBrush);
}

void DrawCaption(int x, int y, const char *text, int red, int green, int blue, HFONT font)
{
    // A caption that is no CP932 text is not drawn: a guess at it would show other words.
    std::wstring wide;
    if (WideFromCp932(text, wide) != TextConversion::Done)
        return;
    SetBkMode(backBufferDC, TRANSPARENT);
    HGDIOBJ previous = SelectObject(backBufferDC, font);
    SetTextColor(backBufferDC, RGB(red, green, blue));
    TextOutW(backBufferDC, x, y, wide.c_str(), static_cast<int>(wide.size()));
    SelectObject(backBufferDC, previous);
}

void PresentBackBuffer()
{
    BitBlt(windowDC, 0, 0, config.screenWidth, config.screenHeight, backBufferDC, 0, 0, SRCCOPY);
}
