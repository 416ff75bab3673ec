// The install run of the real Install.exe: the opening question, the hand-over to
// uninstallation, the settings dialog (105) and the confirmation (108), driven through
// their windows, with a small setup script of the test's own on D:.
#include "resources/resource.h"
#include "tests/bench/install_flow.h"
#include "tests/bench/installer.h"
#include "tests/bench/uidriver.h"
#include "tests/bench/sample_install.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <algorithm>

namespace {

const char runningNotice[] =
    "ブリムベイル が起動しています！\nブリムベイル を終了させてからアンインストールを実行してください";
// The parent of the game folder. The new folder message depends on whether it exists, so a test
// that expects the message needs it missing at the start.
const char makerRoot[] = "C:\\Program Files\\ぷるえもなか";

// Every window of the program that shows up until it ends (the 0 by 0 main window left
// out), and its exit code. The windows just answered are let go first.
std::vector<std::string> RestOfRun(MenuRun &run, long *exitCode)
{
    // A box that is still closing would otherwise be reported as a new window. The main window, of
    // class Install, lives until the end, and waiting for it would use up the whole 5000 ms.
    for (HWND window : TopLevelWindows(run.launcher.processId)) {
        char name[32] = {};
        GetClassNameA(window, name, sizeof name);
        if (lstrcmpA(name, "Install") != 0)
            WaitForWindowGone(window, 5000);
    }
    return WindowsUntilExit(run.launcher, exitCode);
}

// The folder expected in the settings after OK in the browser. The buffer starts zeroed, so a
// failed call gives an empty string.
std::string DesktopFolder()
{
    char path[MAX_PATH] = {};
    SHGetFolderPathA(nullptr, CSIDL_DESKTOP, nullptr, 0, path);
    return path;
}

TEST(InstallRun, DecliningTheFirstQuestionEndsWithoutAnyDialog)
{
    ASSERT_TRUE(MakeScriptDisc(InstallScript()));
    MenuRun run;
    ASSERT_TRUE(EnterInstallMode(run));
    // The third argument holds the buttons to press, one per box; here it is No.
    std::vector<ShownBox> boxes = AnswerBoxes(run.launcher, 1, {IDNO});
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("質問", boxes[0].caption);
    EXPECT_EQ("インストールを開始します。", boxes[0].text);
    // Starts at -1 so that a code that was not filled in cannot pass for 0.
    long exitCode = -1;
    std::vector<std::string> rest = RestOfRun(run, &exitCode);
    // The message is built only when the expectation fails, and then rest has at least one
    // element, so rest[0] is valid.
    EXPECT_TRUE(rest.empty()) << "shown after No: " << Utf8(rest[0]);
    EXPECT_EQ(0, exitCode);
}

TEST(InstallRun, AnInstalledGameThatRunsGetsOnlyTheNotice)
{
    ASSERT_TRUE(MakeScriptDisc(InstallScript()));
    ASSERT_TRUE(SetRegistryString(HKEY_LOCAL_MACHINE, sampleInstallKey, "InstallDir", "C:\\Games\\Brimvale"));
    HWND game = OpenGameWindow();
    ASSERT_TRUE(game);
    MenuRun run;
    ASSERT_TRUE(EnterInstallMode(run));
    std::vector<ShownBox> boxes = AnswerBoxes(run.launcher, 1);
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("お願い", boxes[0].caption);
    EXPECT_EQ(Utf8(runningNotice), Utf8(boxes[0].text));
    long exitCode = -1;
    std::vector<std::string> rest = RestOfRun(run, &exitCode);
    EXPECT_TRUE(rest.empty()) << "shown after the notice: " << Utf8(rest[0]);
    EXPECT_EQ(0, exitCode);
    DestroyWindow(game);
}

TEST(InstallRun, AnInstalledGameIsHandedToTheUninstallRunOrLeftOnNo)
{
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer == IDYES ? "Yes" : "No");
        ASSERT_TRUE(MakeScriptDisc(InstallScript()));
        ASSERT_TRUE(SetRegistryString(HKEY_LOCAL_MACHINE, sampleInstallKey, "InstallDir", "C:\\Games\\Brimvale"));
        MenuRun run;
        ASSERT_TRUE(EnterInstallMode(run));
        std::vector<ShownBox> boxes = AnswerBoxes(run.launcher, 1, {answer});
        ASSERT_EQ(1u, boxes.size());
        EXPECT_EQ("質問", boxes[0].caption);
        EXPECT_EQ("アンインストールを開始します。", boxes[0].text);
        if (answer == IDYES) {
            // The uninstall machine's first step: this installation left no record.
            std::vector<ShownBox> next = AnswerBoxes(run.launcher, 1);
            ASSERT_EQ(1u, next.size());
            EXPECT_EQ("警告！！", next[0].caption);
            AnswerBoxes(run.launcher, 1);
        }
        long exitCode = -1;
        std::vector<std::string> rest = RestOfRun(run, &exitCode);
        if (answer == IDNO) {
            EXPECT_TRUE(rest.empty()) << "shown after No: " << Utf8(rest[0]);
        }
        EXPECT_EQ(0, exitCode);
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, sampleInstallKey);
    }
}

