// The drawing thread: it repaints the whole screen from the back buffer, once per refresh
// of the display, until the state machines set stopBackdrop.
#include "backdrop/backdrop.h"

#include "backdrop/backdrop_texts.h"
#include "backdrop/slideshow_core.h"
#include "common/pace_core.h"
#include "common/run_state_core.h"
#include "config/install_config.h"

#include <process.h>
#include <stdio.h>

void DrawBackdropPass()
{
    // A copy: a picture change inside this pass shows from the next pass on.
    const BackdropImage shown = backdropImage;
    // Without a picture (null dc) nothing is copied: a stretched backdrop keeps what the
    // back buffer held, a centred one shows the background colour. An empty path shows the
    // background; inside a list (an entry whose joined path did not fit) the slide show
    // still moves on past it.
    if (!shown.path[0]) {
        FillBackground();
    } else if (config.stretchBitmaps) {
        if (shown.dc)
            BitBlt(backBufferDC, 0, 0, shown.width, shown.height, shown.dc, 0, 0, SRCCOPY);
    } else {
        FillBackground();
        if (shown.dc)
            BitBlt(backBufferDC, CentredOrigin(config.screenWidth, shown.width),
                   CentredOrigin(config.screenHeight, shown.height), shown.width, shown.height, shown.dc, 0, 0,
                   SRCCOPY);
    }
    if (ApplySlideDecision() && pictureAdvanceDue) {
        NextPicture(true);
        pictureAdvanceDue = 0;
    }
}

unsigned __stdcall BackdropThread(void *argument)
{
    WorkerTicket *ticket = static_cast<WorkerTicket *>(argument);
    static char captions[3][128];
    snprintf(captions[0], sizeof captions[0], "%s", waitCaption);
    snprintf(captions[1], sizeof captions[1], "%s", installCaption);
    snprintf(captions[2], sizeof captions[2], "%s", uninstallCaption);

    if (!noPictures) {
        // One pass per refresh of the display: passes back to back show nothing more and
        // hold a whole core, most of it in the platform's mapping and unmapping of drawing
        // memory for each pass.
        HDC screen = GetDC(nullptr);
        const uint32_t period = PassPeriodMs(screen ? GetDeviceCaps(screen, VREFRESH) : 0);
        if (screen)
            ReleaseDC(nullptr, screen);
        for (;;) {
            const DWORD start = GetTickCount();
            DrawBackdropPass();
            if (config.showCaption) {
                uint8_t index = captionIndex;
                if (index < 3)
                    DrawCaption(10, 10, captions[index], 255, 255, 255, captionFont);
            }
            PresentBackBuffer();
            if (stopBackdrop == 1)
                break;
            Sleep(WaitLeftOfPeriod(start, GetTickCount(), period));
        }
    }
    ticket->done = 1;
    return 0;
}

void StartBackdropThread()
{
    // One drawing thread per run: a second one would draw into the same buffers.
    if (backdropThreadStarted)
        return;
    backdropTicket.done = 0;
    uintptr_t thread = _beginthreadex(nullptr, 0, BackdropThread, &backdropTicket, 0, nullptr);
    if (!thread)
        return;
    backdropThreadStarted = true;
    CloseHandle(reinterpret_cast<HANDLE>(thread));
}
