// The settings (105) and confirmation (108) dialogs run by the install machine in this
// process, driven from a second thread through their windows: the maker folder that cannot
// be made, a destination ending in a double-byte character, and the way back from a
// confirmation without room to a freshly initialised settings dialog.
#include "config/install_config.h"
#include "install/install_machine.h"
#include "install/settings_dialogs.h"
#include "launcher/main_window.h"
#include "common/run_state_core.h"
#include "resources/resource.h"
#include "tests/bench/bench.h"
#include "tests/bench/drive.h"
#include "tests/bench/install_flow.h"
#include "tests/bench/uidriver.h"
#include "tests/core/script_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Script text that each test puts before its own size and file-count lines. ScriptFixture then
// loads the joined text.
const std::string head =
    "ブリムベイル\r\ndata\r\n2SOFTWARE\\Puruemonaka\\Brimvale-InstallDir\r\nBrimvale\r\n"
    "Brimvale\r\nブリムベイル-Brimvale.ico\r\nブリムベイル\r\n";

// Stands in for a started program in the bench helpers: there is no process handle, only this
// process's own id, so they search for dialogs and boxes here.
const Started self{nullptr, GetCurrentProcessId()};

// The tests share one main window, while configuration, mode and timer flag start anew for each.
// Dialogs run through Drive with two functions: one shows the dialog and blocks until it ends, the
// other works its controls. What the second one sees goes into locals, which are checked after
// Drive returns.
class InstallDialogsTest : public ::testing::Test {
protected:
    // Runs once for the suite because a window class name can be registered only once per module
    // in a process.
    static void SetUpTestSuite()
    {
        RegisterMainWindowClass(GetModuleHandleA(nullptr), MainWindowProc, "Install");
        mainWindow = CreateMainWindow(GetModuleHandleA(nullptr));
    }
    void SetUp() override
    {
        // Replaces the whole configuration, so paths set by an earlier test are gone. The main
        // window has to be stored again after this line, not before it.
        config = InstallConfig{};
        config.mainWindow = mainWindow;
        snprintf(config.gameFolder, sizeof config.gameFolder, "%s", "Brimvale");
        snprintf(config.desktopDir, sizeof config.desktopDir, "%s", "C:\\users\\someone\\Desktop");
        timerRunning = 0;
        mode = modeInstall;
    }
    void TearDown() override
    {
        // The timer is killed before the queue is emptied: KillTimer does not take back WM_TIMER
        // messages already posted, and a timer still running could add new ones.
        if (timerRunning)
            KillTimer(mainWindow, 1);
        timerRunning = 0;
        MSG message;
        // Drops the thread's remaining messages without dispatching them. This includes WM_QUIT,
        // which would otherwise end the message loop of the next test's dialog.
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
    // Being static, it can be named in the lambdas that capture nothing.
    static HWND mainWindow;
};
HWND InstallDialogsTest::mainWindow = nullptr;

void SetDestination(HWND settings, const char *text)
{
    // SendMessage returns only after the dialog's thread has handled the text, so a button pressed
    // next already sees the new destination.
    SendMessageA(GetDlgItem(settings, IDC_SETTINGS_DESTINATION), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

// Two attempts in one dialog. The first gives two boxes, the notice and the failure, and must
// change nothing; the second gives the notice alone and succeeds. That makes the three boxes
// counted below.
TEST_F(InstallDialogsTest, AMakerFolderThatCannotBeMadeKeepsTheDialogOpenAndTheRootAsItWas)
{
    ScriptFixture fixture(head + "FULL_SIZE=1\r\nFULL_KAZU=7\r\n");
    DeleteTree("C:\\表");
    // Only the parent is made. The maker folder below it must be missing, or the notice of its
    // creation would not appear.
    ASSERT_TRUE(CreateDirectoryA("C:\\表", nullptr));
    snprintf(config.installRoot, sizeof config.installRoot, "%s", "C:\\before");
    std::vector<ShownBox> boxes;
    bool stillOpen = false;
    std::string rootWhileOpen;
    ASSERT_NO_FATAL_FAILURE(Drive([] { ShowInstallSettings(mainWindow); },
                 [&] {
                     HWND settings = WaitForDialog(self, "インストール設定");
                     ASSERT_TRUE(settings);
                     // The parent folder is missing: the maker folder cannot be made.
                     SetDestination(settings, "C:\\nowhere\\deeper\\");
                     PressButton(settings, IDC_SETTINGS_INSTALL);
                     boxes = AnswerBoxes(self, 2);
                     stillOpen = StillHoldsAfter(noChangeMs,
                                                 [&] { return IsWindow(settings) && IsWindowVisible(settings); });
                     // Read between the attempts, because the second one overwrites the root.
                     rootWhileOpen = config.installRoot;
                     // 表 ends in the byte 5C, which is no backslash of its own.
                     SetDestination(settings, "C:\\表");
                     PressButton(settings, IDC_SETTINGS_INSTALL);
                     std::vector<ShownBox> more = AnswerBoxes(self, 1);
                     boxes.insert(boxes.end(), more.begin(), more.end());
                     if (!WaitForWindowGone(settings))
                         PressButton(settings, IDC_SETTINGS_QUIT);
                 }));
    ASSERT_EQ(3u, boxes.size());
    EXPECT_EQ("新規フォルダ作成", boxes[0].caption);
    // The typed path ends in a backslash and gets no second one before the maker folder. "C:\表" in
    // the third box does get one, although its last byte is 5C.
    EXPECT_EQ(Utf8("「C:\\nowhere\\deeper\\ぷるえもなか」フォルダがありませんので新規作成します"),
              Utf8(boxes[0].text));
    EXPECT_EQ("新規フォルダ作成", boxes[1].caption);
    EXPECT_EQ("フォルダを作成できませんでした", boxes[1].text);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ("C:\\before", rootWhileOpen);
    EXPECT_EQ(Utf8("「C:\\表\\ぷるえもなか」フォルダがありませんので新規作成します"), Utf8(boxes[2].text));

    EXPECT_TRUE(dialogResult);
    EXPECT_EQ(Utf8("C:\\表\\ぷるえもなか"), Utf8(config.installRoot));
    EXPECT_TRUE(FolderExistsAt("C:\\表\\ぷるえもなか"));
    EXPECT_EQ(installTypeFull, chosenInstallType);
    EXPECT_EQ(7, totalFiles.load());
    // FULL_SIZE counts units of 1048576 bytes and the settings add 100000, so a size of 1 gives
    // 1148576. The confirmation's figure in a later test has 10000 added instead.
    EXPECT_EQ(1048576.0 + 100000.0, requiredBytes);
    DeleteTree("C:\\表");
}

// Covers a network path, which has no drive letter, and a drive letter with nothing behind it.
// Both must give the same box and leave the dialog open.
TEST_F(InstallDialogsTest, ADestinationWithoutADriveRootCountsAsNoFreeSpace)
{
    ScriptFixture fixture(head + "FULL_SIZE=1\r\n");
    snprintf(config.installRoot, sizeof config.installRoot, "%s", "C:\\before");
    std::vector<ShownBox> boxes;
    bool stillOpen = false;
    ASSERT_NO_FATAL_FAILURE(Drive([] { ShowInstallSettings(mainWindow); },
                 [&] {
                     HWND settings = WaitForDialog(self, "インストール設定");
                     ASSERT_TRUE(settings);
                     for (const char *destination : {"\\\\nohost\\share", "Q:\\nothing"}) {
                         SetDestination(settings, destination);
                         PressButton(settings, IDC_SETTINGS_INSTALL);
                         std::vector<ShownBox> shown = AnswerBoxes(self, 1);
                         boxes.insert(boxes.end(), shown.begin(), shown.end());
                     }
                     stillOpen = StillHoldsAfter(noChangeMs, [&] { return IsWindowVisible(settings) != FALSE; });
                     PressButton(settings, IDC_SETTINGS_QUIT);
                     // Quitting asks first. This box is answered but not added to the list, which
                     // therefore holds one box per destination.
                     AnswerBoxes(self, 1, {IDYES});
                 }));
    ASSERT_EQ(2u, boxes.size());
    for (const ShownBox &box : boxes) {
        EXPECT_EQ("お願い！", box.caption);
        EXPECT_EQ("容量が０です。他の場所を選択して下さい！", box.text);
    }
    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(dialogResult);
    EXPECT_EQ("C:\\before", std::string(config.installRoot));
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
}

TEST_F(InstallDialogsTest, NoRoomAtTheConfirmationReturnsToFreshSettings)
{
    // The largest signed 32-bit number of megabytes, about 2 PiB, so that no ordinary disk has
    // room.
    ScriptFixture fixture(head + "FULL_SIZE=2147483647\r\nMINI_SIZE=5\r\nFULL_KAZU=9\r\nMINI_KAZU=4\r\n");
    // A desktop on drive D changes nothing: the default destination is the system's folder
    // for programs (C:\Program Files in a 32-bit prefix).
    snprintf(config.desktopDir, sizeof config.desktopDir, "%s", "D:\\Users\\me\\Desktop");
    snprintf(config.installRoot, sizeof config.installRoot, "%s", "C:\\Program Files\\ぷるえもなか");
    // The state as it stands once the settings were accepted, so the first step opens the
    // confirmation. The backdrop flag starts at 0 so that the 1 checked at the end must come from
    // the quit.
    chosenInstallType = installTypeFull;
    installState = installConfirmation;
    stopBackdrop = 0;
    std::string size, type, folder, destination;
    std::vector<ShownBox> shortage, quit;
    // Both start opposite to the expected values, so a driver that stops early cannot pass the
    // checks.
    bool fullChecked = false, minimumChecked = true;
    ASSERT_NO_FATAL_FAILURE(Drive(
        [] {
            StepInstall();  // the confirmation, back to the settings
            StepInstall();  // the settings again, left with "終了する"
        },
        [&] {
            HWND confirmation = WaitForDialog(self, "確認");
            ASSERT_TRUE(confirmation);
            // The texts are read before the button is pressed, while the confirmation is sure to
            // be there.
            size = ControlText(confirmation, IDC_CONFIRM_SIZE);
            type = ControlText(confirmation, IDC_CONFIRM_TYPE);
            folder = ControlText(confirmation, IDC_CONFIRM_FOLDER);
            PressButton(confirmation, IDC_CONFIRM_START);
            shortage = AnswerBoxes(self, 1);
            HWND settings = WaitForDialog(self, "インストール設定");
            ASSERT_TRUE(settings);
            destination = ControlText(settings, IDC_SETTINGS_DESTINATION);
            fullChecked = IsDlgButtonChecked(settings, IDC_SETTINGS_FULL) == BST_CHECKED;
            minimumChecked = IsDlgButtonChecked(settings, IDC_SETTINGS_MINIMUM) == BST_CHECKED;
            PressButton(settings, IDC_SETTINGS_QUIT);
            quit = AnswerBoxes(self, 1, {IDYES});
        }));
    EXPECT_EQ("2147483647 MB 使用します", size);
    EXPECT_EQ("フルインストール", type);
    EXPECT_EQ(Utf8("C:\\Program Files\\ぷるえもなか\\Brimvale"), Utf8(folder));
    ASSERT_EQ(1u, shortage.size());
    EXPECT_EQ("お願い！", shortage[0].caption);
    EXPECT_EQ("容量不足です。他の場所を選択するか、インストールタイプを変更するか、容量を空けてからもう一度インストールしてください。",
              shortage[0].text);
    EXPECT_EQ(9, totalFiles.load());
    // The sum is far beyond 32 bits but below 2^53, so a double holds it exactly and comparing for
    // equality is sound.
    EXPECT_EQ(2147483647.0 * 1048576.0 + 10000.0, requiredBytes);

    // The field shows the folder without the maker folder, which the settings append themselves:
    // showing the root here would append it twice.
    EXPECT_EQ("C:\\Program Files", destination);
    EXPECT_TRUE(fullChecked);
    EXPECT_FALSE(minimumChecked);
    ASSERT_EQ(1u, quit.size());
    EXPECT_EQ("インストール終了して宜しいですか？", quit[0].text);
    // The quit of the settings: state 0, the backdrop stopped, the quit message queued.
    EXPECT_EQ(installOpening, installState);
    EXPECT_EQ(modeInstall, mode);
    EXPECT_EQ(1, stopBackdrop.load());
    EXPECT_EQ(0, captionIndex.load());
    MSG message;
    EXPECT_TRUE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

// Counterpart of the test above, where the folder shown was the root plus "\Brimvale". The MINI
// lines must be used: 1 MB rather than 700, and 4 files.
TEST_F(InstallDialogsTest, TheConfirmationShowsTheMinimumInstallAndTheRootAloneWithoutAGameFolder)
{
    ScriptFixture fixture(head + "FULL_SIZE=700\r\nMINI_SIZE=1\r\nMINI_KAZU=4\r\n");
    config.gameFolder[0] = '\0';
    snprintf(config.installRoot, sizeof config.installRoot, "%s", "C:\\Program Files\\ぷるえもなか");
    chosenInstallType = installTypeMinimum;
    std::string size, type, folder;
    // Static so that the lambda can set it without a capture. It is assigned separately because a
    // static's initialiser runs only once, even if the test is repeated in the same process.
    static ConfirmationOutcome outcome;
    outcome = confirmationNotShown;
    ASSERT_NO_FATAL_FAILURE(Drive([] { outcome = ShowConfirmation(mainWindow); },
                 [&] {
                     HWND confirmation = WaitForDialog(self, "確認");
                     ASSERT_TRUE(confirmation);
                     size = ControlText(confirmation, IDC_CONFIRM_SIZE);
                     type = ControlText(confirmation, IDC_CONFIRM_TYPE);
                     folder = ControlText(confirmation, IDC_CONFIRM_FOLDER);
                     PressButton(confirmation, IDC_CONFIRM_START);  // 1 MB fits
                 }));
    EXPECT_EQ(confirmationStart, outcome);
    EXPECT_TRUE(dialogResult);
    EXPECT_EQ("1 MB 使用します", size);
    EXPECT_EQ("最小インストール", type);
    EXPECT_EQ(Utf8("C:\\Program Files\\ぷるえもなか"), Utf8(folder));
    EXPECT_EQ(4, totalFiles.load());
}

}  // namespace
