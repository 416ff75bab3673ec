// The copy engine on real trees: the walk's rules, the install-type filter, the copy list,
// the attributes of the copies, and the exchange of the current file's name.
#include "install/copy_engine.h"

#include "config/install_config.h"
#include "config/suk_core.h"
#include "common/run_state_core.h"
#include "common/state_folder.h"
#include "tests/bench/bench.h"
#include "tests/bench/drive.h"
#include "tests/bench/uidriver.h"
#include "tests/bench/install_effects.h"
#include "tests/core/script_fixture.h"

#include <gtest/gtest.h>
#include <process.h>
#include <string.h>

#include <atomic>
#include <set>
#include <thread>

namespace {

// Runs the copy engine on real folders and checks three records of a copy against each other: the
// files on the target, the copy list and filesDone. Put builds a source tree, RunCopyWorker fills
// config and fileTicket and waits for the worker's thread, and CopyListText decodes the list for
// ListedPaths to turn into a set. These globals are shared by the tests, so each run sets them
// before the thread starts. Two further tests check the exchange of the current file's name
// between threads and the clean-up of BitmapCopyRound.
const char filterScript[] =
    "ブリムベイル\r\ndata\r\n2SOFTWARE\\X-InstallDir\r\nBrimvale\r\nBrimvale\r\nB-B.ico\r\nB\r\n"
    "<FULL>\r\nmovie\r\nextra\r\n<FULL>\r\n"
    "<MINIMUM>\r\nmovie\r\nextra\r\ndata\\bgm\r\ndata\\voice\r\n<MINIMUM>\r\n";

void Put(const std::string &path, const std::string &bytes = "x")
{
    // Names such as 表 end in the byte 5C in Shift-JIS, the same value as a backslash. A plain
    // search for the last such byte would cut the path in the middle of the character.
    size_t slash = LastBackslash(path);
    ASSERT_TRUE(MakeFolders(path.substr(0, slash)));
    ASSERT_TRUE(WriteFileBytes(path, bytes));
}

// installRoot and gameFolder name the target; the worker runs to its end on its thread.
void RunCopyWorker(const std::string &source, const std::string &installRoot, const char *gameFolder)
{
    snprintf(config.installRoot, sizeof config.installRoot, "%s", installRoot.c_str());
    snprintf(config.gameFolder, sizeof config.gameFolder, "%s", gameFolder);
    // A location that is already set is kept; only an empty one is filled in.
    if (config.registryLocation[0] == '\0')
        snprintf(config.registryLocation, sizeof config.registryLocation, "2SOFTWARE\\CopyTest-InstallDir");
    // The worker keeps a second copy list in the state folder, so that folder is made before the
    // thread starts.
    ASSERT_TRUE(MakeStateFolder().done);
    // With an empty gameFolder the root itself is the target; joining regardless would leave a
    // backslash at its end.
    const std::string folder = *gameFolder ? installRoot + "\\" + gameFolder : installRoot;
    ASSERT_TRUE(MakeFolders(folder + "\\AN"));
    // A longer path from an earlier run would otherwise leave its tail behind the new terminator.
    memset(fileTicket.folder, 0, sizeof fileTicket.folder);
    memset(fileTicket.sourceFolder, 0, sizeof fileTicket.sourceFolder);
    snprintf(fileTicket.folder, sizeof fileTicket.folder, "%s", folder.c_str());
    snprintf(fileTicket.sourceFolder, sizeof fileTicket.sourceFolder, "%s", source.c_str());
    // Reset before the start, so that the 1 expected at the end comes from this run.
    fileTicket.done = 0;
    // A wrong count on purpose: the worker has to start from zero itself, which the empty source
    // shows by ending at 0.
    filesDone = 99;
    // _beginthreadex leaves the handle open for the caller, so it can be waited on and has to be
    // closed afterwards.
    HANDLE thread = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, CopyWorker, &fileTicket, 0, nullptr));
    ASSERT_NE(thread, nullptr);
    ASSERT_EQ(WaitForSingleObject(thread, 60000), WAIT_OBJECT_0) << "the copy worker did not end";
    CloseHandle(thread);
    EXPECT_EQ(fileTicket.done.load(), 1);
}