TEST(InstallRun, TheSettingsShowTheSizesTheDefaultDestinationAndTheNote)
{
    ASSERT_TRUE(MakeScriptDisc(InstallScript()));
    MenuRun run;
    HWND settings = OpenInstallSettings(run);
    ASSERT_TRUE(settings);
    // The sizes in the two labels come from the setup script, so 700 and 300 have to change
    // together with InstallScript.
    EXPECT_EQ("フルインストール(700 MB)", ControlText(settings, IDC_SETTINGS_FULL));
    EXPECT_EQ("最小インストール(300 MB)", ControlText(settings, IDC_SETTINGS_MINIMUM));
    EXPECT_EQ("C:\\Program Files", ControlText(settings, IDC_SETTINGS_DESTINATION));
    EXPECT_TRUE(ButtonChecked(settings, IDC_SETTINGS_FULL));
    EXPECT_FALSE(ButtonChecked(settings, IDC_SETTINGS_MINIMUM));
    EXPECT_EQ(Utf8("上記フォルダに「\\ぷるえもなか\\Brimvale」を追加作成します"),
              Utf8(ControlText(settings, IDC_SETTINGS_FOLDER_NOTE)));
    // The movie controls have to stay hidden with this script, and the type group is then moved
    // into their place.
    for (int hidden : {IDC_SETTINGS_MOVIE, IDC_SETTINGS_NO_MOVIE, IDC_SETTINGS_MOVIE_GROUP})
        EXPECT_FALSE(ControlVisible(settings, hidden)) << hidden;
    std::vector<int> buttons = VisibleButtons(settings);
    for (int shown : {IDC_SETTINGS_BROWSE, IDC_SETTINGS_FULL, IDC_SETTINGS_MINIMUM, IDC_SETTINGS_INSTALL,
                      IDC_SETTINGS_QUIT, IDC_SETTINGS_TYPE_GROUP})
        EXPECT_NE(buttons.end(), std::find(buttons.begin(), buttons.end(), shown)) << shown;
    EXPECT_EQ(0, GetWindowLongA(settings, GWL_STYLE) & WS_SYSMENU) << "no close box";

    // The type group takes the movie group's place, in client pixels.
    POINT origin = {0, 0};
    // GetWindowRect gives screen coordinates. Subtracting the screen position of the client corner
    // makes the numbers independent of where the dialog stands: a group at 210 with the corner at
    // 200 gives 10.
    ClientToScreen(settings, &origin);
    RECT group = {}, full = {}, minimum = {};
    GetWindowRect(GetDlgItem(settings, IDC_SETTINGS_TYPE_GROUP), &group);
    GetWindowRect(GetDlgItem(settings, IDC_SETTINGS_FULL), &full);
    GetWindowRect(GetDlgItem(settings, IDC_SETTINGS_MINIMUM), &minimum);
    EXPECT_EQ(10, group.left - origin.x);
    EXPECT_EQ(10, group.top - origin.y);
    // The two buttons share one row at 55, which is 45 below the top of the group, and stand 200
    // pixels apart, at 30 and 230.
    EXPECT_EQ(30, full.left - origin.x);
    EXPECT_EQ(55, full.top - origin.y);
    EXPECT_EQ(230, minimum.left - origin.x);
    EXPECT_EQ(55, minimum.top - origin.y);

    // Enter and Esc do nothing.
    PostMessageA(settings, WM_COMMAND, IDOK, 0);
    PostMessageA(settings, WM_COMMAND, IDCANCEL, 0);
    // One look right after posting could come before the messages are handled, so the dialog has
    // to be still visible after noChangeMs.
    EXPECT_TRUE(StillHoldsAfter(noChangeMs, [&] { return IsWindowVisible(settings) != FALSE; }));
    TerminateProcess(run.launcher.process, 1);
}

