#include "tests/bench/launch_flow.h"

#include "config/suk_core.h"
#include "platform/wide_files.h"
#include "platform/wide_registry.h"
#include "tests/bench/uidriver.h"
#include "tests/bench/sample_install.h"

#include <gtest/gtest.h>

#include <algorithm>

bool WriteSetupScript(char drive, const std::string &text)
{
    std::string bytes;
    // A CP932 trail byte is never below 0x40, so a byte equal to '\n' is a real line end and not
    // half of a character. Text that already had CR LF would end up with CR CR LF.
    for (char c : text) {
        if (c == '\n')
            bytes += '\r';
        bytes += c;
    }
    // Encodes in place without changing the length. It comes after the line ends are expanded
    // because the added CRs must be encoded too.
    EncodeSukText(&bytes[0], bytes.size());
    return WriteFileBytes(DriveRoot(drive) + "Install.suk", bytes);
}

bool RegisterMoviePlayer(const char *extension)
{
    const char progId[] = "BrimvaleBench.Movie";
    std::string command = "\"" + BenchBinDir() + "\\standins\\player.exe\" \"%1\"";
    return SetRegistryString(HKEY_CLASSES_ROOT, extension, "", progId) &&
           SetRegistryString(HKEY_CLASSES_ROOT, "BrimvaleBench.Movie\\shell\\open\\command", "", command);
}

bool PlaceStandin(const char *name, const std::string &path)
{
    size_t slash = LastBackslash(path);
    // A path such as D:\x.exe has its last backslash at index 2: its folder is the drive's root,
    // which needs no making. For C:\Games\x.exe the index is 8 and C:\Games is made.
    if (slash != std::string::npos && slash > 2 && !MakeFolders(path.substr(0, slash)))
        return false;
    std::string from = BenchBinDir() + "\\standins\\" + name + ".exe";
    return CopyFileCp932(from.c_str(), path.c_str(), FALSE) != 0;
}

void CloseGameWindows()
{
    // Looks the window up afresh in each round, so several windows of the class are closed one
    // after another, within about 5 seconds in all. The message is posted, so a busy window does
    // not block this loop.
    for (int round = 0; round < 100; ++round) {
        HWND game = FindWindowW(L"BrimvaleGameWindow", nullptr);
        if (!game)
            return;
        PostMessageW(game, WM_CLOSE, 0, 0);
        Sleep(50);
    }
    ADD_FAILURE() << "the game stand-in's window did not close";
}

void SetInstallPathValue(const char *installPath)
{
    if (installPath)
        EXPECT_TRUE(SetRegistryString(HKEY_LOCAL_MACHINE, sampleInstallKey, "InstallDir", installPath));
    else
        RegDeleteKeyCp932(HKEY_LOCAL_MACHINE, sampleInstallKey);
}

