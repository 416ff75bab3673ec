// The uninstall machine's steps against Wine's registry and real record files: the folder
// that the game's entry in the system's list of programs names, finding the record (also at
// a drive root), the missing-record warnings, the settings dialog's outcome and the recorded
// install type, and the start of the deletion.
#include "uninstall/uninstall_machine.h"
#include "uninstall/deletion_engine.h"

#include "config/install_config.h"
#include "config/registry_location.h"
#include "config/suk_core.h"
#include "install/record_core.h"
#include "common/run_state_core.h"
#include "resources/resource.h"
#include "tests/bench/bench.h"
#include "tests/bench/drive.h"
#include "tests/bench/message_boxes.h"
#include "tests/bench/uidriver.h"
#include "tests/bench/sample_install.h"
#include "tests/core/script_fixture.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using std::string;

// The game's entry in the system's list of programs, named after the install-path value.
const char entryKey[] =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\2SOFTWARE%5CPuruemonaka%5CBrimvale-InstallDir";
const char script_[] =
    "ブリムベイル\r\ndata\r\n2SOFTWARE\\Puruemonaka\\Brimvale-InstallDir\r\nBrimvale\r\nBrimvale\r\n"
    "ブリムベイル-Brimvale.ico\r\nブリムベイル\r\nFULL_KAZU=449\r\nMINI_KAZU=417\r\n";

string Encoded(string text)
{
    EncodeSukText(&text[0], text.size());
    return text;
}

// The uninstall data of an installation of this type into this folder, as the installation
// writes it (its second line is the folder).
string RecordText(bool minimum, const string &installFolder)
{
    std::vector<string> keys = {"2SOFTWARE\\Puruemonaka\\Brimvale"};
    const size_t cut = installFolder.rfind('\\');
    const string root = installFolder.substr(0, cut), gameFolder = installFolder.substr(cut + 1);
    RecordInputs inputs = {"ブリムベイル", root.c_str(), gameFolder.c_str(), "C:\\P", "ブリムベイル", "C:\\D",
                           "ブリムベイル", "BrimvaleGameWindow", minimum, &keys};
    return BuildUninstallRecordText(inputs);
}

// The record files in `recordFolder`, the "an" folder of the install folder.
void WriteRecord(const string &recordFolder, const string &copyListText, bool minimum)
{
    const string installFolder = recordFolder.substr(0, recordFolder.rfind('\\'));
    ASSERT_TRUE(MakeFolders(recordFolder));
    if (!copyListText.empty()) {
        ASSERT_TRUE(WriteFileBytes(recordFolder + "\\CP_Data.suk", Encoded(copyListText)));
    }
    ASSERT_TRUE(WriteFileBytes(recordFolder + "\\AN_Data.suk",
                               EncodeUninstallRecord(RecordText(minimum, installFolder))));
}

// The uninstall command that the installation writes into the entry for an install folder.
string CommandFor(const string &installFolder)
{
    return "\"" + installFolder + (installFolder.back() == '\\' ? "" : "\\") + "AN\\uninstall1.exe\"";
}

// The game's entry: its uninstall command and its folder, each written when not empty.
void PutEntry(const string &installFolder, const string &command)
{
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, entryKey);
    if (!command.empty()) {
        ASSERT_TRUE(SetRegistryString(HKEY_LOCAL_MACHINE, entryKey, "UninstallString", command));
    }
    if (!installFolder.empty()) {
        ASSERT_TRUE(SetRegistryString(HKEY_LOCAL_MACHINE, entryKey, "InstallLocation", installFolder));
    }
}

// The entry as the installation writes it for the folder.
void PutEntry(const string &installFolder)
{
    PutEntry(installFolder, CommandFor(installFolder));
}

// A main window of the test's own, the script loaded and the machine at its start.
struct Machine : ::testing::Test {
    ScriptFixture script{script_};
    void SetUp() override
    {
        config.mainWindow = CreateWindowExA(0, "STATIC", "main", WS_POPUP, 0, 0, 10, 10, nullptr,
                                            nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_TRUE(config.mainWindow);
        SetConfigText(config.registryLocation, "2SOFTWARE\\Puruemonaka\\Brimvale-InstallDir");
        SetConfigText(config.gameTitle, "ブリムベイル");  // the record must be this game's
        SetConfigText(config.installRoot, "");
        uninstallState = uninstallStart;
        timerRunning = 0;
        mode = modeUninstall;
        FreeSukFile(&copyList);
        FreeSukFile(&uninstallData);
    }
    void TearDown() override
    {
        KillTimer(config.mainWindow, 1);
        DestroyWindow(config.mainWindow);
        config.mainWindow = nullptr;
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, sampleInstallKey);
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, entryKey);
        FreeSukFile(&copyList);
        FreeSukFile(&uninstallData);
        // A quit message that a step posted is not left for the next test's dialogs.
        MSG message;
        while (PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }
};

