// The main window closed from outside while a run works on the disk, in this process with
// the real window procedure, steps, dialogs and workers: the copy stops at its next file;
// an install run is taken back, wherever the close finds it before its registry values,
// and leaves what was there before; once they are written it is completed with its
// record; an uninstall run whose deletion has begun still ends it and its closing removals.
#include "backdrop/backdrop.h"
#include "common/file_worker.h"
#include "common/run_state_core.h"
#include "config/install_config.h"
#include "config/suk_core.h"
#include "install/copy_engine.h"
#include "install/install_machine.h"
#include "install/record_core.h"
#include "install/shortcuts.h"
#include "launcher/main_window.h"
#include "tests/bench/bench.h"
#include "tests/bench/install_effects.h"
#include "tests/bench/install_flow.h"
#include "resources/resource.h"
#include "tests/bench/drive.h"
#include "tests/bench/fault_mounts.h"
#include "tests/bench/uidriver.h"
#include "tests/core/script_fixture.h"
#include "uninstall/uninstall_machine.h"

#include <gtest/gtest.h>

#include "common/state_folder.h"
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using std::set;
using std::string;

const Started self{nullptr, GetCurrentProcessId()};

const string disc = "C:\\rc\\disc\\data";
const string destination = "C:\\rc\\dest";
const string root = destination + "\\ぷるえもなか";
const string folder = root + "\\Brimvale";
const char gameKey[] = "SOFTWARE\\RunClose\\Brimvale";
const char gameEntry[] =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\2SOFTWARE%5CRunClose%5CBrimvale-InstallDir";
const int filesPerFolder = 250;
const int discFiles = 3 + 4 * filesPerFolder;

const string script_ =
    "ブリムベイル\r\ndata\r\n2SOFTWARE\\RunClose\\Brimvale-InstallDir\r\nBrimvale\r\nBrimvale\r\n"
    "ブリムベイル-Brimvale.ico\r\nブリムベイル\r\nFULL_SIZE=1\r\nMINI_SIZE=1\r\nFULL_KAZU=" +
    std::to_string(discFiles) + "\r\nMINI_KAZU=" + std::to_string(discFiles) +
    "\r\n<REG_F>\r\n2SOFTWARE\\RunClose\\Brimvale-InstallDir=%Dir\r\n<REG_F>\r\n"
    "<SHORTCUT_F>\r\nBrimvale.exe=ブリムベイル\r\n<SHORTCUT_F>\r\n"
    "<RUN>\r\nBrimvale.exe\r\n<RUN>\r\n";

// The disc's data folder: three files at the top and four folders of 250.
void FillDisc()
{
    PutFile(disc + "\\Brimvale.exe", "the game");
    PutFile(disc + "\\readme.txt", "the disc's readme");
    PutFile(disc + "\\Brimvale.ico", "icon");
    for (const char *sub : {"prg", "cg", "bgm", "se"})
        for (int i = 0; i < filesPerFolder; ++i)
            PutFile(disc + "\\" + sub + "\\f" + std::to_string(i) + ".dat", string(sub) + " file");
}

void MakeDisc()
{
    DeleteTree("C:\\rc\\disc");
    FillDisc();
}

// The names of a folder's entries in the platform's listing order, which is the order the
// copy walks them in.
std::vector<string> ListingOf(const string &dir)
{
    std::vector<string> names;
    WIN32_FIND_DATAA found;
    HANDLE listing = FindFirstFileA((dir + "\\*").c_str(), &found);
    if (listing == INVALID_HANDLE_VALUE) {
        ADD_FAILURE() << "cannot list " << dir << " (error " << GetLastError() << ")";
        return names;
    }
    do {
        if (strcmp(found.cFileName, ".") != 0 && strcmp(found.cFileName, "..") != 0)
            names.push_back(found.cFileName);
    } while (FindNextFileA(listing, &found));
    FindClose(listing);
    return names;
}

// Where the copy is held: the first file that the walk reads inside a folder, the first
// file of the disc's first folder, after the files that the walk takes before that folder.
struct HeldCopy {
    string folder;              // the held folder, below the disc's data folder
    string file;                // the held file, as faultfs names it ("cg/f17.dat")
    int filesBefore = 0;        // the files the walk copies before the held one
    std::vector<string> after;  // the disc's entries the walk would take after the held folder
};

