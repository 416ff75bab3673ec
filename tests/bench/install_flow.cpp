/*
 * Takes a test from a made-up disc to the installer's windows. InstallScript and MakeScriptDisc
 * prepare drive D:, EnterInstallMode leaves the launch menu, and OpenInstallSettings goes on
 * through the question to the settings dialog. From there the button and folder-browser helpers
 * work the dialogs by posting input and waiting for its visible effect. MainWindowOf,
 * RaiseMainWindow and WriteBitmapFile serve tests that look at the main window or need a picture.
 */
#include "tests/bench/install_flow.h"

#include "platform/text_boundary.h"

#include "resources/resource.h"
#include "tests/bench/uidriver.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <stdlib.h>

// `extra` is put in as it stands, so each of its lines must bring its own "\n"; without it the
// last one would run into "FULL_SIZE=700". For example, "FULL_SIZE=5\n" makes 5 the size that
// counts.
std::string InstallScript(const std::string &extra)
{
    // The first occurrence of a key counts: `extra` stands before the defaults.
    return "ブリムベイル\n"
           "data\n"
           "2SOFTWARE\\Puruemonaka\\Brimvale-InstallDir\n"
           "Brimvale\n"
           "Brimvale\n"
           "ブリムベイル-Brimvale.ico\n"
           "ブリムベイル\n" +
           extra +
           "FULL_SIZE=700\n"
           "MINI_SIZE=300\n"
           "FULL_KAZU=3\n"
           "MINI_KAZU=2\n"
           "CASE_NAME=BrimvaleGameWindow\n";
}

bool MakeScriptDisc(const std::string &script)
{
    std::string root = DriveRoot('D');
    // The disc is made first, because the script and the files are written onto it; the first step
    // that fails ends the chain.
    return MakeDisc('D', false, 20) && WriteSetupScript('D', script) &&
           MakeFolders(root + "data\\sub") && WriteFileBytes(root + "data\\Brimvale.exe", "game") &&
           WriteFileBytes(root + "data\\readme.txt", "readme") &&
           WriteFileBytes(root + "data\\sub\\bgm.dat", "bgm");
}

bool EnterInstallMode(MenuRun &run)
{
    // Stored in the caller's object at once, so the launcher can be reached even when this
    // function returns false.
    run = OpenLaunchMenu();
    if (!run.menu)
        return false;
    // A WM_COMMAND as the button sends it: the menu takes it even when the button is hidden.
    PostMessageW(run.menu, WM_COMMAND, MAKEWPARAM(IDC_MENU_INSTALL, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(run.menu, IDC_MENU_INSTALL)));
    // Posting proves nothing by itself; the menu's window going away is what shows that the
    // command was taken.
    return WaitForWindowGone(run.menu);
}

HWND WaitForDialog(const Started &program, const char *caption, DWORD timeoutMs)
{
    DWORD start = GetTickCount();
    // The body runs before the time is looked at, so the windows are searched at least once even
    // with a time-out of 0. The wait also ends early when the program has ended, provided its
    // process handle is known.
    do {
        for (HWND window : TopLevelWindows(program.processId)) {
            // Message boxes share the class "#32770" with dialogs, so they are ruled out
            // separately.
            if (ClassOf(window) == "#32770" && !IsMessageBox(window) && WindowText(window) == caption) {
                Sleep(150);  // let the dialog finish its initialisation
                return window;
            }
        }
        Sleep(30);
    } while (GetTickCount() - start < timeoutMs && (!program.process || StillRunning(program)));
    ADD_FAILURE() << "no dialog \"" << Utf8(caption) << "\" appeared. On screen:\n"
                  << DescribeScreenFor(program.processId);
    return nullptr;
}

HWND OpenInstallSettings(MenuRun &run)
{
    if (!EnterInstallMode(run))
        return nullptr;
    // The box is answered before its caption and text are checked; a wrong text is recorded as a
    // failure but does not stop the way to the settings.
    std::vector<ShownBox> boxes = AnswerBoxes(run.launcher, 1, {IDYES});
    if (boxes.empty())
        return nullptr;
    EXPECT_EQ("質問", boxes[0].caption);
    EXPECT_EQ("インストールを開始します。", boxes[0].text);
    return WaitForDialog(run.launcher, "インストール設定");
}