TEST(InstallRun, QuitInTheSettingsAsksAndEndsOnlyOnYes)
{
    ASSERT_TRUE(MakeScriptDisc(InstallScript()));
    MenuRun run;
    HWND settings = OpenInstallSettings(run);
    ASSERT_TRUE(settings);
    PressButton(settings, IDC_SETTINGS_QUIT);
    std::vector<ShownBox> boxes = AnswerBoxes(run.launcher, 1, {IDNO});
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("質問", boxes[0].caption);
    EXPECT_EQ("インストール終了して宜しいですか？", boxes[0].text);
    EXPECT_TRUE(StillHoldsAfter(noChangeMs, [&] { return IsWindowVisible(settings) != FALSE; }))
        << "No keeps the settings open";

    // The second press also shows that Quit still works after an answer of No.
    PressButton(settings, IDC_SETTINGS_QUIT);
    AnswerBoxes(run.launcher, 1, {IDYES});
    long exitCode = -1;
    std::vector<std::string> rest = RestOfRun(run, &exitCode);
    // The settings dialog can still be on screen for a moment after Yes. Its title is taken out of
    // the list, so only windows that are really new fail the test.
    rest.erase(std::remove(rest.begin(), rest.end(), std::string("インストール設定")), rest.end());
    EXPECT_TRUE(rest.empty()) << "shown after Yes: " << Utf8(rest[0]);
    EXPECT_EQ(0, exitCode);
}

TEST(InstallRun, TheBrowserChangesTheDestinationOnlyWhenAFolderIsChosen)
{
    ASSERT_TRUE(MakeScriptDisc(InstallScript()));
    MenuRun run;
    HWND settings = OpenInstallSettings(run);
    ASSERT_TRUE(settings);
    // Cancel has to come first. It is checked against the default destination, which OK then
    // replaces with the desktop.
    for (int button : {IDCANCEL, IDOK}) {
        HWND browser = OpenFolderBrowser(run.launcher, settings);
        ASSERT_TRUE(browser);
        ASSERT_TRUE(AnswerFolderBrowser(browser, button));
        if (button == IDCANCEL)
            EXPECT_TRUE(StillHoldsAfter(noChangeMs, [&] {
                return ControlText(settings, IDC_SETTINGS_DESTINATION) == "C:\\Program Files";
            })) << "a cancelled browser changes nothing: " << Utf8(ControlText(settings, IDC_SETTINGS_DESTINATION));
        else
            EXPECT_EQ(Utf8(DesktopFolder()),
                      Utf8(WaitForTextChange(settings, IDC_SETTINGS_DESTINATION, "C:\\Program Files")));
    }
    TerminateProcess(run.launcher.process, 1);
}

TEST(InstallRun, TooLittleSpaceKeepsTheSettingsOpen)
{
    // 2147483647 MB: more than any disk holds.
    ASSERT_TRUE(MakeScriptDisc(InstallScript("FULL_SIZE=2147483647\n")));
    MenuRun run;
    HWND settings = OpenInstallSettings(run);
    ASSERT_TRUE(settings);
    PressButton(settings, IDC_SETTINGS_INSTALL);
    std::vector<ShownBox> boxes = AnswerBoxes(run.launcher, 1);
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("お願い！", boxes[0].caption);
    EXPECT_EQ("容量不足です。他の場所を選択するか、容量を空けてからもう一度インストールしてください。",
              boxes[0].text);
    EXPECT_TRUE(StillHoldsAfter(noChangeMs, [&] { return IsWindowVisible(settings) != FALSE; }));
    EXPECT_FALSE(FolderExistsAt(makerRoot)) << "nothing is created before the checks pass";

    // The minimum install fits: the same dialog goes on.
    ASSERT_TRUE(ChooseRadioButton(settings, IDC_SETTINGS_MINIMUM));
    PressButton(settings, IDC_SETTINGS_INSTALL);
    boxes = AnswerBoxes(run.launcher, 1);
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("新規フォルダ作成", boxes[0].caption);
    EXPECT_TRUE(WaitForDialog(run.launcher, "確認"));
    TerminateProcess(run.launcher.process, 1);
}

