// The performance bench: the platform's own loops and the real program over the same disc
// (already on D:) in one prefix, each side several times in alternation, and the medians
// compared. Run by scripts/bench, never by the tests: on these machines only the ratios of
// one run say anything. Bench.ProgramAgainstPlatform is for a disc of many small files,
// Bench.LargeFiles for one of a few large ones. Environment: BENCH_ROUNDS (default 3),
// BENCH_UNINSTALLER=1 when the disc's AN\uninstall1.exe is the real uninstaller,
// BENCH_FLUSH_REQUEST (Bench.LargeFiles; see there).
#include <gtest/gtest.h>

#include <windows.h>
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/bench/bench.h"
#include "tests/bench/install_effects.h"
#include "tests/bench/uidriver.h"
#include "tests/bench/uninstall_flow.h"
#include "tests/perf/bar_watch.h"
#include "tests/perf/perf_loops.h"
#include "tests/perf/perf_runs.h"

static double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

static std::string List(const std::vector<double> &values)
{
    std::string text;
    char one[32];
    for (double value : values) {
        snprintf(one, sizeof one, "%s%.2f", text.empty() ? "" : " ", value);
        text += one;
    }
    return text;
}

// One line of the summary: the median of the samples, then the samples themselves.
static void PrintSeries(const char *what, const std::vector<double> &values, const char *unit = "s")
{
    printf("%-52s median %8.2f %s   (%s)\n", what, Median(values), unit, List(values).c_str());
}

static void Note(const char *format, const char *what, double value)
{
    printf(format, what, value);
    fflush(stdout);
}

static int EnvironmentNumber(const char *name, int fallback)
{
    const char *value = getenv(name);
    return value && *value ? atoi(value) : fallback;
}

// "-" for a ratio without both sides.
static std::string Ratio(const std::vector<double> &program, const std::vector<double> &platform)
{
    if (program.empty() || platform.empty() || Median(platform) <= 0)
        return "-";
    char text[32];
    snprintf(text, sizeof text, "%.2fx", Median(program) / Median(platform));
    return text;
}

// The samples of the install runs.
struct InstallSeries {
    std::vector<double> toQuestion, copy, afterCopy, drawingCpu, peak;
    // Records and prints one run; false when it did not go through.
    bool Add(const InstallTimes &times)
    {
        if (!times.ok)
            return false;
        toQuestion.push_back(times.toQuestion);
        copy.push_back(times.copy);
        afterCopy.push_back(times.toQuestion - times.copy);
        drawingCpu.push_back(times.drawingCpu);
        peak.push_back(times.peakWorkingSetMb);
        Note("%-40s %8.2f s\n", "Install.exe install to the question", times.toQuestion);
        Note("%-40s %8.2f s\n", "  of it the copy (progress dialog)", times.copy);
        Note("%-40s %8.2f s\n", "  drawing thread CPU in that time", times.drawingCpu);
        return true;
    }
};

// The disc's source folder, which the loops copy.
static std::string DiscSource()
{
    return DriveRoot('D') + "data";
}

// Where the loops copy to: the depth of the install folder (C:\Program Files\<maker>\<game>),
// with a maker folder of their own. The platform resolves every path component, so a
// shallower target would make the loops cheaper than the same copy into the game's place.
static std::string LoopTarget()
{
    const std::string loopParent = "C:\\Program Files\\perf-loop";
    CreateDirectoryA(loopParent.c_str(), nullptr);
    return loopParent + "\\Brimvale";
}

// The disc's file that the install copied last, from the installed copy list: held at the
// next install, it stops the copy with nearly every file copied. "" when the list names none.
static std::string LastCopiedDiscFile()
{
    const std::string installed = std::string(sampleInstallFolder) + "\\";
    const std::vector<std::string> lines =
        RecordLines(DecodeSukBytes(ReadFileBytes(installed + "AN\\CP_Data.suk")));
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        if (line->compare(0, installed.size(), installed) != 0)
            continue;
        const std::string disc = DiscSource() + "\\" + line->substr(installed.size());
        if (GetFileAttributesA(disc.c_str()) != INVALID_FILE_ATTRIBUTES)
            return disc;
    }
    return "";
}

