// Faults of the copy, made for real below the real Install.exe (tests/bench/fault_mounts.h):
// a disc file that cannot be opened or read (faultfs), a destination on a tmpfs that fills,
// the disc's drive mapping taken away mid-copy, and writes of the copy list and the record
// that fail (the destination behind faultfs). Each fault stops the run at a message that
// names the file and the cause, with Retry and Cancel: Retry once the fault is gone ends
// with the whole installation, Cancel with the machine as before the run, bytes included.
// The disc is the sample disc with 1 000 small files more and one large one.
#include "resources/resource.h"
#include "tests/bench/fault_mounts.h"
#include "tests/bench/install_effects.h"
#include "tests/bench/install_flow.h"
#include "tests/bench/installer.h"
#include "tests/bench/own_disc.h"
#include "tests/bench/run_logs.h"
#include "tests/bench/sample_install.h"
#include "tests/bench/standin_log.h"
#include "tests/bench/uidriver.h"
#include "tests/bench/uninstall_flow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

using std::set;
using std::string;

const string folder = sampleInstallFolder;                      // C:\Program Files\ぷるえもなか\Brimvale
const string makerRoot = folder.substr(0, folder.rfind('\\'));  // C:\Program Files\ぷるえもなか
// The faults' mounts stand at the destination: a maker folder that is itself a mount point is
// a reparse point, which the install refuses.
const string destinationRoot = makerRoot.substr(0, makerRoot.rfind('\\'));  // C:\Program Files

// The disc file that the disc's faults hit, below the source folder D:\data, and as faultfs
// matches it.
const char faultyFile[] = "bulk\\05\\item0500.dat";
const char faultyPattern[] = "data/bulk/05/item0500.dat";
// A file larger than the room that the full destination leaves: the disc's other files (some
// 7 MB, the programs among them, which grow with the product) and 3 MB to spare.
const char largeFile[] = "bulk\\large.dat";
const size_t largeBytes = 16u << 20;

// The user's own files in the install folder before the run: they stay, whatever the run does.
const FileTable usersFiles = {{"メモ.txt", "the user's own"}, {"prg\\メモ.txt", "the user's own, among the game's"}};

const char desktopQuestion[] = "デスクトップにショートカットを作成しますか？";

enum FaultKind {
    discUnreadable,   // faultfs in front of the disc fails the file's open or read
    destinationFull,  // the maker folder is a tmpfs with too little room
    discMissing,      // D:'s mapping goes while a read of the file is held
    writeFails,       // faultfs in front of the maker folder fails a write of the record folder
};

struct FaultCase {
    FaultKind kind;
    FileFault fault;    // faultfs's (not for destinationFull)
    const char *named;  // the file that the message names (null: a file of the selection)
    const char *cause;  // the line of the message that gives the cause
    bool afterQuestion; // the fault comes after the desktop question (the record's end writes)
};

const FaultCase unopenableDiscFile = {
    discUnreadable, {"open", "EIO", faultyPattern}, faultyFile, "ディスクを読み込めませんでした。", false};
const FaultCase unreadableDiscFile = {
    discUnreadable, {"read", "EIO", faultyPattern}, faultyFile, "ディスクを読み込めませんでした。", false};
const FaultCase fullDestination = {
    destinationFull, {}, largeFile, "インストール先の空き容量が足りません。", false};
const FaultCase discTakenOut = {
    discMissing, {"read", "hold", faultyPattern}, nullptr, "DVD-ROMが見つかりません。", false};
const FaultCase unwritableRecord = {
    writeFails, {"write", "EIO", "*/Brimvale/AN/AN_Data.suk"}, "AN\\AN_Data.suk", "インストール先に書き込めませんでした。",
    true};
const FaultCase refusedUninstallerData = {
    writeFails, {"write", "EACCES", "*/Brimvale/AN/UN_Data.suk"}, "AN\\UN_Data.suk",
    "インストール先への書き込みが拒否されました。", true};
const FaultCase fullCopyList = {
    writeFails, {"write", "ENOSPC", "*/Brimvale/AN/CP_Data.suk"}, "AN\\CP_Data.suk",
    "インストール先の空き容量が足りません。", false};

