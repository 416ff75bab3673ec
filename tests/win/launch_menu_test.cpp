// The launch menu in this process: dialog 101 as its template makes it, bitmap 115, the
// commands that close it and those that do not, the owners of its messages, FileExists.
#include "config/install_config.h"
#include "config/suk_core.h"
#include "common/file_probes.h"
#include "menu/launch_menu.h"
#include "resources/resource.h"
#include "tests/bench/bench.h"
#include "tests/bench/drive.h"
#include "tests/bench/launch_flow.h"
#include "tests/bench/uidriver.h"
#include "tests/bench/sample_install.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <atomic>
#include <functional>

static void LoadScript(const std::string &lines)
{
    // The two fixed lines are there even for an empty argument, so LoadScript("") gives a script
    // that is well formed but has none of the optional settings.
    std::string text = "ブリムベイル\r\ndata\r\n";
    for (char c : lines)
        text += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // Frees the script of the previous load, whose buffer would be lost once the pointer is
    // replaced; SetUp loads one before a test may load its own.
    FreeSukFile(&script);
    script.bytes = static_cast<unsigned char *>(malloc(text.size()));
    memcpy(script.bytes, text.data(), text.size());
    // The bytes carry no terminating zero, so readers depend on this length.
    script.length = static_cast<uint32_t>(text.size());
}

struct MenuFixture : testing::Test {
    void SetUp() override
    {
        snprintf(config.gameTitle, sizeof config.gameTitle, "%s", "ブリムベイル");
        snprintf(config.sourceDir, sizeof config.sourceDir, "%s", "D:\\data");
        snprintf(config.gameExe, sizeof config.gameExe, "%s", "Brimvale");
        snprintf(config.registryLocation, sizeof config.registryLocation, "%s",
                 "2SOFTWARE\\Puruemonaka\\Brimvale-InstallDir");
        // The installed level 6 is above the required 0, so no DirectX notice comes up. The
        // message test turns this round with 6 required and 5 installed.
        config.requiredDirectX = 0;
        config.installedDirectX = 6;
        LoadScript("");
        // Each test begins without an install path, as if the game were not installed; a value
        // left by another test would change the buttons and messages.
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, sampleInstallKey);
        choice = -1;
        // A popup without WS_VISIBLE and of no size: it serves as the menu's owner and is not
        // seen. Its caption "owner" would show up in the message test if a box belonged to it by
        // mistake.
        owner = CreateWindowExA(0, "STATIC", "owner", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(nullptr, owner);
    }
    void TearDown() override
    {
        DestroyWindow(owner);
        FreeSukFile(&script);
    }
    // Runs the menu on this thread while `inspect` looks at it from another one; `inspect`
    // must close it with one of its buttons.
    void RunMenu(const std::function<void(HWND)> &inspect)
    {
        // ShowLaunchMenu returns only when the menu closes, so until then `choice` keeps the -1
        // that the test put there. It is atomic because `inspect` reads it from the other thread.
        Drive([&] { choice = ShowLaunchMenu(owner); },
              [&] {
                  // #32770 is the window class of system dialogs. Message boxes share it, so the
                  // caption is needed as well, and the process id keeps out a menu of another
                  // process.
                  HWND menu = WaitForWindow("起動メニュー", "#32770", GetCurrentProcessId());
                  ASSERT_TRUE(menu);
                  inspect(menu);
              });
    }
    HWND owner = nullptr;
    std::atomic<int> choice{-1};  // what ShowLaunchMenu gave; -1 until it returns
};

// A rectangle of the template, in dialog units, as pixels of the dialog's client area.
static RECT DialogUnits(HWND dialog, int x, int y, int width, int height)
{
    // MapDialogRect converts corner points, not sizes, so width and height become right and bottom
    // first: 6, 138, 52, 22 gives the corners 6,138 and 58,160. The result depends on the dialog's
    // font, hence the real dialog handle.
    RECT rect = {x, y, x + width, y + height};
    MapDialogRect(dialog, &rect);
    return rect;
}

