#include "tests/perf/perf_runs.h"

#include <windows.h>
#include <commctrl.h>
#include <psapi.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "resources/resource.h"
#include "tests/bench/bench.h"
#include "tests/bench/install_flow.h"
#include "tests/bench/installer.h"
#include "tests/bench/launch_flow.h"
#include "tests/bench/uidriver.h"
#include "tests/bench/uninstall_flow.h"
#include "tests/perf/perf_loops.h"

// The longest a timed phase may take: an hour, far beyond any run of the bench.
constexpr double phaseLimitSeconds = 3600;

// A visible top-level window of the process (0: any but this one) with this caption and,
// when `className` is given, this class; null when there is none now. The timed waits poll
// this without the settling pause of the UI driver's waits, which would count in the time.
static HWND WindowNow(const char *caption, const char *className, DWORD processId)
{
    for (HWND window : TopLevelWindows(processId)) {
        char name[64] = {};
        GetClassNameA(window, name, sizeof name);
        if (WindowText(window) == caption && (!className || lstrcmpA(name, className) == 0))
            return window;
    }
    return nullptr;
}

// Polls `found` every 10 ms until it gives a window; null past the limit.
static HWND PollForWindow(const std::function<HWND()> &found, double limitSeconds = phaseLimitSeconds)
{
    const double start = Seconds();
    while (Seconds() - start < limitSeconds) {
        if (HWND window = found())
            return window;
        Sleep(10);
    }
    return nullptr;
}

static double PeakWorkingSetMb(HANDLE process)
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(process, &counters, sizeof counters))
        return -1;
    return static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0);
}

static double PeakWorkingSetMbOfWindow(HWND window)
{
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
    if (!process)
        return -1;
    const double peak = PeakWorkingSetMb(process);
    CloseHandle(process);
    return peak;
}

static double CpuSeconds(HANDLE thread)
{
    FILETIME created, ended, kernel, user;
    if (!GetThreadTimes(thread, &created, &ended, &kernel, &user))
        return 0;
    auto seconds = [](const FILETIME &time) {
        return static_cast<double>((static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime) / 1e7;
    };
    return seconds(kernel) + seconds(user);
}

// The threads of a process but one, open for their times, with the CPU time each had used.
struct ThreadWatch {
    std::map<DWORD, HANDLE> threads;
    std::map<DWORD, double> cpuBefore;
};

static ThreadWatch WatchThreads(DWORD processId, DWORD exceptThread)
{
    ThreadWatch watch;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return watch;
    THREADENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID != processId || entry.th32ThreadID == exceptThread)
            continue;
        if (HANDLE thread = OpenThread(THREAD_QUERY_INFORMATION, FALSE, entry.th32ThreadID)) {
            watch.threads[entry.th32ThreadID] = thread;
            watch.cpuBefore[entry.th32ThreadID] = CpuSeconds(thread);
        }
    }
    CloseHandle(snapshot);
    return watch;
}

// The largest CPU time that one watched thread used since the watch began; the handles close.
static double BusiestThreadCpu(ThreadWatch &watch)
{
    double busiest = 0;
    for (auto &[id, thread] : watch.threads) {
        const double used = CpuSeconds(thread) - watch.cpuBefore[id];
        if (used > busiest)
            busiest = used;
        CloseHandle(thread);
    }
    watch.threads.clear();
    return busiest;
}

static void EndProgram(Started &program)
{
    if (program.process && StillRunning(program)) {
        TerminateProcess(program.process, 1);
        WaitForExit(program, 10000);
    }
}

static HWND ProgressDialogNow(DWORD processId)
{
    for (HWND window : TopLevelWindows(processId))
        if (!IsMessageBox(window) && GetDlgItem(window, IDC_PROGRESS_BAR))
            return window;
    return nullptr;
}

// How often the bar is looked at while the program copies: often enough to see a spell of
// a second to a few hundredths, seldom enough not to load the dialog's thread.
constexpr double barLookSeconds = 0.02;

// One look at the bar, the top of its range and the file label of the progress dialog. A
// look that the program does not answer within half a second is no look.
static void LookAtBar(HWND dialog, double start, BarWatch &watch)
{
    HWND bar = GetDlgItem(dialog, IDC_PROGRESS_BAR);
    DWORD_PTR position = 0;
    if (!bar || !SendMessageTimeoutA(bar, PBM_GETPOS, 0, 0, SMTO_ABORTIFHUNG, 500, &position))
        return;
    BarSample sample;
    sample.seconds = Seconds() - start;
    DWORD_PTR full = 0;
    if (SendMessageTimeoutA(bar, PBM_GETRANGE, FALSE, 0, SMTO_ABORTIFHUNG, 500, &full) && full > 0)
        watch.full = static_cast<int>(full);
    sample.position = static_cast<int>(position);
    sample.label = WindowText(GetDlgItem(dialog, IDC_PROGRESS_FILE));
    watch.samples.push_back(sample);
}

