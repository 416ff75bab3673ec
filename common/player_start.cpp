#include "common/player_start.h"

#include "platform/run_log.h"

#include <windows.h>
#include <exdisp.h>
#include <shldisp.h>
#include <shlguid.h>
#include <shlobj.h>

#include <string>

#include "common/common_texts.h"
#include "common/programs.h"
#include "config/buffer_sizes_core.h"
#include "config/format_core.h"
#include "platform/text_boundary.h"
#include "platform/wide_files.h"
#include "platform/wide_windows.h"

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
template <typename Interface> struct Held {
    Interface *pointer = nullptr;
    ~Held()
    {
        if (pointer)
            pointer->Release();
    }
    void **Out()
    {
        return reinterpret_cast<void **>(&pointer);
    }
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
// A step that fails is logged for `file`, with the platform's result where it gave one.
static ShellOpening DesktopShellDispatch(Held<IShellDispatch2> &shell, const char *file)
{
    // Whether a step gave its object; `pointer` is read once the call has filled it.
    const auto got = [file](const char *operation, HRESULT result, auto *const &pointer) {
        if (FAILED(result))
            LogFailedCall(operation, file, static_cast<DWORD>(result));
        else if (!pointer)
            LogFailure(operation, file, "the shell gave no object");
        return SUCCEEDED(result) && pointer;
    };
    Held<IShellWindows> windows;
    // No class object for the shell's window list: no shell runs to register one.
    if (!got("find the shell's window list",
             CoCreateInstance(CLSID_ShellWindows, nullptr, CLSCTX_LOCAL_SERVER, IID_IShellWindows, windows.Out()),
             windows.pointer))
        return shellMissing;
    VARIANT desktopLocation;
    VariantInit(&desktopLocation);
    desktopLocation.vt = VT_I4;
    desktopLocation.lVal = CSIDL_DESKTOP;
    VARIANT noRoot;
    VariantInit(&noRoot);
    long desktopWindow = 0;
    Held<IDispatch> desktop;
    const HRESULT found = windows.pointer->FindWindowSW(&desktopLocation, &noRoot, SWC_DESKTOP, &desktopWindow,
                                                        SWFO_NEEDDISPATCH, &desktop.pointer);
    if (found == S_FALSE) {
        LogFailure("find the desktop window", file, "the shell lists no desktop window");
        return shellMissing;
    }
    if (!got("find the desktop window", found, desktop.pointer))
        return shellMissing;
    Held<IServiceProvider> services;
    Held<IShellBrowser> browser;
    Held<IShellView> view;
    Held<IDispatch> background;
    Held<IShellFolderViewDual> folderView;
    Held<IDispatch> application;
    const bool reached =
        got("ask the desktop for its services", desktop.pointer->QueryInterface(IID_IServiceProvider, services.Out()),
            services.pointer) &&
        got("ask the desktop for its browser",
            services.pointer->QueryService(SID_STopLevelBrowser, IID_IShellBrowser, browser.Out()), browser.pointer) &&
        got("ask the desktop for its view", browser.pointer->QueryActiveShellView(&view.pointer), view.pointer) &&
        got("ask the view for its background",
            view.pointer->GetItemObject(SVGIO_BACKGROUND, IID_IDispatch, background.Out()), background.pointer) &&
        got("ask the background for its folder view",
            background.pointer->QueryInterface(IID_IShellFolderViewDual, folderView.Out()), folderView.pointer) &&
        got("ask the folder view for the shell", folderView.pointer->get_Application(&application.pointer),
            application.pointer) &&
        got("ask for the shell's automation", application.pointer->QueryInterface(IID_IShellDispatch2, shell.Out()),
            shell.pointer);
    return reached ? shellTookIt : shellLacksStep;
}

ShellOpening OpenThroughDesktopShell(const char *file, const char *directory)
{
    Held<IShellDispatch2> shell;
    const ShellOpening reached = DesktopShellDispatch(shell, file);
    if (reached != shellTookIt)
        return reached;
    BSTR wideFile = WideText(file);
    BSTR wideDirectory = directory ? WideText(directory) : nullptr;
    BSTR openVerb = SysAllocString(L"open");
    ShellOpening answer = shellTookIt;
    if (wideFile && (wideDirectory || !directory) && openVerb) {
        VARIANT noArguments, folder, verb, show;
        VariantInit(&noArguments);
        VariantInit(&folder);
        if (wideDirectory) {
            folder.vt = VT_BSTR;
            folder.bstrVal = wideDirectory;
        }
        VariantInit(&verb);
        verb.vt = VT_BSTR;
        verb.bstrVal = openVerb;
        VariantInit(&show);
        show.vt = VT_I4;
        show.lVal = SW_SHOWNORMAL;
        // A shell that has the call but not its body did not take the request; any other
        // answer is the shell's own: its failure is not made up for by an elevated start.
        const HRESULT result = shell.pointer->ShellExecute(wideFile, noArguments, folder, verb, show);
        if (FAILED(result))
            LogFailedCall("open through the desktop shell", file, static_cast<DWORD>(result));
        if (result == E_NOTIMPL)
            answer = shellLacksStep;
    } else {
        // A path that cannot be spelled for the shell fails as any start does: logged.
        LogFailure("open through the desktop shell", file, "the path cannot be given to the shell");
    }
    SysFreeString(wideFile);
    SysFreeString(wideDirectory);
    SysFreeString(openVerb);
    return answer;
}

// The player's notice of a start the desktop shell could not take: what was not started,
// why, and that an elevated launcher never starts it itself.
static void TellNotStarted(HWND owner, const char *file, ShellOpening why)
{
    const char *cause = why == shellMissing ? desktopShellMissingCause : desktopShellLacksStepCause;
    // A path of a path buffer and the longer cause fit whole.
    char text[messageBufferSize] = {};
    FormatCut(text, sizeof text, notStartedAsPlayerText, file, cause);
    MessageBoxCp932(owner, text, errorCaption, MB_OK);
}

// Hands the start to the desktop shell; false (the player told) when it could not take it.
static bool StartThroughDesktopShell(const char *file, const char *directory, HWND owner)
{
    const ShellOpening opening = OpenThroughDesktopShell(file, directory);
    if (opening == shellTookIt)
        return true;
    LogFailure("start as the desktop's user", file, "not started: the desktop shell cannot take it");
    TellNotStarted(owner, file, opening);
    return false;
}

// The folder a start without a folder of its own runs in: the launcher's current one.
static bool CurrentFolder(char (&folder)[MAX_PATH])
{
    const DWORD length = GetCurrentDirectoryCp932(sizeof folder, folder);
    if (length > 0 && length < sizeof folder)
        return true;
    LogFailedCall("read the current folder", "", GetLastError());
    return false;
}

void StartProcessAsPlayer(const char *program, const char *directory, HWND owner)
{
    if (!ProcessIsElevated()) {
        StartProcess(program, directory);
        return;
    }
    // The shell starts in a folder of its own unless it is told the launcher's.
    char current[MAX_PATH] = {};
    if (!directory && CurrentFolder(current))
        directory = current;
    StartThroughDesktopShell(program, directory, owner);
}

void RunProgramAsPlayer(const char *file, const char *directory, HWND owner)
{
    if (!ProcessIsElevated()) {
        RunProgram(file, directory);
        return;
    }
    StartThroughDesktopShell(file, directory, owner);
}