TEST(Bench, ProgramAgainstPlatform)
{
    const int rounds = EnvironmentNumber("BENCH_ROUNDS", 3);
    const bool withUninstaller = EnvironmentNumber("BENCH_UNINSTALLER", 0) == 1;
    const std::string source = DiscSource();
    const std::string loopTarget = LoopTarget();
    // For comparison only: the same loop into a folder right below C:\.
    const std::string shallowTarget = "C:\\perf-loop";
    const std::string uninstaller = std::string(sampleInstallFolder) + "\\AN\\uninstall1.exe";
    printf("disc: %zu files below %s; %d rounds\n", CountFiles(source), source.c_str(), rounds);

    std::vector<double> shellLoop, shallowShellLoop, copyFileLoop, deleteLoop, deleteAfterCopyFile;
    InstallSeries installs;
    std::vector<double> uninstall, uninstallDeletion, uninstallWalk, uninstallPeak, installed, installedPeak;
    std::vector<double> startProgram, startBare;
    std::vector<double> takeBack, takeBackPerFile;
    const double discFiles = static_cast<double>(CountFiles(source));
    for (int round = 1; round <= rounds; ++round) {
        printf("--- round %d\n", round);
        shellLoop.push_back(ShellCopyLoop(source, loopTarget));
        Note("%-40s %8.2f s\n", "loop SHFileOperationA copy", shellLoop.back());
        deleteLoop.push_back(DeleteLoop(loopTarget));
        Note("%-40s %8.2f s\n", "loop DeleteFileA + RemoveDirectoryA", deleteLoop.back());

        ASSERT_TRUE(installs.Add(TimedInstall())) << "the install run did not go through";

        const std::string lastCopied = LastCopiedDiscFile();
        ASSERT_FALSE(lastCopied.empty()) << "the installed copy list names no file of the disc";

        copyFileLoop.push_back(CopyFileLoop(source, loopTarget));
        Note("%-40s %8.2f s\n", "loop CopyFileA copy", copyFileLoop.back());
        deleteAfterCopyFile.push_back(DeleteLoop(loopTarget));
        Note("%-40s %8.2f s\n", "loop DeleteFileA + RemoveDirectoryA", deleteAfterCopyFile.back());
        shallowShellLoop.push_back(ShellCopyLoop(source, shallowTarget));
        Note("%-40s %8.2f s\n", "loop SHFileOperationA copy to C:\\", shallowShellLoop.back());
        DeleteLoop(shallowTarget);

        const UninstallTimes removal = TimedMenuUninstall();
        ASSERT_TRUE(removal.ok) << "the launcher's uninstall did not go through";
        uninstall.push_back(removal.seconds);
        uninstallDeletion.push_back(removal.deletion);
        uninstallWalk.push_back(removal.walk);
        uninstallPeak.push_back(removal.peakWorkingSetMb);
        Note("%-40s %8.2f s\n", "Install.exe uninstall", removal.seconds);
        Note("%-40s %8.2f s\n", "  of it the progress dialog", removal.deletion);
        Note("%-40s %8.2f s\n", "  of it the walk (to the bar full)", removal.walk);

        if (withUninstaller) {
            ASSERT_TRUE(installs.Add(TimedInstall())) << "the install run before the uninstaller's did not go through";
            const UninstallTimes own = TimedUninstallerUninstall(uninstaller);
            ASSERT_TRUE(own.ok) << "the installed uninstaller's uninstall did not go through";
            installed.push_back(own.seconds);
            installedPeak.push_back(own.peakWorkingSetMb);
            Note("%-40s %8.2f s\n", "uninstall1.exe uninstall", own.seconds);
        }

        const TakeBackTimes stop = TimedTakeBack(lastCopied);
        ASSERT_TRUE(stop.ok) << "the take-back at a fault did not go through";
        takeBack.push_back(stop.seconds);
        takeBackPerFile.push_back(stop.seconds / static_cast<double>(stop.files));
        printf("%-40s %8.2f s   (%zu files, stopped at %s)\n", "Install.exe take-back at Cancel", stop.seconds,
               stop.files, lastCopied.c_str());
        fflush(stdout);

        for (int start = 0; start < 3; ++start) {
            startProgram.push_back(SecondsToFirstWindow(BenchBinDir() + "\\Install.exe", "ドライブ選択"));
            startBare.push_back(SecondsToFirstWindow(BenchBinDir() + "\\perf\\bare_window.exe", "bare_window"));
        }
        Note("%-40s %8.2f s\n", "Install.exe start to the disc prompt", startProgram.back());
    }

    printf("--- medians\n");
    PrintSeries("copy: loop SHFileOperationA per file", shellLoop);
    PrintSeries("copy: the same loop to C:\\perf-loop (not compared)", shallowShellLoop);
    PrintSeries("copy: loop CopyFileA per file", copyFileLoop);
    PrintSeries("copy: Install.exe start press to desktop question", installs.toQuestion);
    PrintSeries("copy:   of it the progress dialog (the copy)", installs.copy);
    PrintSeries("copy:   after it (bitmap rounds, 4 s pause, entries)", installs.afterCopy);
    PrintSeries("copy:   drawing thread CPU", installs.drawingCpu);
    PrintSeries("delete: loop DeleteFileA + RemoveDirectoryA", deleteLoop);
    PrintSeries("delete: the same after the CopyFileA loop", deleteAfterCopyFile);
    PrintSeries("uninstall: Install.exe start press to notice", uninstall);
    PrintSeries("uninstall:   of it the progress dialog", uninstallDeletion);
    PrintSeries("uninstall:   of it the walk (to the bar full)", uninstallWalk);
    if (withUninstaller)
        PrintSeries("uninstall: uninstall1.exe start press to notice", installed);
    else
        printf("uninstall: uninstall1.exe: skipped (no build/win32/bin/uninstall1.exe)\n");
    PrintSeries("take-back: Install.exe Cancel to the stop's notice", takeBack);
    PrintSeries("start: Install.exe to the disc prompt", startProgram);
    PrintSeries("start: bare program to its first window", startBare);
    PrintSeries("peak working set: Install.exe install", installs.peak, "MB");
    PrintSeries("peak working set: Install.exe uninstall", uninstallPeak, "MB");
    if (withUninstaller)
        PrintSeries("peak working set: uninstall1.exe", installedPeak, "MB");

    std::vector<double> deletes = deleteLoop;
    deletes.insert(deletes.end(), deleteAfterCopyFile.begin(), deleteAfterCopyFile.end());
    // For scripts/bench, which sets the figures of several discs side by side.
    printf("figures: small copy-phase %.3f copyfile-loop %.3f\n", Median(installs.copy), Median(copyFileLoop));
    // The take-back's files are those copied before the fault: compared per file.
    const double loopPerFile = Median(deletes) / discFiles;
    printf("figures: removal uninstall %.3f uninstall1 %.3f delete-loop %.3f takeback-per-file %.6f "
           "delete-loop-per-file %.6f walk %.3f\n",
           Median(uninstall), withUninstaller ? Median(installed) : 0.0, Median(deletes), Median(takeBackPerFile),
           loopPerFile, Median(uninstallWalk));
    printf("ratios: copy %s (copy phase alone %s; against the CopyFileA loop %s)  uninstall %s  uninstall1 %s  "
           "take-back per file %s  start %s\n",
           Ratio(installs.toQuestion, shellLoop).c_str(), Ratio(installs.copy, shellLoop).c_str(),
           Ratio(installs.copy, copyFileLoop).c_str(), Ratio(uninstall, deletes).c_str(),
           withUninstaller ? Ratio(installed, deletes).c_str() : "skipped",
           Ratio(takeBackPerFile, {loopPerFile}).c_str(), Ratio(startProgram, startBare).c_str());
    fflush(stdout);
}

