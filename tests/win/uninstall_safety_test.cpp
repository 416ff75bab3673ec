// What the uninstall must never take: what a junction leads to, another installation's
// folder, other programs' registry values, and links it did not make. On real trees, real
// shell links and Wine's registry.
#include "uninstall/deletion_engine.h"

#include "common/run_state_core.h"
#include "config/install_config.h"
#include "config/registry_location.h"
#include "config/suk_core.h"
#include "install/record_core.h"
#include "install/shortcuts.h"
#include "tests/bench/bench.h"
#include "tests/bench/install_effects.h"
#include "tests/bench/links.h"
#include "tests/core/record_fixture.h"
#include "tests/core/script_fixture.h"

#include <gtest/gtest.h>
#include <objbase.h>
#include <process.h>
#include <stdio.h>
#include <string.h>

#include <set>
#include <string>
#include <vector>

namespace {

using std::set;
using std::string;

// Each test lays out real folders, shell links or registry values, runs one of the uninstall's
// removals and checks both what went and what stayed. The removals take their orders from the
// program's globals (config, fileTicket, keepSaveData, copyList, uninstallData), so these have to
// be filled before the call. ScriptFixture supplies this script's text and LoadedRecord fills a
// record buffer, each as a local of the test that needs it. Paths and registry keys are fixed, so
// the tests cannot run side by side on one system.
const char safetyScript[] =
    "ブリムベイル\r\ndata\r\n2SOFTWARE\\Puruemonaka\\Brimvale-InstallDir\r\nBrimvale\r\nBrimvale\r\n"
    "ブリムベイル-Brimvale.ico\r\nブリムベイル\r\n"
    "<REG_F>\r\n1Software\\Puruemonaka-LastGame=Brimvale\r\n"
    "1Software\\Puruemonaka\\Brimvale-InstallDir=%Dir\r\n"
    "1Software\\Microsoft\\Windows\\CurrentVersion\\Run-BrimvaleUpdate=%Dir\\update.exe\r\n<REG_F>\r\n"
    "<CHAR_FILE>\r\n.sav\r\n.cfg\r\n<CHAR_FILE>\r\n<SAVE_DATA>\r\nsave\\save01.sav\r\n<SAVE_DATA>\r\n";

// Runs the deletion worker on its own thread over `folder`, as the uninstall does.
void DeleteInstalled(const string &folder, uint8_t keepSaves)
{
    // The worker starts with the globals as they stand, so the root, the ticket and the save
    // choice are all set before the thread begins.
    SetConfigText(config.installRoot, folder);
    // Clearing the whole field first leaves no tail of a longer folder from an earlier run behind
    // the new text.
    memset(fileTicket.folder, 0, sizeof fileTicket.folder);
    snprintf(fileTicket.folder, sizeof fileTicket.folder, "%s", folder.c_str());
    keepSaveData = keepSaves;
    fileTicket.done = 0;
    // _beginthreadex returns 0 on failure, which the cast turns into the nullptr tested next. A
    // failed ASSERT here leaves only this helper; the calling test goes on.
    HANDLE thread = reinterpret_cast<HANDLE>(
        _beginthreadex(nullptr, 0, UninstallDeleteWorker, &fileTicket, 0, nullptr));
    ASSERT_NE(thread, nullptr);
    // The limit of 60000 ms turns a worker that hangs into a failure instead of a test run that
    // never ends.
    ASSERT_EQ(WaitForSingleObject(thread, 60000), WAIT_OBJECT_0) << "the deletion worker did not end";
    CloseHandle(thread);
    // Back to 0, so that a later test does not inherit the choice to keep saves.
    keepSaveData = 0;
}

TEST(DeletionWalk, AJunctionIsNeitherEnteredNorRemoved)
{
    const string outside = "C:\\Outside";
    // Both modes have to leave the junctions alone. The mode is also the folder's last character,
    // so the rounds work in Brimvale0 and Brimvale1.
    for (uint8_t keepSaves : {0, 1}) {
        SCOPED_TRACE(keepSaves ? "SAVEデータを残して消す" : "完全に消す");
        const string game = "C:\\Games\\ぷるえもなか\\Brimvale" + std::to_string(keepSaves);
        DeleteTree(outside);
        PutFile(game + "\\Brimvale.exe");
        // The two files have the endings the script lists under <CHAR_FILE>, and an empty folder
        // joins them below. A walk that went through the link would have something to take in each
        // case.
        PutFile(outside + "\\old_run.sav");
        PutFile(outside + "\\settings.cfg");
        ASSERT_TRUE(MakeFolders(outside + "\\empty"));
        // The link has the name of the folder in the script's own save path, save\save01.sav, so
        // the script's list leads through it too.
        ASSERT_TRUE(MakeDirectoryLink(game + "\\save", outside));
        // The second link leads to the whole drive; win.ini, checked below, stands for everything
        // reached that way.
        ASSERT_TRUE(MakeDirectoryLink(game + "\\root", "C:\\"));
        // The platform's own report of such a folder: a directory and a reparse point.
        ASSERT_EQ(AttributesOf(game + "\\save") & 0x410u, 0x410u);
        ScriptFixture script(safetyScript);
        // A copy list that even names the files behind the junction deletes none of them.
        LoadedRecord list(copyList, CopyListOf(game, {"Brimvale.exe", "save\\old_run.sav"}));
        DeleteInstalled(game, keepSaves);
        EXPECT_FALSE(FileExistsAt(game + "\\Brimvale.exe"));
        EXPECT_EQ(AttributesOf(game + "\\save") & 0x410u, 0x410u) << "the junction itself stays";
        EXPECT_TRUE(FileExistsAt(outside + "\\old_run.sav"));
        EXPECT_TRUE(FileExistsAt(outside + "\\settings.cfg"));
        EXPECT_TRUE(FolderExistsAt(outside + "\\empty"));
        EXPECT_TRUE(FileExistsAt("C:\\windows\\win.ini"));
        // The links are removed as links before the tree, so that DeleteTree does not meet a
        // junction, one of which leads to C:\.
        ASSERT_TRUE(RemoveDirectoryLink(game + "\\save"));
        ASSERT_TRUE(RemoveDirectoryLink(game + "\\root"));
        DeleteTree(game);
    }
    DeleteTree(outside);
}

TEST(DeletionWalk, AnotherInstallationsFolderIsNeverEntered)
{
    // With an empty game folder the install folder is the maker folder that the maker's
    // other games share.
    const string maker = "C:\\Games\\ぷるえもなか";
    // The check below compares the complete set of files under the maker folder, so a leftover
    // from an earlier run would fail it.
    DeleteTree(maker);
    PutFile(maker + "\\Brimvale.exe");
    PutFile(maker + "\\data\\bgm.dat");
    // This save is in neither the copy list nor the script's <SAVE_DATA> list, yet it has to go:
    // the expected set holds nothing of the maker folder's own.
    PutFile(maker + "\\save\\save02.sav");
    // Two neighbours, each with just one of the record files in its an folder: either file alone
    // has to mark the folder as another installation.
    for (const char *record : {"AN_Data.suk", "CP_Data.suk"}) {
        const string other = maker + "\\Other" + record;
        PutFile(other + "\\an\\" + record);
        PutFile(other + "\\save\\slot.sav");
        PutFile(other + "\\config.cfg");
        PutFile(other + "\\data\\bgm.dat");
    }
    ScriptFixture script(safetyScript);
    // The list also names a data file inside each neighbour, so being listed must not be enough to
    // lose a file there.
    LoadedRecord list(copyList, CopyListOf(maker, {"Brimvale.exe", "data\\bgm.dat", "OtherAN_Data.suk\\data\\bgm.dat",
                                                   "OtherCP_Data.suk\\data\\bgm.dat"}));
    DeleteInstalled(maker, 0);
    // Comparing whole sets tests both directions at once: a neighbour's missing file and a
    // leftover file of this installation both fail.
    EXPECT_EQ(FilesBelow(maker),
              (set<string>{"OtherAN_Data.suk\\an\\AN_Data.suk", "OtherAN_Data.suk\\save\\slot.sav",
                           "OtherAN_Data.suk\\config.cfg", "OtherAN_Data.suk\\data\\bgm.dat",
                           "OtherCP_Data.suk\\an\\CP_Data.suk", "OtherCP_Data.suk\\save\\slot.sav",
                           "OtherCP_Data.suk\\config.cfg", "OtherCP_Data.suk\\data\\bgm.dat"}));
    DeleteTree(maker);
}

// Builds an uninstall record in which only the key list varies. The inputs hold the address of
// `keys`, which is read before the function returns. The 64 zero bytes are part of the returned
// string's length, so they reach the record buffer with the text.
string RecordWithKeys(const std::vector<string> &keys)
{
    RecordInputs inputs = {"ブリムベイル", "C:\\Games\\ぷるえもなか", "Brimvale", "C:\\P",
                           "ブリムベイル", "C:\\D", "ブリムベイル", "BrimvaleGameWindow",
                           false, &keys};
    return BuildUninstallRecordText(inputs) + string(64, '\0');
}

bool ValueExists(HKEY root, const char *key, const char *name)
{
    string value;
    return ReadRegistryString(root, key, name, &value);
}

// The record names keys and the script names values; a value goes only by the script, and a key
// only once nothing is left in it. Brimvale held InstallDir alone and goes, while Puruemonaka
// still holds OtherGame and Run still holds SomeoneElse, so both stay.
TEST(RemoveRecordedRegistryKeys, TheScriptsValuesGoAndOthersStay)
{
    const char *run = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
    ASSERT_TRUE(SetRegistryString(HKEY_CURRENT_USER, "Software\\Puruemonaka", "LastGame", "Brimvale"));
    ASSERT_TRUE(SetRegistryString(HKEY_CURRENT_USER, "Software\\Puruemonaka", "OtherGame", "kept"));
    ASSERT_TRUE(SetRegistryString(HKEY_CURRENT_USER, "Software\\Puruemonaka\\Brimvale", "InstallDir", "C:\\G"));
    ASSERT_TRUE(SetRegistryString(HKEY_CURRENT_USER, run, "BrimvaleUpdate", "C:\\G\\update.exe"));
    ASSERT_TRUE(SetRegistryString(HKEY_CURRENT_USER, run, "SomeoneElse", "C:\\tool.exe"));
    ScriptFixture script(safetyScript);
    // The leading 1 of a key stands for HKEY_CURRENT_USER, where the values above were written.
    LoadedRecord record(uninstallData,
                        RecordWithKeys({"1Software\\Puruemonaka\\Brimvale", "1Software\\Puruemonaka",
                                        string("1") + run}));
    RemoveRecordedRegistryKeys();
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, "Software\\Puruemonaka\\Brimvale")) << "held only ours";
    EXPECT_FALSE(ValueExists(HKEY_CURRENT_USER, "Software\\Puruemonaka", "LastGame"));
    EXPECT_TRUE(ValueExists(HKEY_CURRENT_USER, "Software\\Puruemonaka", "OtherGame")) << "the maker key's other value";
    EXPECT_FALSE(ValueExists(HKEY_CURRENT_USER, run, "BrimvaleUpdate"));
    EXPECT_TRUE(ValueExists(HKEY_CURRENT_USER, run, "SomeoneElse")) << "every other program's autostart stays";
    EXPECT_TRUE(RegistryKeyExists(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion"));

    // Once the other value is gone too, the maker key goes with ours.
    RegDeleteKeyValueA(HKEY_CURRENT_USER, "Software\\Puruemonaka", "OtherGame");
    // The first run took LastGame, so it is put back: the key now holds nothing but a value of
    // ours, and the same loaded record is run again.
    ASSERT_TRUE(SetRegistryString(HKEY_CURRENT_USER, "Software\\Puruemonaka", "LastGame", "Brimvale"));
    RemoveRecordedRegistryKeys();
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, "Software\\Puruemonaka"));
    RegDeleteKeyValueA(HKEY_CURRENT_USER, run, "SomeoneElse");
}

