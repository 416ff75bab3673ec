// Install.exe's command line: the run it chooses, the answers the windows show chosen, the
// exit codes, the refusals that change nothing, and the log's copy.
#include "resources/resource.h"
#include "tests/bench/bench.h"
#include "tests/bench/install_flow.h"
#include "tests/bench/installer.h"
#include "tests/bench/message_boxes.h"
#include "tests/bench/run_logs.h"
#include "tests/bench/uidriver.h"
#include "tests/bench/uninstall_flow.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

static const char *const scriptInstallKey = "Software\\Puruemonaka\\Brimvale";  // HKCU

// The button of a message box that Enter presses: the one drawn as the default.
static int DefaultButton(HWND box)
{
    for (int id : {IDYES, IDNO})
        if ((GetWindowLongW(GetDlgItem(box, id), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            return id;
    return 0;
}

// The logs of this kind joined (each case has a machine of its own).
static std::string LogOf(const std::string &kind)
{
    std::string all;
    for (const std::string &log : RunLogTexts(kind))
        all += log;
    return all;
}

// Each command line that is not wholly understood, and each run this build does not make,
// ends with 87 before the program shows anything or looks for the disc.
TEST(CommandLine, RefusesBadArgumentsBeforeAnything)
{
    const struct {
        const char *arguments;
        const char *logged;
    } cases[] = {
        {"/setup", "refused: the command line: an unknown argument (argument 1)"},
        {"install", "refused: the command line: an unknown argument (argument 1)"},
        {"/install /install", "an argument given twice (argument 2)"},
        {"/install /type=typical", "value is missing, unknown or too long (argument 2)"},
        {"/install /dir=", "value is missing, unknown or too long (argument 2)"},
        {"/uninstall /dir=C:\\Games", "an argument that the run does not take (argument 2)"},
        {"/install /keepsave", "an argument that the run does not take (argument 2)"},
        {"/keepsave", "no /install, /uninstall or /repair"},
        {"/install /quiet", "refused: /quiet is not part of this build yet"},
        {"-REPAIR", "refused: /repair is not part of this build yet"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments);
        const std::vector<std::string> pathsBefore = RunLogPaths("menu");
        Started installer = StartInstallerWith(c.arguments);
        long exitCode = -1;
        const std::vector<std::string> windows = WindowsUntilExit(installer, &exitCode);
        EXPECT_EQ(87, exitCode);
        EXPECT_TRUE(windows.empty()) << "the first window: " << (windows.empty() ? "" : Utf8(windows[0]));
        // The new log, wherever its name sorts among those of the same second.
        std::vector<std::string> added;
        for (const std::string &path : RunLogPaths("menu"))
            if (std::find(pathsBefore.begin(), pathsBefore.end(), path) == pathsBefore.end())
                added.push_back(path);
        ASSERT_EQ(1u, added.size()) << "one menu log per refusal";
        const std::string log = ReadFileBytes(added[0]);
        EXPECT_NE(std::string::npos, log.find(c.logged)) << log;
    }
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, scriptInstallKey));
}

// From the settings as they show: "インストールする", the maker folder's notice, the
// confirmation (its folder in *folder) and the copy, to the desktop question. Null when a
// window did not come.
static HWND InstallToTheDesktopQuestion(const Started &installer, HWND settings, std::string *folder)
{
    PressButton(settings, IDC_SETTINGS_INSTALL);
    AnswerMessageBox(installer, "新規フォルダ作成", nullptr, IDOK);
    HWND confirmation = WaitForDialog(installer, "確認");
    if (!confirmation)
        return nullptr;
    *folder = ControlText(confirmation, IDC_CONFIRM_FOLDER);
    PressButton(confirmation, IDC_CONFIRM_START);
    return WaitForBox(installer, "質問", 60000);
}

// /install goes past the menu and the opening question to the settings, which show the
// command line's type and folder (spaces kept by the quotes); the desktop question defaults
// to its answer; the run's log is copied to /log's file; the exit code is 0.
TEST(CommandLine, InstallShowsItsAnswersInTheWindows)
{
    ASSERT_TRUE(MakeScriptDisc(InstallScript()));
    ASSERT_TRUE(MakeFolders("C:\\My Games"));  // the destination; its maker folder is the run's
    Started installer =
        StartInstallerWith("-INSTALL /Type=Minimum \"/dir=C:\\My Games\" /desktop=no \"/log=C:\\run copy.log\"");
    ASSERT_TRUE(AnswerDiscPrompt(installer, IDOK));
    HWND settings = WaitForDialog(installer, "インストール設定");
    ASSERT_TRUE(settings) << DescribeScreen();
    EXPECT_TRUE(ButtonChecked(settings, IDC_SETTINGS_MINIMUM));
    EXPECT_FALSE(ButtonChecked(settings, IDC_SETTINGS_FULL));
    EXPECT_EQ("C:\\My Games", ControlText(settings, IDC_SETTINGS_DESTINATION));
    std::string confirmed;
    HWND question = InstallToTheDesktopQuestion(installer, settings, &confirmed);
    ASSERT_TRUE(question) << DescribeScreen();
    const std::string installed = "C:\\My Games\\ぷるえもなか\\Brimvale";
    EXPECT_EQ(Utf8(installed), Utf8(confirmed));
    EXPECT_EQ("デスクトップにショートカットを作成しますか？", MessageBoxText(question));
    EXPECT_EQ(IDNO, DefaultButton(question)) << "/desktop=no preselects No";
    PressButton(question, IDNO);
    EXPECT_EQ(0, WaitForExit(installer, 60000));

    EXPECT_TRUE(FileExistsAt(installed + "\\readme.txt"));
    bool read = false;
    const std::string copy = ReadFileBytes("C:\\run copy.log", &read);
    ASSERT_TRUE(read) << "the log's copy";
    const std::vector<std::string> installLogs = RunLogTexts("install");
    ASSERT_EQ(1u, installLogs.size());
    EXPECT_EQ(installLogs[0], copy);
    EXPECT_NE(std::string::npos, copy.find("outcome: installed")) << copy;
    EXPECT_NE(std::string::npos, LogOf("menu").find("the command line chose the install"));
}

// Without /desktop the question keeps its Yes.
TEST(CommandLine, DesktopYesIsTheDefaultWithoutTheArgument)
{
    ASSERT_TRUE(MakeScriptDisc(InstallScript()));
    Started installer = StartInstallerWith("/install /type=full");
    ASSERT_TRUE(AnswerDiscPrompt(installer, IDOK));
    HWND settings = WaitForDialog(installer, "インストール設定");
    ASSERT_TRUE(settings) << DescribeScreen();
    EXPECT_TRUE(ButtonChecked(settings, IDC_SETTINGS_FULL));
    EXPECT_EQ("C:\\Program Files", ControlText(settings, IDC_SETTINGS_DESTINATION));
    std::string confirmed;
    HWND question = InstallToTheDesktopQuestion(installer, settings, &confirmed);
    ASSERT_TRUE(question) << DescribeScreen();
    EXPECT_EQ(IDYES, DefaultButton(question));
    PressButton(question, IDYES);
    EXPECT_EQ(0, WaitForExit(installer, 60000));
}

// The player quits at the preset settings: 1602, nothing installed.
TEST(CommandLine, QuitAtTheSettingsEndsWith1602)
{
    ASSERT_TRUE(MakeScriptDisc(InstallScript()));
    Started installer = StartInstallerWith("/install");
    ASSERT_TRUE(AnswerDiscPrompt(installer, IDOK));
    HWND settings = WaitForDialog(installer, "インストール設定");
    ASSERT_TRUE(settings) << DescribeScreen();
    PressButton(settings, IDC_SETTINGS_QUIT);
    AnswerMessageBox(installer, "質問", nullptr, IDYES);
    EXPECT_EQ(1602, WaitForExit(installer));
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, scriptInstallKey));
    EXPECT_NE(std::string::npos, LogOf("install").find("outcome: cancelled at the settings"));
}

