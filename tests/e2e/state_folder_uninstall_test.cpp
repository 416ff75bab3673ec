// The uninstalls of the real programs trust only the installation's state folder: what a user
// writes into the record folder AN (its record files, its uninstaller) steers nothing, the logs
// of the elevated runs lie in the state folder and never in the user's temp folder, and an
// installation whose list entry a registry cleaner deleted is still removed through the state
// folder. The test process plays the user, a second program beside the product, before the
// product's step; each case installs in a prefix of its own.
#include "resources/resource.h"
#include "tests/bench/case_table.h"
#include "tests/bench/install_effects.h"
#include "tests/bench/install_flow.h"
#include "tests/bench/launch_flow.h"
#include "tests/bench/run_logs.h"
#include "tests/bench/standin_log.h"
#include "tests/bench/uidriver.h"
#include "tests/bench/uninstall_flow.h"
#include "tests/bench/uninstaller_flow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using std::string;

string ReadRecordText(const string &path)
{
    return DecodeSukBytes(ReadFileBytes(path));
}

// The text with `lines` put right after the first line `tag`, each ending as that line ends
// (the uninstall data ends its lines in LF LF, the installed uninstaller's data in CR LF).
string WithLinesAfter(const string &text, const string &tag, const std::vector<string> &lines)
{
    for (const string end : {"\n\n", "\r\n"}) {
        const size_t at = text.find(tag + end);
        if (at == string::npos)
            continue;
        string added;
        for (const string &line : lines)
            added += line + end;
        const size_t after = at + tag.size() + end.size();
        return text.substr(0, after) + added + text.substr(after);
    }
    return string();
}

bool EditRecord(const string &path, const string &tag, const std::vector<string> &lines)
{
    const string edited = WithLinesAfter(ReadRecordText(path), tag, lines);
    return !edited.empty() && WriteFileBytes(path, DecodeSukBytes(edited));
}

// --- The record folder's record edited to name other keys ---------------------------------

// Keys of others that an edited record names: another user's hive through HKEY_USERS, another
// program's HKLM key, another program's entry in the list of programs. The first two are
// empty keys, which a recorded key's removal takes; the entry's values are named by the edited
// registry lines of the installed uninstaller's data.
const char usersVictim[] = ".DEFAULT\\Software\\Victim";
const char machineVictim[] = "SOFTWARE\\OtherVendor\\Other";

void PlantVictims()
{
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS,
              RegCreateKeyExA(HKEY_USERS, usersVictim, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr));
    RegCloseKey(key);
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_LOCAL_MACHINE, machineVictim, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                             &key, nullptr));
    RegCloseKey(key);
    PutOtherUninstallEntry();
}

// What a user who may write the record folder does: its record and its uninstaller's data
// name the others' keys and values.
void EditTheRecordFolder()
{
    const string record = string(sampleInstallFolder) + "\\AN\\";
    ASSERT_TRUE(
        EditRecord(record + "AN_Data.suk", "<REG>",
                   {string("3") + usersVictim, string("2") + machineVictim, string("2") + otherUninstallEntry}));
    ASSERT_TRUE(EditRecord(record + "UN_Data.suk", "<REG_F>",
                           {string("2") + otherUninstallEntry + "-DisplayName=x",
                            string("2") + otherUninstallEntry + "-UninstallString=x"}));
}

enum class Host { launcher, recordFoldersUninstaller, stateFoldersUninstaller };

struct EditedRecordCase {
    const char *name;
    Host host;
};

const EditedRecordCase editedRecordCases[] = {
    {"the launcher's uninstall", Host::launcher},
    {"the record folder's uninstaller (the Start menu's link)", Host::recordFoldersUninstaller},
    {"the state folder's uninstaller (the list entry's command)", Host::stateFoldersUninstaller},
};

void RunEditedRecordCase(const EditedRecordCase &c)
{
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(InstallSampleDisc(false));
    ASSERT_NO_FATAL_FAILURE(PlantVictims());
    ASSERT_NO_FATAL_FAILURE(EditTheRecordFolder());
    if (c.host == Host::launcher) {
        MenuRun run;
        ASSERT_TRUE(EnterInstallMode(run));
        UninstallToTheEnd(run.launcher);
    } else {
        Started copy = StartInstalledUninstaller(c.host == Host::recordFoldersUninstaller ? string(sampleUninstaller)
                                                                                          : SampleStateUninstaller());
        ASSERT_TRUE(copy.process);
        UninstallToTheEnd(copy);
    }
    EXPECT_TRUE(RegistryKeyExists(HKEY_USERS, usersVictim)) << "another user's hive";
    EXPECT_TRUE(RegistryKeyExists(HKEY_LOCAL_MACHINE, machineVictim)) << "another program's key";
    ExpectOtherUninstallEntryKept();
    string command;
    EXPECT_TRUE(ReadRegistryString(HKEY_LOCAL_MACHINE, otherUninstallEntry, "UninstallString", &command));
    // The installation itself went whole; its state folder goes at the next start.
    ExpectInstallationRemoved();
    ExpectStateFolderGoneAtTheNextStart();
}