TEST(DeleteInstallKey, DeletesTheValueAndTheKeyOnlyWhenEmpty)
{
    const char *key = "SOFTWARE\\Puruemonaka\\Brimvale";
    // The text splits into root, key and value: 2 is HKEY_LOCAL_MACHINE, then comes the key, and
    // InstallDir after the dash is the value's name.
    SetConfigText(config.registryLocation, "2SOFTWARE\\Puruemonaka\\Brimvale-InstallDir");
    ASSERT_TRUE(SetRegistryString(HKEY_LOCAL_MACHINE, key, "InstallDir", "C:\\G"));
    ASSERT_TRUE(SetRegistryString(HKEY_LOCAL_MACHINE, key, "Patch", "1.01"));
    DeleteInstallKey();
    EXPECT_FALSE(ValueExists(HKEY_LOCAL_MACHINE, key, "InstallDir"));
    EXPECT_TRUE(ValueExists(HKEY_LOCAL_MACHINE, key, "Patch")) << "a value of another program";
    // With Patch gone and InstallDir written again, the key holds only the value to be deleted,
    // which is the case where the key goes too.
    RegDeleteKeyValueA(HKEY_LOCAL_MACHINE, key, "Patch");
    ASSERT_TRUE(SetRegistryString(HKEY_LOCAL_MACHINE, key, "InstallDir", "C:\\G"));
    DeleteInstallKey();
    EXPECT_FALSE(RegistryKeyExists(HKEY_LOCAL_MACHINE, key));
    EXPECT_TRUE(RegistryKeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Puruemonaka")) << "keys above it stay";
    // A missing key is not made.
    DeleteInstallKey();
    EXPECT_FALSE(RegistryKeyExists(HKEY_LOCAL_MACHINE, key));
    // The removal leaves the maker key standing, so the test deletes it itself.
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Puruemonaka");
}

// The closing removals' places, in a folder of the test's own.
const string desktop = "C:\\lnk\\Desktop";
const string programs = "C:\\lnk\\Programs";
// Built from `programs`, which must stay defined above it: constants of one file are initialised
// in their order. The folder name has a small ぇ where the install path has え. SetClosingPlaces
// does not pass this name on, so it has to match the one the removal uses.
const string makerMenu = programs + "\\ぷるぇもなか";
const string game = "C:\\lnk\\ぷるえもなか\\Brimvale";

// Makes the link's folder first, taken as all before the last backslash. The target need not
// exist: manual\index.htm is never created, and only the path stored in the link matters to the
// test.
void Link(const string &link, const string &target)
{
    ASSERT_TRUE(MakeFolders(link.substr(0, link.rfind('\\'))));
    ASSERT_EQ(CreateShellLink(link.c_str(), target.c_str(), "C:\\", ""), 1) << link;
}

// Fills in the places the closing removal works from. installRoot decides whose a link is, by
// where its target lies; there is no main window in the test.
void SetClosingPlaces(const char *startMenuFolder)
{
    SetConfigText(config.desktopDir, desktop);
    SetConfigText(config.programsDir, programs);
    SetConfigText(config.shortcutName, "ブリムベイル");
    SetConfigText(config.startMenuFolder, startMenuFolder);
    SetConfigText(config.gameFolder, "Brimvale");
    SetConfigText(config.installRoot, game);
    config.mainWindow = nullptr;
}

TEST(FinishUninstallRemoval, OnlyTheInstallationsOwnLinksGo)
{
    // Shell links are COM objects, so COM has to be ready on this thread before the first Link
    // call.
    CoInitialize(nullptr);
    LoadedRecord record(uninstallData, "");
    for (const char *folder : {"ブリムベイル", ""}) {
        SCOPED_TRACE(folder[0] ? "a Start-menu folder of its own" : "straight into the maker's folder");
        DeleteTree("C:\\lnk");
        PutFile(game + "\\Brimvale.exe");
        // The links lie in makerMenu\ブリムベイル in the first round and in makerMenu itself in the
        // second, where they share the folder with other games' menus.
        const string links = folder[0] ? makerMenu + "\\" + folder : makerMenu;
        Link(links + "\\ブリムベイル.lnk", game + "\\Brimvale.exe");
        Link(links + "\\説明書.lnk", game + "\\manual\\index.htm");
        Link(links + "\\user.lnk", "C:\\windows\\notepad.exe");
        PutFile(links + "\\note.txt");
        Link(makerMenu + "\\Other Game\\other.lnk", "C:\\lnk\\ぷるえもなか\\Other\\other.exe");
        // A desktop link of the same name that another program made.
        Link(desktop + "\\ブリムベイル.lnk", "C:\\lnk\\ぷるえもなか\\Brimvale2\\game.exe");
        SetClosingPlaces(folder);
        FinishUninstallRemoval();
        // The target's folder Brimvale2 begins with the install folder's whole name, so comparing
        // the paths as bare prefixes would wrongly claim this link.
        EXPECT_TRUE(FileExistsAt(desktop + "\\ブリムベイル.lnk")) << "not ours: its target lies elsewhere";
        const string relative = folder[0] ? string(folder) + "\\" : string();
        EXPECT_EQ(FilesBelow(makerMenu), (set<string>{relative + "user.lnk", relative + "note.txt",
                                                      "Other Game\\other.lnk"}));

        // Once the user's own things are gone, the folders go with the links.
        DeleteFileA((links + "\\user.lnk").c_str());
        DeleteFileA((links + "\\note.txt").c_str());
        DeleteTree(makerMenu + "\\Other Game");
        // The first run took the menu link, so it is made again; the desktop link is now
        // overwritten with one that leads into the install folder.
        Link(links + "\\ブリムベイル.lnk", game + "\\Brimvale.exe");
        Link(desktop + "\\ブリムベイル.lnk", game + "\\Brimvale.exe");
        FinishUninstallRemoval();
        EXPECT_FALSE(FileExistsAt(desktop + "\\ブリムベイル.lnk")) << "ours: its target lies in the install folder";
        EXPECT_FALSE(FolderExistsAt(makerMenu)) << "emptied folders go";
        EXPECT_TRUE(FolderExistsAt(programs));
    }
    DeleteTree("C:\\lnk");
    CoUninitialize();
}

}  // namespace