TEST_F(Machine, FindsTheRecordOfADriveRootInstallThroughTheShortFormAndRefusesTheRoot)
{
    ASSERT_TRUE(SetRegistryString(HKEY_LOCAL_MACHINE, sampleInstallKey, "InstallDir", "I:\\"));
    ASSERT_NO_FATAL_FAILURE(PutEntry("I:\\"));
    ASSERT_NO_FATAL_FAILURE(WriteRecord("I:\\an", "I:\\game.exe\n\n<END>\n\n", false));
    std::vector<ShownBox> boxes;
    ASSERT_NO_FATAL_FAILURE(Drive(StepUninstall, AnswerEveryBox(boxes, IDOK)));
    EXPECT_STREQ(config.installRoot, "I:\\");
    EXPECT_STREQ(copyListPath, "I:\\an\\CP_Data.suk");
    EXPECT_STREQ(recordPath, "I:\\an\\AN_Data.suk");
    EXPECT_EQ(string(reinterpret_cast<char *>(copyList.bytes), copyList.length), "I:\\game.exe\n\n<END>\n\n");
    EXPECT_EQ(uninstallData.length, 20047u);
    EXPECT_EQ(timerRunning, 1);
    // A whole drive is never walked: the run ends with its message, and keeps everything.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "エラー");
    EXPECT_EQ(boxes[0].text, "アンインストール情報が一致しないため、アンインストールを中止しました。\nI:\\");
    EXPECT_EQ(uninstallState, uninstallEnd);
    EXPECT_TRUE(FileExistsAt("I:\\an\\CP_Data.suk"));
    EXPECT_TRUE(FileExistsAt("I:\\an\\AN_Data.suk"));
    EXPECT_TRUE(IsInstalled());
    DeleteTree("I:\\an");
}

TEST_F(Machine, WithoutTheRegistryValueTheEntrysFolderIsLookedAt)
{
    ASSERT_NO_FATAL_FAILURE(WriteRecord("C:\\entered\\an", "<END>\n\n", false));
    ASSERT_NO_FATAL_FAILURE(PutEntry("C:\\entered"));
    SetConfigText(config.installRoot, "C:\\earlier");
    std::vector<ShownBox> boxes;
    ASSERT_NO_FATAL_FAILURE(Drive(StepUninstall, AnswerEveryBox(boxes, IDOK)));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(uninstallState, uninstallSettings);
    EXPECT_STREQ(config.installRoot, "C:\\entered");
    DeleteTree("C:\\entered");
}