static RECT ClientRectOfChild(HWND dialog, HWND child)
{
    RECT rect;
    GetWindowRect(child, &rect);
    // A RECT has the layout of two POINTs, so both corners are converted in one call, from the
    // screen (the null window) to the dialog's client area.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT *>(&rect), 2);
    return rect;
}

static std::string Describe(const RECT &r)
{
    // RECT has no comparison of its own. The text form, such as "0,0 410x245", allows EXPECT_EQ
    // and makes a failure readable.
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
           std::to_string(r.bottom - r.top);
}

TEST_F(MenuFixture, TheDialogIsBuiltAsItsTemplateSays)
{
    struct Control {
        int id;
        const char *text;
        int x, y, width, height;
        LONG style;  // besides BS_PUSHBUTTON, WS_CHILD, WS_VISIBLE, WS_TABSTOP
    };
    // Game and DirectX share the place 6,138, and install and uninstall share 62,138. The buttons
    // therefore have to be told apart by identifier, not by position.
    const Control buttons[] = {
        {IDC_MENU_GAME, "ゲーム起動", 6, 138, 52, 22, 0},
        {IDC_MENU_INSTALL, "インストール", 62, 138, 52, 22, 0},
        {IDC_MENU_UNINSTALL, "アンインストール", 62, 138, 52, 22, 0},
        {IDC_MENU_DIRECTX, "---DirectX----   インストール", 6, 138, 52, 22, BS_MULTILINE},
        {IDC_MENU_QUIT, "終了", 175, 138, 52, 22, 0},
        {IDC_MENU_MOVIE, "ｵｰﾌﾟﾆﾝｸﾞﾑｰﾋﾞ-　　   鑑賞", 118, 138, 52, 22, BS_MULTILINE | BS_CENTER | BS_VCENTER},
    };
    ASSERT_NO_FATAL_FAILURE(RunMenu([&](HWND menu) {
        LONG style = GetWindowLongA(menu, GWL_STYLE);
        EXPECT_EQ(static_cast<LONG>(WS_POPUP), style & WS_POPUP);
        // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so the masked value is
        // compared with the whole constant; a test for non-zero would accept a mere border.
        EXPECT_EQ(static_cast<LONG>(WS_CAPTION), style & WS_CAPTION);
        EXPECT_EQ(0, style & WS_SYSMENU) << "no system menu, so no close box";
        EXPECT_EQ("起動メニュー", WindowText(menu));

        HFONT font = reinterpret_cast<HFONT>(SendMessageA(menu, WM_GETFONT, 0, 0));
        LOGFONTA logFont = {};
        // WM_GETFONT gives null when a dialog uses the system font, which would mean that the
        // template's font was not applied.
        ASSERT_NE(nullptr, font);
        GetObjectA(font, sizeof logFont, &logFont);
        EXPECT_STREQ("ＭＳ Ｐゴシック", logFont.lfFaceName);

        RECT client;
        GetClientRect(menu, &client);
        EXPECT_EQ(Describe(DialogUnits(menu, 0, 0, 234, 163)), Describe(client));

        // Centred on the screen's work area.
        RECT frame, work;
        GetWindowRect(menu, &frame);
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
        // The halves are rounded to whole pixels, on the screen side as on the window side, so a
        // small difference is allowed.
        EXPECT_NEAR((work.left + work.right) / 2, (frame.left + frame.right) / 2, 2);
        EXPECT_NEAR((work.top + work.bottom) / 2, (frame.top + frame.bottom) / 2, 2);

        // Tab order: the picture, then the buttons in the table's order.
        std::vector<int> order;
        // The dialog manager tabs through the children in their z-order, which is the order that
        // this walk follows.
        for (HWND child = GetWindow(menu, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            order.push_back(GetDlgCtrlID(child));
        EXPECT_EQ((std::vector<int>{IDC_MENU_PICTURE, IDC_MENU_GAME, IDC_MENU_INSTALL, IDC_MENU_UNINSTALL,
                                    IDC_MENU_DIRECTX, IDC_MENU_QUIT, IDC_MENU_MOVIE}),
                  order);

        for (const Control &c : buttons) {
            SCOPED_TRACE(c.id);
            HWND button = GetDlgItem(menu, c.id);
            ASSERT_NE(nullptr, button);
            EXPECT_EQ(c.text, WindowText(button));
            EXPECT_EQ(Describe(DialogUnits(menu, c.x, c.y, c.width, c.height)),
                      Describe(ClientRectOfChild(menu, button)));
            LONG buttonStyle = GetWindowLongA(button, GWL_STYLE);
            // BS_PUSHBUTTON is 0, so no bit of it can be tested; the type field has to be masked
            // out and compared.
            EXPECT_EQ(static_cast<LONG>(BS_PUSHBUTTON), buttonStyle & BS_TYPEMASK);
            EXPECT_TRUE(buttonStyle & WS_TABSTOP);
            // BS_CENTER and BS_VCENTER each combine two bits. Comparing the masked field exactly
            // also shows a stray left, right, top or bottom alignment.
            EXPECT_EQ(c.style, buttonStyle & (BS_MULTILINE | BS_CENTER | BS_VCENTER));
        }

        // The picture control grows to bitmap 115.
        HWND picture = GetDlgItem(menu, IDC_MENU_PICTURE);
        ASSERT_NE(nullptr, picture);
        EXPECT_TRUE(GetWindowLongA(picture, GWL_STYLE) & WS_VISIBLE);
        EXPECT_EQ(static_cast<LONG>(SS_BITMAP), GetWindowLongA(picture, GWL_STYLE) & SS_TYPEMASK);
        RECT pictureRect = ClientRectOfChild(menu, picture);
        EXPECT_EQ("0,0 410x245", Describe(pictureRect));
        // The handle still belongs to the picture control, so it is only looked at here and must
        // not be deleted.
        HBITMAP shown = reinterpret_cast<HBITMAP>(SendMessageA(picture, STM_GETIMAGE, IMAGE_BITMAP, 0));
        BITMAP bitmap = {};
        ASSERT_NE(nullptr, shown);
        GetObjectA(shown, sizeof bitmap, &bitmap);
        EXPECT_EQ(410, bitmap.bmWidth);
        EXPECT_EQ(245, bitmap.bmHeight);

        // Without this press ShowLaunchMenu would not return and RunMenu could not finish.
        PressButton(menu, IDC_MENU_QUIT);
    }));
    EXPECT_EQ(IDC_MENU_QUIT, choice);
}

TEST(MenuPicture, IsA410By245BitmapOf256Colours)
{
    // RT_BITMAP follows the build's UNICODE setting while FindResourceA wants the narrow type. The
    // cast is harmless because the value is a number and not a string.
    HRSRC found = FindResourceA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDB_MENU_PICTURE),
                                reinterpret_cast<LPCSTR>(RT_BITMAP));
    ASSERT_NE(nullptr, found);
    // A bitmap resource is stored without the file header of a .bmp, so its data begins directly
    // with the info header.
    const BITMAPINFOHEADER *header =
        static_cast<const BITMAPINFOHEADER *>(LockResource(LoadResource(GetModuleHandleA(nullptr), found)));
    ASSERT_NE(nullptr, header);
    EXPECT_EQ(sizeof(BITMAPINFOHEADER), header->biSize) << "the plain (BMP3) header";
    EXPECT_EQ(410, header->biWidth);
    // A positive height means that the rows run from the bottom up; the same picture stored from
    // the top down would have -245.
    EXPECT_EQ(245, header->biHeight);
    EXPECT_EQ(8, header->biBitCount);
    EXPECT_EQ(static_cast<DWORD>(BI_RGB), header->biCompression);
}

