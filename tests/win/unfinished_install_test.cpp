// The mark of an unfinished installation in Wine's registry, and what its take-back and an
// install again count as the unfinished run's own, on real trees: a disc folder, an install
// folder that a stopped copy left, a link out of it, another installation inside it.
#include "install/unfinished_install.h"

#include "config/install_config.h"
#include "config/suk_core.h"
#include "tests/bench/bench.h"
#include "tests/bench/install_effects.h"
#include "tests/bench/links.h"

#include <gtest/gtest.h>

#include "common/state_folder.h"

#include <set>
#include <string>
#include <vector>

namespace {

using std::set;
using std::string;

// 表 ends in the byte of the backslash: the walks must step over it.
const string disc = "C:\\disc表\\data";
const string makerRoot = "C:\\Games\\ぷるえもなか";
const string folder = makerRoot + "\\ソフト表";
const string outside = "C:\\elsewhere";
const char entryKey[] =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\2SOFTWARE%5CPuruemonaka%5CBrimvale-InstallDir";

// The disc's files, each with bytes of its own.
const std::vector<string> discFiles = {"Brimvale.exe", "sub\\b.dat", "sub\\c.dat", "sub\\g.dat", "sub\\h.dat",
                                       "linked\\d.dat", "inner\\e.dat", "other\\f.dat", "AN\\uninstall1.exe"};

string BytesOf(const string &file)
{
    return "the disc's " + file;
}

void Configure()
{
    SetConfigText(config.registryLocation, "2SOFTWARE\\Puruemonaka\\Brimvale-InstallDir");
    SetConfigText(config.gameFolder, "ソフト表");
    SetConfigText(config.installRoot, makerRoot);
    SetConfigText(config.sourceDir, disc);
    EXPECT_TRUE(MakeStateFolder().done);
}

void WriteCopyList(const std::vector<string> &files, bool ended)
{
    string list = CopyListOf(folder, files);
    if (!ended)
        list.resize(list.size() - 7);  // without "<END>\n\n": the run stopped
    EncodeSukText(&list[0], list.size());
    ASSERT_TRUE(WriteFileBytes(folder + "\\AN\\CP_Data.suk", list));
    // The copy engine writes the same bytes into the state folder.
    char stateList[512];
    ASSERT_TRUE(StateFilePath(stateList, sizeof stateList, "CP_Data.suk"));
    ASSERT_TRUE(WriteFileBytes(stateList, list));
}

// A copy list in the record folder, which any user may be able to write, that names more.
void PlantRecordFolderList(const std::vector<string> &files)
{
    string list = CopyListOf(folder, files);
    EncodeSukText(&list[0], list.size());
    ASSERT_TRUE(WriteFileBytes(folder + "\\AN\\CP_Data.suk", list));
}

// What a copy stopped in its sixth file leaves: the first four files listed, the fifth not
// yet (its batch was not written), the sixth cut short; files of the disc's names with
// other bytes that were there before, the player's note, a link out of the install folder, another installation.
struct StoppedCopy {
    StoppedCopy()
    {
        Configure();
        for (const string &path : {disc.substr(0, disc.rfind('\\')), makerRoot, outside})
            DeleteTree(path);
        for (const string &file : discFiles)
            PutFile(disc + "\\" + file, BytesOf(file));
        for (const char *file : {"Brimvale.exe", "sub\\b.dat", "AN\\uninstall1.exe", "sub\\c.dat"})
            PutFile(folder + "\\" + file, BytesOf(file));
        PutFile(folder + "\\sub\\g.dat", BytesOf("sub\\g.dat").substr(0, 5));  // the copy in progress
        PutFile(folder + "\\other\\f.dat", "the player's own, under a disc's name");
        PutFile(folder + "\\sub\\h.dat", BytesOf("sub\\h.dat") + ", and the player's own after it");
        PutFile(folder + "\\sub\\メモ.txt", "the player's note");
        // Behind the link: a file with the disc's bytes that the list names too.
        PutFile(outside + "\\d.dat", BytesOf("linked\\d.dat"));
        linked = MakeDirectoryLink(folder + "\\linked", outside);
        // Another installation in a folder of the disc's name.
        PutFile(folder + "\\inner\\e.dat", BytesOf("inner\\e.dat"));
        PutFile(folder + "\\inner\\an\\AN_Data.suk", "another record");
        WriteCopyList({"Brimvale.exe", "sub\\b.dat", "AN\\uninstall1.exe", "linked\\d.dat", "inner\\e.dat"}, false);
        PutFile(folder + "\\AN\\AN_Data.suk", "half a record");
        // The bitmap rounds work in the state folder: a stop leaves their copy there.
        char bitmap[512];
        EXPECT_TRUE(StateFilePath(bitmap, sizeof bitmap, "Install_1.bmp"));
        PutFile(bitmap, "a bitmap round's");
        PutFile(disc + "\\Install_1.bmp", "a bitmap round's");
        EXPECT_TRUE(SetUnfinishedMark(folder.c_str()));
    }
    ~StoppedCopy()
    {
        if (linked)
            RemoveDirectoryLink(folder + "\\linked");
        for (const string &path : {disc.substr(0, disc.rfind('\\')), makerRoot, outside})
            DeleteTree(path);
        ClearUnfinishedMark();
    }
    bool linked = false;
};

TEST(UnfinishedMark, IsSetReadAndClearedWithTheEntryKeyItMade)
{
    Configure();
    ASSERT_FALSE(RegistryKeyExists(HKEY_LOCAL_MACHINE, entryKey));
    char marked[512];
    EXPECT_FALSE(ReadUnfinishedMark(marked));
    ASSERT_TRUE(SetUnfinishedMark(folder.c_str()));
    ASSERT_TRUE(ReadUnfinishedMark(marked));
    EXPECT_EQ(folder, marked);
    ClearUnfinishedMark();
    EXPECT_FALSE(ReadUnfinishedMark(marked));
    EXPECT_FALSE(RegistryKeyExists(HKEY_LOCAL_MACHINE, entryKey)) << "a key that only the mark made goes with it";

    // In an entry that holds more (a whole installation's), only the mark goes.
    ASSERT_TRUE(SetRegistryString(HKEY_LOCAL_MACHINE, entryKey, "DisplayName", "ブリムベイル"));
    ASSERT_TRUE(SetUnfinishedMark(folder.c_str()));
    ClearUnfinishedMark();
    EXPECT_FALSE(ReadUnfinishedMark(marked));
    string name;
    EXPECT_TRUE(ReadRegistryString(HKEY_LOCAL_MACHINE, entryKey, "DisplayName", &name));
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, entryKey);
}