void ClickButton(HWND dialog, int id)
{
    // Posted, not sent: a sent click would not return until a modal window opened by the button
    // had closed.
    PostMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

bool ChooseRadioButton(HWND dialog, int id)
{
    ClickButton(dialog, id);
    // The click is only queued at this point, so the button's state has to be waited for.
    return WaitUntil([&] { return ButtonChecked(dialog, id); },
                     "button " + std::to_string(id) + " of \"" + Utf8(WindowText(dialog)) + "\" to show checked");
}

HWND OpenFolderBrowser(const Started &program, HWND settings)
{
    PressButton(settings, IDC_SETTINGS_BROWSE);
    HWND browser = WaitForDialog(program, "フォルダーの参照");
    if (!browser)
        return nullptr;
    // The browser fills its tree as it starts; OK then gives the folder at the tree's root or
    // the one chosen in it.
    HWND tree = FindWindowExW(browser, nullptr, WC_TREEVIEWW, nullptr);
    // A missing tree makes the condition false throughout, so that case ends as a failed wait as
    // well. The browser must be idle before its items are counted.
    const bool ready = WaitUntil(
        [&] { return tree && WaitForWindowIdle(browser) && SendMessageW(tree, TVM_GETCOUNT, 0, 0) > 0; },
        "the folder browser's tree to list the folders");
    if (!ready)
        return nullptr;
    return browser;
}

bool AnswerFolderBrowser(HWND browser, int button)
{
    PressButton(browser, button);
    return WaitForWindowGone(browser);
}

HWND MainWindowOf(const Started &program, const char *windowClass)
{
    std::wstring wideClass;
    if (WideFromCp932(windowClass, wideClass) != TextConversion::Done)
        return nullptr;
    HWND window = nullptr;
    // Each search starts behind the window found last, so windows of the same class in other
    // processes are passed over. There is no waiting here: null means that no such window exists
    // now.
    while ((window = FindWindowExW(nullptr, window, wideClass.c_str(), nullptr)) != nullptr) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == program.processId)
            return window;
    }
    return nullptr;
}

bool WriteBitmapFile(const std::string &path, int width, int height,
                     const std::function<DWORD(int x, int y)> &colour)
{
    // Rows in a bitmap file are padded to a multiple of four bytes: a width of 2 needs 6 bytes and
    // gets 8, a width of 4 needs 12 and gets 12.
    const int rowBytes = (width * 3 + 3) & ~3;
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;  // bottom-up: the last row comes first
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    info.biSizeImage = static_cast<DWORD>(rowBytes * height);
    file.bfType = 0x4D42;  // "BM"
    // The pixels follow the two headers, 14 + 40 = 54 bytes in. A picture of 2 by 2 then has 16
    // bytes of pixels and a file size of 70.
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + info.biSizeImage;
    std::string bytes(reinterpret_cast<const char *>(&file), sizeof file);
    bytes.append(reinterpret_cast<const char *>(&info), sizeof info);
    // One buffer serves all rows; the padding bytes at its end are never written again and stay
    // zero.
    std::string row(static_cast<size_t>(rowBytes), '\0');
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            // The colour is read as 0xRRGGBB, the reverse of a COLORREF: 0x112233 is stored as the
            // bytes 33 22 11. The callback's y counts from the top, though the bottom row is
            // written first.
            DWORD rgb = colour(x, y);
            row[x * 3] = static_cast<char>(rgb & 0xFF);              // blue
            row[x * 3 + 1] = static_cast<char>((rgb >> 8) & 0xFF);   // green
            row[x * 3 + 2] = static_cast<char>((rgb >> 16) & 0xFF);  // red
        }
        bytes += row;
    }
    return WriteFileBytes(path, bytes);
}

bool RaiseMainWindow(HWND mainWindow)
{
    // Topmost without activation: the z order changes while the focus stays where it was.
    SetWindowPos(mainWindow, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Raised once no visible window stands above it where it is (the z order, top first) but
    // those it owns, which the system keeps above their owner.
    return WaitUntil(
        [&] {
            RECT main = {}, other = {}, both = {};
            if (!GetWindowRect(mainWindow, &main))
                return false;
            // Walking down from the top, the main window being reached first means that nothing in
            // its way was met. Hidden windows and those that do not overlap it are passed over.
            for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT)) {
                if (window == mainWindow)
                    return true;
                if (IsWindowVisible(window) && GetWindow(window, GW_OWNER) != mainWindow &&
                    GetWindowRect(window, &other) && IntersectRect(&both, &main, &other))
                    return false;
            }
            // The walk ended without meeting the main window, so this try does not count and the
            // wait goes on.
            return false;
        },
        "the main window to come above the other windows");
}