TEST_F(MenuFixture, EachButtonClosesTheMenuWithItsIdentifier)
{
    for (int id :
         {IDC_MENU_GAME, IDC_MENU_DIRECTX, IDC_MENU_INSTALL, IDC_MENU_UNINSTALL, IDC_MENU_QUIT, IDC_MENU_MOVIE}) {
        SCOPED_TRACE(id);
        // The fixture sets this only once per test. Without the reset, a menu that gave nothing
        // could pass on the value of the round before.
        choice = -1;
        // Hidden buttons too: the choice is whatever button sent the command.
        ASSERT_NO_FATAL_FAILURE(RunMenu([&](HWND menu) { PressButton(menu, id); }));
        EXPECT_EQ(id, choice);
    }
}

TEST_F(MenuFixture, EscapeAltF4AndOtherCommandsLeaveTheMenuOpen)
{
    ASSERT_NO_FATAL_FAILURE(RunMenu([&](HWND menu) {
        // Three ways to the same end: the command that Escape gives, the system command that
        // Alt+F4 gives, and the close message itself.
        PostMessageA(menu, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        PostMessageA(menu, WM_SYSCOMMAND, SC_CLOSE, 0);
        PostMessageA(menu, WM_CLOSE, 0, 0);
        // The picture, and identifiers of no control of the menu.
        for (int id : {IDOK, IDC_MENU_PICTURE, 1010, 1040, 0})
            PostMessageA(menu, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
        // A key press of Escape reaches the dialog as IDCANCEL.
        HWND focus = GetDlgItem(menu, IDC_MENU_INSTALL);
        // The message goes to a control because the dialog's message loop translates keys for its
        // children. The low word is the repeat count 1 and the next byte the scan code 1; the
        // key-up adds bits 30 and 31, as a real release does.
        PostMessageA(focus, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
        PostMessageA(focus, WM_KEYUP, VK_ESCAPE, 0xC0010001);
        const DWORD closingMs = 700;  // a menu that took any of them would be gone in this time
        // The watch ends early if the menu goes. Its result is not needed, since the two checks
        // below repeat the parts and tell which of them failed.
        StillHoldsAfter(closingMs, [&] { return IsWindow(menu) && IsWindowVisible(menu) && choice == -1; });
        EXPECT_TRUE(IsWindow(menu) && IsWindowVisible(menu)) << "the menu closed without a button";
        EXPECT_EQ(-1, choice) << "the menu returned without a button";
        // The identifier is the low word; a notification code in the high word does not matter.
        PostMessageA(menu, WM_COMMAND, MAKEWPARAM(IDC_MENU_QUIT, 1), 0);
    }));
    EXPECT_EQ(IDC_MENU_QUIT, choice);
}

TEST(LaunchMenuProc, AnswersCommandsAndLeavesOtherMessagesToTheSystem)
{
    // The procedure is called directly without a window, so only its return value is judged: TRUE
    // for every command here, whether or not it would close the menu.
    EXPECT_EQ(TRUE, LaunchMenuProc(nullptr, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0));
    EXPECT_EQ(TRUE, LaunchMenuProc(nullptr, WM_COMMAND, MAKEWPARAM(IDC_MENU_PICTURE, 0), 0));
    EXPECT_EQ(TRUE, LaunchMenuProc(nullptr, WM_COMMAND, MAKEWPARAM(IDC_MENU_UNINSTALL, 1), 0));
    // FALSE hands a message to the system's dialog handling. For WM_CLOSE that handling produces
    // an IDCANCEL command, which the procedure then takes without closing, so the menu stays open.
    for (UINT message : {static_cast<UINT>(WM_PAINT), static_cast<UINT>(WM_CLOSE), static_cast<UINT>(WM_TIMER),
                         static_cast<UINT>(WM_SYSCOMMAND)})
        EXPECT_EQ(FALSE, LaunchMenuProc(nullptr, message, SC_CLOSE, 0)) << message;
}

// A message box seen by the watcher, with the caption of its owner ("" for none).
struct OwnedBox {
    std::string caption, text, ownerCaption;
};

TEST_F(MenuFixture, TheExecutableMessageBelongsToTheMenuAndTheDirectXNoticeToNoWindow)
{
    // Installed without the executable, DirectX missing with its setup on the disc.
    ASSERT_TRUE(SetRegistryString(HKEY_LOCAL_MACHINE, sampleInstallKey, "InstallDir", "C:\\Games\\Gone"));
    // Required 6 against installed 5 brings up the notice, whose text names the level as DirectX9.
    config.requiredDirectX = 6;
    config.installedDirectX = 5;
    LoadScript("DIRECTX-EXE=DirectX\\DXSETUP.exe\n");
    ASSERT_TRUE(PlaceStandin("dxsetup", "D:\\data\\DirectX\\DXSETUP.exe"));

    std::vector<OwnedBox> boxes;
    std::vector<int> visible;
    // Looks at the windows until the menu shows, answering every message box before it.
    ASSERT_NO_FATAL_FAILURE(Drive([&] { ShowLaunchMenu(owner); }, [&] {
        // An answered box can still be among the windows on the next pass. Remembering its handle
        // keeps it from being recorded and pressed twice.
        std::vector<HWND> answered;
        DWORD start = GetTickCount();
        // The difference of unsigned tick counts stays right even when the counter wraps round
        // between the two readings.
        while (GetTickCount() - start < 20000) {
            for (HWND window : TopLevelWindows(GetCurrentProcessId())) {
                if (IsMessageBox(window)) {
                    bool seen = false;
                    for (HWND done : answered)
                        seen = seen || done == window;
                    if (seen)
                        continue;
                    EXPECT_TRUE(WaitForWindowIdle(window));
                    // The owner and texts must be read before the button is pressed, as the box
                    // and its owner link are gone afterwards.
                    HWND boxOwner = GetWindow(window, GW_OWNER);
                    boxes.push_back({WindowText(window), MessageBoxText(window),
                                     boxOwner ? WindowText(boxOwner) : std::string()});
                    answered.push_back(window);
                    PressButton(window, IDOK);
                } else if (WindowText(window) == "起動メニュー") {
                    EXPECT_TRUE(WaitForWindowIdle(window));
                    // The buttons are read while the menu is open; after the press below there
                    // would be no window to ask.
                    visible = VisibleButtons(window);
                    PressButton(window, IDC_MENU_QUIT);
                    return;
                }
            }
            Sleep(30);
        }
        FAIL() << "the menu did not appear. This process's windows:\n" << DescribeScreen(GetCurrentProcessId());
    }));

    // The order counts too: the message about the missing executable comes before the DirectX
    // notice.
    ASSERT_EQ(2u, boxes.size());
    EXPECT_EQ("注意", boxes[0].caption);
    EXPECT_EQ("インストールされたフォルダにBrimvale.exeが存在しません", boxes[0].text);
    EXPECT_EQ("起動メニュー", boxes[0].ownerCaption);
    EXPECT_EQ("お願いします。", boxes[1].caption);
    EXPECT_EQ("ブリムベイル をインストールして頂くには\nDirectX9をインストールして下さい。", boxes[1].text);
    EXPECT_EQ("", boxes[1].ownerCaption);
    // With the executable gone and DirectX too old, neither the game nor the install button is
    // offered, only the DirectX setup and the way out.
    EXPECT_EQ((std::vector<int>{IDC_MENU_DIRECTX, IDC_MENU_QUIT}), visible);
}

TEST(FileExists, FindsWhatFindFirstFileFinds)
{
    ASSERT_TRUE(MakeFolders("C:\\Probe\\ソフト"));
    ASSERT_TRUE(WriteFileBytes("C:\\Probe\\ソフト\\game.exe", "x"));
    // 9 + 520 = 529 bytes, past the limit of 511.
    const std::string longPath = "C:\\Probe\\" + std::string(520, 'a');
    // The last case has 24 + 495 = 519 bytes. Windows drops trailing spaces from a name, so a
    // version that cut the path to fit would find game.exe and wrongly answer true.
    const struct { std::string path; bool found; } cases[] = {
        {"C:\\Probe\\ソフト\\game.exe", true},
        {"c:\\probe\\ソフト\\GAME.EXE", true},
        {"C:\\Probe\\ソフト", true},  // a folder is found too
        {"C:\\Probe\\ソフト\\*.exe", true},
        {"C:\\Probe\\ソフト\\game.ex", false},
        {"C:\\Probe\\none\\game.exe", false},
        {"", false},
        {longPath, false},  // over 511 bytes: never cut to a shorter path
        {"C:\\Probe\\ソフト\\game.exe" + std::string(495, ' '), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.found, FileExists(c.path.c_str())) << Utf8(c.path.substr(0, 60)) << " (" << c.path.size() << ")";
}
