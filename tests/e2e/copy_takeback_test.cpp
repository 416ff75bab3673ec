// The real Install.exe copying the disc into a destination that already holds files of the
// disc's names: the shell asks whether to replace each of them. While it asks, the copy
// list on the disk names every file copied so far (a crash then leaves none that the
// uninstall would not know); and the take-back of a run closed from outside never deletes
// a file or folder that was there before the run: the close comes while the copy waits at
// the last question or at a read of a bulk file that faultfs holds (tests/bench/fault_mounts.h).
#include "resources/resource.h"
#include "tests/bench/copy_run.h"
#include "tests/bench/fault_mounts.h"
#include "tests/bench/install_effects.h"
#include "tests/bench/install_flow.h"
#include "tests/bench/installer.h"
#include "tests/bench/sample_install.h"
#include "tests/bench/uidriver.h"
#include "tests/bench/uninstall_flow.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using std::set;
using std::string;

const string folder = sampleInstallFolder;                      // C:\Program Files\ぷるえもなか\Brimvale
const string makerRoot = folder.substr(0, folder.rfind('\\'));  // C:\Program Files\ぷるえもなか

// The main window closed from outside, as "End task" does; true once its procedure has
// taken the close (so that the copy stops at its next file).
bool CloseFromOutside(HWND mainWindow)
{
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(mainWindow, WM_CLOSE, 0, 0, SMTO_NORMAL, 15000, &result) != 0;
}

TEST(CopyList, WhileTheShellAsksToReplaceAFileItNamesEveryFileCopiedBefore)
{
    // The program is ended while the question is up, as a crash would end it; each case
    // asks at another point of the copy.
    const char *const askedAbout[] = {"cg\\cg075.dat", "prg\\scenario\\scene060.scn"};
    ASSERT_TRUE(MakeDisc('D', true));
    for (const string earlier : askedAbout) {
        SCOPED_TRACE(earlier);
        DeleteTree(makerRoot);
        ASSERT_NO_FATAL_FAILURE(PutFile(folder + "\\" + earlier, "the player's own"));
        MenuRun run;
        ASSERT_TRUE(StartDefaultCopy(run, false));
        ASSERT_TRUE(WaitForReplaceQuestion(run.launcher));
        TerminateProcess(run.launcher.process, 1);
        WaitForExit(run.launcher);

        set<string> copied = FilesBelow(folder);
        copied.erase(earlier);
        copied.erase("AN\\CP_Data.suk");
        ASSERT_FALSE(copied.empty()) << "nothing was copied before the question";
        const std::vector<string> lines = RecordLines(DecodeSukBytes(ReadFileBytes(folder + "\\AN\\CP_Data.suk")));
        const set<string> listed(lines.begin(), lines.end());
        std::vector<string> missing;
        for (const string &file : copied)
            if (listed.count(folder + "\\" + file) == 0)
                missing.push_back(Utf8(file));
        EXPECT_TRUE(missing.empty()) << missing.size() << " of the " << copied.size()
                                     << " files copied are not on the list, among them " << missing.front();
    }
}

TEST(CopyList, AFileThePlayerKeepsAtTheQuestionIsNeitherListedNorUninstalled)
{
    const string kept = "cg\\cg075.dat";  // a name of the disc's tree
    ASSERT_TRUE(MakeDisc('D', true));
    DeleteTree(makerRoot);
    ASSERT_NO_FATAL_FAILURE(PutFile(folder + "\\" + kept, "the player's own"));
    {
        MenuRun run;
        ASSERT_TRUE(StartDefaultCopy(run, false));
        HWND question = WaitForReplaceQuestion(run.launcher);
        ASSERT_TRUE(question);
        PressButton(question, IDNO);
        EXPECT_FALSE(AnswerMessageBox(run.launcher, "質問", "デスクトップにショートカットを作成しますか？", IDNO,
                                      120000)
                         .empty())
            << "the install went on to its end";
        EXPECT_EQ(0, WaitForExit(run.launcher, 60000));
    }
    EXPECT_EQ("the player's own", ReadFileBytes(folder + "\\" + kept));
    const string list = DecodeSukBytes(ReadFileBytes(folder + "\\AN\\CP_Data.suk"));
    const std::vector<string> lines = RecordLines(list);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ("<END>", lines.back()) << "the walk was whole";
    for (const string &line : lines)
        EXPECT_NE(folder + "\\" + kept, line) << "the kept file is not the installation's";

    MenuRun uninstall;
    HWND settings = OpenUninstallSettings(uninstall);
    ASSERT_TRUE(settings);
    PressButton(settings, IDC_UNINSTALL_START);
    HWND notice = WaitForBox(uninstall.launcher, "御待たせ致しました", 120000);
    ASSERT_TRUE(notice);
    PressButton(notice, IDOK);
    EXPECT_EQ(0, WaitForExit(uninstall.launcher, 60000));
    EXPECT_EQ("the player's own", ReadFileBytes(folder + "\\" + kept)) << "the uninstall left the player's file";
    EXPECT_EQ(set<string>{kept}, FilesBelow(folder));
}

TEST(CopyTakeBack, AnOutsideCloseLeavesEveryFileAndFolderThatWasThereBefore)
{
    // In the destination before the run: the player's own files under names of the disc's
    // tree, in its folders, and two of its folders empty (data\bulk of the large disc, and
    // AN, the record folder that the run makes first).
    const std::vector<string> earlierFiles = {"prg\\config.ini", "prg\\scenario\\scene001.scn"};
    ASSERT_GT(MakeLargeDisc(), 3000);
    for (const string &file : earlierFiles)
        ASSERT_NO_FATAL_FAILURE(PutFile(folder + "\\" + file, "the player's own " + file));
    for (const char *empty : {"bulk", "AN"})
        ASSERT_TRUE(MakeFolders(folder + "\\" + empty));
    const Tree before = TreeBelow(folder);
    MountsOfTest mounts;
    bool ok = false;
    const FaultMount disc = PutDiscBehindFaultFs({"read", "hold", "data/bulk/*"}, &ok);
    ASSERT_TRUE(ok);

    MenuRun run;
    ASSERT_TRUE(StartDefaultCopy(run, false));
    HWND main = MainWindowOf(run.launcher);
    ASSERT_TRUE(main);
    // Each question is answered No, which keeps the file and its bytes. The close comes once
    // the copy has passed every earlier file and gone into bulk: at the last question when
    // bulk came before it (its first read held, then let go), else at the held read.
    size_t asked = 0;
    bool inBulk = false;
    bool closed = false;
    for (DWORD start = GetTickCount(); !closed && StillRunning(run.launcher) && GetTickCount() - start < 120000;
         Sleep(10)) {
        if (!inBulk && HoldHasCome(disc)) {
            inBulk = true;
            if (asked < earlierFiles.size()) {
                ASSERT_TRUE(ClearFault(disc));
                continue;
            }
            closed = CloseFromOutside(main);
            ASSERT_TRUE(ClearFault(disc));
            break;
        }
        HWND question = ReplaceQuestion(run.launcher);
        if (!question)
            continue;
        ++asked;
        if (asked == earlierFiles.size() && inBulk)
            closed = CloseFromOutside(main);
        PressButton(question, IDNO);
        ASSERT_TRUE(WaitForWindowGone(question));
    }
    ASSERT_TRUE(closed) << "asked " << asked << " times; the close never came";
    EXPECT_EQ(0, WaitForExit(run.launcher, 120000));

    const Tree after = TreeBelow(folder);
    EXPECT_TRUE(before == after) << "before: " << Describe(before) << "\nafter: " << Describe(after);
}

}  // namespace