TEST(InstallRun, TheMakerFolderIsAnnouncedAndMadeAndTheConfirmationShowsTheChoice)
{
    ASSERT_TRUE(MakeScriptDisc(InstallScript()));
    MenuRun run;
    HWND settings = OpenInstallSettings(run);
    ASSERT_TRUE(settings);
    // With the folder already there no message would come, and the wait for one box below would
    // fail.
    ASSERT_FALSE(FolderExistsAt(makerRoot));
    PressButton(settings, IDC_SETTINGS_INSTALL);
    std::vector<ShownBox> boxes = AnswerBoxes(run.launcher, 1);
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("新規フォルダ作成", boxes[0].caption);
    EXPECT_EQ(Utf8("「C:\\Program Files\\ぷるえもなか」フォルダがありませんので新規作成します"),
              Utf8(boxes[0].text));
    HWND confirmation = WaitForDialog(run.launcher, "確認");
    ASSERT_TRUE(confirmation);
    // The folder is made before the confirmation shows, not when the copy starts. It therefore
    // stays after going back, and the last pass of this test depends on that.
    EXPECT_TRUE(FolderExistsAt(makerRoot));
    // A destroyed settings dialog and a hidden one are both accepted.
    EXPECT_FALSE(IsWindow(settings) && IsWindowVisible(settings));
    EXPECT_EQ("フルインストール", ControlText(confirmation, IDC_CONFIRM_TYPE));
    EXPECT_EQ("700 MB 使用します", ControlText(confirmation, IDC_CONFIRM_SIZE));
    EXPECT_EQ(Utf8("C:\\Program Files\\ぷるえもなか\\Brimvale"), Utf8(ControlText(confirmation, IDC_CONFIRM_FOLDER)));
    EXPECT_EQ(0, GetWindowLongA(confirmation, GWL_STYLE) & WS_SYSMENU) << "no close box";

    // Back to the settings: a fresh dialog with its defaults, not the previous choice.
    PressButton(confirmation, IDC_CONFIRM_BACK);
    // The old handle belongs to the dialog that has closed, so the new one has to be looked up.
    settings = WaitForDialog(run.launcher, "インストール設定");
    ASSERT_TRUE(settings);
    // The minimum type and the desktop both differ from the defaults. Only then can the second
    // return show that the choices were dropped.
    ASSERT_TRUE(ChooseRadioButton(settings, IDC_SETTINGS_MINIMUM));
    HWND browser = OpenFolderBrowser(run.launcher, settings);
    ASSERT_TRUE(browser);
    ASSERT_TRUE(AnswerFolderBrowser(browser, IDOK));
    ASSERT_EQ(Utf8(DesktopFolder()), Utf8(WaitForTextChange(settings, IDC_SETTINGS_DESTINATION, "C:\\Program Files")));

    // The minimum install into the desktop folder; the existing maker folder is used
    // without a message the second time.
    PressButton(settings, IDC_SETTINGS_INSTALL);
    AnswerBoxes(run.launcher, 1);  // the desktop's maker folder is new
    confirmation = WaitForDialog(run.launcher, "確認");
    ASSERT_TRUE(confirmation);
    EXPECT_EQ("最小インストール", ControlText(confirmation, IDC_CONFIRM_TYPE));
    EXPECT_EQ("300 MB 使用します", ControlText(confirmation, IDC_CONFIRM_SIZE));
    EXPECT_EQ(Utf8(DesktopFolder() + "\\ぷるえもなか\\Brimvale"), Utf8(ControlText(confirmation, IDC_CONFIRM_FOLDER)));
    PressButton(confirmation, IDC_CONFIRM_BACK);
    settings = WaitForDialog(run.launcher, "インストール設定");
    ASSERT_TRUE(settings);
    // The last choice was the desktop and the minimum type, so these values can come only from the
    // defaults.
    EXPECT_EQ("C:\\Program Files", ControlText(settings, IDC_SETTINGS_DESTINATION));
    EXPECT_TRUE(ButtonChecked(settings, IDC_SETTINGS_FULL));
    EXPECT_FALSE(ButtonChecked(settings, IDC_SETTINGS_MINIMUM));
    PressButton(settings, IDC_SETTINGS_INSTALL);
    // No box is answered before this wait. The first pass made the maker folder under C:\Program
    // Files, and a message now would hold the confirmation back until the wait failed.
    confirmation = WaitForDialog(run.launcher, "確認");
    ASSERT_TRUE(confirmation) << "an existing maker folder needs no message";
    EXPECT_EQ("フルインストール", ControlText(confirmation, IDC_CONFIRM_TYPE));
    TerminateProcess(run.launcher.process, 1);
}