HeldCopy PlanHeldCopy()
{
    HeldCopy held;
    for (const string &name : ListingOf(disc)) {
        const bool isFolder = FolderExistsAt(disc + "\\" + name);
        if (!held.folder.empty()) {
            held.after.push_back(name);
        } else if (isFolder) {
            held.folder = name;
            const std::vector<string> inside = ListingOf(disc + "\\" + name);
            if (!inside.empty())
                held.file = name + "/" + inside.front();
        } else {
            ++held.filesBefore;
        }
    }
    EXPECT_FALSE(held.file.empty()) << "the disc has no folder with files";
    return held;
}

// Makes the disc's data folder anew behind faultfs, every read of a file inside one of its
// folders waiting while the fault is on; gives where the copy will be held.
HeldCopy MakeDiscWithHeldReads(FaultMount *mount, bool *ok)
{
    DeleteTree("C:\\rc\\disc");
    *mount = PutFolderBehindFaultFs(disc, {"read", "hold", "*/*"}, ok);
    if (!*ok)
        return {};
    FillDisc();
    return PlanHeldCopy();
}

// Presses Yes in the shell's question whether to replace a file that is there (any
// dialog of this process with a Yes button that is none of the program's own).
void AnswerShellQuestions()
{
    for (HWND window : TopLevelWindows(GetCurrentProcessId())) {
        char name[32] = {};
        GetClassNameA(window, name, sizeof name);
        if (lstrcmpA(name, "#32770") == 0 && GetDlgItem(window, IDYES) && !GetDlgItem(window, IDC_PROGRESS_BAR))
            PressButton(window, IDYES);
    }
}

// The run's machine in this process: the main window with its real procedure, the script
// and the places of a fresh run.
struct RunClose : ::testing::Test {
    ScriptFixture script{script_};
    void SetUp() override
    {
        static bool registered = false;
        if (!registered)
            registered = RegisterMainWindowClass(GetModuleHandleA(nullptr), MainWindowProc, "Install");
        config = InstallConfig{};
        config.mainWindow = CreateMainWindow(GetModuleHandleA(nullptr));
        ASSERT_TRUE(config.mainWindow);
        SetConfigText(config.sourceDir, disc);
        SetConfigText(config.gameFolder, "Brimvale");
        SetConfigText(config.gameExe, "Brimvale");
        SetConfigText(config.gameTitle, "ブリムベイル");
        SetConfigText(config.shortcutName, "ブリムベイル");
        SetConfigText(config.startMenuFolder, "ブリムベイル");
        SetConfigText(config.registryLocation, "2SOFTWARE\\RunClose\\Brimvale-InstallDir");
        // The copy worker writes its list into the game's state folder too; the install run
        // makes the folder before it starts the worker, which some cases start themselves.
        ASSERT_TRUE(MakeStateFolder().done);
        SetConfigText(config.desktopDir, "C:\\rc\\Desktop");
        SetConfigText(config.programsDir, "C:\\rc\\Programs");
        ASSERT_TRUE(MakeFolders("C:\\rc\\Desktop"));
        ASSERT_TRUE(MakeFolders("C:\\rc\\Programs"));
        outsideClose = 0;
        fileWorkerStarted = false;
        fileTicket.done = 0;
        timerRunning = 0;
        mode = modeInstall;
        installState = installOpening;
        chosenInstallType = installTypeFull;
        registryKeyList.clear();
        MakeDisc();
    }
    void TearDown() override
    {
        // A worker left running would copy into the next case.
        WaitForFileWorker(30000);
        if (IsWindow(config.mainWindow))
            DestroyWindow(config.mainWindow);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
        outsideClose = 0;
        fileWorkerStarted = false;
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, gameKey);
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, gameEntry);
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\RunClose");
        DeleteTree("C:\\rc");
        RemoveStateFolder();
    }
};

// Where the close comes.
enum CloseAt {
    inTheConfirmation,   // dialog 108 shows: the copy never starts
    beforeTheProgress,   // the frame loop takes it between the start and the progress dialog
    inTheProgress,       // dialog 107 shows and the worker copies
};

struct TakeBackCase {
    const char *name;
    CloseAt at;
    bool usersFiles;  // the install folder holds the user's files
};