TEST_F(Machine, AMissingRecordFileIsReportedAndTheInstallPathForgotten)
{
    const struct {
        const char *name;
        bool copyListThere;
        bool dataThere;
        const char *named;
    } cases[] = {
        {"no copy list", false, true, "C:\\Games\\ソフト\\an\\CP_Data.suk"},
        {"no uninstall data", true, false, "C:\\Games\\ソフト\\an\\AN_Data.suk"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        uninstallState = uninstallStart;
        DeleteTree("C:\\Games");
        ASSERT_TRUE(SetRegistryString(HKEY_LOCAL_MACHINE, sampleInstallKey, "InstallDir", "C:\\Games\\ソフト"));
        ASSERT_TRUE(SetRegistryString(HKEY_LOCAL_MACHINE, sampleInstallKey, "Version", "1.00"));
        ASSERT_NO_FATAL_FAILURE(PutEntry("C:\\Games\\ソフト"));
        ASSERT_NO_FATAL_FAILURE(WriteRecord("C:\\Games\\ソフト\\AN", c.copyListThere ? "<END>\n\n" : "", false));
        if (!c.dataThere) {
            ASSERT_TRUE(DeleteFileA("C:\\Games\\ソフト\\AN\\AN_Data.suk"));
        }
        ASSERT_TRUE(WriteFileBytes("C:\\Games\\ソフト\\game.exe", "x"));

        std::vector<ShownBox> boxes;
        ASSERT_NO_FATAL_FAILURE(Drive(StepUninstall, AnswerEveryBox(boxes, IDOK)));
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[0].caption, "警告！！");
        EXPECT_EQ(Utf8(boxes[0].text), Utf8(string(c.named) + "　ファイルが見つかりません！！"));
        EXPECT_EQ(boxes[1].caption, "お願い！！");
        EXPECT_EQ(boxes[1].text, "完全に削除したい時はもう一度インストールしてください");
        EXPECT_EQ(uninstallState, uninstallEnd);
        // The install path and the entry are forgotten; the key keeps what else it holds.
        EXPECT_FALSE(IsInstalled());
        EXPECT_FALSE(RegistryKeyExists(HKEY_LOCAL_MACHINE, entryKey));
        string version;
        EXPECT_TRUE(ReadRegistryString(HKEY_LOCAL_MACHINE, sampleInstallKey, "Version", &version));
        EXPECT_TRUE(FileExistsAt("C:\\Games\\ソフト\\game.exe"));
        EXPECT_EQ(FileExistsAt("C:\\Games\\ソフト\\AN\\CP_Data.suk"), c.copyListThere);
    }
    DeleteTree("C:\\Games");
}

// The launcher's uninstall acts on the folder that the game's entry in the system's list of
// programs names, where the entry starts that folder's uninstaller; the install-path value
// (which another program may have written) only has to agree with it. Otherwise the run
// stops before its settings, and only without any entry is the value forgotten.
TEST_F(Machine, TheLaunchersUninstallTakesTheFolderOfTheGamesOwnEntry)
{
    enum Outcome { settings, refused, warned };
    const struct {
        const char *name;
        const char *value;        // the install-path value; null: none
        const char *entryFolder;  // the entry's InstallLocation ("": none); null: no entry at all
        string command;           // the entry's UninstallString; "": none
        Outcome outcome;
        const char *folder;       // the install folder afterwards, named by the refusal
        bool valueKept;
    } cases[] = {
        {"the value agrees with the entry, letter case and a backslash aside", "c:\\real\\", "C:\\Real",
         CommandFor("C:\\Real"), settings, "C:\\Real", true},
        {"no value: the entry's folder", nullptr, "C:\\Real", CommandFor("C:\\Real"), settings, "C:\\Real", false},
        {"the value names another folder than the entry", "C:\\Planted", "C:\\Real", CommandFor("C:\\Real"),
         refused, "C:\\Planted", true},
        {"the entry starts another program", "C:\\Real", "C:\\Real", "\"C:\\Other\\unins.exe\"", refused,
         "C:\\Real", true},
        {"the entry starts another folder's uninstaller", "C:\\Planted", "C:\\Planted", CommandFor("C:\\Real"),
         refused, "C:\\Planted", true},
        {"the entry's command is not quoted", "C:\\Real", "C:\\Real", "C:\\Real\\AN\\uninstall1.exe", refused,
         "C:\\Real", true},
        {"the entry names no folder", "C:\\Real", "", CommandFor("C:\\Real"), refused, "C:\\Real", true},
        {"the entry has no command", "C:\\Real", "C:\\Real", "", refused, "C:\\Real", true},
        {"no entry, a record in the value's folder", "C:\\Planted", nullptr, "", refused, "C:\\Planted", false},
        {"no entry, no record", "C:\\Gone", nullptr, "", warned, "C:\\Gone", false},
    };
    ASSERT_NO_FATAL_FAILURE(WriteRecord("C:\\Real\\an", "C:\\Real\\game.exe\n\n<END>\n\n", false));
    ASSERT_NO_FATAL_FAILURE(WriteRecord("C:\\Planted\\an", "C:\\Planted\\theirs.dll\n\n<END>\n\n", false));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        uninstallState = uninstallStart;
        SetConfigText(config.installRoot, "");
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, sampleInstallKey);
        if (c.value) {
            ASSERT_TRUE(SetRegistryString(HKEY_LOCAL_MACHINE, sampleInstallKey, "InstallDir", c.value));
        }
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, entryKey);
        if (c.entryFolder) {
            ASSERT_NO_FATAL_FAILURE(PutEntry(c.entryFolder, c.command));
            ASSERT_TRUE(SetRegistryString(HKEY_LOCAL_MACHINE, entryKey, "DisplayName", "the entry"));
        }

        std::vector<ShownBox> boxes;
        ASSERT_NO_FATAL_FAILURE(Drive(StepUninstall, AnswerEveryBox(boxes, IDOK)));
        EXPECT_STREQ(config.installRoot, c.folder);
        switch (c.outcome) {
        case settings:
            EXPECT_EQ(uninstallState, uninstallSettings);
            EXPECT_TRUE(boxes.empty());
            break;
        case refused:
            EXPECT_EQ(uninstallState, uninstallEnd);
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].caption, "エラー");
            EXPECT_EQ(boxes[0].text,
                      string("アンインストール情報が一致しないため、アンインストールを中止しました。\n") + c.folder);
            break;
        case warned:
            EXPECT_EQ(uninstallState, uninstallEnd);
            ASSERT_EQ(boxes.size(), 2u);
            EXPECT_EQ(boxes[0].text, string(c.folder) + "\\an\\CP_Data.suk　ファイルが見つかりません！！");
            break;
        }
        EXPECT_EQ(IsInstalled(), c.valueKept);
        EXPECT_EQ(RegistryKeyExists(HKEY_LOCAL_MACHINE, entryKey), c.entryFolder != nullptr) << "never deleted here";
        EXPECT_TRUE(FileExistsAt("C:\\Planted\\an\\CP_Data.suk"));
        FreeSukFile(&copyList);
        FreeSukFile(&uninstallData);
    }
    DeleteTree("C:\\Real");
    DeleteTree("C:\\Planted");
}