TEST(InstallRun, WithoutAGameFolderTheNoteIsHiddenAndTheRootIsTheFolder)
{
    std::string script = InstallScript();
    // Each line is 9 characters with its line feed, so 18 covers both. The first becomes empty and
    // the second stays. If InstallScript no longer held this pair, find would return npos and
    // replace would throw.
    script.replace(script.find("Brimvale\nBrimvale\n"), 18, "\nBrimvale\n");
    ASSERT_TRUE(MakeScriptDisc(script));
    MenuRun run;
    HWND settings = OpenInstallSettings(run);
    ASSERT_TRUE(settings);
    EXPECT_FALSE(ControlVisible(settings, IDC_SETTINGS_FOLDER_NOTE));
    PressButton(settings, IDC_SETTINGS_INSTALL);
    AnswerBoxes(run.launcher, 1);
    HWND confirmation = WaitForDialog(run.launcher, "確認");
    ASSERT_TRUE(confirmation);
    // With an empty game folder name nothing is added after the maker folder, so the path ends
    // there and not in Brimvale.
    EXPECT_EQ(Utf8(makerRoot), Utf8(ControlText(confirmation, IDC_CONFIRM_FOLDER)));
    TerminateProcess(run.launcher.process, 1);
}

TEST(InstallRun, StartingMakesTheFoldersRetitlesTheWindowAndRunsToTheEnd)
{
    ASSERT_TRUE(MakeScriptDisc(InstallScript()));
    MenuRun run;
    HWND settings = OpenInstallSettings(run);
    ASSERT_TRUE(settings);
    PressButton(settings, IDC_SETTINGS_INSTALL);
    AnswerBoxes(run.launcher, 1);
    HWND confirmation = WaitForDialog(run.launcher, "確認");
    ASSERT_TRUE(confirmation);
    // The handle is taken before the start because the title of the same window is read twice:
    // here, and again while the last question is open.
    HWND main = MainWindowOf(run.launcher);
    ASSERT_TRUE(main);
    EXPECT_EQ("インストール", WindowText(main));
    // Taken before the press, so the span covers the copy and the pause. A slow copy only makes it
    // longer and cannot break the lower limit of 4000 ms.
    DWORD started = GetTickCount();
    PressButton(confirmation, IDC_CONFIRM_START);

    // The desktop question comes after the copy and a pause of four seconds.
    HWND question = WaitForWindow("質問", "#32770", run.launcher.processId, 60000);
    ASSERT_TRUE(question);
    EXPECT_GE(GetTickCount() - started, 4000u);
    EXPECT_EQ("デスクトップにショートカットを作成しますか？", MessageBoxText(question));
    EXPECT_EQ("インストール中・・", WindowText(main));
    std::string folder = std::string(makerRoot) + "\\Brimvale";
    EXPECT_TRUE(FolderExistsAt(folder));
    // AN is the program's own folder inside the installation; the list of copied files is written
    // there.
    EXPECT_TRUE(FolderExistsAt(folder + "\\AN"));
    EXPECT_TRUE(FileExistsAt(folder + "\\Brimvale.exe"));
    // A file one level down shows that the copy goes into subfolders and makes them.
    EXPECT_TRUE(FileExistsAt(folder + "\\sub\\bgm.dat"));

    PressButton(question, IDNO);
    ASSERT_TRUE(WaitForWindowGone(question));
    long exitCode = -1;
    std::vector<std::string> rest = RestOfRun(run, &exitCode);
    EXPECT_TRUE(rest.empty()) << "shown after the last question: " << Utf8(rest[0]);
    EXPECT_EQ(0, exitCode);
}

}  // namespace
