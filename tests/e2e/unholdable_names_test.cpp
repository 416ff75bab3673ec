// Names that CP932 cannot hold, met by the real Install.exe: a destination folder the
// player types, and a file or folder on the disc. The folder is refused in the settings
// dialog by its own name, read here as UTF-16 (no CP932 reading could show it); the disc's
// name stops the copy with its fault message, OK alone since trying again cannot mend a
// name, and the run is taken back. Each case installs in a prefix of its own.
#include "resources/resource.h"
#include "tests/bench/install_flow.h"
#include "tests/bench/installer.h"
#include "tests/bench/own_disc.h"
#include "tests/bench/run_logs.h"
#include "tests/bench/uidriver.h"
#include "tests/bench/uninstall_flow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using std::string;
using std::wstring;

bool WideFolderExists(const wstring &path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// --- A destination that CP932 cannot hold ------------------------------------------------

struct TypedFolderCase {
    const char *name;
    const wchar_t *folder;
    const wchar_t *bestFit;  // what a lossy conversion would make of it: never made either
};

const TypedFolderCase typedFolderCases[] = {
    {"Hangul", L"C:\\\uAC8C\uC784", L"C:\\??"},
    {"an emoji", L"C:\\Games \U0001F3AE", L"C:\\Games ??"},
    {"an accented letter", L"C:\\Caf\u00E9", L"C:\\Cafe"},
};

TEST(UnholdableNames, ATypedFolderIsRefusedByItsOwnNameAndTheSettingsStay)
{
    ASSERT_TRUE(MakeScriptDisc(InstallScript()));
    MenuRun run;
    HWND settings = OpenInstallSettings(run);
    ASSERT_TRUE(settings);
    HWND field = GetDlgItem(settings, IDC_SETTINGS_DESTINATION);
    ASSERT_TRUE(field);
    for (const TypedFolderCase &c : typedFolderCases) {
        SCOPED_TRACE(c.name);
        // Typed as the field takes text from outside: its own message, Unicode across.
        ASSERT_TRUE(SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(c.folder)));
        ASSERT_EQ(Utf8(c.folder), Utf8(WideWindowText(field))) << "the field holds the typed folder";
        PressButton(settings, IDC_SETTINGS_INSTALL);
        HWND box = WaitForBox(run.launcher, "お願い！");
        ASSERT_TRUE(box);
        const wstring expected =
            wstring(L"「") + c.folder + L"」には使用できない文字が含まれています。他の場所を選択して下さい！";
        EXPECT_EQ(Utf8(expected), Utf8(WideWindowText(GetDlgItem(box, 0xFFFF))));
        EXPECT_EQ(std::vector<int>{IDOK}, VisibleButtons(box));
        PressButton(box, IDOK);
        ASSERT_TRUE(WaitForWindowGone(box));
        EXPECT_TRUE(StillHoldsAfter(noChangeMs, [&] { return IsWindowVisible(settings) != FALSE; }))
            << "the settings stay open";
        EXPECT_FALSE(WideFolderExists(c.folder)) << "nothing is made";
        EXPECT_FALSE(WideFolderExists(c.bestFit)) << "nor the folder a lossy conversion names";
    }
    EXPECT_FALSE(FolderExistsAt("C:\\Program Files\\ぷるえもなか"));
    TerminateProcess(run.launcher.process, 1);
}

// --- A disc name that CP932 cannot hold --------------------------------------------------

// The disc of the test's own with one file more, at a path below D:\data whose name CP932
// cannot hold, so written with the wide call.
void PutDiscWithUnholdableName(const wstring &path)
{
    ASSERT_TRUE(PutOwnDisc(OwnDisc{}));
    const wstring full = L"D:\\data\\" + path;
    for (size_t at = full.find(L'\\', 8); at != wstring::npos; at = full.find(L'\\', at + 1))
        CreateDirectoryW(full.substr(0, at).c_str(), nullptr);
    HANDLE file = CreateFileW(full.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file) << Utf8(full);
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(file, "data", 4, &written, nullptr));
    CloseHandle(file);
}

// Installs to the default destination: the copy stops at the fault message, which names
// `shownFolder` (the disc folder that holds the name), with OK alone; then the stop notice,
// and the machine as before.
void ExpectCopyStoppedByName(const wstring &path, const string &shownFolder)
{
    ASSERT_NO_FATAL_FAILURE(PutDiscWithUnholdableName(path));
    const string makerRoot = defaultMakerFolder;
    MenuRun run;
    HWND settings = OpenInstallSettings(run);
    ASSERT_TRUE(settings);
    PressButton(settings, IDC_SETTINGS_INSTALL);
    AnswerMessageBox(run.launcher, "新規フォルダ作成", nullptr, IDOK);
    HWND confirmation = WaitForDialog(run.launcher, "確認");
    ASSERT_TRUE(confirmation);
    PressButton(confirmation, IDC_CONFIRM_START);

    HWND fault = WaitForBox(run.launcher, "エラー", 60000);
    ASSERT_TRUE(fault);
    const string text = MessageBoxText(fault);
    // The message ends with a line that names the run's log, which is there.
    const string logPath = LogPathInMessage(text);
    EXPECT_FALSE(ReadFileBytesWhileWritten(logPath).empty()) << "the log named: " << Utf8(logPath);
    EXPECT_EQ(Utf8("ファイル「" + shownFolder + "」をコピーできませんでした。\n"
                   "ファイル名またはフォルダ名に使用できない文字が含まれています。\n\n"
                   "「OK」でインストールを中止します。\n\nログ: " + logPath),
              Utf8(text));
    EXPECT_EQ(std::vector<int>{IDOK}, VisibleButtons(fault)) << "no Retry that could never succeed";
    PressButton(fault, IDOK);
    ASSERT_TRUE(WaitForWindowGone(fault));

    HWND stopped = WaitForBox(run.launcher, "インストール中止", 60000);
    ASSERT_TRUE(stopped);
    EXPECT_EQ(0u, MessageBoxText(stopped).rfind("インストールを中止しました。", 0)) << Utf8(MessageBoxText(stopped));
    PressButton(stopped, IDOK);
    EXPECT_EQ(0, WaitForExit(run.launcher, 30000));

    EXPECT_FALSE(FolderExistsAt(makerRoot)) << "nothing of the game is left: " << Utf8(makerRoot);
    ExpectInstallationRemoved();
}

TEST(UnholdableNames, AHangulFileInTheGameFolderStopsTheCopy)
{
    ExpectCopyStoppedByName(L"\uAC8C\uC784.dat", "D:\\data");
}

TEST(UnholdableNames, AHangulFileInASubfolderStopsTheCopy)
{
    ExpectCopyStoppedByName(L"sub\\\uC74C\uC545.dat", "sub");
}

TEST(UnholdableNames, AHangulFolderStopsTheCopy)
{
    ExpectCopyStoppedByName(L"\uD3F4\uB354\\a.dat", "D:\\data");
}

}  // namespace