// The bar of one install: when the dialog came, the bar stood full and the dialog went
// (where the copy phase's time lies), the longest still spell of the whole copy, and each
// file that stood in the label for a quarter of a second or more.
static double ReportBar(const BarWatch &bar)
{
    if (!bar.samples.empty())
        printf("  the dialog first seen at %.2f s, the bar full at %.2f s, the dialog gone at %.2f s\n",
               bar.samples.front().seconds, CopyEnd(bar), bar.closed);
    const double longest = LongestStillSpell(bar);
    printf("%-40s %8.2f s   (%zu looks at the bar)\n", "  the bar's longest still spell", longest, bar.samples.size());
    for (const FileSpell &file : StillSpellsByFile(bar))
        if (file.seconds >= 0.25)
            printf("    %-36s %8.2f s in the label, still %.2f s at most\n", Utf8(file.label).c_str(), file.seconds,
                   file.longestStill);
    fflush(stdout);
    return longest;
}

// A disc of a few large files: the copy phase against the platform's loops, and the bar
// watched while the program copies. Each side leaves the machine as it found it (the
// install is uninstalled) and, with BENCH_FLUSH_REQUEST (the Unix path of the request file
// that scripts/bench watches), starts once the host has written out its cache: a copy of
// gigabytes otherwise pays for the writes of the one before. The order of the sides turns
// from round to round.
TEST(Bench, LargeFiles)
{
    const int rounds = EnvironmentNumber("BENCH_ROUNDS", 3);
    const std::string source = DiscSource();
    const std::string loopTarget = LoopTarget();
    const char *flushFile = getenv("BENCH_FLUSH_REQUEST");
    const std::string flushRequest = flushFile && *flushFile ? WindowsPath(flushFile) : "";
    printf("disc: %zu files below %s; %d rounds; %s\n", CountFiles(source), source.c_str(), rounds,
           flushRequest.empty() ? "the host's writes not flushed between the sides" : "the host's writes flushed before each side");
    // Untimed: the first copy into the prefix also fills the file system's own caches.
    CopyFileLoop(source, loopTarget);
    DeleteLoop(loopTarget);

    std::vector<double> copyFileLoop, shellLoop, stillSpell;
    InstallSeries installs;
    std::vector<double> uninstall;
    enum Side { copyFileSide, installSide, shellSide, sideCount };
    for (int round = 1; round <= rounds; ++round) {
        printf("--- round %d\n", round);
        for (int turn = 0; turn < sideCount; ++turn) {
            if (!flushRequest.empty() && !FlushHostWrites(flushRequest, 600))
                printf("(the host's writes were not flushed: this side may pay for the last one's)\n");
            switch ((turn + round - 1) % sideCount) {
            case copyFileSide:
                copyFileLoop.push_back(CopyFileLoop(source, loopTarget));
                Note("%-40s %8.2f s\n", "loop CopyFileA copy", copyFileLoop.back());
                DeleteLoop(loopTarget);
                break;
            case shellSide:
                shellLoop.push_back(ShellCopyLoop(source, loopTarget));
                Note("%-40s %8.2f s\n", "loop SHFileOperationA copy", shellLoop.back());
                DeleteLoop(loopTarget);
                break;
            case installSide: {
                BarWatch bar;
                ASSERT_TRUE(installs.Add(TimedInstall(&bar))) << "the install run did not go through";
                stillSpell.push_back(ReportBar(bar));
                const UninstallTimes removal = TimedMenuUninstall();
                ASSERT_TRUE(removal.ok) << "the launcher's uninstall did not go through";
                uninstall.push_back(removal.seconds);
                Note("%-40s %8.2f s\n", "Install.exe uninstall", removal.seconds);
                break;
            }
            }
        }
    }

    printf("--- medians\n");
    PrintSeries("large: loop CopyFileA per file", copyFileLoop);
    PrintSeries("large: loop SHFileOperationA per file", shellLoop);
    PrintSeries("large: Install.exe start press to desktop question", installs.toQuestion);
    PrintSeries("large:   of it the progress dialog (the copy)", installs.copy);
    PrintSeries("large:   drawing thread CPU", installs.drawingCpu);
    PrintSeries("large:   the bar's longest still spell", stillSpell);
    PrintSeries("large: Install.exe uninstall", uninstall);
    const double worstSpell = stillSpell.empty() ? 0 : *std::max_element(stillSpell.begin(), stillSpell.end());
    printf("figures: large copy-phase %.3f copyfile-loop %.3f still-median %.3f still-worst %.3f\n",
           Median(installs.copy), Median(copyFileLoop), Median(stillSpell), worstSpell);
    printf("ratios: large copy phase against the CopyFileA loop %s, against the SHFileOperationA loop %s\n",
           Ratio(installs.copy, copyFileLoop).c_str(), Ratio(installs.copy, shellLoop).c_str());
    fflush(stdout);
}