TEST(UnfinishedTakeBack, RemovesTheRunsFilesAndFoldersAndNothingElse)
{
    StoppedCopy stopped;
    ASSERT_TRUE(stopped.linked);
    // The rounds never worked in the maker folder: a picture there is another program's.
    PutFile(makerRoot + "\\Install_1.bmp", "another game's picture");
    EXPECT_TRUE(TakeBackUnfinishedInstall(folder.c_str()));
    EXPECT_EQ("another game's picture", ReadFileBytes(makerRoot + "\\Install_1.bmp"));

    // Kept: the player's files (one of them under a disc's name with its own bytes), what
    // lies behind the link, and the other installation with its file of the disc's bytes.
    EXPECT_EQ(FilesBelow(folder), (set<string>{"other\\f.dat", "sub\\h.dat", "sub\\メモ.txt", "inner\\e.dat",
                                               "inner\\an\\AN_Data.suk"}));
    EXPECT_EQ("the player's own, under a disc's name", ReadFileBytes(folder + "\\other\\f.dat"));
    EXPECT_EQ(BytesOf("linked\\d.dat"), ReadFileBytes(outside + "\\d.dat"));
    EXPECT_FALSE(FolderExistsAt(folder + "\\AN")) << "the record folder goes once empty";
    char stateFolder[512];
    ASSERT_TRUE(StateFolderOfGame(stateFolder, sizeof stateFolder));
    EXPECT_FALSE(FolderExistsAt(stateFolder)) << "the state folder, the bitmap round's copy in it";
    char marked[512];
    EXPECT_FALSE(ReadUnfinishedMark(marked));
    EXPECT_FALSE(RegistryKeyExists(HKEY_LOCAL_MACHINE, entryKey));
}

