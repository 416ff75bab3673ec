// What the uninstall's closing removals and its record check leave alone, on the real
// Install.exe after a real installation of a disc of the test's own: other programs'
// registry values and keys beside the script's, links of the same name or in the same
// Start-menu folders that the installation did not make, and, when the record does not
// belong to this game in this folder, everything. Each case installs in a prefix of its own.
#include "tests/bench/bench.h"
#include "tests/bench/install_effects.h"
#include "tests/bench/install_flow.h"
#include "tests/bench/installer.h"
#include "tests/bench/own_disc.h"
#include "tests/bench/uidriver.h"
#include "tests/bench/uninstaller_flow.h"
#include "tests/bench/uninstall_flow.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using std::set;
using std::string;

const char makerKey[] = "SOFTWARE\\Puruemonaka";              // HKLM
const char userKey[] = "Software\\Puruemonaka\\Brimvale";     // HKCU
const char userMakerKey[] = "Software\\Puruemonaka";          // HKCU
const char runKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";  // HKCU

// The values of a key by name: a string without its terminating zero, other types as stored.
using Values = std::map<string, string>;

Values ValuesOf(HKEY root, const char *key)
{
    Values values;
    HKEY opened;
    if (RegOpenKeyExA(root, key, 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return values;
    for (DWORD index = 0;; ++index) {
        char name[512] = {};
        BYTE data[4096] = {};
        DWORD nameSize = sizeof name, dataSize = sizeof data, type = 0;
        if (RegEnumValueA(opened, index, name, &nameSize, nullptr, &type, data, &dataSize) != ERROR_SUCCESS)
            break;
        string value(reinterpret_cast<char *>(data), dataSize);
        while (type == REG_SZ && !value.empty() && value.back() == '\0')
            value.pop_back();
        values[name] = value;
    }
    RegCloseKey(opened);
    return values;
}

set<string> SubkeysOf(HKEY root, const char *key)
{
    set<string> names;
    HKEY opened;
    if (RegOpenKeyExA(root, key, 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return names;
    char name[512];
    for (DWORD index = 0; RegEnumKeyA(opened, index, name, sizeof name) == ERROR_SUCCESS; ++index)
        names.insert(name);
    RegCloseKey(opened);
    return names;
}

// Writes a file, making its folders.
bool PutFile(const string &path, const string &bytes)
{
    return MakeFolders(path.substr(0, path.rfind('\\'))) && WriteFileBytes(path, bytes);
}

// The captions of the program's windows until it ends, its main window left out.
std::vector<string> DialogsUntilExit(MenuRun &run, long *exitCode)
{
    std::vector<string> captions;
    for (DWORD start = GetTickCount(); StillRunning(run.launcher) && GetTickCount() - start < 30000; Sleep(30)) {
        for (HWND window : TopLevelWindows(run.launcher.processId)) {
            char name[32] = {};
            GetClassNameA(window, name, sizeof name);
            const string caption = WindowText(window);
            if (lstrcmpA(name, "Install") != 0 && IsWindow(window) && IsWindowVisible(window))
                captions.push_back(caption);
        }
    }
    *exitCode = WaitForExit(run.launcher, 1000);
    return captions;
}

// --- Registry values ----------------------------------------------------------------------

// The script writes into the game's keys, into the maker's key and beside other programs'
// start entries; the minimum install's lines leave the maker's key alone.
OwnDisc RegistryDisc()
{
    OwnDisc disc;
    disc.script.fullRegistry =
        "2SOFTWARE\\Puruemonaka\\Brimvale-InstallDir=%Dir\n"
        "2SOFTWARE\\Puruemonaka\\Brimvale-Version=1.00\n"
        "2SOFTWARE\\Puruemonaka-LastGame=Brimvale\n"
        "1Software\\Microsoft\\Windows\\CurrentVersion\\Run-BrimvaleUpdate=%Dir\\Brimvale.exe\n"
        "1Software\\Puruemonaka\\Brimvale\\Settings-Volume=80\n";
    disc.script.minimumRegistry =
        "2SOFTWARE\\Puruemonaka\\Brimvale-InstallDir=%Dir\n"
        "2SOFTWARE\\Puruemonaka\\Brimvale-StreamFolder=%CD\n"
        "1Software\\Microsoft\\Windows\\CurrentVersion\\Run-BrimvaleUpdate=%Dir\\Brimvale.exe\n"
        "1Software\\Puruemonaka\\Brimvale\\Settings-Volume=80\n";
    return disc;
}

void ExpectOnlyOurValuesGo(const InstallChoice &choice, const Values &makerValuesLeft)
{
    // Other programs' values, there before the installation: another game of the maker
    // (the last game it started, its own per-user key), the maker's support page, a tool
    // that starts with the system.
    ASSERT_TRUE(SetRegistryString(HKEY_LOCAL_MACHINE, makerKey, "LastGame", "Other"));
    ASSERT_TRUE(SetRegistryString(HKEY_LOCAL_MACHINE, makerKey, "Support", "https://puruemonaka.example/"));
    ASSERT_TRUE(SetRegistryString(HKEY_CURRENT_USER, "Software\\Puruemonaka\\Other", "SaveFolder", "C:\\Other\\save"));
    ASSERT_TRUE(SetRegistryString(HKEY_CURRENT_USER, runKey, "OtherTool", "C:\\Tools\\tool.exe"));
    const Values runBefore = ValuesOf(HKEY_CURRENT_USER, runKey);

    const OwnDisc disc = RegistryDisc();
    ASSERT_NO_FATAL_FAILURE(PutAndInstall(disc, choice));
    const string folder = OwnInstallFolder(disc.script);
    Values run = runBefore;
    run["BrimvaleUpdate"] = folder + "\\Brimvale.exe";
    ASSERT_EQ(run, ValuesOf(HKEY_CURRENT_USER, runKey)) << "the installation's start entry beside the tool's";
    ASSERT_EQ(choice.minimum ? "Other" : "Brimvale", ValuesOf(HKEY_LOCAL_MACHINE, makerKey)["LastGame"]);
    ASSERT_EQ((Values{{"Volume", "80"}}), ValuesOf(HKEY_CURRENT_USER, "Software\\Puruemonaka\\Brimvale\\Settings"));
    // Later a patch of the game writes a value of its own into the game's key.
    ASSERT_TRUE(SetRegistryString(HKEY_LOCAL_MACHINE, sampleInstallKey, "Patch", "1.01"));

    ASSERT_TRUE(UninstallWithMode(deleteCompletely));

    EXPECT_EQ((Values{{"Patch", "1.01"}}), ValuesOf(HKEY_LOCAL_MACHINE, sampleInstallKey))
        << "the game's key keeps the patch's value, and so stays";
    EXPECT_EQ(makerValuesLeft, ValuesOf(HKEY_LOCAL_MACHINE, makerKey));
    EXPECT_EQ(set<string>{"Brimvale"}, SubkeysOf(HKEY_LOCAL_MACHINE, makerKey));
    EXPECT_EQ(runBefore, ValuesOf(HKEY_CURRENT_USER, runKey)) << "every other start entry stays, ours is gone";
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, userKey)) << "it held only ours, with its subkey";
    EXPECT_EQ(set<string>{"Other"}, SubkeysOf(HKEY_CURRENT_USER, userMakerKey)) << "the other game's key stays";
    EXPECT_EQ((Values{{"SaveFolder", "C:\\Other\\save"}}), ValuesOf(HKEY_CURRENT_USER, "Software\\Puruemonaka\\Other"));
    EXPECT_TRUE(RegistryKeyExists(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion"));
}

TEST(RegistryRemoval, AFullInstallTakesItsValuesAndLeavesEveryOtherProgramsOwn)
{
    ExpectOnlyOurValuesGo({}, {{"Support", "https://puruemonaka.example/"}});
}

TEST(RegistryRemoval, AMinimumInstallLeavesTheValueOnlyTheFullInstallWrites)
{
    InstallChoice minimum;
    minimum.minimum = true;
    ExpectOnlyOurValuesGo(minimum, {{"LastGame", "Other"}, {"Support", "https://puruemonaka.example/"}});
}

// Without a copy list the uninstall says so and forgets only the install path: the value,
// and its key when nothing else is left in it.
void ExpectOnlyTheInstallPathForgotten(const string &fullRegistry, const Values &valuesLeft)
{
    OwnDisc disc;
    disc.script.fullRegistry = fullRegistry;
    ASSERT_NO_FATAL_FAILURE(PutAndInstall(disc));
    const string folder = OwnInstallFolder(disc.script);
    // The record is read from the state folder: a file missing there is what is reported.
    const string copyList = SampleStateFolder() + "\\CP_Data.suk";
    ASSERT_TRUE(DeleteFileA(copyList.c_str()));
    const FileTable files = FilesWithBytes(folder);
    const Values userValues = ValuesOf(HKEY_CURRENT_USER, userKey);

    MenuRun run;
    ASSERT_TRUE(EnterInstallMode(run));
    AnswerMessageBox(run.launcher, "質問", "アンインストールを開始します。", IDYES);
    AnswerMessageBox(run.launcher, "警告！！", (copyList + "　ファイルが見つかりません！！").c_str(), IDOK);
    AnswerMessageBox(run.launcher, "お願い！！", "完全に削除したい時はもう一度インストールしてください", IDOK);
    long exitCode = -1;
    const std::vector<string> rest = DialogsUntilExit(run, &exitCode);
    EXPECT_EQ(0, exitCode);
    EXPECT_TRUE(rest.empty()) << "shown after the warnings: " << Utf8(rest.empty() ? "" : rest[0]);

    EXPECT_EQ(files, FilesWithBytes(folder)) << "no file deleted";
    EXPECT_EQ(!valuesLeft.empty(), RegistryKeyExists(HKEY_LOCAL_MACHINE, sampleInstallKey));
    EXPECT_EQ(valuesLeft, ValuesOf(HKEY_LOCAL_MACHINE, sampleInstallKey));
    EXPECT_TRUE(RegistryKeyExists(HKEY_LOCAL_MACHINE, makerKey)) << "the keys above it stay";
    EXPECT_EQ(userValues, ValuesOf(HKEY_CURRENT_USER, userKey)) << "the other recorded keys are not touched";
}

TEST(RegistryRemoval, AMissingRecordForgetsTheInstallPathAndKeepsTheKeyThatHoldsMore)
{
    ExpectOnlyTheInstallPathForgotten("2SOFTWARE\\Puruemonaka\\Brimvale-InstallDir=%Dir\n"
                                      "2SOFTWARE\\Puruemonaka\\Brimvale-Version=1.00\n"
                                      "1Software\\Puruemonaka\\Brimvale-SaveFolder=%Dir\\save\n",
                                      {{"Version", "1.00"}});
}

TEST(RegistryRemoval, AMissingRecordForgetsTheInstallPathAndTheKeyThatHeldOnlyIt)
{
    ExpectOnlyTheInstallPathForgotten("2SOFTWARE\\Puruemonaka\\Brimvale-InstallDir=%Dir\n"
                                      "1Software\\Puruemonaka\\Brimvale-SaveFolder=%Dir\\save\n",
                                      {});
}

// --- Links --------------------------------------------------------------------------------

struct LinkCase {
    const char *startMenuFolder;  // head line 7
    bool desktopShortcut;         // the installation makes its desktop link; else the user has
                                  // a link of that name to another program
    bool usersLinks;              // the user's link and note in the game's Start-menu folder
    bool otherGame;               // another game's folder in the maker's menu folder
};

void ExpectOnlyOurLinksGo(const LinkCase &c)
{
    OwnDisc disc;
    disc.script.startMenuFolder = c.startMenuFolder;
    InstallChoice choice;
    choice.desktopShortcut = c.desktopShortcut;
    ASSERT_NO_FATAL_FAILURE(PutAndInstall(disc, choice));
    const string folder = OwnInstallFolder(disc.script);
    const string menu = OwnMenuFolder(disc.script);
    const string makerMenu = MakerMenuFolder();
    const string desktopLink = DesktopFolder() + "\\ブリムベイル.lnk";

    std::map<string, string> ours = {{menu + "\\ブリムベイル.lnk", folder + "\\Brimvale.exe"},
                                     {menu + "\\はじめにお読みください.lnk", folder + "\\readme.txt"},
                                     {menu + "\\アンインストール.lnk", folder + "\\AN\\uninstall1.exe"}};
    if (c.desktopShortcut)
        ours[desktopLink] = folder + "\\Brimvale.exe";
    for (const auto &link : ours)
        ASSERT_EQ(Utf8(link.second), Utf8(LinkTarget(link.first))) << "made by the installation: " << Utf8(link.first);
    ASSERT_EQ(c.desktopShortcut, FileExistsAt(desktopLink));

    // The user's: a trial edition beside the game, whose path begins with the install
    // folder's, with a desktop link of the same name; a link and a note in the game's
    // Start-menu folder; another game's folder in the maker's menu folder.
    std::map<string, string> theirs;
    FileTable notes;
    if (!c.desktopShortcut) {
        const string trial = string(defaultMakerFolder) + "\\Brimvale体験版\\Brimvale.exe";
        ASSERT_TRUE(PutFile(trial, "the trial edition"));
        theirs[desktopLink] = trial;
    }
    if (c.usersLinks) {
        theirs[menu + "\\攻略メモ.lnk"] = "C:\\windows\\notepad.exe";
        notes[menu + "\\メモ.txt"] = "the user's note";
    }
    if (c.otherGame) {
        const string other = string(defaultMakerFolder) + "\\Other\\Other.exe";
        ASSERT_TRUE(PutFile(other, "another game"));
        theirs[makerMenu + "\\Other Game\\Other.lnk"] = other;
    }
    for (const auto &link : theirs)
        ASSERT_TRUE(MakeShellLink(link.first, link.second)) << Utf8(link.first);
    for (const auto &note : notes)
        ASSERT_TRUE(PutFile(note.first, note.second));

    ASSERT_TRUE(UninstallWithMode(deleteCompletely));

    for (const auto &link : ours)
        EXPECT_FALSE(FileExistsAt(link.first)) << "the installation's: " << Utf8(link.first);
    for (const auto &link : theirs)
        EXPECT_EQ(Utf8(link.second), Utf8(LinkTarget(link.first))) << "the user's: " << Utf8(link.first);
    for (const auto &note : notes)
        EXPECT_EQ(note.second, ReadFileBytes(note.first));
    std::set<string> leftInMakerMenu;
    for (const auto &kept : theirs)
        if (kept.first.rfind(makerMenu + "\\", 0) == 0)
            leftInMakerMenu.insert(kept.first.substr(makerMenu.size() + 1));
    for (const auto &kept : notes)
        leftInMakerMenu.insert(kept.first.substr(makerMenu.size() + 1));
    EXPECT_EQ(leftInMakerMenu, FilesBelow(makerMenu));
    EXPECT_EQ(c.usersLinks || (menu == makerMenu && c.otherGame), FolderExistsAt(menu))
        << "the game's Start-menu folder goes only when empty";
    EXPECT_EQ(c.usersLinks || c.otherGame, FolderExistsAt(makerMenu)) << "the maker's menu folder goes only when empty";
    EXPECT_TRUE(FolderExistsAt(ProgramsFolder()));
}

TEST(LinkRemoval, TheUsersLinksOfTheSameNameAndInTheGamesFolderStay)
{
    ExpectOnlyOurLinksGo({"ブリムベイル", false, true, true});
}

TEST(LinkRemoval, TheEmptiedGamesFolderGoesAndTheMakersFolderWithAnotherGameStays)
{
    ExpectOnlyOurLinksGo({"ブリムベイル", true, false, true});
}

TEST(LinkRemoval, OurLinksAndTheEmptiedFoldersGo)
{
    ExpectOnlyOurLinksGo({"ブリムベイル", true, false, false});
}

TEST(LinkRemoval, WithoutAStartMenuFolderTheUsersLinksInTheMakersFolderStay)
{
    ExpectOnlyOurLinksGo({"", false, true, false});
}

TEST(LinkRemoval, WithoutAStartMenuFolderOurLinksAndTheEmptiedMakersFolderGo)
{
    ExpectOnlyOurLinksGo({"", true, false, false});
}

// --- The record check ---------------------------------------------------------------------

const char refusal[] = "アンインストール情報が一致しないため、アンインストールを中止しました。\n";

// A record as the install writes it: its lines, each followed by "\n\n", zero bytes up to
// 20047 bytes, every byte complemented.
string EncodedRecord(const std::vector<string> &lines)
{
    string text;
    for (const string &line : lines)
        text += line + "\n\n";
    if (text.size() < 20047)
        text.resize(20047, '\0');
    return DecodeSukBytes(text);
}

string EncodedCopyList(const std::vector<string> &paths)
{
    string text;
    for (const string &path : paths)
        text += path + "\n\n";
    return DecodeSukBytes(text + "<END>\n\n");
}

// The installation's uninstall data with its second line (the install folder) replaced.
string RecordWithFolder(const string &folder, const string &newFolder)
{
    string text = DecodeSukBytes(ReadFileBytes(folder + "\\AN\\AN_Data.suk"));
    const size_t start = text.find("\n\n") + 2;
    EXPECT_EQ(folder, text.substr(start, folder.size())) << "the record's second line";
    text.replace(start, folder.size(), newFolder);
    return DecodeSukBytes(text);
}

bool SetRegistryBytes(HKEY root, const char *key, const char *name, const string &bytes)
{
    HKEY opened;
    if (RegCreateKeyExA(root, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &opened, nullptr) != ERROR_SUCCESS)
        return false;
    const LONG status = RegSetValueExA(opened, name, 0, REG_BINARY, reinterpret_cast<const BYTE *>(bytes.data()),
                                       static_cast<DWORD>(bytes.size()));
    RegCloseKey(opened);
    return status == ERROR_SUCCESS;
}

// What a refused uninstall must leave as it was.
struct Untouched {
    std::map<string, FileTable> trees;  // by root
    Values machineValues;               // of the install-path value's key
    Values userValues;
    std::map<string, string> links;     // by path, with their targets
};

Untouched Look(const std::vector<string> &roots, const OwnScript &script)
{
    Untouched seen;
    for (const string &root : roots)
        seen.trees[root] = FilesWithBytes(root);
    seen.machineValues = ValuesOf(HKEY_LOCAL_MACHINE, sampleInstallKey);
    seen.userValues = ValuesOf(HKEY_CURRENT_USER, userKey);
    for (const string &link : {DesktopFolder() + "\\ブリムベイル.lnk", OwnMenuFolder(script) + "\\ブリムベイル.lnk",
                               OwnMenuFolder(script) + "\\アンインストール.lnk"})
        seen.links[link] = LinkTarget(link);
    return seen;
}

// Opens the uninstall and expects the refusal: the message with the install path (in one
// of the forms given), OK only, owned by the main window; then the end, with nothing
// deleted or forgotten.
void ExpectRefused(const OwnScript &script, const std::vector<string> &roots, const set<string> &shownPaths)
{
    const Untouched before = Look(roots, script);
    for (const auto &tree : before.trees)
        ASSERT_FALSE(tree.second.empty()) << "nothing to keep below " << Utf8(tree.first);
    ASSERT_TRUE(before.machineValues.count("InstallDir"));

    MenuRun run;
    ASSERT_TRUE(EnterInstallMode(run));
    AnswerMessageBox(run.launcher, "質問", "アンインストールを開始します。", IDYES);
    HWND box = WaitForBox(run.launcher, "エラー");
    ASSERT_TRUE(box);
    const string text = MessageBoxText(box);
    bool shown = false;
    for (const string &path : shownPaths)
        shown = shown || text == refusal + path;
    EXPECT_TRUE(shown) << Utf8(text) << "\nnames " << Utf8(*shownPaths.begin());
    EXPECT_EQ(std::vector<int>{IDOK}, VisibleButtons(box));
    EXPECT_EQ(MainWindowOf(run.launcher), GetWindow(box, GW_OWNER)) << "owned by the main window";
    PressButton(box, IDOK);
    ASSERT_TRUE(WaitForWindowGone(box));
    long exitCode = -1;
    const std::vector<string> rest = DialogsUntilExit(run, &exitCode);
    EXPECT_EQ(0, exitCode);
    EXPECT_TRUE(rest.empty()) << "shown after the refusal: " << Utf8(rest.empty() ? "" : rest[0]);

    const Untouched after = Look(roots, script);
    for (const auto &tree : before.trees)
        EXPECT_EQ(tree.second, after.trees.at(tree.first)) << "below " << Utf8(tree.first);
    EXPECT_EQ(before.machineValues, after.machineValues) << "the install-path value stays";
    EXPECT_EQ(before.userValues, after.userValues);
    EXPECT_EQ(before.links, after.links);
}

TEST(RecordCheck, AnotherProductsRecordIsNotRemoved)
{
    OwnDisc disc;
    ASSERT_NO_FATAL_FAILURE(PutAndInstall(disc));
    // Another product of the maker with its files, its own record and copy list and its
    // key; the game's install-path value names that product's folder.
    const string other = string(defaultMakerFolder) + "\\Other";
    const FileTable otherFiles = {{"Other.exe", "another product"},
                                  {"data\\bgm.dat", "its music"},
                                  {"save\\slot01.sav", "its save"}};
    ASSERT_TRUE(PutFiles(other, otherFiles));
    std::vector<string> listed;
    for (const auto &file : otherFiles)
        listed.push_back(other + "\\" + file.first);
    ASSERT_TRUE(PutFiles(other, {{"AN\\AN_Data.suk",
                                  EncodedRecord({"ほかのゲーム", other, ProgramsFolder() + "\\ほかのゲーム",
                                                 DesktopFolder() + "\\ほかのゲーム.lnk", "OtherGameWindow", "<REG>",
                                                 "2SOFTWARE\\Puruemonaka\\Other", "<REG>", "<TYPE>", "FULL",
                                                 "<CHAR_FILE>", ".sav", "<CHAR_FILE>", "<SAVE_DATA>",
                                                 "<SAVE_DATA>"})},
                                 {"AN\\CP_Data.suk", EncodedCopyList(listed)}}));
    ASSERT_TRUE(SetRegistryString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Puruemonaka\\Other", "InstallDir", other));
    ASSERT_TRUE(SetRegistryString(HKEY_LOCAL_MACHINE, sampleInstallKey, "InstallDir", other));

    ASSERT_NO_FATAL_FAILURE(ExpectRefused(disc.script, {defaultMakerFolder}, {other}));
    EXPECT_EQ((Values{{"InstallDir", other}}), ValuesOf(HKEY_LOCAL_MACHINE, "SOFTWARE\\Puruemonaka\\Other"));
}

TEST(RecordCheck, ARecordOfAnotherFolderIsNotRemoved)
{
    // The user copied the game to another folder and pointed the install path there; the
    // record there still names the folder it was installed into.
    OwnDisc disc;
    ASSERT_NO_FATAL_FAILURE(PutAndInstall(disc));
    const string moved = "C:\\Games\\Brimvale";
    ASSERT_TRUE(CopyTree(OwnInstallFolder(disc.script), moved));
    ASSERT_TRUE(SetRegistryString(HKEY_LOCAL_MACHINE, sampleInstallKey, "InstallDir", moved));
    ASSERT_NO_FATAL_FAILURE(ExpectRefused(disc.script, {defaultMakerFolder, moved}, {moved}));
}

// The install path edited to a drive: the record files stand where the program looks for
// them (C:\an), and their second line names that same drive, so that only the drive rule
// refuses. Beside them a save of the user's at the drive's top.
void ExpectDriveRefused(const string &drive)
{
    OwnDisc disc;
    ASSERT_NO_FATAL_FAILURE(PutAndInstall(disc));
    const string folder = OwnInstallFolder(disc.script);
    ASSERT_TRUE(PutFiles("C:", {{"an\\AN_Data.suk", RecordWithFolder(folder, drive)},
                                {"an\\CP_Data.suk", ReadFileBytes(folder + "\\AN\\CP_Data.suk")},
                                {"Saves\\diary.sav", "a save of the user's"}}));
    ASSERT_TRUE(SetRegistryString(HKEY_LOCAL_MACHINE, sampleInstallKey, "InstallDir", drive));
    ASSERT_NO_FATAL_FAILURE(ExpectRefused(disc.script, {defaultMakerFolder, "C:\\an", "C:\\Saves"}, {drive}));
}

TEST(RecordCheck, ADriveRootIsNotRemoved)
{
    ExpectDriveRefused("C:\\");
}

TEST(RecordCheck, ADriveWithoutABackslashIsNotRemoved)
{
    ExpectDriveRefused("C:");
}

TEST(RecordCheck, AnInstallPathEndingInALoneLeadByteIsNotRemoved)
{
    OwnDisc disc;
    ASSERT_NO_FATAL_FAILURE(PutAndInstall(disc));
    const string folder = OwnInstallFolder(disc.script);
    // The install folder's path and the lead byte 81. The platform pairs that byte with the
    // backslash that follows it ("―", 81 5C): the record's paths name the folder
    // "Brimvale―an" beside the install folder, and the record is placed there with the
    // same path as its second line. Stored as bytes (REG_BINARY): a string value set with
    // the A functions would turn the lone byte into "・" (81 45).
    const string path = folder + "\x81";
    ASSERT_TRUE(PutFiles(path, {{"an\\AN_Data.suk", RecordWithFolder(folder, path)},
                                {"an\\CP_Data.suk", ReadFileBytes(folder + "\\AN\\CP_Data.suk")}}));
    ASSERT_TRUE(FileExistsAt(folder + "―an\\CP_Data.suk"));
    ASSERT_TRUE(SetRegistryBytes(HKEY_LOCAL_MACHINE, sampleInstallKey, "InstallDir", path + '\0'));
    // The message shows the path as the platform shows a lone lead byte at a text's end:
    // left out (Wine's message box) or as "・".
    ASSERT_NO_FATAL_FAILURE(ExpectRefused(disc.script, {defaultMakerFolder}, {folder, folder + "・"}));
}

// The record's folder and the install path compare with A-Z equal to a-z and one trailing
// backslash ignored: such a path is the installation's, and the uninstall removes it all.
void ExpectAccepted(const string &installPath)
{
    OwnDisc disc;
    ASSERT_NO_FATAL_FAILURE(PutAndInstall(disc));
    const string folder = OwnInstallFolder(disc.script);
    ASSERT_TRUE(SetRegistryString(HKEY_LOCAL_MACHINE, sampleInstallKey, "InstallDir", installPath));

    ASSERT_TRUE(UninstallWithMode(deleteCompletely));

    EXPECT_FALSE(FolderExistsAt(folder));
    EXPECT_FALSE(FolderExistsAt(defaultMakerFolder)) << "the emptied maker folder";
    EXPECT_TRUE(FolderExistsAt("C:\\Program Files"));
    EXPECT_FALSE(FileExistsAt(DesktopFolder() + "\\ブリムベイル.lnk"));
    EXPECT_FALSE(FolderExistsAt(MakerMenuFolder()));
    EXPECT_FALSE(RegistryKeyExists(HKEY_LOCAL_MACHINE, sampleInstallKey));
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, userKey));
}

TEST(RecordCheck, TheInstallPathInOtherLettersIsOurs)
{
    ExpectAccepted("c:\\PROGRAM FILES\\ぷるえもなか\\brimvale");
}

TEST(RecordCheck, TheInstallPathWithATrailingBackslashIsOurs)
{
    ExpectAccepted("C:\\Program Files\\ぷるえもなか\\Brimvale\\");
}

}  // namespace