// In the progress dialog: the copy is held at `held`'s file; the close comes and is taken
// while the read waits, and only then is the read let go.
void CloseWhileTheCopyIsHeld(HWND main, const HeldCopy &held, const FaultMount &mount)
{
    HWND progress = WaitForWindow("しばらくお待ちください", "#32770", GetCurrentProcessId());
    const string heldFile = WaitForHeldRead(mount);
    EXPECT_EQ(held.file, heldFile) << "the walk reached another file first";
    EXPECT_EQ(held.filesBefore, filesDone.load()) << "the files the walk copies before the held one";
    EXPECT_TRUE(progress && IsWindowVisible(progress)) << "the progress dialog shows the held copy";
    PostMessageA(main, WM_CLOSE, 0, 0);
    WaitUntil([] { return outsideClose.load() == 1; }, "the close taken by the main window");
    EXPECT_EQ(0, fileTicket.done.load()) << "the close came while the copy was under way";
    EXPECT_TRUE(ClearFault(mount));
}

// The settings, the confirmation and the copy as the machine runs them, with the close where
// the case puts it; the frame loop ends the run.
void RunUntilClosed(const TakeBackCase &c, const HeldCopy &held, const FaultMount &mount)
{
    HWND main = config.mainWindow;
    auto driver = [&](const DrivenStep &step) {
        HWND settings = WaitForDialog(self, "インストール設定");
        if (settings) {
            SendMessageA(GetDlgItem(settings, IDC_SETTINGS_DESTINATION), WM_SETTEXT, 0,
                         reinterpret_cast<LPARAM>(destination.c_str()));
            PressButton(settings, IDC_SETTINGS_INSTALL);
            if (!c.usersFiles)
                AnswerBoxes(self, 1);  // the maker folder is made
            HWND confirmation = WaitForDialog(self, "確認");
            if (confirmation && c.at == inTheConfirmation) {
                PostMessageA(main, WM_CLOSE, 0, 0);
            } else if (confirmation) {
                PressButton(confirmation, IDC_CONFIRM_START);
                if (c.at == inTheProgress)
                    CloseWhileTheCopyIsHeld(main, held, mount);
            }
        }
        // The run ends by itself now; no disc file is at the destination, so the shell never
        // asks whether to replace one.
        WaitUntil([&] { return step.Ended(); }, "the run's end", 120000);
    };
    auto run = [&] {
        installState = installSettings;
        StepInstall();  // the settings
        StepInstall();  // the confirmation, and the start of the copy
        if (c.at == beforeTheProgress) {
            EXPECT_EQ(installCopying, installState);
            EXPECT_TRUE(fileWorkerStarted);
            PostMessageA(main, WM_CLOSE, 0, 0);
        }
        EXPECT_EQ(0, FrameLoop());
    };
    ASSERT_NO_FATAL_FAILURE(Drive(run, driver));
}

