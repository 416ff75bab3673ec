// The deletion engine on real trees and Wine's registry: the walk under the keep rules,
// the closing removals (desktop shortcut, Start-menu folders, install folder) and the
// recorded registry keys, with records made by the installation's own writer.
#include "uninstall/deletion_engine.h"

#include "config/install_config.h"
#include "config/suk_core.h"
#include "install/record_core.h"
#include "install/shortcuts.h"
#include "common/run_state_core.h"
#include "tests/bench/bench.h"
#include "tests/bench/install_effects.h"
#include "tests/bench/uninstaller_flow.h"
#include "tests/core/record_fixture.h"
#include "tests/core/script_fixture.h"

#include <gtest/gtest.h>
#include <process.h>
#include <stdio.h>
#include <string.h>

#include <set>
#include <string>
#include <vector>

namespace {

using std::set;
using std::string;

// ソ and 表 end in the byte of the backslash: the walk must step over them.
const string root = "C:\\Games\\ぷるえもなか\\ソフト表";

const char keepScript[] =
    "ブリムベイル\r\ndata\r\n2SOFTWARE\\Puruemonaka\\Brimvale-InstallDir\r\nソフト表\r\nBrimvale\r\n"
    "ブリムベイル-Brimvale.ico\r\nブリムベイル\r\n"
    "<CHAR_FILE>\r\n.sav\r\n<CHAR_FILE>\r\n<SAVE_DATA>\r\nsave\\slot01.sav\r\nsave\\data01.dat\r\n<SAVE_DATA>\r\n";

// Runs the deletion worker on its own thread over installRoot, as the uninstall does.
void RunDeleteWorker()
{
    memset(fileTicket.folder, 0, sizeof fileTicket.folder);
    snprintf(fileTicket.folder, sizeof fileTicket.folder, "%s", config.installRoot);
    fileTicket.done = 0;
    filesDone = 77;
    HANDLE thread = reinterpret_cast<HANDLE>(
        _beginthreadex(nullptr, 0, UninstallDeleteWorker, &fileTicket, 0, nullptr));
    ASSERT_NE(thread, nullptr);
    ASSERT_EQ(WaitForSingleObject(thread, 60000), WAIT_OBJECT_0) << "the deletion worker did not end";
    CloseHandle(thread);
    EXPECT_EQ(fileTicket.done.load(), 1);
}

// The installed tree: what the copy list names, plus what the game and the user made.
const std::vector<string> installed = {
    "Brimvale.exe", "data\\bgm.dat", "data\\voice\\v01.ogg", "AN\\uninstall1.exe",
    "save\\data01.dat",
    // Listed, but the walk never enters a folder with a "." nor touches a "." file.
    "save.dir\\listed.dat", ".profile"};
const std::vector<string> madeLater = {"save\\slot01.sav", "save\\game02.sav", "save\\log.txt",
                                       "notes.txt", "data\\bgm"};

void MakeInstalledTree(const string &folder)
{
    DeleteTree(folder);
    for (const string &file : installed)
        ASSERT_NO_FATAL_FAILURE(PutFile(folder + "\\" + file));
    for (const string &file : madeLater)
        ASSERT_NO_FATAL_FAILURE(PutFile(folder + "\\" + file));
}

struct WalkCase {
    const char *name;
    uint8_t keepSaves;
    set<string> left;
    int attempts;
};

TEST(UninstallDeleteWorker, DeletesWhatTheKeepRulesAllowAndRemovesEmptiedFolders)
{
    const WalkCase cases[] = {
        // The record folder's uninstaller is left to the closing removals, and counted.
        {"完全に消す", 0,
         {"save.dir\\listed.dat", ".profile", "save\\log.txt", "notes.txt", "data\\bgm", "AN\\uninstall1.exe"}, 7},
        // The saves the game made in the save folder stay with the listed ones.
        {"SAVEデータを残して消す", 1,
         {"save.dir\\listed.dat", ".profile", "save\\log.txt", "notes.txt", "data\\bgm",
          "save\\slot01.sav", "save\\data01.dat", "save\\game02.sav", "AN\\uninstall1.exe"},
         4},
    };
    ScriptFixture script(keepScript);
    LoadedRecord list(copyList, CopyListOf(root, installed));
    SetConfigText(config.installRoot, root);
    for (const WalkCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(MakeInstalledTree(root));
        keepSaveData = c.keepSaves;
        ASSERT_NO_FATAL_FAILURE(RunDeleteWorker());
        EXPECT_EQ(FilesBelow(root), c.left);
        EXPECT_EQ(filesDone.load(), c.attempts) << "one count per deletion attempt";
        EXPECT_FALSE(FolderExistsAt(root + "\\data\\voice"));
        EXPECT_TRUE(FolderExistsAt(root + "\\AN")) << "the uninstaller keeps the record folder until the closing";
        EXPECT_TRUE(FolderExistsAt(root + "\\data")) << "data\\bgm keeps its folder";
        EXPECT_TRUE(FolderExistsAt(root)) << "the walk never removes its start folder";
    }
    keepSaveData = 0;
    DeleteTree(root);
}

// A file in use (held open without delete sharing) stays, is counted, and is left to the
// next start with its folder; a read-only one loses the attribute and goes.
TEST(UninstallDeleteWorker, AFileInUseIsLeftToTheNextStartAndAReadOnlyOneGoes)
{
    ScriptFixture script(keepScript);
    LoadedRecord list(copyList, CopyListOf(root, {"sub\\a.dat", "b.dat", "c.dat"}));
    SetConfigText(config.installRoot, root);
    for (char *place : {config.gameFolder, config.desktopDir, config.programsDir, config.registryLocation})
        SetConfigText(place, "");
    DeleteTree(root);
    ASSERT_NO_FATAL_FAILURE(PutFile(root + "\\sub\\a.dat"));
    ASSERT_NO_FATAL_FAILURE(PutFile(root + "\\b.dat"));
    ASSERT_NO_FATAL_FAILURE(PutFile(root + "\\c.dat"));
    ASSERT_TRUE(SetFileAttributesA((root + "\\c.dat").c_str(), FILE_ATTRIBUTE_READONLY));
    HANDLE held = CreateFileA((root + "\\sub\\a.dat").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const std::vector<string> pendingBefore = PendingDeletions();
    ASSERT_NO_FATAL_FAILURE(RunDeleteWorker());
    FinishUninstallRemoval();
    CloseHandle(held);
    EXPECT_EQ(FilesBelow(root), set<string>{"sub\\a.dat"});
    EXPECT_EQ(filesDone.load(), 3);
    EXPECT_EQ(deletionOutcome, someFilesAtRestart);
    std::vector<string> pending = PendingDeletions();
    ASSERT_GE(pending.size(), pendingBefore.size());
    pending.erase(pending.begin(), pending.begin() + pendingBefore.size());
    // The file, then its folder; the install folder has no game folder here and stays.
    EXPECT_EQ(pending, (std::vector<string>{root + "\\sub\\a.dat", root + "\\sub"}));
    DeleteTree(root);
}

TEST(UninstallDeleteWorker, WalksADriveRootWithoutADoubledBackslash)
{
    ScriptFixture script(keepScript);
    LoadedRecord list(copyList, "I:\\game.exe\n\nI:\\data\\x.dat\n\n<END>\n\n");
    DeleteTree("I:\\data");
    ASSERT_NO_FATAL_FAILURE(PutFile("I:\\game.exe"));
    ASSERT_NO_FATAL_FAILURE(PutFile("I:\\data\\x.dat"));
    ASSERT_NO_FATAL_FAILURE(PutFile("I:\\mine.txt"));
    SetConfigText(config.installRoot, "I:\\");
    ASSERT_NO_FATAL_FAILURE(RunDeleteWorker());
    // The drive's label file begins with "." and stays like every such file.
    EXPECT_EQ(FilesBelow("I:\\"), (set<string>{".windows-label", "mine.txt"}));
    EXPECT_FALSE(FolderExistsAt("I:\\data"));
    EXPECT_EQ(filesDone.load(), 2);
    DeleteFileA("I:\\mine.txt");
}

// The places the closing removals look at, in a folder of the test's own.
const string desktop = "C:\\bench\\Desktop";
const string programs = "C:\\bench\\Programs";
const string maker = programs + "\\ぷるぇもなか";

void SetClosingPlaces(const char *gameFolder, const char *startMenuFolder)
{
    SetConfigText(config.desktopDir, desktop);
    SetConfigText(config.programsDir, programs);
    SetConfigText(config.shortcutName, "ブリムベイル");
    SetConfigText(config.startMenuFolder, startMenuFolder);
    SetConfigText(config.gameFolder, gameFolder);
    SetConfigText(config.installRoot, root);
    config.mainWindow = nullptr;
}

// A link as the installation makes it: its target lies in the install folder.
void OurLink(const string &link)
{
    ASSERT_TRUE(MakeFolders(link.substr(0, link.rfind('\\'))));
    ASSERT_EQ(CreateShellLink(link.c_str(), (root + "\\Brimvale.exe").c_str(), root.c_str(), ""), 1) << link;
}

TEST(FinishUninstallRemoval, RemovesTheShortcutsWhereTheInstallationMadeThem)
{
    DeleteTree("C:\\bench");
    LoadedRecord record(uninstallData, "");
    ASSERT_NO_FATAL_FAILURE(OurLink(desktop + "\\ブリムベイル.lnk"));
    ASSERT_NO_FATAL_FAILURE(PutFile(desktop + "\\other.lnk"));
    ASSERT_NO_FATAL_FAILURE(OurLink(maker + "\\ブリムベイル\\ブリムベイル.lnk"));
    ASSERT_NO_FATAL_FAILURE(OurLink(maker + "\\ブリムベイル\\説明書.lnk"));
    // The folder that the record's line 3 names: not where the shortcuts are made.
    ASSERT_NO_FATAL_FAILURE(PutFile(programs + "\\ブリムベイル\\user.lnk"));
    SetClosingPlaces("ソフト表", "ブリムベイル");
    FinishUninstallRemoval();
    EXPECT_FALSE(FileExistsAt(desktop + "\\ブリムベイル.lnk"));
    EXPECT_TRUE(FileExistsAt(desktop + "\\other.lnk"));
    EXPECT_FALSE(FolderExistsAt(maker)) << "the emptied maker's folder goes";
    EXPECT_EQ(FilesBelow(programs), set<string>{"ブリムベイル\\user.lnk"});

    // Another game of the maker keeps the maker's folder.
    ASSERT_NO_FATAL_FAILURE(OurLink(maker + "\\ブリムベイル\\ブリムベイル.lnk"));
    ASSERT_NO_FATAL_FAILURE(PutFile(maker + "\\Other Game\\other.lnk"));
    FinishUninstallRemoval();
    EXPECT_EQ(FilesBelow(maker), set<string>{"Other Game\\other.lnk"});
    DeleteTree("C:\\bench");
}

TEST(FinishUninstallRemoval, AnEmptyStartMenuFolderNameTakesOnlyOurLinksFromTheMakersFolder)
{
    DeleteTree("C:\\bench");
    LoadedRecord record(uninstallData, "");
    ASSERT_NO_FATAL_FAILURE(PutFile(maker + "\\Other Game\\other.lnk"));
    ASSERT_NO_FATAL_FAILURE(PutFile(maker + "\\top.lnk"));
    ASSERT_NO_FATAL_FAILURE(OurLink(maker + "\\ブリムベイル.lnk"));
    ASSERT_TRUE(MakeFolders(programs + "\\empty"));
    SetClosingPlaces("ソフト表", "");
    FinishUninstallRemoval();
    EXPECT_EQ(FilesBelow(programs), (set<string>{"ぷるぇもなか\\Other Game\\other.lnk", "ぷるぇもなか\\top.lnk"}));
    EXPECT_TRUE(FolderExistsAt(programs + "\\empty"));
    DeleteTree("C:\\bench");
}

TEST(FinishUninstallRemoval, RemovesTheInstallFolderOnlyWhenEmptyAndNamedByAGameFolder)
{
    LoadedRecord record(uninstallData, "");
    const struct {
        const char *name;
        const char *gameFolder;
        bool leaveAFile;
        bool folderStays;
    } cases[] = {
        {"emptied", "ソフト表", false, false},
        {"a file left", "ソフト表", true, true},
        {"no game folder: the user's own folder", "", false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DeleteTree(root);
        ASSERT_TRUE(MakeFolders(root));
        if (c.leaveAFile) {
            ASSERT_NO_FATAL_FAILURE(PutFile(root + "\\notes.txt"));
        }
        SetClosingPlaces(c.gameFolder, "ブリムベイル");
        FinishUninstallRemoval();
        EXPECT_EQ(FolderExistsAt(root), c.folderStays);
    }
    DeleteTree(root);
    DeleteTree("C:\\bench");
}

TEST(FinishUninstallRemoval, RemovesTheFoldersThatAListingKeptFromTheWalk)
{
    const string maker = "C:\\Games\\ぷるえもなか";  // the folder above root
    const struct {
        const char *name;
        const char *usersFolder;  // an empty folder of the user's, made before the uninstall
        set<string> foldersLeft;  // below the maker folder
    } cases[] = {
        {"nothing else there", nullptr, {}},
        {"beside the user's own folder, which the walk never enters", "shots.new",
         {"ソフト表", "ソフト表\\shots.new"}},
    };
    ScriptFixture script(keepScript);
    LoadedRecord list(copyList, CopyListOf(root, {"Brimvale.exe", "data\\bgm.dat", "data\\voice\\v01.ogg"}));
    LoadedRecord record(uninstallData, "");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DeleteTree(maker);
        for (const char *file : {"Brimvale.exe", "data\\bgm.dat", "data\\voice\\v01.ogg"})
            ASSERT_NO_FATAL_FAILURE(PutFile(root + "\\" + file));
        if (c.usersFolder) {
            ASSERT_TRUE(MakeFolders(root + "\\" + c.usersFolder));
        }
        SetClosingPlaces("ソフト表", "ブリムベイル");
        // Another program lists data\voice while the walk empties it: its search handle
        // does not share deletion.
        WIN32_FIND_DATAA found;
        HANDLE listing = FindFirstFileA((root + "\\data\\voice\\*").c_str(), &found);
        ASSERT_NE(listing, INVALID_HANDLE_VALUE);
        ASSERT_NO_FATAL_FAILURE(RunDeleteWorker());
        FindClose(listing);
        ASSERT_TRUE(FolderExistsAt(root + "\\data\\voice")) << "the listing kept the emptied folder from the walk";
        ASSERT_TRUE(FilesBelow(root).empty());

        FinishUninstallRemoval();
        EXPECT_EQ(FoldersBelow(maker), c.foldersLeft);
        EXPECT_EQ(FolderExistsAt(maker), c.usersFolder != nullptr) << "the maker folder goes once empty";
    }
    DeleteTree(maker);
    DeleteTree("C:\\bench");
}

// The uninstall data as the installation writes it, with these recorded keys.
string RecordWithKeys(const std::vector<string> &keys)
{
    ScriptFixture script(keepScript);
    RecordInputs inputs = {"ブリムベイル", "C:\\Games\\ぷるえもなか", "ソフト表", programs.c_str(),
                           "ブリムベイル", desktop.c_str(), "ブリムベイル", "BrimvaleGameWindow",
                           false, &keys};
    return BuildUninstallRecordText(inputs) + string(64, '\0');
}

void MakeKey(HKEY root, const char *path)
{
    ASSERT_TRUE(SetRegistryString(root, path, "Value", "v")) << path;
}

// The registry lines of a full install that write the tests' "Value" into these keys: the
// removal deletes them before it deletes a key that nothing else is left in.
const char registryScript[] =
    "<REG_F>\r\n2SOFTWARE\\Maker\\Game\\Config-Value=v\r\n2SOFTWARE\\Maker\\Game-Value=v\r\n"
    "2SOFTWARE\\OneKey-Value=v\r\n1Software\\ソフト\\表-Value=v\r\n<REG_F>\r\n";

TEST(RemoveRecordedRegistryKeys, DeletesEachKeyAndItsAncestorsBelowTheParentLongestFirst)
{
    ASSERT_NO_FATAL_FAILURE(MakeKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Maker\\Game\\Config"));
    ASSERT_NO_FATAL_FAILURE(MakeKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Maker\\Game"));
    ASSERT_NO_FATAL_FAILURE(MakeKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\OneKey"));
    ASSERT_NO_FATAL_FAILURE(MakeKey(HKEY_CURRENT_USER, "Software\\ソフト\\表"));
    LoadedRecord record(uninstallData, RecordWithKeys({"2SOFTWARE\\Maker\\Game\\Config", "2SOFTWARE\\OneKey",
                                                       "1Software\\ソフト\\表"}));
    ScriptFixture script(registryScript);
    RemoveRecordedRegistryKeys();
    EXPECT_FALSE(RegistryKeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Maker\\Game\\Config"));
    EXPECT_FALSE(RegistryKeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Maker\\Game"));
    EXPECT_FALSE(RegistryKeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Maker"));
    EXPECT_FALSE(RegistryKeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\OneKey"));
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, "Software\\ソフト"));
    EXPECT_TRUE(RegistryKeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft"));
    EXPECT_TRUE(RegistryKeyExists(HKEY_CURRENT_USER, "Software"));
}

TEST(RemoveRecordedRegistryKeys, LeavesKeysThatStillHoldOthers)
{
    ASSERT_NO_FATAL_FAILURE(MakeKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Maker\\Game\\Config"));
    ASSERT_NO_FATAL_FAILURE(MakeKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Maker\\Other"));
    ASSERT_NO_FATAL_FAILURE(MakeKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Lone\\Game\\Unrecorded"));
    LoadedRecord record(uninstallData, RecordWithKeys({"2SOFTWARE\\Maker\\Game\\Config", "2SOFTWARE\\Lone\\Game"}));
    ScriptFixture script(registryScript);
    RemoveRecordedRegistryKeys();
    EXPECT_FALSE(RegistryKeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Maker\\Game"));
    EXPECT_TRUE(RegistryKeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Maker\\Other"));
    EXPECT_TRUE(RegistryKeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Lone\\Game\\Unrecorded"));
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Maker\\Other");
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Maker");
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Lone\\Game\\Unrecorded");
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Lone\\Game");
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Lone");
}

TEST(RemoveRecordedRegistryKeys, AnEmptySectionOrAnUnusableEntryRemovesNothing)
{
    ASSERT_NO_FATAL_FAILURE(MakeKey(HKEY_CURRENT_USER, "TopKey"));
    ASSERT_NO_FATAL_FAILURE(MakeKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Kept"));
    const std::vector<std::vector<string>> records = {
        {},
        {"1TopKey", "7SOFTWARE\\Kept", "2SOFTWARE\\", "2\\Kept", "2SOFTWARE\\\\Kept"},
    };
    for (const auto &keys : records) {
        LoadedRecord record(uninstallData, RecordWithKeys(keys));
        RemoveRecordedRegistryKeys();
        EXPECT_TRUE(RegistryKeyExists(HKEY_CURRENT_USER, "TopKey"));
        EXPECT_TRUE(RegistryKeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Kept"));
        EXPECT_TRUE(RegistryKeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE"));
    }
    // A record without a "<REG>" section at all.
    LoadedRecord none(uninstallData, "ブリムベイル\n\n");
    RemoveRecordedRegistryKeys();
    EXPECT_TRUE(RegistryKeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Kept"));
}

}  // namespace