// Counts one more file in both declared counts of the disc's script.
void CountOneMoreFile()
{
    std::vector<string> lines = DiscScriptLines();
    for (string &line : lines)
        for (const char *key : {"FULL_KAZU=", "MINI_KAZU="})
            if (line.rfind(key, 0) == 0)
                line = key + std::to_string(atoi(line.c_str() + strlen(key)) + 1);
    WriteDiscScript(lines);
}

// The sample disc with 1 000 small files more (bulk\00 ... bulk\09) and a large one.
void MakeFaultDisc()
{
    ASSERT_GT(MakeLargeDisc(10, 100), 1000);
    ASSERT_TRUE(WriteFileBytes(string("D:\\data\\") + largeFile, string(largeBytes, 'L')));
    ASSERT_NO_FATAL_FAILURE(CountOneMoreFile());
    ASSERT_TRUE(ExpectedFiles(false).count(faultyFile) && ExpectedFiles(false).count(largeFile))
        << "the faulty files are not of the full install's selection";
}

// What the tmpfs of the full destination holds of a file: whole pages.
unsigned long long PagesOf(size_t bytes)
{
    return (bytes + 4095) / 4096 * 4096;
}

// The machine made ready for the case, with the user's files in the install folder: the
// fault's mount, and for the full destination a filler file in the maker folder that
// leaves room for all but the large file. Gives faultfs's mount (none for the tmpfs).
FaultMount PrepareFault(const FaultCase &c, string *filler)
{
    FaultMount mount;
    bool ok = true;
    switch (c.kind) {
    case discUnreadable:
    case discMissing:
        mount = PutDiscBehindFaultFs(c.fault, &ok);
        EXPECT_TRUE(ok);
        break;
    case destinationFull:
        EXPECT_TRUE(MountTmpfs(destinationRoot, 32u << 20));
        break;
    case writeFails:
        mount = PutTreeBehindFaultFs(destinationRoot, c.fault, &ok);
        EXPECT_TRUE(ok);
        break;
    }
    EXPECT_TRUE(PutFiles(folder, usersFiles));
    if (c.kind == destinationFull) {
        // Room for every small file and the record, with 3 MB to spare (the free-space checks
        // ask for the script's 2 MB): the large file of 10 MB does not fit.
        unsigned long long small = 0;
        for (const string &file : ExpectedFiles(false))
            if (file != largeFile)
                small += PagesOf(ReadFileBytes("D:\\data\\" + file).size());
        const unsigned long long room = small + (3u << 20), free = FreeBytesAt(makerRoot);
        EXPECT_GT(free, room + (1u << 20)) << "the tmpfs is too small for the disc";
        *filler = makerRoot + "\\filler.bin";
        if (free > room) {
            EXPECT_TRUE(WriteFileBytes(*filler, string(static_cast<size_t>(free - room), 'f')));
        }
        EXPECT_LT(FreeBytesAt(makerRoot), largeBytes);
    }
    return mount;
}

// Presses a message box's button and waits for the box to go.
void Answer(HWND box, int button)
{
    PressButton(box, button);
    WaitForWindowGone(box);
}

// The next message box of the program (bounded; null when none came or the program ended).
// The desktop question is answered Yes on the way when `answerQuestion` is set, once, and
// counted in *questions.
HWND NextBox(const Started &program, bool answerQuestion, int *questions, DWORD timeoutMs = 150000)
{
    for (DWORD start = GetTickCount(); GetTickCount() - start < timeoutMs && StillRunning(program); Sleep(30)) {
        for (HWND window : TopLevelWindows(program.processId)) {
            if (!IsMessageBox(window))
                continue;
            // A box is listed from its creation on: it is read once it shows with its text.
            if (!WaitUntil(
                    [&] { return !IsWindow(window) || (IsWindowVisible(window) && !MessageBoxText(window).empty()); },
                    "the box to show its text", 15000) ||
                !IsWindow(window))
                continue;
            const bool question = WindowText(window) == "質問" && MessageBoxText(window) == desktopQuestion;
            if (!question || !answerQuestion || *questions > 0)
                return window;
            ++*questions;
            Answer(window, IDYES);
        }
    }
    return nullptr;
}