std::string CopyListText(const std::string &folder)
{
    bool ok = false;
    std::string stored = ReadFileBytes(folder + "\\AN\\CP_Data.suk", &ok);
    EXPECT_TRUE(ok) << "no copy list in " << folder;
    // The state folder's twin holds the same bytes, whole.
    std::string inStateFolder;
    EXPECT_TRUE(ReadStateFile("CP_Data.suk", inStateFolder).done);
    // The two lists are compared as stored, before decoding, so a difference in the encoded bytes
    // shows too.
    EXPECT_EQ(stored, inStateFolder) << "the state folder's copy list";
    return DecodeSukBytes(stored);
}

// The copy list holds one "path\n\n" per copied file and then "<END>\n\n", nothing else.
std::set<std::string> ListedPaths(const std::string &text)
{
    std::vector<std::string> lines = RecordLines(text);
    EXPECT_FALSE(lines.empty());
    // The end line is 7 bytes, five characters and two line feeds. The length is tested first
    // because size() - 7 would wrap around on a shorter text.
    EXPECT_TRUE(text.size() >= 7 && text.compare(text.size() - 7, 7, "<END>\n\n") == 0)
        << "the list ends with the end line";
    std::set<std::string> paths;
    // Leaves out the last line, which is the end line. Written as i + 1 < size(), the condition
    // also holds for no lines at all, where size() - 1 would wrap around.
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        EXPECT_NE(lines[i], "<END>");
        paths.insert(lines[i]);
    }
    return paths;
}

std::set<std::string> Prefixed(const std::string &folder, const std::set<std::string> &relative)
{
    std::set<std::string> full;
    for (const std::string &path : relative)
        full.insert(folder + "\\" + path);
    return full;
}

struct CopyCase {
    const char *name;
    // Handed to ScriptFixture: 0 selects the script's FULL section and 1 its MINIMUM section. Both
    // sections name what is left out, not what is copied.
    int32_t minimum;
    std::set<std::string> copied;
};

