// The log of each run of the real programs, in the temp folder: a run that goes through
// without a fault leaves its start (kind, program, version of Windows) and its outcome, and
// no failed call.
#include "tests/bench/case_table.h"
#include "tests/bench/install_effects.h"
#include "tests/bench/install_flow.h"
#include "tests/bench/launch_flow.h"
#include "tests/bench/run_logs.h"
#include "tests/bench/uidriver.h"
#include "tests/bench/uninstall_flow.h"
#include "tests/bench/uninstaller_flow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using std::string;

// The launcher's own uninstall: "インストール" in the menu with the game installed, to its end.
void UninstallByTheLauncher()
{
    MenuRun run;
    ASSERT_TRUE(EnterInstallMode(run));
    UninstallToTheEnd(run.launcher);  // to the program's exit
}

void UninstallByTheInstalledUninstaller()
{
    Started copy = StartInstalledUninstaller(sampleUninstaller);
    ASSERT_TRUE(copy.process);
    UninstallToTheEnd(copy);
}

struct CleanRun {
    const char *name;
    void (*uninstall)();    // after the installation; null: the installation alone
    const char *kind;       // the log looked at
    const char *program;    // the program that wrote it
    const char *outcome;
};

const CleanRun cleanRuns[] = {
    {"an installation", nullptr, "install", "\\Install.exe", "installed"},
    {"the launcher's uninstall", UninstallByTheLauncher, "uninstall", "\\Install.exe", "uninstalled"},
    {"the installed uninstaller", UninstallByTheInstalledUninstaller, "uninstaller", "\\un1copy.exe", "uninstalled"},
};

// Each case in a prefix of its own: the installation, then the uninstall when the case has one.
void ExpectCleanRunLog(const CleanRun &c)
{
    ASSERT_TRUE(InstallSampleDisc(false));
    if (c.uninstall) {
        ASSERT_NO_FATAL_FAILURE(c.uninstall());
    }
    const std::vector<string> logs = RunLogTexts(c.kind);
    ASSERT_FALSE(logs.empty()) << "no log of the " << c.kind << " run";
    const string &log = logs.back();
    const string start = log.substr(0, log.find('\n'));
    EXPECT_NE(string::npos, start.find(string("start: ") + c.kind + " run of ")) << start;
    EXPECT_NE(string::npos, start.find(string(c.program) + " on Windows ")) << start;
    EXPECT_TRUE(LogLinesWith(log, "failed: ").empty()) << log;
    const std::vector<string> outcomes = LogLinesWith(log, "outcome: ");
    ASSERT_EQ(1u, outcomes.size()) << log;
    EXPECT_NE(string::npos, outcomes[0].find(string("outcome: ") + c.outcome + "\r")) << log;
    EXPECT_EQ(outcomes[0] + "\n", log.substr(log.size() - outcomes[0].size() - 1)) << "the last line";
    // The menu that led to the installation said so as it ended.
    const std::vector<string> menus = RunLogTexts("menu");
    ASSERT_FALSE(menus.empty());
    EXPECT_EQ(1u, LogLinesWith(menus.front(), "outcome: chose the install").size()) << menus.front();
}

TEST(RunLog, ACleanInstallationLogsItsStartAndOutcome)
{
    ExpectCleanRunLog(RowNamed(cleanRuns, "an installation"));
}
TEST(RunLog, ACleanUninstallByTheLauncherLogsItsStartAndOutcome)
{
    ExpectCleanRunLog(RowNamed(cleanRuns, "the launcher's uninstall"));
}
TEST(RunLog, ACleanUninstallByTheInstalledUninstallerLogsItsStartAndOutcome)
{
    ExpectCleanRunLog(RowNamed(cleanRuns, "the installed uninstaller"));
}

}  // namespace