TEST(UnfinishedTakeBack, AnInstallFolderLeftEmptyGoesWithTheMakerFolder)
{
    StoppedCopy stopped;
    ASSERT_TRUE(stopped.linked);
    // Without the player's files, the link and the other installation nothing stays.
    RemoveDirectoryLink(folder + "\\linked");
    stopped.linked = false;
    DeleteTree(folder + "\\inner");
    DeleteFileA((folder + "\\other\\f.dat").c_str());
    DeleteFileA((folder + "\\sub\\h.dat").c_str());
    DeleteFileA((folder + "\\sub\\メモ.txt").c_str());
    EXPECT_TRUE(TakeBackUnfinishedInstall(folder.c_str()));
    EXPECT_FALSE(FolderExistsAt(makerRoot));
}

TEST(UnfinishedTakeBack, AFileThatCannotBeRemovedIsReported)
{
    StoppedCopy stopped;
    const string held = folder + "\\sub\\b.dat";
    HANDLE file = CreateFileA(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(TakeBackUnfinishedInstall(folder.c_str()));
    CloseHandle(file);
    EXPECT_TRUE(FileExistsAt(held));
}

TEST(InstallAgain, TheUnfinishedRunsFilesAreTheListedAndThoseOfTheDiscsBytes)
{
    StoppedCopy stopped;
    // Only the state folder's list counts: the player's f.dat stays the player's.
    PlantRecordFolderList({"Brimvale.exe", "sub\\b.dat", "other\\f.dat"});
    PrepareInstallAgain(folder.c_str());
    EXPECT_EQ("C:\\Games", string(unfinishedDestination)) << "the destination the player chose";
    struct Case {
        const char *file;
        bool own;
    } const cases[] = {
        {"sub\\b.dat", true},     // listed
        {"sub\\c.dat", true},     // not listed (a lost batch), of the disc's bytes
        {"sub\\g.dat", true},     // not listed, the start of the disc's bytes: cut short
        {"other\\f.dat", false},  // of other bytes, on the record folder's list only: the player's
        {"sub\\h.dat", false},    // longer than the disc's: the player's
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const string target = folder + "\\" + c.file;
        const string source = disc + "\\" + c.file;
        EXPECT_EQ(c.own, IsUnfinishedRunsFile(target.c_str(), source.c_str(), BytesOf(c.file).size()));
    }
    // Into another folder than the unfinished run's nothing is its own.
    SetConfigText(config.installRoot, "C:\\Other\\ぷるえもなか");
    const string listed = folder + "\\sub\\b.dat";
    EXPECT_FALSE(IsUnfinishedRunsFile(listed.c_str(), (disc + "\\sub\\b.dat").c_str(), BytesOf("sub\\b.dat").size()));
    Configure();
    TakeBackUnfinishedInstall(folder.c_str());
    PutFile(listed, BytesOf("sub\\b.dat"));
    EXPECT_FALSE(IsUnfinishedRunsFile(listed.c_str(), (disc + "\\sub\\b.dat").c_str(), BytesOf("sub\\b.dat").size()))
        << "once taken back, nothing is installed again";
}

TEST(InstallAgain, IntoAnotherFolderTheUnfinishedOneIsTakenBackFirst)
{
    StoppedCopy stopped;
    PrepareInstallAgain(folder.c_str());
    // Into its own folder nothing goes before the copy.
    TakeBackUnfinishedElsewhere(folder.c_str());
    EXPECT_TRUE(FileExistsAt(folder + "\\sub\\b.dat"));
    char marked[512];
    EXPECT_TRUE(ReadUnfinishedMark(marked));

    TakeBackUnfinishedElsewhere("C:\\Other\\ぷるえもなか\\ソフト表");
    EXPECT_FALSE(FileExistsAt(folder + "\\sub\\b.dat"));
    EXPECT_FALSE(FileExistsAt(folder + "\\AN\\CP_Data.suk"));
    EXPECT_TRUE(FileExistsAt(folder + "\\sub\\メモ.txt")) << "the player's";
    EXPECT_FALSE(ReadUnfinishedMark(marked));
}

}  // namespace
