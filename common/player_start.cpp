#include "common/player_start.h"

#include "common/run_log.h"

#include <windows.h>
#include <exdisp.h>
#include <shldisp.h>
#include <shlguid.h>
#include <shlobj.h>

#include <string>

#include "common/programs.h"
#include "config/text_boundary.h"
#include "config/wide_files.h"

bool ProcessIsElevated()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return false;
    TOKEN_ELEVATION elevation = {};
    DWORD written = 0;
    const BOOL read = GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &written);
    CloseHandle(token);
    return read && elevation.TokenIsElevated != 0;
}

// An interface pointer released when its scope ends.
template <typename Interface>
struct Held {
    Interface *pointer = nullptr;
    ~Held()
    {
        if (pointer)
            pointer->Release();
    }
    void **Out() { return reinterpret_cast<void **>(&pointer); }
};

// A CP932 text of the program as a BSTR; null when it cannot be made.
static BSTR WideText(const char *text)
{
    std::wstring wide;
    if (WideFromCp932(text, wide) != TextConversion::Done)
        return nullptr;
    return SysAllocStringLen(wide.c_str(), static_cast<UINT>(wide.size()));
}

// The desktop shell's own automation object: the desktop window of the shell's window list,
// its browser's active view, that view's background object and its Application. The shell
// runs in the desktop's session as the desktop's user, so what it opens runs as that user.
static bool DesktopShellDispatch(Held<IShellDispatch2> &shell)
{
    Held<IShellWindows> windows;
    if (FAILED(CoCreateInstance(CLSID_ShellWindows, nullptr, CLSCTX_LOCAL_SERVER, IID_IShellWindows,
                                windows.Out())))
        return false;
    VARIANT desktopLocation;
    VariantInit(&desktopLocation);
    desktopLocation.vt = VT_I4;
    desktopLocation.lVal = CSIDL_DESKTOP;
    VARIANT noRoot;
    VariantInit(&noRoot);
    long desktopWindow = 0;
    Held<IDispatch> desktop;
    // S_FALSE: no desktop window in the list.
    if (windows.pointer->FindWindowSW(&desktopLocation, &noRoot, SWC_DESKTOP, &desktopWindow, SWFO_NEEDDISPATCH,
                                      &desktop.pointer) != S_OK ||
        !desktop.pointer)
        return false;
    Held<IServiceProvider> services;
    if (FAILED(desktop.pointer->QueryInterface(IID_IServiceProvider, services.Out())))
        return false;
    Held<IShellBrowser> browser;
    if (FAILED(services.pointer->QueryService(SID_STopLevelBrowser, IID_IShellBrowser, browser.Out())))
        return false;
    Held<IShellView> view;
    if (FAILED(browser.pointer->QueryActiveShellView(&view.pointer)) || !view.pointer)
        return false;
    Held<IDispatch> background;
    if (FAILED(view.pointer->GetItemObject(SVGIO_BACKGROUND, IID_IDispatch, background.Out())) ||
        !background.pointer)
        return false;
    Held<IShellFolderViewDual> folderView;
    if (FAILED(background.pointer->QueryInterface(IID_IShellFolderViewDual, folderView.Out())))
        return false;
    Held<IDispatch> application;
    if (FAILED(folderView.pointer->get_Application(&application.pointer)) || !application.pointer)
        return false;
    return SUCCEEDED(application.pointer->QueryInterface(IID_IShellDispatch2, shell.Out())) && shell.pointer;
}

bool OpenThroughDesktopShell(const char *file, const char *directory)
{
    Held<IShellDispatch2> shell;
    if (!DesktopShellDispatch(shell))
        return false;
    BSTR wideFile = WideText(file);
    BSTR wideDirectory = WideText(directory);
    BSTR openVerb = SysAllocString(L"open");
    bool taken = false;
    if (wideFile && wideDirectory && openVerb) {
        VARIANT noArguments, folder, verb, show;
        VariantInit(&noArguments);
        VariantInit(&folder);
        folder.vt = VT_BSTR;
        folder.bstrVal = wideDirectory;
        VariantInit(&verb);
        verb.vt = VT_BSTR;
        verb.bstrVal = openVerb;
        VariantInit(&show);
        show.vt = VT_I4;
        show.lVal = SW_SHOWNORMAL;
        // A shell that has the call but not its body did not take the request; any other
        // answer is the shell's own: its failure is not made up for by an elevated start.
        const HRESULT result = shell.pointer->ShellExecute(wideFile, noArguments, folder, verb, show);
        taken = result != E_NOTIMPL;
        if (taken && FAILED(result))
            LogFailedCall("open through the desktop shell", file, static_cast<DWORD>(result));
    }
    SysFreeString(wideFile);
    SysFreeString(wideDirectory);
    SysFreeString(openVerb);
    return taken;
}

// The folder a start without a folder of its own runs in: the launcher's current one.
static bool CurrentFolder(char (&folder)[MAX_PATH])
{
    const DWORD length = GetCurrentDirectoryCp932(sizeof folder, folder);
    return length > 0 && length < sizeof folder;
}

void StartProcessAsPlayer(const char *program, const char *directory)
{
    char current[MAX_PATH] = {};
    if (!directory && CurrentFolder(current))
        directory = current;
    if (directory && ProcessIsElevated() && OpenThroughDesktopShell(program, directory))
        return;
    StartProcess(program, directory == current ? nullptr : directory);
}

void RunProgramAsPlayer(const char *file, const char *directory)
{
    if (ProcessIsElevated() && OpenThroughDesktopShell(file, directory))
        return;
    RunProgram(file, directory);
}