// Refused for another reason: 1, the reason in the log.
TEST(CommandLine, UninstallOfNothingInstalledEndsWith1)
{
    ASSERT_TRUE(MakeScriptDisc(InstallScript()));
    Started installer = StartInstallerWith("/uninstall /log=C:\\u.log");
    ASSERT_TRUE(AnswerDiscPrompt(installer, IDOK));
    long exitCode = -1;
    const std::vector<std::string> windows = WindowsUntilExit(installer, &exitCode);
    EXPECT_EQ(1, exitCode);
    bool read = false;
    const std::string copy = ReadFileBytes("C:\\u.log", &read);
    EXPECT_NE(std::string::npos, copy.find("refused: the game is not installed")) << copy;
    for (const std::string &caption : windows)
        EXPECT_NE("インストール設定", caption);
}

TEST(CommandLine, NoDiscEndsWith1)
{
    Started installer = StartInstallerWith("/install");
    ASSERT_TRUE(AnswerDiscPrompt(installer, IDCANCEL));
    EXPECT_EQ(1, WaitForExit(installer));
    EXPECT_NE(std::string::npos, LogOf("menu").find("outcome: no disc"));
}

// /install over an installation is refused with 1; /uninstall /keepsave goes straight to the
// uninstall settings with keeping the save data chosen, and ends with 0.
TEST(CommandLine, UninstallShowsKeepSaveChosen)
{
    ASSERT_TRUE(InstallSampleDisc(false));
    Started again = StartInstallerWith("/install");
    ASSERT_TRUE(AnswerDiscPrompt(again, IDOK));
    EXPECT_EQ(1, WaitForExit(again));
    EXPECT_NE(std::string::npos, LogOf("uninstall").find("refused: the game is installed already"));

    Started installer = StartInstallerWith("/uninstall -KEEPSAVE");
    ASSERT_TRUE(AnswerDiscPrompt(installer, IDOK));
    HWND settings = WaitForDialog(installer, "アンインストールの設定");
    ASSERT_TRUE(settings) << DescribeScreen();
    EXPECT_TRUE(ButtonChecked(settings, IDC_UNINSTALL_KEEP_SAVES));
    EXPECT_FALSE(ButtonChecked(settings, IDC_UNINSTALL_COMPLETE));
    PressButton(settings, IDC_UNINSTALL_START);
    AnswerMessageBox(installer, "御待たせ致しました", "アンインストールが無事終了致しました。", IDOK, 60000);
    EXPECT_EQ(0, WaitForExit(installer));
    ExpectInstallationRemoved();
}