void SetMachineDirectX(const char *version)
{
    EXPECT_TRUE(SetRegistryString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\DirectX", "Version", version));
}

const char sampleMenuKeys[] = "OP_MOVE_DIR=movie\\opening.mpg\nDIRECTX-EXE=DirectX\\DXSETUP.exe\n";

std::string MenuScript(const std::string &keys, const std::string &gameExe)
{
    // `keys` must end with a line end, or CASE_NAME would run on from its last key. DIRECTX_Ver
    // stands before `keys` and CASE_NAME after them, so where the first occurrence of a key
    // counts, `keys` can replace CASE_NAME but not DIRECTX_Ver.
    return "ブリムベイル\n"
           "data\n"
           "2SOFTWARE\\Puruemonaka\\Brimvale-InstallDir\n"
           "Brimvale\n" +
           gameExe + "\n" +
           "ブリムベイル-Brimvale.ico\n"
           "ブリムベイル\n"
           "DIRECTX_Ver=9\n" +
           keys + "CASE_NAME=BrimvaleGameWindow\n";
}

bool MakeMenuDisc(const std::string &script, bool withMovie, bool withSetup)
{
    const std::string root = DriveRoot('D');
    // The result is not checked, since on a first call there may be no data folder to delete.
    DeleteTree(root + "data");
    if (!MakeDisc('D', false, 20) || !WriteSetupScript('D', script) || !MakeFolders(root + "data"))
        return false;
    if (withMovie && !(MakeFolders(root + "data\\movie") &&
                       WriteFileBytes(root + "data\\movie\\opening.mpg", "an opening movie")))
        return false;
    return !withSetup || PlaceStandin("dxsetup", root + "data\\DirectX\\DXSETUP.exe");
}


// The first visible message box of the process that is not among those already answered.
static HWND NewMessageBox(DWORD processId, const std::vector<HWND> &answered)
{
    // A box can still be listed for a moment after its button was pressed; without the handle
    // check it would be recorded and answered twice.
    for (HWND window : TopLevelWindows(processId)) {
        if (!IsMessageBox(window))
            continue;
        if (std::find(answered.begin(), answered.end(), window) == answered.end())
            return window;
    }
    return nullptr;
}

// Both keep their value until a test changes them, so they also steer later calls of
// OpenLaunchMenu in the same process.
std::string launcherFolder;
std::string launcherLocale;

MenuRun OpenLaunchMenu(DWORD timeoutMs)
{
    const std::string folder = launcherFolder.empty() ? BenchBinDir() : launcherFolder;
    return OpenLaunchMenuOf(folder + "\\Install.exe", timeoutMs);
}

MenuRun OpenLaunchMenuOf(const std::string &installer, DWORD timeoutMs)
{
    MenuRun run;
    const std::string folder = installer.substr(0, LastBackslash(installer) + 1);
    run.launcher = launcherLocale.empty() ? StartProgram(installer, folder)
                                          : StartProgramUnderLocale(installer, folder, launcherLocale);
    if (!run.launcher.process)
        return run;
    HWND prompt = WaitForWindow("ドライブ選択", "#32770", run.launcher.processId);
    if (!prompt)
        return run;
    // The disc prompt counts as answered from the start, so it does not end up among the messages
    // in run.boxes.
    std::vector<HWND> answered{prompt};
    PressButton(prompt, IDOK);

    DWORD start = GetTickCount();
    while (GetTickCount() - start < timeoutMs && StillRunning(run.launcher)) {
        for (HWND window : TopLevelWindows(run.launcher.processId)) {
            // Message boxes are of class #32770 too, so the class alone does not tell the menu
            // from them.
            if (ClassOf(window) == "#32770" && !IsMessageBox(window) && WindowText(window) == "起動メニュー") {
                Sleep(200);  // let the menu finish painting before the test reads it
                run.menu = window;
                return run;
            }
        }
        if (HWND box = NewMessageBox(run.launcher.processId, answered)) {
            Sleep(100);
            run.boxes.push_back({WindowText(box), MessageBoxText(box)});
            answered.push_back(box);
            PressButton(box, IDOK);
        }
        Sleep(30);
    }
    std::string seen;
    for (const ShownBox &box : run.boxes)
        seen += "  [" + Utf8(box.caption) + "] " + Utf8(box.text) + "\n";
    ADD_FAILURE() << "the launch menu did not appear (the launcher "
                  << (StillRunning(run.launcher) ? "still runs" : "ended") << "). Messages before:\n"
                  << seen << "On screen:\n"
                  << DescribeScreen();
    return run;
}

std::vector<ShownBox> AnswerBoxes(const Started &program, size_t count, const std::vector<int> &answers,
                                  DWORD timeoutMs)
{
    std::vector<ShownBox> shown;
    std::vector<HWND> answered;
    DWORD start = GetTickCount();
    while (shown.size() < count && GetTickCount() - start < timeoutMs) {
        if (HWND box = NewMessageBox(program.processId, answered)) {
            Sleep(100);
            shown.push_back({WindowText(box), MessageBoxText(box)});
            answered.push_back(box);
            // The box is already in `shown`, hence the -1. With answers {IDYES, IDNO}, the first
            // box takes answers[0], the second answers[1], and the third finds 3 > 2 and gets
            // IDOK.
            PressButton(box, shown.size() <= answers.size() ? answers[shown.size() - 1] : IDOK);
        }
        Sleep(30);
    }
    if (shown.size() < count)
        ADD_FAILURE() << "expected " << count << " message(s), saw " << shown.size() << ". On screen:\n"
                      << DescribeScreenFor(program.processId);
    return shown;
}

std::vector<int> NextBoxButtons(const Started &program, DWORD timeoutMs)
{
    DWORD start = GetTickCount();
    while (GetTickCount() - start < timeoutMs) {
        // With nothing counted as answered, the first visible box is taken. It is left open, so
        // the test still has to answer it.
        if (HWND box = NewMessageBox(program.processId, {})) {
            Sleep(100);
            return VisibleButtons(box);
        }
        Sleep(30);
    }
    ADD_FAILURE() << "no message box appeared. On screen:\n" << DescribeScreenFor(program.processId);
    return {};
}

HWND OpenGameWindow()
{
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"BrimvaleGameWindow";
    // On a second call this fails because the class is already registered, and the window is made
    // from the existing class. The window is never shown, but FindWindow finds hidden windows too.
    RegisterClassW(&windowClass);
    return CreateWindowExW(0, L"BrimvaleGameWindow", L"Brimvale", WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                           nullptr, GetModuleHandleW(nullptr), nullptr);
}