// Polls for the window that `found` gives while noting, in `progressEnd`, the seconds from
// `start` to the close of the progress dialog (0 when none was seen closing), and, with
// `bar`, looking at the dialog's bar meanwhile.
static HWND PollThroughProgress(DWORD processId, double start, double &progressEnd,
                                const std::function<HWND()> &found, BarWatch *bar = nullptr)
{
    bool progressSeen = false;
    progressEnd = 0;
    double lastLook = -barLookSeconds;
    HWND window = PollForWindow([&]() -> HWND {
        if (HWND dialog = ProgressDialogNow(processId)) {
            progressSeen = true;
            if (bar && Seconds() - start - lastLook >= barLookSeconds) {
                lastLook = Seconds() - start;
                LookAtBar(dialog, start, *bar);
            }
        } else if (progressSeen && progressEnd == 0) {
            progressEnd = Seconds() - start;
        }
        return found();
    });
    if (bar)
        bar->closed = progressEnd;
    return window;
}

// From the install settings of `run` to its confirmation dialog, idle; null (the program
// ended) when it did not come.
static HWND OpenConfirmation(MenuRun &run)
{
    HWND settings = OpenInstallSettings(run);
    if (!settings) {
        EndProgram(run.launcher);
        return nullptr;
    }
    const DWORD id = run.launcher.processId;
    PressButton(settings, IDC_SETTINGS_INSTALL);
    // The notice that the maker folder is made comes when it is not there yet.
    HWND confirmation = PollForWindow(
        [&]() -> HWND {
            if (HWND notice = WindowNow("新規フォルダ作成", "#32770", id))
                PressButton(notice, IDOK);
            HWND dialog = WindowNow("確認", "#32770", id);
            return dialog && !IsMessageBox(dialog) ? dialog : nullptr;
        },
        30);
    if (!confirmation) {
        ADD_FAILURE() << "no confirmation dialog. On screen:\n" << DescribeScreenFor(id);
        EndProgram(run.launcher);
        return nullptr;
    }
    WaitForWindowIdle(confirmation);
    return confirmation;
}

InstallTimes TimedInstall(BarWatch *bar)
{
    InstallTimes times;
    MenuRun run;
    HWND confirmation = OpenConfirmation(run);
    if (!confirmation)
        return times;
    const DWORD id = run.launcher.processId;
    // The drawing thread runs since the install began; the copy worker starts after the press.
    const DWORD mainThread = GetWindowThreadProcessId(MainWindowOf(run.launcher), nullptr);
    ThreadWatch watch = WatchThreads(id, mainThread);

    const double start = Seconds();
    PressButton(confirmation, IDC_CONFIRM_START);
    HWND question = PollThroughProgress(id, start, times.copy, [&]() -> HWND {
        HWND box = WindowNow("質問", "#32770", id);
        return box && MessageBoxText(box) == "デスクトップにショートカットを作成しますか？" ? box : nullptr;
    }, bar);
    times.toQuestion = Seconds() - start;
    times.drawingCpu = BusiestThreadCpu(watch);
    times.peakWorkingSetMb = PeakWorkingSetMb(run.launcher.process);
    if (!question) {
        ADD_FAILURE() << "no desktop question. On screen:\n" << DescribeScreenFor(id);
        EndProgram(run.launcher);
        return times;
    }
    PressButton(question, IDNO);
    // After the timed part the run starts the disc's <RUN> program through the desktop shell.
    // Where the bench's prefix has none running at that moment, the program says so in a box
    // and starts nothing: answered here and noted, since it is no part of what is timed.
    const DWORD end = GetTickCount() + 60000;
    while (StillRunning(run.launcher) && GetTickCount() < end) {
        HWND box = WindowNow("エラー", "#32770", id);
        if (box && MessageBoxText(box).find("を起動できませんでした") != std::string::npos) {
            printf("note: the <RUN> program was not started (no desktop shell in the bench's prefix)\n");
            PressButton(box, IDOK);
        }
        Sleep(20);
    }
    times.ok = WaitForExit(run.launcher, 1000) == 0 && times.copy > 0;
    return times;
}