TEST(EditedRecordFolder, TheLaunchersUninstallDeletesNoKeyOfOthers)
{
    RunEditedRecordCase(RowNamed(editedRecordCases, "the launcher's uninstall"));
}
TEST(EditedRecordFolder, TheRecordFoldersUninstallerDeletesNoKeyOfOthers)
{
    RunEditedRecordCase(RowNamed(editedRecordCases, "the record folder's uninstaller (the Start menu's link)"));
}
TEST(EditedRecordFolder, TheStateFoldersUninstallerDeletesNoKeyOfOthers)
{
    RunEditedRecordCase(RowNamed(editedRecordCases, "the state folder's uninstaller (the list entry's command)"));
}

// --- The record folder's uninstaller replaced ---------------------------------------------

enum class Start { menu, listEntry };

struct ReplacedUninstallerCase {
    const char *name;
    Start start;
};

const ReplacedUninstallerCase replacedCases[] = {
    {"the menu's アンインストール", Start::menu},
    {"the list entry's command", Start::listEntry},
};

// The program that the list entry's UninstallString starts: its quoted path.
string ListEntryProgram()
{
    string command;
    EXPECT_TRUE(ReadRegistryString(HKEY_LOCAL_MACHINE, sampleUninstallEntry, "UninstallString", &command));
    EXPECT_TRUE(command.size() > 2 && command.front() == '"' && command.back() == '"') << command;
    return command.size() > 2 ? command.substr(1, command.size() - 2) : string();
}

void RunReplacedUninstallerCase(const ReplacedUninstallerCase &c)
{
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(InstallSampleDisc(false));
    // A user's program in place of the record folder's uninstaller: it notes when it starts.
    const string log = UseStandinLog();
    ASSERT_TRUE(PlaceStandin("uninstall1", sampleUninstaller));
    Started copy;
    if (c.start == Start::menu) {
        MenuRun run = OpenLaunchMenu();
        ASSERT_TRUE(run.menu);
        copy = PressMenuUninstall(run, SampleStateUninstaller());
    } else {
        const string program = ListEntryProgram();
        EXPECT_TRUE(SameWindowsPath(SampleStateUninstaller(), program)) << program;
        copy = StartInstalledUninstaller(program);
    }
    ASSERT_TRUE(copy.process) << "the state folder's uninstaller runs";
    ASSERT_NO_FATAL_FAILURE(UninstallThrough(copy, IDC_UNINSTALL_COMPLETE));
    // The install's own <RUN> program may note its start here too: only the replaced one counts.
    for (const StandinStart &start : ReadStandinLog(log))
        EXPECT_FALSE(SameWindowsPath(start.modulePath, sampleUninstaller))
            << "the replaced program started: " << start.commandLine;
    ExpectInstallationRemoved();
    ExpectStateFolderGoneAtTheNextStart();
}

TEST(ReplacedRecordFolderUninstaller, TheMenuStartsTheStateFoldersOwn)
{
    RunReplacedUninstallerCase(RowNamed(replacedCases, "the menu's アンインストール"));
}
TEST(ReplacedRecordFolderUninstaller, TheListEntryStartsTheStateFoldersOwn)
{
    RunReplacedUninstallerCase(RowNamed(replacedCases, "the list entry's command"));
}

// --- The elevated runs' logs --------------------------------------------------------------

bool StartsWith(const string &text, const string &start)
{
    return text.size() >= start.size() && SameWindowsPath(text.substr(0, start.size()), start);
}

// Every log of the kind lies in `folder`; there is at least one.
void ExpectLogsIn(const string &kind, const string &folder)
{
    const std::vector<string> paths = RunLogPaths(kind);
    ASSERT_FALSE(paths.empty()) << "no log of the " << kind << " run";
    for (const string &path : paths)
        EXPECT_TRUE(StartsWith(path, folder)) << kind << ": " << path;
}