// What a run that showed no fault message left, for the failure report: the files of the
// selection that are missing, empty or short, the faulty file, the copy list and the record.
string WhatTheRunLeft(const FaultCase &c, const FaultMount &mount, const set<string> &selection)
{
    // The disc's and the destination's files read as they are.
    if (c.kind == discMissing)
        MapDriveTo('D', mount.mountPoint, "BRIMVALE");
    if (c.kind != destinationFull)
        ClearFault(mount);
    int missing = 0, empty = 0, shortened = 0;
    for (const string &file : selection) {
        bool there = false;
        const size_t size = ReadFileBytes(folder + "\\" + file, &there).size();
        const size_t discSize = ReadFileBytes("D:\\data\\" + file).size();
        missing += !there;
        empty += there && size == 0 && discSize > 0;
        shortened += there && size > 0 && size < discSize;
    }
    const string list = DecodeSukBytes(ReadFileBytes(folder + "\\AN\\CP_Data.suk"));
    std::vector<string> lines = RecordLines(list);
    const bool ended = !lines.empty() && lines.back() == "<END>";
    int listedMissing = 0;
    for (const string &line : lines)
        listedMissing += line != "<END>" && !FileExistsAt(line);
    string text = "of " + std::to_string(selection.size()) + " files " + std::to_string(missing) + " missing, " +
                  std::to_string(empty) + " empty, " + std::to_string(shortened) + " short; ";
    if (c.named) {
        const string named = folder + "\\" + c.named;
        bool there = false;
        const size_t size = ReadFileBytes(named, &there).size();
        text += Utf8(c.named) + (there ? " " + std::to_string(size) + " bytes" : " missing") +
                (list.find(named + "\n\n") != string::npos ? " and listed; " : ", not listed; ");
    }
    text += "the copy list " + std::to_string(lines.size()) + " lines, " + std::to_string(listedMissing) +
            " listed files missing, " + (ended ? "<END>" : "no <END>") + "; AN_Data.suk " +
            std::to_string(ReadFileBytes(folder + "\\AN\\AN_Data.suk").size()) + " bytes, UN_Data.suk " +
            std::to_string(ReadFileBytes(folder + "\\AN\\UN_Data.suk").size()) + " bytes";
    return text;
}

// The fault's message: caption, buttons, owner, the file it names (one of the `selection`
// when the case names none) and the cause. Gives the file named.
string ExpectFaultBox(HWND box, const FaultCase &c, const Started &program, const set<string> &selection)
{
    const string text = MessageBoxText(box);
    EXPECT_EQ(Utf8("エラー"), Utf8(WindowText(box))) << Utf8(text);
    std::vector<int> buttons = VisibleButtons(box);
    std::sort(buttons.begin(), buttons.end());
    EXPECT_EQ((std::vector<int>{IDCANCEL, IDRETRY}), buttons) << "Retry and Cancel";
    EXPECT_EQ(MainWindowOf(program), GetWindow(box, GW_OWNER)) << "owned by the main window";
    const string opening = "ファイル「";
    const string verb = c.kind == writeFails ? "」を書き込めませんでした。" : "」をコピーできませんでした。";
    const size_t end = text.find(verb);
    EXPECT_TRUE(text.rfind(opening, 0) == 0 && end != string::npos) << Utf8(text);
    const string named = end == string::npos || end < opening.size() ? "" : text.substr(opening.size(), end - opening.size());
    if (c.named) {
        // A path as the file system takes it: the record folder's name in any case.
        EXPECT_EQ(0, lstrcmpiA(c.named, named.c_str())) << Utf8(named) << " for " << Utf8(c.named);
    } else {
        EXPECT_EQ(1u, selection.count(named)) << "names no file of the selection: " << Utf8(named);
    }
    EXPECT_NE(string::npos, text.find(c.cause)) << "the cause " << Utf8(c.cause) << " in:\n" << Utf8(text);
    return named;
}

// The message names the run's log, and the log has a line of the failed call that names the
// file with the platform's error code and its text.
void ExpectLogOfFault(const string &message, const string &named)
{
    const string logPath = LogPathInMessage(message);
    ASSERT_FALSE(logPath.empty()) << "the message names no log:\n" << Utf8(message);
    const string log = ReadFileBytesWhileWritten(logPath);
    const std::regex failedCall(": error [1-9][0-9]* \\(0x[0-9A-F]{8}\\): .+");
    bool found = false;
    for (const string &line : LogLinesWith(log, Utf8(named)))
        found = found || (line.find("failed: ") != string::npos && std::regex_search(line, failedCall));
    EXPECT_TRUE(found) << "no failed call with its error for " << Utf8(named) << " in " << Utf8(logPath) << ":\n"
                       << log;
}

