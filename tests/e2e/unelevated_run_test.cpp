// The <RUN> programs of the real Install.exe started unelevated (the bench runs these tests
// on the limited token): the launcher starts each program itself, as a process, whatever
// the case of its ".exe"; only a document goes to the shell's open.
#include "tests/bench/bench.h"
#include "tests/bench/own_disc.h"
#include "tests/bench/standin_log.h"
#include "tests/bench/uidriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using std::string;

TEST(UnelevatedRun, EveryExeOfRunStartsAsAProcessOfTheLauncher)
{
    const std::vector<string> programs = {"tools\\firstrun.exe", "tools\\SETUP.EXE", "tools\\Intro.Exe"};
    OwnDisc disc;
    const string standin = ReadFileBytes(BenchBinDir() + "\\standins\\firstrun.exe");
    ASSERT_FALSE(standin.empty());
    for (const string &program : programs) {
        disc.data[program] = standin;
        disc.script.runs += program + "\n";
    }
    const string log = UseStandinLog();
    ASSERT_TRUE(PutOwnDisc(disc));
    const InstallOutcome outcome = InstallOwnDisc();
    ASSERT_TRUE(outcome.ended && outcome.unexpected.empty()) << outcome.Describe();

    const string folder = OwnInstallFolder(disc.script);
    std::vector<StandinStart> starts = WaitForStandinStarts(log, programs.size());
    StillHoldsAfter(noChangeMs, [&] { return (starts = ReadStandinLog(log)).size() <= programs.size(); });
    ASSERT_EQ(programs.size(), starts.size());
    for (const string &program : programs) {
        SCOPED_TRACE(program);
        const string path = folder + "\\" + program;
        size_t found = 0;
        for (const StandinStart &start : starts) {
            if (!SameWindowsPath(path, start.modulePath))
                continue;
            ++found;
            // The launcher's own start: the fill-attribute record alone, where the shell's
            // open would give its SW_SHOWNORMAL.
            EXPECT_EQ(static_cast<unsigned long>(STARTF_USEFILLATTRIBUTE), start.startupFlags)
                << std::hex << start.startupFlags;
            EXPECT_EQ(0ul, start.fillAttribute);
        }
        EXPECT_EQ(1u, found) << "started once";
    }
}

}  // namespace
