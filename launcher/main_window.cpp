#include "launcher/main_window.h"

#include "backdrop/backdrop.h"
#include "common/dialog_runner.h"
#include "common/file_worker.h"
#include "common/run_state_core.h"
#include "config/install_config.h"
#include "config/suk_core.h"
#include "install/install_machine.h"
#include "launcher/launcher_texts.h"
#include "common/frame_loop.h"
#include "uninstall/uninstall_machine.h"

HWND CreateMainWindow(HINSTANCE instance)
{
    return CreateWindowExW(0, L"Install", mainWindowTitle, WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr);
}

void ShowMainWindow(HWND window, int showCommand)
{
    ShowWindow(window, showCommand);
    UpdateWindow(window);
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        captionFont = CreateFontW(50, 0, 0, 0, FW_BOLD, TRUE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_ROMAN | VARIABLE_PITCH, nullptr);
        DragAcceptFiles(window, TRUE);
        return 0;
    case WM_DESTROY:
        TakeOutsideClose(window);
        return 0;
    case WM_DROPFILES:
        // Dropped files are accepted (the drop cursor shows) and ignored.
        DragFinish(reinterpret_cast<HDROP>(wParam));
        return 0;
    case WM_MOVE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ACTIVATEAPP:
    case WM_KEYDOWN:
    case WM_SYSKEYUP:
    case WM_COMMAND:
    case WM_TIMER:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case 0x3B9:  // MM_MCINOTIFY
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

// The machine that the mode names.
static void StepRunningMachine()
{
    if (mode == modeUninstall)
        StepUninstall();
    else
        StepInstall();
}

int FrameLoop()
{
    mode = modeInstall;
    const int exitCode = StepUntilQuit(StepRunningMachine);
    StopDialogTimer(config.mainWindow);
    // A close from outside that the loop took between two steps ends the run as one inside
    // a step does: the install run is taken back (or, past its registry values, completed),
    // the uninstall run's deletion finished.
    if (outsideClose.load()) {
        if (mode == modeUninstall)
            EndUninstallAfterClose();
        else
            EndInstallAfterClose();
    }
    ReleaseResources();
    CoUninitialize();
    return exitCode;
}

// The drawing thread uses the back buffer and the picture until it has set its done flag.
// A quit that no state machine posted (the window destroyed from outside) has not stopped
// it yet, so stop it here and wait a bounded time; a thread that does not end in time
// keeps its drawing objects (the brush and the window's context as well, which it also
// draws with), and the process's end frees them.
static bool BackdropThreadEnded()
{
    if (!backdropThreadStarted)
        return true;
    stopBackdrop = 1;
    for (int waited = 0; waited < 5000; waited += 10) {
        if (backdropTicket.done == 1)
            return true;
        Sleep(10);
    }
    return false;
}

void ReleaseResources()
{
    const bool drawingEnded = BackdropThreadEnded();
    // The drawing thread reads the script (its picture lists) and a file worker reads the
    // script and the record files for every file: they go only once the drawing thread and
    // any file worker this run started have ended (one that has not ended in a bounded wait
    // leaves them to the process's end).
    if (drawingEnded && WaitForFileWorker(5000)) {
        FreeSukFile(&script);
        FreeSukFile(&copyList);
        FreeSukFile(&uninstallData);
    }
    if (drawingEnded) {
        DeleteDC(backBufferDC);
        DeleteObject(backBufferBitmap);
        DeleteDC(backdropImage.dc);
        DeleteObject(backdropImage.bitmap);
        backBufferDC = nullptr;
        backBufferBitmap = nullptr;
        backdropImage.dc = nullptr;
        backdropImage.bitmap = nullptr;
        DeleteObject(config.backgroundBrush);
        config.backgroundBrush = nullptr;
        ReleaseDC(config.mainWindow, windowDC);
        windowDC = nullptr;
    }
}