TakeBackTimes TimedTakeBack(const std::string &discFile)
{
    TakeBackTimes times;
    // Held without sharing: the copy cannot open it and stops there with a fault.
    HANDLE held = CreateFileA(discFile.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (held == INVALID_HANDLE_VALUE) {
        ADD_FAILURE() << "cannot hold " << discFile << ": error " << GetLastError();
        return times;
    }
    MenuRun run;
    HWND confirmation = OpenConfirmation(run);
    if (!confirmation) {
        CloseHandle(held);
        return times;
    }
    const DWORD id = run.launcher.processId;
    PressButton(confirmation, IDC_CONFIRM_START);
    HWND fault = PollForWindow([&] { return WindowNow("エラー", "#32770", id); });
    if (!fault) {
        ADD_FAILURE() << "no fault at the held file. On screen:\n" << DescribeScreenFor(id);
        EndProgram(run.launcher);
        CloseHandle(held);
        return times;
    }
    times.files = CountFiles(sampleInstallFolder);
    const std::vector<int> buttons = VisibleButtons(fault);
    const bool canCancel = std::find(buttons.begin(), buttons.end(), IDCANCEL) != buttons.end();
    const double start = Seconds();
    PressButton(fault, canCancel ? IDCANCEL : IDOK);
    HWND stopped = PollForWindow([&] { return WindowNow("インストール中止", "#32770", id); }, 600);
    times.seconds = Seconds() - start;
    CloseHandle(held);
    if (!stopped) {
        ADD_FAILURE() << "no notice of the stop. On screen:\n" << DescribeScreenFor(id);
        EndProgram(run.launcher);
        return times;
    }
    // The box is found by its caption as it appears: its text is read once it is drawn.
    WaitForWindowIdle(stopped);
    const bool whole = MessageBoxText(stopped).find("パソコンはインストール前の状態に戻しました") != std::string::npos;
    EXPECT_TRUE(whole) << Utf8(MessageBoxText(stopped));
    PressButton(stopped, IDOK);
    times.ok = whole && WaitForExit(run.launcher, 60000) == 0 && CountFiles(sampleInstallFolder) == 0;
    EndProgram(run.launcher);
    return times;
}

// From the press of "アンインストール開始" in the settings (of any process when 0) to the
// closing notice, which is answered.
static UninstallTimes TimeUninstallFrom(HWND settings, DWORD processId)
{
    UninstallTimes times;
    if (!ChooseRadioButton(settings, IDC_UNINSTALL_COMPLETE))
        return times;
    // The bar shows when the walk over the files ended: after it the dialog stays for its
    // closing messages and the closing removals run.
    BarWatch bar;
    const double start = Seconds();
    PressButton(settings, IDC_UNINSTALL_START);
    HWND notice = PollThroughProgress(
        processId, start, times.deletion, [&] { return WindowNow("御待たせ致しました", "#32770", processId); }, &bar);
    times.seconds = Seconds() - start;
    times.walk = CopyEnd(bar);
    if (!notice) {
        ADD_FAILURE() << "no closing notice. On screen:\n" << DescribeScreenFor(processId);
        return times;
    }
    times.peakWorkingSetMb = PeakWorkingSetMbOfWindow(notice);
    const bool finished = MessageBoxText(notice) == "アンインストールが無事終了致しました。";
    EXPECT_TRUE(finished) << Utf8(MessageBoxText(notice));
    PressButton(notice, IDOK);
    times.ok = finished && WaitForWindowGone(notice);
    return times;
}

UninstallTimes TimedMenuUninstall()
{
    MenuRun run;
    HWND settings = OpenUninstallSettings(run);
    UninstallTimes times;
    if (settings)
        times = TimeUninstallFrom(settings, run.launcher.processId);
    times.ok = times.ok && WaitForExit(run.launcher, 60000) == 0;
    EndProgram(run.launcher);
    return times;
}

UninstallTimes TimedUninstallerUninstall(const std::string &program)
{
    UninstallTimes times;
    const std::string folder = program.substr(0, program.find_last_of('\\'));
    Started uninstaller = StartProgram(program, folder);
    if (!uninstaller.process)
        return times;
    // It goes on from a copy of its own: its windows may belong to another process.
    HWND question = PollForWindow([] { return WindowNow("質問", "#32770", 0); }, 30);
    if (!question) {
        ADD_FAILURE() << "the uninstaller asked nothing. On screen:\n" << DescribeScreen();
        EndProgram(uninstaller);
        return times;
    }
    EXPECT_EQ("アンインストールを開始します。", MessageBoxText(question));
    PressButton(question, IDYES);
    HWND settings = WaitForWindow("アンインストールの設定", "#32770", 0, 30000);
    if (settings)
        times = TimeUninstallFrom(settings, 0);
    // Every window of its processes gone: the run is through.
    times.ok = times.ok && WaitUntil([] { return TopLevelWindows(0).empty(); }, "the uninstaller's end", 60000);
    CloseHandle(uninstaller.process);
    return times;
}

double SecondsToFirstWindow(const std::string &program, const char *caption)
{
    const double start = Seconds();
    Started started = StartProgram(program, BenchBinDir());
    if (!started.process)
        return -1;
    HWND window = PollForWindow([&] { return WindowNow(caption, nullptr, started.processId); }, 30);
    const double seconds = Seconds() - start;
    EndProgram(started);
    return window ? seconds : -1;
}