TEST_F(RunClose, AnInstallRunClosedBeforeItsRegistryValuesIsTakenBackToTheMachineBefore)
{
    const TakeBackCase cases[] = {
        {"in the confirmation, fresh", inTheConfirmation, false},
        {"in the confirmation, beside the user's files", inTheConfirmation, true},
        {"before the progress dialog, fresh", beforeTheProgress, false},
        {"before the progress dialog, beside the user's files", beforeTheProgress, true},
        {"in the progress dialog, fresh", inTheProgress, false},
        {"in the progress dialog, beside the user's files", inTheProgress, true},
    };
    for (const TakeBackCase &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        script.Load(script_);
        ASSERT_TRUE(MakeFolders(destination));
        ASSERT_TRUE(WriteFileBytes(destination + "\\mine.txt", "the user's, beside the destination"));
        if (c.usersFiles) {
            PutFile(folder + "\\メモ.txt", "the user's own");
            PutFile(folder + "\\prg\\notes.txt", "the user's, in a folder the disc has too");
        }
        const Tree before = TreeBelow(destination);
        // In the progress dialog the copy waits at the first file of the disc's first folder.
        MountsOfTest mounts;
        HeldCopy held;
        FaultMount mount;
        if (c.at == inTheProgress) {
            bool ok = false;
            held = MakeDiscWithHeldReads(&mount, &ok);
            ASSERT_TRUE(ok);
        }

        RunUntilClosed(c, held, mount);

        EXPECT_EQ(1, outsideClose.load());
        EXPECT_EQ(c.at != inTheConfirmation, fileWorkerStarted) << "the copy starts only once confirmed";
        if (fileWorkerStarted) {
            EXPECT_EQ(1, fileTicket.done.load()) << "the worker had ended";
        }
        const Tree after = TreeBelow(destination);
        EXPECT_TRUE(before == after) << "before: " << Describe(before) << "\nafter: " << Describe(after);
        EXPECT_FALSE(RegistryKeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\RunClose"));
        EXPECT_FALSE(FolderExistsAt("C:\\rc\\Programs\\ぷるぇもなか")) << "no Start-menu links";
        EXPECT_EQ(installOpening, installState);
        EXPECT_EQ(1, stopBackdrop.load());
    }
}

TEST_F(RunClose, TheCopyWorkerStopsAtItsNextFile)
{
    DeleteTree(root);
    snprintf(config.installRoot, sizeof config.installRoot, "%s", root.c_str());
    ASSERT_TRUE(MakeFolders(folder + "\\AN"));
    SetConfigText(fileTicket.folder, folder);
    SetConfigText(fileTicket.sourceFolder, disc);
    MountsOfTest mounts;
    FaultMount mount;
    bool ok = false;
    const HeldCopy held = MakeDiscWithHeldReads(&mount, &ok);
    ASSERT_TRUE(ok);
    filesDone = 0;
    ASSERT_TRUE(StartFileWorker(CopyWorker));

    // The worker waits in the read of the held file; the close comes, then the read goes on.
    const string heldFile = WaitForHeldRead(mount);
    const int32_t countAtClose = filesDone.load();
    outsideClose = 1;
    ASSERT_TRUE(ClearFault(mount));
    ASSERT_TRUE(WaitForFileWorker(60000));
    EXPECT_EQ(held.file, heldFile) << "the walk reached another file first";
    EXPECT_EQ(held.filesBefore, countAtClose) << "the files the walk copies before the held one";
    EXPECT_GE(filesDone.load(), countAtClose);
    EXPECT_LE(filesDone.load(), countAtClose + 1) << "at most the held file is finished";

    // Of the held folder at most the held file came; nothing the walk takes after it.
    const string heldName = heldFile.substr(heldFile.find('/') + 1);
    const std::set<string> inHeldFolder = FilesBelow(folder + "\\" + held.folder);
    EXPECT_EQ(static_cast<size_t>(filesDone.load() - countAtClose), inHeldFolder.size());
    EXPECT_TRUE(inHeldFolder.empty() || *inHeldFolder.begin() == heldName) << *inHeldFolder.begin();
    for (const string &name : held.after)
        EXPECT_FALSE(FileExistsAt(folder + "\\" + name) || FolderExistsAt(folder + "\\" + name)) << name;

    const std::vector<string> lines = RecordLines(DecodeSukBytes(ReadFileBytes(folder + "\\AN\\CP_Data.suk")));
    EXPECT_EQ(static_cast<size_t>(filesDone.load()), lines.size()) << "one line per copied file";
    EXPECT_EQ(lines.end(), std::find(lines.begin(), lines.end(), string("<END>"))) << "no end line";
    EXPECT_EQ(static_cast<size_t>(filesDone.load()) + 1, FilesBelow(folder).size()) << "the copies and the list";
}

TEST_F(RunClose, TakingTheRunBackLeavesWhatWasThereBeforeEvenWhereTheCopyReplacedIt)
{
    // The install folder holds the user's files before the run; the whole disc is copied,
    // the shell's question whether to replace readme.txt answered with Yes.
    snprintf(config.installRoot, sizeof config.installRoot, "%s", root.c_str());
    PutFile(folder + "\\readme.txt", "the user's readme, named as a disc file");
    PutFile(folder + "\\prg\\notes.txt", "the user's, in a folder the disc has too");
    PutFile(folder + "\\AN\\mine.txt", "the user's, in the record folder");
    const Tree before = TreeBelow(root);
    SetConfigText(fileTicket.folder, folder);
    SetConfigText(fileTicket.sourceFolder, disc);
    ASSERT_TRUE(StartFileWorker(CopyWorker));
    // The shell's question belongs to the main window: this thread serves it meanwhile.
    for (DWORD start = GetTickCount(); fileTicket.done.load() == 0 && GetTickCount() - start < 60000; Sleep(20)) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
        AnswerShellQuestions();
    }
    ASSERT_EQ(1, fileTicket.done.load());
    ASSERT_EQ("the disc's readme", ReadFileBytes(folder + "\\readme.txt")) << "the shell replaced it";
    ASSERT_EQ(static_cast<size_t>(discFiles) + 3, FilesBelow(folder).size());

    installState = installCopying;
    outsideClose = 1;
    EndInstallAfterClose();

    Tree expected = before;
    for (auto &file : expected.files)
        if (file.first == "Brimvale\\readme.txt")
            file.second = "the disc's readme";
    const Tree after = TreeBelow(root);
    EXPECT_TRUE(expected == after) << "before: " << Describe(before) << "\nafter: " << Describe(after);
    EXPECT_EQ(installOpening, installState);
}