// The install's log moves into the state folder once the install has made it; the next run's
// menu log and the uninstall's log are there from the script's reading on. Held at the
// uninstall's settings, the uninstall's log is in the state folder; at its end, as the state
// folder goes, it moves to the Windows folder's Temp. None is left in the user's temp folder.
TEST(RunLogPlace, TheElevatedRunsLogInTheStateFolderNeverInTheUsersTemp)
{
    ASSERT_TRUE(InstallSampleDisc(false));
    const string stateLogs = SampleStateFolder() + "\\Logs\\";
    ASSERT_NO_FATAL_FAILURE(ExpectLogsIn("install", stateLogs));
    MenuRun run;
    const HWND settings = OpenUninstallSettings(run);
    ASSERT_TRUE(settings) << "held at the uninstall's settings";
    ASSERT_NO_FATAL_FAILURE(ExpectLogsIn("uninstall", stateLogs));
    const std::vector<string> menus = RunLogPaths("menu");
    ASSERT_FALSE(menus.empty());
    EXPECT_TRUE(StartsWith(menus.back(), stateLogs)) << "the second menu's log: " << menus.back();
    UninstallToTheEnd(run.launcher);
    ASSERT_NO_FATAL_FAILURE(ExpectLogsIn("uninstall", SystemTempFolder()));
    EXPECT_FALSE(FolderExistsAt(SampleStateFolder() + "\\Logs")) << "the logs go with the uninstall";
    const std::vector<string> uninstallLogs = RunLogTexts("uninstall");
    ASSERT_EQ(1u, uninstallLogs.size());
    EXPECT_EQ(1u, LogLinesWith(uninstallLogs[0], "outcome: uninstalled").size()) << uninstallLogs[0];
    EXPECT_TRUE(LogLinesWith(uninstallLogs[0], "failed: ").empty()) << uninstallLogs[0];
    for (const char *kind : {"install", "uninstall"})
        for (const string &path : RunLogPaths(kind))
            EXPECT_FALSE(StartsWith(path, UserTempFolder())) << path;
}

// --- The list entry gone ------------------------------------------------------------------

// A registry cleaner deleted the game's entry in the list of programs: the next start writes
// it again from the state folder's record, without a question, and the menu's アンインストール
// starts the state folder's uninstaller, which removes the installation whole.
TEST(ListEntryGone, TheMenusUninstallRemovesTheInstallationThroughItsStateFolder)
{
    ASSERT_TRUE(InstallSampleDisc(false));
    ASSERT_EQ(ERROR_SUCCESS, RegDeleteKeyA(HKEY_LOCAL_MACHINE, sampleUninstallEntry));
    MenuRun run = OpenLaunchMenu();
    ASSERT_TRUE(run.menu);
    EXPECT_TRUE(run.boxes.empty()) << "a box before the menu: " << Utf8(run.boxes.empty() ? "" : run.boxes[0].text);
    string command;
    EXPECT_TRUE(ReadRegistryString(HKEY_LOCAL_MACHINE, sampleUninstallEntry, "UninstallString", &command))
        << "the entry written again";
    EXPECT_EQ("\"" + SampleStateUninstaller() + "\"", command);
    ASSERT_TRUE(ControlVisible(run.menu, IDC_MENU_UNINSTALL));
    Started copy = PressMenuUninstall(run, SampleStateUninstaller());
    ASSERT_TRUE(copy.process) << "the state folder's uninstaller runs";
    const std::vector<ShownBox> boxes = UninstallToTheEnd(copy);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ("アンインストールが無事終了致しました。", boxes.back().text);
    EXPECT_FALSE(FolderExistsAt(sampleInstallFolder)) << Describe(TreeBelow(sampleInstallFolder));
    ExpectInstallationRemoved();
    ExpectStateFolderGoneAtTheNextStart();
}

}  // namespace

// --- An installation made before the state folder -----------------------------------------

// What an installation made before the state folder left: no state folder, and the list entry
// starting the record folder's uninstaller. The menu starts that one, which removes the game
// from its record folder's record as before.
TEST(WithoutAStateFolder, TheMenuStartsTheRecordFoldersUninstallerWhichRemovesTheGame)
{
    ASSERT_TRUE(InstallSampleDisc(false));
    ASSERT_TRUE(DeleteTree(SampleStateFolder()));
    PutSampleUninstallEntry(sampleInstallFolder);
    MenuRun run = OpenLaunchMenu();
    ASSERT_TRUE(run.menu);
    Started copy = PressMenuUninstall(run, sampleUninstaller);
    ASSERT_TRUE(copy.process) << "the record folder's uninstaller runs";
    ASSERT_NO_FATAL_FAILURE(UninstallThrough(copy, IDC_UNINSTALL_COMPLETE));
    EXPECT_FALSE(FolderExistsAt(sampleInstallFolder)) << Describe(TreeBelow(sampleInstallFolder));
    ExpectInstallationRemoved();
}
