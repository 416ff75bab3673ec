// The progress dialogs as the user sees them, over a simulated file worker: the bar, the
// file label, the texts of each mode, where the dialog stands, and that it ends only once
// the worker has.
#include "common/progress_dialog.h"

#include "backdrop/backdrop.h"
#include "config/install_config.h"
#include "install/shortcuts.h"
#include "uninstall/deletion_engine.h"
#include "common/progress_core.h"
#include "common/run_state_core.h"
#include "resources/resource.h"
#include "tests/bench/bench.h"
#include "tests/bench/drive.h"
#include "tests/bench/uidriver.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

const char installing[] = "インストール中";
const char copying[] = "ファイルをコピーしています、しばらくお待ちください・・・・・・";

// What an observer thread saw of the dialog while it was open.
struct Seen {
    HWND dialog = nullptr;
    std::string caption, heading, message;
    std::vector<std::string> labels;
    std::vector<int> positions;
    RECT frame = {};
    LONG style = 0;
    bool openAfterCancel = false;
};

std::atomic<size_t> labelsRecorded{0};  // by the observer, in the current showing
std::atomic<bool> dialogRecorded{false};  // the observer has read the dialog once
std::atomic<bool> workerReleased{false};  // the observer lets a held worker finish

// Files the simulated worker "copies": each name shows for `msPerFile`, then counts. The
// worker begins only once the observer has read the dialog (the folder label stands until
// then), and with `waitForLabels` each name (and the folder label first) shows until the
// observer has read it, however slow the machine is.
struct FakeWork {
    int files;
    int msPerFile;
    bool waitForLabels = false;
};

// Waits, bounded, until the observer has recorded `count` labels.
void WaitForLabels(size_t count)
{
    WaitUntil([count] { return labelsRecorded >= count; }, std::to_string(count) + " labels recorded", 60000);
}

void Record(Seen &seen, HWND dialog)
{
    std::string label = ControlText(dialog, IDC_PROGRESS_FILE);
    // The template's text stands until the first tick; the text is empty only once the
    // dialog is being destroyed.
    DWORD_PTR position = 0;
    if (SendMessageTimeoutA(GetDlgItem(dialog, IDC_PROGRESS_BAR), PBM_GETPOS, 0, 0, SMTO_ABORTIFHUNG, 1000, &position))
        seen.positions.push_back(static_cast<int>(position));
    // The label counts as read only once the bar beside it is: a worker held at a label
    // moves on only then, so the position read is the one that showed with the label.
    if (label != "コピー中のファイル" && !label.empty() &&
        (seen.labels.empty() || seen.labels.back() != label))
    {
        seen.labels.push_back(label);
        labelsRecorded = seen.labels.size();
    }
    dialogRecorded = true;
}

// The bar's position as the dialog is destroyed, caught by a hook on this thread.
int positionAtClose = -1;

LRESULT CALLBACK WatchClose(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT *call = reinterpret_cast<const CWPSTRUCT *>(lParam);
    if (code == HC_ACTION && call->message == WM_DESTROY && GetDlgItem(call->hwnd, IDC_PROGRESS_BAR))
        positionAtClose = static_cast<int>(SendDlgItemMessageA(call->hwnd, IDC_PROGRESS_BAR, PBM_GETPOS, 0, 0));
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Shows the dialog on this thread while a worker thread counts files and an observer
// drives the dialog from another (see drive.h). Gives what was seen; `doneAtReturn` is
// fileTicket.done as the dialog returned.
Seen RunDialog(int32_t declaredTotal, FakeWork work, bool pressCancel, int32_t *doneAtReturn)
{
    totalFiles = declaredTotal;
    filesDone = 0;
    fileTicket.done = 0;
    SetCurrentFile("");
    Seen seen;
    labelsRecorded = 0;
    dialogRecorded = false;
    workerReleased = false;

    std::thread worker([&] {
        // The dialog shows "creating a folder" until the observer has seen it.
        WaitUntil([] { return dialogRecorded.load(); }, "the observer to read the dialog", 60000);
        if (work.waitForLabels)
            WaitForLabels(1);
        for (int i = 0; i < work.files; ++i) {
            std::string name = "C:\\Game\\data\\file" + std::to_string(i) + ".dat";
            SetCurrentFile(name.c_str());
            Sleep(work.msPerFile);
            if (work.waitForLabels)
                WaitForLabels(static_cast<size_t>(i) + 2);
            filesDone.fetch_add(1);
        }
        // A held worker finishes only once the observer has tried to end the dialog.
        for (DWORD start = GetTickCount(); pressCancel && !workerReleased && GetTickCount() - start < 15000;)
            Sleep(5);
        fileTicket.done = 1;
    });
    positionAtClose = -1;
    HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, WatchClose, nullptr, GetCurrentThreadId());
    Drive(
        [&] {
            // The uninstall passes its closing removals; the install passes none.
            ShowProgressDialog(nullptr, backdropImage.bitmap != nullptr,
                               mode == modeUninstall ? FinishUninstallRemoval : nullptr);
            *doneAtReturn = fileTicket.done.load();
        },
        [&](const DrivenStep &step) {
            HWND dialog = WaitForWindow(nullptr, "#32770", GetCurrentProcessId());
            ASSERT_TRUE(dialog);
            seen.dialog = dialog;
            seen.caption = WindowText(dialog);
            seen.heading = ControlText(dialog, IDC_PROGRESS_TITLE);
            seen.message = ControlText(dialog, IDC_PROGRESS_MESSAGE);
            GetWindowRect(dialog, &seen.frame);
            seen.style = GetWindowLongA(dialog, GWL_STYLE);
            if (pressCancel) {
                PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
                PostMessageA(dialog, WM_COMMAND, IDOK, 0);
                PostMessageA(dialog, WM_CLOSE, 0, 0);
                seen.openAfterCancel =
                    StillHoldsAfter(noChangeMs, [&] { return IsWindow(dialog) && IsWindowVisible(dialog); });
                workerReleased = true;
            }
            while (!step.Ended() && IsWindow(dialog)) {
                Record(seen, dialog);
                Sleep(5);
            }
        });
    UnhookWindowsHookEx(hook);
    worker.join();
    return seen;
}