TEST_F(RunClose, AnInstallRunClosedAfterItsRegistryValuesIsCompletedWithItsRecord)
{
    ASSERT_TRUE(MakeFolders(destination));
    auto driver = [&] {
        HWND settings = WaitForDialog(self, "インストール設定");
        if (settings) {
            SendMessageA(GetDlgItem(settings, IDC_SETTINGS_DESTINATION), WM_SETTEXT, 0,
                         reinterpret_cast<LPARAM>(destination.c_str()));
            PressButton(settings, IDC_SETTINGS_INSTALL);
            AnswerBoxes(self, 1);
            if (HWND confirmation = WaitForDialog(self, "確認"))
                PressButton(confirmation, IDC_CONFIRM_START);
        }
    };
    auto steps = [] {
        installState = installSettings;
        StepInstall();
        StepInstall();
        StepInstall();  // the copy, its registry values and Start-menu links
    };
    ASSERT_NO_FATAL_FAILURE(Drive(steps, driver, 60000));
    ASSERT_EQ(installPause, installState);
    PostMessageA(config.mainWindow, WM_CLOSE, 0, 0);
    EXPECT_EQ(0, FrameLoop());

    EXPECT_EQ(static_cast<size_t>(discFiles) + 3, FilesBelow(folder).size()) << "the copies and the record's three files";
    EXPECT_TRUE(FileExistsAt(folder + "\\AN\\AN_Data.suk"));
    string installed;
    EXPECT_TRUE(ReadRegistryString(HKEY_LOCAL_MACHINE, gameKey, "InstallDir", &installed));
    EXPECT_EQ(Utf8(folder), Utf8(installed));
    EXPECT_TRUE(FileExistsAt("C:\\rc\\Programs\\ぷるぇもなか\\ブリムベイル\\ブリムベイル.lnk"));
    EXPECT_FALSE(FileExistsAt("C:\\rc\\Desktop\\ブリムベイル.lnk")) << "the question was never asked";
    EXPECT_EQ(installOpening, installState);
}

// Where the uninstall run's close comes.
enum UninstallCloseAt {
    asTheDeletionBegins,  // the frame loop takes it before the progress dialog
    inTheDeletionsProgress,  // the progress dialog takes it while the worker deletes
};
UninstallCloseAt uninstallCloseAt = asTheDeletionBegins;
bool progressShown = false;  // a progress dialog (bar 1011) was initialised

