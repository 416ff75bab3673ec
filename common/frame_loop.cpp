/*
 * Alternates between emptying the thread's message queue and running one paced step, until WM_QUIT
 * arrives.
 */
#include "common/frame_loop.h"

#include <windows.h>

#include "common/frame_core.h"

int StepUntilQuit(void (*step)())
{
    MSG message = {};
    for (;;) {
        if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT)
                break;
            TranslateMessage(&message);
            DispatchMessageW(&message);
            // Back to the queue: a step runs only once no message waits.
            continue;
        }
        const DWORD start = GetTickCount();
        step();
        Sleep(FrameWait(start, GetTickCount()));
    }
    return static_cast<int>(message.wParam);
}