// Puts right what made the fault, so that Retry can go through.
void ClearTheFault(const FaultCase &c, const FaultMount &mount, const string &filler)
{
    switch (c.kind) {
    case discUnreadable:
    case writeFails:
        ASSERT_TRUE(ClearFault(mount));
        break;
    case destinationFull:
        ASSERT_TRUE(DeleteFileA(filler.c_str())) << "the filler";
        break;
    case discMissing:
        ASSERT_TRUE(MapDriveTo('D', mount.mountPoint, "BRIMVALE"));
        break;
    }
}

enum Choice { retry, cancel };

void RunFaultCase(const FaultCase &c, Choice choice)
{
    MountsOfTest mounts;
    ASSERT_NO_FATAL_FAILURE(MakeFaultDisc());
    const set<string> selection = ExpectedFiles(false);
    string filler;
    const FaultMount mount = PrepareFault(c, &filler);
    ASSERT_FALSE(testing::Test::HasFailure()) << "the fault could not be made";
    const FileTable treeBefore = FilesWithBytes(makerRoot);
    const set<string> foldersBefore = FoldersBelow(makerRoot);
    const string standinLog = UseStandinLog();

    MenuRun run;
    HWND settings = OpenInstallSettings(run);
    ASSERT_TRUE(settings);
    PressButton(settings, IDC_SETTINGS_INSTALL);
    HWND confirmation = WaitForDialog(run.launcher, "確認");
    ASSERT_TRUE(confirmation);
    PressButton(confirmation, IDC_CONFIRM_START);

    if (c.kind == discMissing) {
        // The copy is at the file: the disc goes, then the read goes on (from the file
        // already open) and the next file finds no disc.
        EXPECT_EQ(faultyPattern, WaitForHeldRead(mount));
        ASSERT_TRUE(RemoveDriveMapping('D'));
        ASSERT_TRUE(ClearFault(mount));
    }

    int questions = 0;
    HWND box = NextBox(run.launcher, c.afterQuestion, &questions);
    if (!box && !StillRunning(run.launcher)) {
        const long exitCode = WaitForExit(run.launcher, 1000);
        FAIL() << "the run ended with " << exitCode << " without a fault message, " << questions
               << " desktop question answered; " << WhatTheRunLeft(c, mount, selection);
    }
    ASSERT_TRUE(box) << "no message came. On screen:\n" << DescribeScreen();
    if (WindowText(box) == "質問" && MessageBoxText(box) == desktopQuestion) {
        Answer(box, IDYES);
        const long exitCode = WaitForExit(run.launcher, 60000);
        FAIL() << "the run showed no fault and asked its desktop question; it ended with " << exitCode << ", "
               << WhatTheRunLeft(c, mount, selection);
    }
    const string named = ExpectFaultBox(box, c, run.launcher, selection);
    ExpectLogOfFault(MessageBoxText(box), named);

    if (choice == retry) {
        if (c.kind == discMissing) {
            // While the disc is still out, Retry asks again for the same file.
            Answer(box, IDRETRY);
            box = NextBox(run.launcher, false, &questions, 30000);
            ASSERT_TRUE(box) << "Retry without the disc ended the question";
            EXPECT_EQ(Utf8(named), Utf8(ExpectFaultBox(box, c, run.launcher, selection)));
        }
        ASSERT_NO_FATAL_FAILURE(ClearTheFault(c, mount, filler));
        Answer(box, IDRETRY);
        HWND next = NextBox(run.launcher, true, &questions);
        EXPECT_FALSE(next) << "after Retry: [" << Utf8(WindowText(next)) << "] " << Utf8(MessageBoxText(next));
        EXPECT_EQ(0, WaitForExit(run.launcher, 60000));
        EXPECT_EQ(1, questions) << "the desktop question";
        ASSERT_NO_FATAL_FAILURE(ExpectInstalledTree(folder, false, true, {"メモ.txt", "prg\\メモ.txt"}));
        for (const auto &file : usersFiles)
            EXPECT_EQ(file.second, ReadFileBytes(folder + "\\" + file.first)) << "the user's own " << Utf8(file.first);
        ExpectRegistry(folder, false);
        ASSERT_NO_FATAL_FAILURE(ExpectShortcuts(folder, true));
        ASSERT_NO_FATAL_FAILURE(ExpectRecord(folder, false));
        ASSERT_NO_FATAL_FAILURE(ExpectRunProgram(folder, standinLog));
        return;
    }

    Answer(box, IDCANCEL);
    HWND stopped = NextBox(run.launcher, false, &questions, 60000);
    ASSERT_TRUE(stopped) << "no message after Cancel";
    EXPECT_EQ(Utf8("インストール中止"), Utf8(WindowText(stopped)));
    EXPECT_EQ(0u, MessageBoxText(stopped).rfind("インストールを中止しました。", 0)) << Utf8(MessageBoxText(stopped));
    EXPECT_EQ(std::vector<int>{IDOK}, VisibleButtons(stopped));
    Answer(stopped, IDOK);
    HWND late = NextBox(run.launcher, false, &questions, 60000);
    EXPECT_FALSE(late) << "after the stop: [" << Utf8(WindowText(late)) << "] " << Utf8(MessageBoxText(late));
    EXPECT_EQ(0, WaitForExit(run.launcher, 5000));
    // Only a fault of the record's end writes may come after the desktop question.
    EXPECT_LE(questions, c.afterQuestion ? 1 : 0) << "the desktop question";

    EXPECT_EQ(treeBefore, FilesWithBytes(makerRoot)) << "the destination's files, bytes included";
    EXPECT_EQ(foldersBefore, FoldersBelow(makerRoot)) << "the destination's folders";
    ExpectInstallationRemoved();
    EXPECT_TRUE(ReadStandinLog(standinLog).empty()) << "a program of <RUN> was started";
}