// Posts the close to the main window where the case puts it: as the deletion begins (the
// run sets the window's title then, with the wide call: the hook sees the UTF-16 text), or as
// the progress dialog initialises. Notes whether a progress dialog showed.
LRESULT CALLBACK CloseTheUninstallRun(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT *call = reinterpret_cast<const CWPSTRUCT *>(lParam);
    if (code == HC_ACTION && call->message == WM_SETTEXT && call->hwnd == config.mainWindow &&
        lstrcmpW(reinterpret_cast<const wchar_t *>(call->lParam), L"アンインストール中") == 0 &&
        uninstallCloseAt == asTheDeletionBegins)
        PostMessageA(call->hwnd, WM_CLOSE, 0, 0);
    if (code == HC_ACTION && call->message == WM_INITDIALOG && GetDlgItem(call->hwnd, IDC_PROGRESS_BAR)) {
        progressShown = true;
        if (uninstallCloseAt == inTheDeletionsProgress)
            PostMessageA(config.mainWindow, WM_CLOSE, 0, 0);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// An installation of the disc to uninstall, with its record, its registry value and a link.
void PlaceInstallation()
{
    snprintf(config.installRoot, sizeof config.installRoot, "%s", root.c_str());
    ASSERT_TRUE(MakeFolders(folder + "\\AN"));
    SetConfigText(fileTicket.folder, folder);
    SetConfigText(fileTicket.sourceFolder, disc);
    ASSERT_TRUE(StartFileWorker(CopyWorker));
    ASSERT_TRUE(WaitForFileWorker(60000));
    // An installation as one made before the state folder: its record in AN alone.
    ASSERT_TRUE(RemoveStateFolder().done);
    ASSERT_TRUE(SetRegistryString(HKEY_LOCAL_MACHINE, gameKey, "InstallDir", folder));
    // The game's entry in the list of programs, which names the folder the uninstall acts on.
    ASSERT_TRUE(SetRegistryString(HKEY_LOCAL_MACHINE, gameEntry, "UninstallString",
                                  "\"" + folder + "\\AN\\uninstall1.exe\""));
    ASSERT_TRUE(SetRegistryString(HKEY_LOCAL_MACHINE, gameEntry, "InstallLocation", folder));
    registryKeyList.clear();
    RememberRegistryKey("2SOFTWARE\\RunClose\\Brimvale");
    RecordInputs inputs = {"ブリムベイル", root.c_str(), "Brimvale", "C:\\rc\\Programs", "ブリムベイル",
                           "C:\\rc\\Desktop", "ブリムベイル", "BrimvaleGameWindow", false, &registryKeyList};
    ASSERT_TRUE(WriteFileBytes(folder + "\\AN\\AN_Data.suk", EncodeUninstallRecord(BuildUninstallRecordText(inputs))));
    // The installation's own link: its target lies in the install folder.
    const string link = "C:\\rc\\Programs\\ぷるぇもなか\\ブリムベイル\\ブリムベイル.lnk";
    ASSERT_TRUE(MakeFolders(link.substr(0, link.rfind('\\'))));
    ASSERT_EQ(1, CreateShellLink(link.c_str(), (folder + "\\Brimvale.exe").c_str(), folder.c_str(), ""));
    fileWorkerStarted = false;
}

TEST_F(RunClose, AnUninstallRunClosedOnceItsDeletionBeganEndsItAndItsClosingRemovals)
{
    const struct {
        const char *name;
        UninstallCloseAt at;
    } cases[] = {
        {"as the deletion begins", asTheDeletionBegins},
        {"in the deletion's progress dialog", inTheDeletionsProgress},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        script.Load(script_);
        ASSERT_NO_FATAL_FAILURE(PlaceInstallation());

        // The whole run in the frame loop: the hand-over to the uninstall machine, its
        // settings, the start of the deletion, and the close. The drawing thread counts as
        // started and ended, so that the opening step starts none.
        backdropThreadStarted = true;
        backdropTicket.done = 1;
        uninstallState = uninstallStart;
        uninstallCloseAt = c.at;
        progressShown = false;
        auto driver = [&] {
            AnswerBoxes(self, 1, {IDYES});  // アンインストールを開始します。
            if (HWND settings = WaitForDialog(self, "アンインストールの設定")) {
                ClickButton(settings, IDC_UNINSTALL_COMPLETE);
                WaitUntil([&] { return ButtonChecked(settings, IDC_UNINSTALL_COMPLETE); }, "完全に消す checked", 5000);
                PressButton(settings, IDC_UNINSTALL_START);
            }
        };
        auto run = [] {
            HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, CloseTheUninstallRun, nullptr, GetCurrentThreadId());
            EXPECT_EQ(0, FrameLoop());
            UnhookWindowsHookEx(hook);
        };
        ASSERT_NO_FATAL_FAILURE(Drive(run, driver, 60000));
        backdropThreadStarted = false;

        EXPECT_EQ(1, outsideClose.load());
        EXPECT_TRUE(fileWorkerStarted);
        EXPECT_EQ(c.at == inTheDeletionsProgress, progressShown) << "where the close came";
        EXPECT_EQ(1, fileTicket.done.load()) << "the deletion ran to its end";
        EXPECT_FALSE(FolderExistsAt(folder)) << FilesBelow(folder).size() << " files left";
        EXPECT_FALSE(FolderExistsAt(root)) << "the emptied maker folder";
        EXPECT_FALSE(RegistryKeyExists(HKEY_LOCAL_MACHINE, gameKey));
        EXPECT_FALSE(RegistryKeyExists(HKEY_LOCAL_MACHINE, gameEntry));
        EXPECT_FALSE(FolderExistsAt("C:\\rc\\Programs\\ぷるぇもなか")) << "the Start-menu folder";
        EXPECT_EQ(uninstallDone, uninstallState);
        uninstallState = uninstallStart;
        mode = modeInstall;
    }
}

}  // namespace