struct ProgressSetup {
    ProgressSetup(int runMode = modeInstall)
    {
        mode = runMode;
        config.screenWidth = GetSystemMetrics(SM_CXSCREEN);
        config.screenHeight = GetSystemMetrics(SM_CYSCREEN);
        config.stretchBitmaps = 0;
        backdropImage.bitmap = nullptr;
    }
    ~ProgressSetup()
    {
        mode = modeInstall;
        if (backdropImage.bitmap)
            DeleteObject(backdropImage.bitmap);
        backdropImage.bitmap = nullptr;
    }
};

TEST(ProgressBar, The32BitBuildRoundsInSinglePrecision)
{
    // The bar at the end of the work (every file done), worked out apart from the code:
    // step = 100 / total and product = total x step, each rounded to single precision (24
    // bits; near 100 a float is a multiple of 2^-17), then truncated. For 97 the step is
    // 0x1.07eae2p+0, the exact product 99.99999440, which rounds to 100 - 2^-17 = 99.99999237:
    // 99. For 3 the exact product 99.99999619 lies half-way between 100 - 2^-17 and 100 and
    // rounds to the even 100. (A host program with SSE float arithmetic gives the same.)
    // The x87 unit keeps 64 bits unless the value goes through a float: a product kept so
    // would give 99 for 3, 7 and 98; a step kept so would give 100 for 99 and 171.
    const struct {
        int32_t total;
        int32_t atTheEnd;
    } cases[] = {
        {3, 100}, {7, 100}, {97, 99}, {98, 100}, {99, 99}, {171, 99}, {185, 99}, {449, 100},
    };
    for (const auto &c : cases) {
        const float number = static_cast<float>(c.total);
        EXPECT_EQ(BarPosition(c.total, number, PercentPerFile(number), true), c.atTheEnd) << c.total;
    }
}

TEST(ProgressDialog, FollowsTheFilesAndClosesOnlyAfterTheLastOne)
{
    const struct {
        const char *name;
        int32_t declared;
        FakeWork work;
        int lastPosition;
    } cases[] = {
        {"declared total reached", 4, {4, 150}, 100},
        {"fewer declared than copied", 2, {6, 150}, 100},
        {"more declared than copied", 10, {3, 150}, 100},
        {"no files declared", 0, {3, 150}, 100},
        {"a total whose product falls short", 97, {97, 3}, 99},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ProgressSetup setup;
        int32_t done = 0;
        Seen seen;
        ASSERT_NO_FATAL_FAILURE(seen = RunDialog(c.declared, c.work, false, &done));
        ASSERT_NE(seen.dialog, nullptr);
        EXPECT_EQ(done, 1) << "the dialog returned while the worker was still copying";
        EXPECT_EQ(filesDone.load(), c.declared) << "the count is corrected to the declared total";
        EXPECT_FALSE(dialogResult);
        ASSERT_FALSE(seen.positions.empty());
        EXPECT_EQ(positionAtClose, c.lastPosition) << "the bar stands at its end as the dialog closes";
        EXPECT_TRUE(std::is_sorted(seen.positions.begin(), seen.positions.end()))
            << "the bar never moves back";
        if (c.declared == 0) {
            // Nothing to count against: the bar waits at 0 for the end of the work.
            EXPECT_EQ(std::count(seen.positions.begin(), seen.positions.end(), 100) +
                          std::count(seen.positions.begin(), seen.positions.end(), 0),
                      static_cast<long>(seen.positions.size()));
        }
        EXPECT_EQ(seen.caption, "しばらくお待ちください");
        EXPECT_EQ(seen.heading, installing);
        EXPECT_EQ(seen.message, copying);
    }
}