// Drives dialog 110 from a second thread while the step runs: `act` gets the dialog.
void StepUninstallAnswering(const std::function<void(HWND)> &act)
{
    Drive(StepUninstall, [&] {
        HWND dialog = WaitForWindow("アンインストールの設定", "#32770", GetCurrentProcessId());
        ASSERT_TRUE(dialog);
        act(dialog);
    });
}

TEST_F(Machine, TheProgressCountsTheRecordedInstallType)
{
    const struct {
        const char *name;
        bool minimum;
        int modeButton;
        int32_t total;
        uint8_t keepSaves;
    } cases[] = {
        {"full install, complete deletion", false, IDC_UNINSTALL_COMPLETE, 449, 0},
        {"minimum install, keeping the save data", true, IDC_UNINSTALL_KEEP_SAVES, 417, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        chosenInstallType = c.minimum ? installTypeFull : installTypeMinimum;  // the run's own type is the other one: the record counts
        totalFiles = -1;
        keepSaveData = c.keepSaves ? 0 : 1;
        ASSERT_TRUE(SetRegistryString(HKEY_LOCAL_MACHINE, sampleInstallKey, "InstallDir", "C:\\T"));
        ASSERT_NO_FATAL_FAILURE(PutEntry("C:\\T"));
        ASSERT_NO_FATAL_FAILURE(WriteRecord("C:\\T\\an", "<END>\n\n", c.minimum));
        uninstallState = uninstallStart;
        StepUninstall();
        ASSERT_EQ(uninstallState, uninstallSettings);
        const int button = c.modeButton;
        ASSERT_NO_FATAL_FAILURE(StepUninstallAnswering([button](HWND dialog) {
            SendMessageA(GetDlgItem(dialog, button), BM_CLICK, 0, 0);
            PressButton(dialog, IDC_UNINSTALL_START);
        }));
        EXPECT_TRUE(dialogResult);
        EXPECT_EQ(uninstallState, uninstallBeginDeletion);
        EXPECT_EQ(totalFiles.load(), c.total);
        EXPECT_EQ(keepSaveData, c.keepSaves);
    }
    keepSaveData = 0;
    DeleteTree("C:\\T");
}

TEST_F(Machine, QuittingTheSettingsEndsTheRunWithoutDeleting)
{
    ASSERT_TRUE(SetRegistryString(HKEY_LOCAL_MACHINE, sampleInstallKey, "InstallDir", "C:\\T"));
    ASSERT_NO_FATAL_FAILURE(PutEntry("C:\\T"));
    ASSERT_NO_FATAL_FAILURE(WriteRecord("C:\\T\\an", "C:\\T\\game.exe\n\n<END>\n\n", false));
    ASSERT_TRUE(WriteFileBytes("C:\\T\\game.exe", "x"));
    StepUninstall();
    ASSERT_EQ(uninstallState, uninstallSettings);
    stopBackdrop = 0;
    captionIndex = 2;
    ASSERT_NO_FATAL_FAILURE(StepUninstallAnswering([](HWND dialog) {
        PressButton(dialog, IDC_UNINSTALL_QUIT);
        HWND question = WaitForWindow("質問", "#32770", GetCurrentProcessId());
        ASSERT_TRUE(question);
        PressButton(question, IDYES);
    }));
    EXPECT_FALSE(dialogResult);
    EXPECT_EQ(uninstallState, uninstallStart);
    EXPECT_EQ(mode, modeInstall);
    EXPECT_EQ(captionIndex.load(), 0);
    EXPECT_EQ(stopBackdrop.load(), 1);
    MSG message;
    EXPECT_TRUE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the quit message";
    EXPECT_TRUE(FileExistsAt("C:\\T\\game.exe"));
    EXPECT_TRUE(FileExistsAt("C:\\T\\an\\CP_Data.suk"));
    EXPECT_TRUE(FileExistsAt("C:\\T\\an\\AN_Data.suk"));
    stopBackdrop = 0;
    DeleteTree("C:\\T");
}

// The record and the installed uninstaller outlast the walk, so that a run stopped during it
// can be run again; the closing removals take them last, with the install-path value.
TEST_F(Machine, TheRecordOutlastsTheWalkAndGoesWithTheClosingRemovals)
{
    ASSERT_TRUE(SetRegistryString(HKEY_LOCAL_MACHINE, sampleInstallKey, "InstallDir", "C:\\T"));
    ASSERT_NO_FATAL_FAILURE(PutEntry("C:\\T"));
    ASSERT_NO_FATAL_FAILURE(
        WriteRecord("C:\\T\\an", "C:\\T\\game.exe\n\nC:\\T\\AN\\uninstall1.exe\n\n<END>\n\n", false));
    ASSERT_TRUE(WriteFileBytes("C:\\T\\game.exe", "x"));
    ASSERT_TRUE(WriteFileBytes("C:\\T\\AN\\uninstall1.exe", "x"));
    ASSERT_TRUE(WriteFileBytes("C:\\T\\mine.txt", "x"));
    StepUninstall();
    ASSERT_EQ(uninstallState, uninstallSettings);
    uninstallState = uninstallBeginDeletion;
    keepSaveData = 0;
    fileTicket.done = 1;
    StepUninstall();
    EXPECT_EQ(uninstallState, uninstallProgress);
    EXPECT_STREQ(fileTicket.folder, "C:\\T");
    EXPECT_EQ(WindowText(config.mainWindow), "アンインストール中");
    WaitUntil([] { return fileTicket.done.load() == 1; }, "the deletion worker's end", 20000);
    ASSERT_EQ(fileTicket.done.load(), 1);
    EXPECT_FALSE(FileExistsAt("C:\\T\\game.exe"));
    EXPECT_EQ(filesDone.load(), 2) << "the uninstaller, left to the closing, counts in the walk";
    for (const char *kept : {"C:\\T\\an\\CP_Data.suk", "C:\\T\\an\\AN_Data.suk", "C:\\T\\AN\\uninstall1.exe"})
        EXPECT_TRUE(FileExistsAt(kept)) << kept << " after the walk";
    EXPECT_TRUE(RegistryKeyExists(HKEY_LOCAL_MACHINE, sampleInstallKey));

    FinishUninstallRemoval();
    for (const char *gone : {"C:\\T\\an\\CP_Data.suk", "C:\\T\\an\\AN_Data.suk", "C:\\T\\AN\\uninstall1.exe"})
        EXPECT_FALSE(FileExistsAt(gone)) << gone << " after the closing";
    EXPECT_FALSE(FolderExistsAt("C:\\T\\AN"));
    string installPath;
    EXPECT_FALSE(ReadRegistryString(HKEY_LOCAL_MACHINE, sampleInstallKey, "InstallDir", &installPath));
    EXPECT_FALSE(RegistryKeyExists(HKEY_LOCAL_MACHINE, entryKey));
    EXPECT_TRUE(FileExistsAt("C:\\T\\mine.txt"));
    EXPECT_EQ(deletionOutcome, everythingDeleted);
    DeleteTree("C:\\T");
}

}  // namespace