TEST(CopyFaults, ADiscFileThatCannotBeOpenedIsCopiedOnRetry) { RunFaultCase(unopenableDiscFile, retry); }
TEST(CopyFaults, ADiscFileThatCannotBeOpenedCancelledLeavesTheMachineAsBefore) { RunFaultCase(unopenableDiscFile, cancel); }
TEST(CopyFaults, ADiscFileThatCannotBeReadIsCopiedOnRetry) { RunFaultCase(unreadableDiscFile, retry); }
TEST(CopyFaults, ADiscFileThatCannotBeReadCancelledLeavesTheMachineAsBefore) { RunFaultCase(unreadableDiscFile, cancel); }
TEST(CopyFaults, AFullDestinationIsCopiedOnRetryOnceThereIsRoom) { RunFaultCase(fullDestination, retry); }
TEST(CopyFaults, AFullDestinationCancelledLeavesTheMachineAsBefore) { RunFaultCase(fullDestination, cancel); }
TEST(CopyFaults, ADiscTakenOutIsAskedForUntilItIsBackThenCopiedOnRetry) { RunFaultCase(discTakenOut, retry); }
TEST(CopyFaults, ADiscTakenOutCancelledLeavesTheMachineAsBefore) { RunFaultCase(discTakenOut, cancel); }
TEST(RecordFaults, AnUnwritableRecordIsWrittenOnRetry) { RunFaultCase(unwritableRecord, retry); }
TEST(RecordFaults, AnUnwritableRecordCancelledLeavesTheMachineAsBefore) { RunFaultCase(unwritableRecord, cancel); }
TEST(RecordFaults, RefusedUninstallerDataIsWrittenOnRetry) { RunFaultCase(refusedUninstallerData, retry); }
TEST(RecordFaults, RefusedUninstallerDataCancelledLeavesTheMachineAsBefore) { RunFaultCase(refusedUninstallerData, cancel); }
TEST(RecordFaults, AFullCopyListIsWrittenOnRetry) { RunFaultCase(fullCopyList, retry); }
TEST(RecordFaults, AFullCopyListCancelledLeavesTheMachineAsBefore) { RunFaultCase(fullCopyList, cancel); }

}  // namespace