TEST(ProgressDialog, NamesTheFileBeingCopied)
{
    ProgressSetup setup;
    int32_t done = 0;
    Seen seen;
    ASSERT_NO_FATAL_FAILURE(seen = RunDialog(3, {3, 100, true}, false, &done));
    ASSERT_GE(seen.labels.size(), 2u);
    EXPECT_EQ(Utf8(seen.labels[0]), Utf8("..\\フォルダを作成中をコピー中"));
    std::vector<std::string> expected = {"..\\フォルダを作成中をコピー中", "..\\file0.datをコピー中",
                                         "..\\file1.datをコピー中", "..\\file2.datをコピー中"};
    EXPECT_EQ(seen.labels, expected);
    // 1 of 3 files: 33.
    EXPECT_NE(std::find(seen.positions.begin(), seen.positions.end(), 33), seen.positions.end());
}

TEST(ProgressDialog, CannotBeCancelled)
{
    ProgressSetup setup;
    int32_t done = 0;
    Seen seen;
    ASSERT_NO_FATAL_FAILURE(seen = RunDialog(2, {2, 100}, true, &done));
    EXPECT_TRUE(seen.openAfterCancel) << "Esc, Enter or closing ended the dialog";
    EXPECT_EQ(done, 1);
}

TEST(ProgressDialog, InTheUninstallItDeletesAndEndsWithTheClosingRemovals)
{
    ProgressSetup setup(modeUninstall);
    snprintf(config.desktopDir, sizeof config.desktopDir, "C:\\pd\\Desktop");
    snprintf(config.shortcutName, sizeof config.shortcutName, "ブリムベイル");
    snprintf(config.programsDir, sizeof config.programsDir, "C:\\pd\\Programs");
    snprintf(config.startMenuFolder, sizeof config.startMenuFolder, "ブリムベイル");
    config.gameFolder[0] = '\0';
    snprintf(config.installRoot, sizeof config.installRoot, "C:\\pd\\Game");
    // The installation's own desktop link: its target lies in the install folder.
    const std::string link = "C:\\pd\\Desktop\\ブリムベイル.lnk";
    ASSERT_TRUE(MakeFolders("C:\\pd\\Desktop"));
    ASSERT_EQ(CreateShellLink(link.c_str(), "C:\\pd\\Game\\Brimvale.exe", "C:\\pd\\Game", ""), 1);

    int32_t done = 0;
    // The uninstall declares fewer files than the deletion handles.
    Seen seen;
    ASSERT_NO_FATAL_FAILURE(seen = RunDialog(1, {3, 200}, false, &done));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(seen.heading, "アンインストール中");
    EXPECT_EQ(seen.message, "ファイルを消去しています、しばらくお待ちください・・・・・・・");
    EXPECT_FALSE(FileExistsAt(link)) << "the closing removals ran as the dialog ended";
    DeleteTree("C:\\pd");
}

TEST(ProgressDialog, StandsByTheBackdropsPicture)
{
    const struct {
        const char *name;
        bool picture;
        uint8_t stretch;
        bool panel;      // dialog 111: no title bar
        bool atBottom;   // else centred
    } cases[] = {
        {"no picture", false, 0, false, false},
        {"picture kept at its size", true, 0, true, true},
        {"picture stretched", true, 1, false, false},
        {"picture centred", true, 2, true, false},
    };
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ProgressSetup setup;
        config.stretchBitmaps = c.stretch;
        if (c.picture) {
            HDC screen = GetDC(nullptr);
            backdropImage.bitmap = CreateCompatibleBitmap(screen, 8, 8);
            ReleaseDC(nullptr, screen);
        }
        int32_t done = 0;
        Seen seen;
        ASSERT_NO_FATAL_FAILURE(seen = RunDialog(1, {1, 300}, false, &done));
        ASSERT_NE(seen.dialog, nullptr);
        EXPECT_EQ((seen.style & WS_CAPTION) == WS_CAPTION, !c.panel);
        EXPECT_EQ(seen.caption, c.panel ? "" : "しばらくお待ちください");
        const int width = seen.frame.right - seen.frame.left;
        if (c.atBottom) {
            EXPECT_EQ(seen.frame.left, screenWidth / 2 - width / 2);
            EXPECT_EQ(seen.frame.bottom, screenHeight - 20);
        } else {
            // Centred by the template (the work area, within a few pixels).
            EXPECT_NEAR(seen.frame.left + width / 2, screenWidth / 2, 2);
            EXPECT_LT(seen.frame.bottom, screenHeight - 40);
        }
    }
}

}  // namespace