TEST(CopyWorker, CopiesWhatTheFilterAndTheDotRulesLetThrough)
{
    const std::string source = "C:\\disc\\data";
    DeleteTree("C:\\disc");
    // The names sit on the edges of the rules. The entry movie also refuses movies.dat, and
    // data\bgm refuses data\bgm.dat, so an entry need not match a whole name. A name that begins
    // with a dot and a folder with a dot in it are passed over, while readme.txt is copied.
    for (const char *file : {"Brimvale.exe", "readme.txt", "movies.dat", ".profile", "data\\bgm.dat",
                             "data\\voice\\v1.wav", "data\\se\\a.wav", "save.bak\\x.dat",
                             "movie\\opening.mpg", "extra\\deep\\e.dat", "AN\\uninstall1.exe",
                             "ソフト\\表.dat"})
        ASSERT_NO_FATAL_FAILURE(Put(source + "\\" + file));
    SetFileAttributesA((source + "\\readme.txt").c_str(), FILE_ATTRIBUTE_READONLY);

    // The minimum install loses data\bgm.dat and data\voice\v1.wav on top of what the full install
    // leaves out; data\se\a.wav stays, so the folder data is still entered.
    const CopyCase cases[] = {
        {"full", 0,
         {"Brimvale.exe", "readme.txt", "data\\bgm.dat", "data\\voice\\v1.wav", "data\\se\\a.wav",
          "AN\\uninstall1.exe", "ソフト\\表.dat"}},
        {"minimum", 1,
         {"Brimvale.exe", "readme.txt", "data\\se\\a.wav", "AN\\uninstall1.exe", "ソフト\\表.dat"}},
    };
    for (const CopyCase &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptFixture fixture(filterScript, c.minimum);
        const std::string root = std::string("C:\\dest_") + c.name;
        DeleteTree(root);
        ASSERT_NO_FATAL_FAILURE(RunCopyWorker(source, root, "Brimvale"));
        const std::string folder = root + "\\Brimvale";

        std::set<std::string> installed = FilesBelow(folder);
        // The worker writes this file itself, so it is neither in the source nor in its own list
        // or count.
        installed.erase("AN\\CP_Data.suk");
        EXPECT_EQ(installed, c.copied);
        EXPECT_EQ(filesDone.load(), static_cast<int32_t>(c.copied.size()));
        EXPECT_EQ(ListedPaths(CopyListText(folder)), Prefixed(folder, c.copied));
        // Refused and dotted folders are not entered, so nothing is made for them.
        for (const char *absent : {"movie", "extra", "save.bak"})
            EXPECT_FALSE(FolderExistsAt(folder + "\\" + absent)) << absent;
        EXPECT_EQ(FolderExistsAt(folder + "\\data\\voice"), c.minimum == 0);

        // The disc's read-only file is writable once copied.
        DWORD attributes = AttributesOf(folder + "\\readme.txt");
        // INVALID_FILE_ATTRIBUTES has every bit set and would look like a read-only file in the
        // next check.
        ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ(attributes & FILE_ATTRIBUTE_READONLY, 0u);
        EXPECT_TRUE(WriteFileBytes(folder + "\\readme.txt", "changed"));
    }
    // Windows does not delete a file while it is read-only, so the attribute is taken off before a
    // later run clears the source.
    SetFileAttributesA((source + "\\readme.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(CopyWorker, AnEmptySourceGivesAListOfTheEndLineOnly)
{
    ScriptFixture fixture(filterScript);
    DeleteTree("C:\\empty_src");
    DeleteTree("C:\\dest_empty");
    ASSERT_TRUE(MakeFolders("C:\\empty_src"));
    ASSERT_NO_FATAL_FAILURE(RunCopyWorker("C:\\empty_src", "C:\\dest_empty", "Brimvale"));
    EXPECT_EQ(CopyListText("C:\\dest_empty\\Brimvale"), "<END>\n\n");
    EXPECT_EQ(filesDone.load(), 0);
}

TEST(CopyWorker, ASourceAtADriveRootAndNoGameFolder)
{
    ScriptFixture fixture(filterScript);
    DeleteTree("C:\\dest_root");
    ASSERT_NO_FATAL_FAILURE(Put("E:\\top.dat", "top"));
    ASSERT_NO_FATAL_FAILURE(Put("E:\\sub\\inner.dat", "inner"));
    // This source already ends in a backslash, unlike the others, so joining a name to it must not
    // add a second one.
    ASSERT_NO_FATAL_FAILURE(RunCopyWorker("E:\\", "C:\\dest_root", ""));
    const std::string folder = "C:\\dest_root";
    EXPECT_EQ(ReadFileBytes(folder + "\\top.dat"), "top");
    EXPECT_EQ(ReadFileBytes(folder + "\\sub\\inner.dat"), "inner");
    std::string list = CopyListText(folder);
    EXPECT_EQ(ListedPaths(list), (std::set<std::string>{folder + "\\top.dat", folder + "\\sub\\inner.dat"}));
    EXPECT_EQ(list.find("\\\\"), std::string::npos) << "no doubled backslash in any path";
    // A drive's root cannot be removed, so only the two entries made by this test go.
    DeleteTree("E:\\top.dat");
    DeleteTree("E:\\sub");
}

TEST(CopyWorker, ATargetWhoseNamesHoldTrailBytes5CKeepsEveryFileInPlace)
{
    ScriptFixture fixture(filterScript);
    const std::string source = "C:\\src_sjis";
    DeleteTree(source);
    DeleteTree("C:\\ソフト");
    ASSERT_NO_FATAL_FAILURE(Put(source + "\\a.dat", "a"));
    // The names ソフト, 表 and 予定 each hold a character whose second byte is 5C. Splitting a path at
    // such a byte would put files into folders with cut names, which the exact comparison of the
    // tree below would show.
    ASSERT_NO_FATAL_FAILURE(Put(source + "\\予定\\b.dat", "b"));
    ASSERT_NO_FATAL_FAILURE(RunCopyWorker(source, "C:\\ソフト\\ぷるえもなか", "表"));
    const std::string folder = "C:\\ソフト\\ぷるえもなか\\表";
    EXPECT_EQ(FilesBelow(folder), (std::set<std::string>{"a.dat", "予定\\b.dat", "AN\\CP_Data.suk"}));
    EXPECT_EQ(ListedPaths(CopyListText(folder)),
              (std::set<std::string>{folder + "\\a.dat", folder + "\\予定\\b.dat"}));
}

// What a fault box showed, and the copy after the player's answer.
struct FaultCase {
    const char *name;
    int answer;              // IDRETRY (the blocking file gone first) or IDCANCEL
    bool whole;              // every file copied and the list ended
};

TEST(CopyWorker, AFolderThatCannotBeMadeStopsTheWalkUntilThePlayerAnswers)
{
    ScriptFixture fixture(filterScript);
    const std::string source = "D:\\src_fault";
    DeleteTree(source);
    ASSERT_TRUE(MakeDisc('D', false));
    SetConfigText(config.startDir, "D:\\");
    // The blocked folder holds a file and a deeper folder, with files beside it at the top, so
    // both a skipped branch and a walk that went on regardless can be seen.
    const std::set<std::string> files = {"a.dat", "blocked\\b.dat", "blocked\\deep\\c.dat", "z.dat"};
    // Each file's bytes name the file, so contents that ended up under another name are noticed.
    for (const std::string &file : files)
        ASSERT_NO_FATAL_FAILURE(Put(source + "\\" + file, "bytes of " + file));
    const FaultCase cases[] = {
        {"cancel", IDCANCEL, false},
        {"retry once the file in the way is gone", IDRETRY, true},
    };
    for (const FaultCase &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string root = "C:\\dest_fault";
        const std::string folder = root + "\\Brimvale";
        DeleteTree(root);
        // A file where the walk makes the folder "blocked".
        ASSERT_NO_FATAL_FAILURE(Put(folder + "\\blocked", "the user's own"));
        std::string shown;
        // RunCopyWorker returns only when the worker has ended, and the worker waits in the fault
        // box. The box therefore has to be answered by the second function while the first is
        // still running.
        ASSERT_NO_FATAL_FAILURE(Drive([&] { RunCopyWorker(source, root, "Brimvale"); }, [&] {
            HWND box = WaitForWindow("エラー", "#32770", GetCurrentProcessId());
            ASSERT_TRUE(box) << DescribeScreen();
            shown = MessageBoxText(box);
            EXPECT_TRUE(ControlVisible(box, IDRETRY));
            EXPECT_TRUE(ControlVisible(box, IDCANCEL));
            if (c.answer == IDRETRY) {
                // The file has to go before the button is pressed: the retry makes the folder
                // again and would meet the same obstacle.
                ASSERT_TRUE(DeleteFileA((folder + "\\blocked").c_str()));
            }
            PressButton(box, c.answer);
        }));
        EXPECT_EQ(0u, shown.find("ファイル「blocked」をコピーできませんでした。\n")) << Utf8(shown);
        EXPECT_NE(std::string::npos, shown.find("インストール先に書き込めませんでした。")) << Utf8(shown);
        EXPECT_EQ(!c.whole, CopyWasStopped());

        const std::string list = CopyListText(folder);
        const bool ended = list.size() >= 7 && list.compare(list.size() - 7, 7, "<END>\n\n") == 0;
        EXPECT_EQ(c.whole, ended) << "only a whole walk ends the list";
        // Gathered here and not with ListedPaths, which demands the end line that a cancelled copy
        // does not have.
        std::set<std::string> listed;
        for (const std::string &line : RecordLines(list))
            if (line != "<END>")
                listed.insert(line);
        std::set<std::string> copied = FilesBelow(folder);
        copied.erase("AN\\CP_Data.suk");
        if (c.whole) {
            EXPECT_EQ(files, copied);
        } else {
            copied.erase("blocked");  // the user's file stays as it was
            EXPECT_EQ(ReadFileBytes(folder + "\\blocked"), "the user's own");
            // Which of a.dat and z.dat were copied before the stop depends on the order of the
            // walk and is left open. What is fixed is that nothing lies below the blocked folder
            // and that list, count and files agree.
            for (const std::string &file : copied)
                EXPECT_NE(0u, file.find("blocked\\")) << "the walk stopped at the folder: " << file;
        }
        EXPECT_EQ(Prefixed(folder, copied), listed) << "exactly the files copied are listed";
        EXPECT_EQ(filesDone.load(), static_cast<int32_t>(copied.size()));
        for (const std::string &file : copied)
            EXPECT_EQ(ReadFileBytes(folder + "\\" + file), "bytes of " + file) << file;
    }
    DeleteTree(source);
}

TEST(CurrentFile, AReaderNeverSeesAHalfWrittenName)
{
    const std::string shortName = "C:\\a";
    const std::string longName = "C:\\" + std::string(400, 'L');
    // Set before the writer starts, so that even the first read finds one of the two names.
    SetCurrentFile(shortName.c_str());
    std::atomic<bool> stop{false};
    // Even turns write 403 bytes and odd turns 4, so a read that overlaps a write would give a
    // mixture or a wrong length. Both names fit the reader's 512 bytes, which rules out cutting as
    // a cause.
    std::thread writer([&] {
        for (int i = 0; !stop; ++i)
            SetCurrentFile((i % 2 ? shortName : longName).c_str());
    });
    int torn = 0;
    for (int i = 0; i < 200000; ++i) {
        char name[512];
        GetCurrentFile(name, sizeof name);
        if (name != shortName && name != longName) {
            // Only the first torn name is reported, the rest are counted. The failure is not fatal
            // because returning here would destroy a thread that is not joined, which ends the
            // whole program.
            if (torn == 0)
                ADD_FAILURE() << "read " << strlen(name) << " bytes: " << std::string(name).substr(0, 20);
            ++torn;
        }
    }
    stop = true;
    writer.join();
    EXPECT_EQ(torn, 0);
    // The name is global, so it is emptied again for whatever runs next.
    SetCurrentFile("");
    char name[512];
    GetCurrentFile(name, sizeof name);
    EXPECT_STREQ(name, "");
}

TEST(BitmapCopyRound, LeavesNothingBehind)
{
    DeleteTree("C:\\bmp_src");
    DeleteTree("C:\\bmp_root");
    ASSERT_NO_FATAL_FAILURE(Put("C:\\bmp_src\\Install_1.bmp", "BM"));
    ASSERT_TRUE(MakeFolders("C:\\bmp_root"));
    snprintf(config.sourceDir, sizeof config.sourceDir, "C:\\bmp_src");
    snprintf(config.installRoot, sizeof config.installRoot, "C:\\bmp_root");
    snprintf(config.registryLocation, sizeof config.registryLocation, "2SOFTWARE\\BitmapTest-InstallDir");
    // The rounds work in the state folder: a copy that a stop left there goes, what the
    // maker folder holds (another program's picture of that name) is never touched.
    ASSERT_TRUE(MakeStateFolder().done);
    char stateFolder[512];
    char leftover[512];
    ASSERT_TRUE(StateFolderOfGame(stateFolder, sizeof stateFolder));
    ASSERT_TRUE(StateFilePath(leftover, sizeof leftover, "Install_1.bmp"));
    ASSERT_TRUE(WriteFileBytes(leftover, "a stopped round's copy"));
    // Read-only, so that the round has to remove the leftover even where a plain delete is
    // refused.
    ASSERT_TRUE(SetFileAttributesA(leftover, FILE_ATTRIBUTE_READONLY));
    ASSERT_NO_FATAL_FAILURE(Put("C:\\bmp_root\\Install_1.bmp", "another program's picture"));
    // Repeated, so that a round also has to work after the one before it and not only on the
    // prepared leftover.
    for (int i = 0; i < 3; ++i)
        BitmapCopyRound();
    EXPECT_TRUE(FilesBelow(stateFolder).empty()) << "left in the state folder";
    // The other program's picture has the same name as the disc's; the name and the bytes are both
    // checked, since an overwritten file would still pass the first check.
    EXPECT_EQ((std::set<std::string>{"Install_1.bmp"}), FilesBelow("C:\\bmp_root"));
    EXPECT_EQ("another program's picture", ReadFileBytes("C:\\bmp_root\\Install_1.bmp"));
    EXPECT_TRUE(FileExistsAt("C:\\bmp_src\\Install_1.bmp")) << "the disc's picture stays";
    // Without the picture on the disc a round does nothing visible.
    DeleteTree("C:\\bmp_src\\Install_1.bmp");
    BitmapCopyRound();
    EXPECT_TRUE(FilesBelow(stateFolder).empty());
    RemoveStateFolder();
    DeleteTree("C:\\bmp_root");
}

}  // namespace
