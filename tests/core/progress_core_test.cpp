#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "common/progress_core.h"
#include "common/run_state_core.h"

namespace {

TEST(ProgressBar, StandsAtTheTruncatedSinglePrecisionProduct)
{
    const struct {
        int32_t total, done;
        bool workDone;
        int32_t position;
    } cases[] = {
        {200, 50, false, 25}, {3, 1, false, 33},  {3, 2, false, 66},  {3, 3, true, 100},
        {97, 97, true, 99},   {99, 99, true, 99}, {100, 100, true, 100}, {1, 0, false, 0},
        // More files copied than declared: the bar stays at its end.
        {3, 7, false, 100},   {1, 2000000000, false, 100},
        // A total of 0: nothing until the work is done, then the end.
        {0, 0, false, 0},     {0, 0, true, 100},  {0, 12, false, 0},
        // A negative declared total never moves the bar backwards past 0.
        {-4, 2, false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.total) + " total, " + std::to_string(c.done) + " done");
        const float total = static_cast<float>(c.total);
        EXPECT_EQ(BarPosition(c.done, total, PercentPerFile(total), c.workDone), c.position);
    }
}

TEST(ProgressBar, AFileInProgressCountsByItsShareButNeverAsAWholeFile)
{
    const int32_t half = fileShareUnit / 2;
    const struct {
        int32_t total, done, share;
        int32_t position;
    } cases[] = {
        {4, 1, half, 37},                  // one and a half of four files
        {4, 0, fileShareUnit - 1, 24},     // all but the last byte of the first
        {4, 0, fileShareUnit * 3, 24},     // a share past the file is not the next file
        {4, 2, -1, 50},                    // no share reported: the whole files alone
        {200, 50, 0, 25},                  // without a share, as before
        {0, 0, half, 0},                   // a total of 0 waits for the end
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.done) + " of " + std::to_string(c.total) + ", share " +
                     std::to_string(c.share));
        const float total = static_cast<float>(c.total);
        EXPECT_EQ(BarPosition(c.done, total, PercentPerFile(total), false, c.share), c.position);
    }
}

TEST(ProgressBar, TheShareOfAFileIsMeasuredAgainstItsSource)
{
    EXPECT_EQ(FileShareOf(0, 1000), 0);
    EXPECT_EQ(FileShareOf(500, 1000), fileShareUnit / 2);
    EXPECT_EQ(FileShareOf(1000, 1000), fileShareUnit - 1) << "a copied file waits to be counted whole";
    EXPECT_EQ(FileShareOf(3000, 1000), fileShareUnit - 1) << "a target larger than its source";
    EXPECT_EQ(FileShareOf(7, 0), 0) << "an empty source";
    EXPECT_EQ(FileShareOf(1ull << 40, 1ull << 41), fileShareUnit / 2) << "sizes past 32 bits";
}

TEST(ProgressBar, PerFileStepOfAZeroTotalIsFinite)
{
    EXPECT_EQ(PercentPerFile(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(PercentPerFile(200.0f), 0.5f);
}

TEST(ProgressLabel, ShowsTheNameFromTheLastBackslash)
{
    const struct {
        const char *currentFile, *label;
    } cases[] = {
        {"C:\\Game\\data\\bgm.dat", "..\\bgm.datをコピー中"},
        {"", "..\\フォルダを作成中をコピー中"},
        // ソ is 83 5C: its trail byte is no backslash.
        {"C:\\ゲームソフト", "..\\ゲームソフトをコピー中"},
        {"C:\\ソ\\表.dat", "..\\表.datをコピー中"},
        {"name", "..nameをコピー中"},
        {"C:\\folder\\", "..\\をコピー中"},
    };
    for (const auto &c : cases) {
        char label[512];
        ASSERT_TRUE(FormatCopyLabel(c.currentFile, label, sizeof label)) << c.currentFile;
        EXPECT_STREQ(label, c.label);
    }
}

// During an uninstall the label names the file being deleted; before the first there is none.
TEST(ProgressLabel, DuringAnUninstallNamesTheFileBeingDeleted)
{
    const struct {
        const char *currentFile, *label;
    } cases[] = {
        {"C:\\Game\\data\\bgm.dat", "..\\bgm.datを削除中"},
        {"C:\\ソ\\表.dat", "..\\表.datを削除中"},
        {"name", "..nameを削除中"},
    };
    for (const auto &c : cases) {
        char label[512];
        ASSERT_TRUE(FormatDeleteLabel(c.currentFile, label, sizeof label)) << c.currentFile;
        EXPECT_STREQ(label, c.label);
    }
    char label[16];
    memset(label, 'x', sizeof label);
    EXPECT_FALSE(FormatDeleteLabel("", label, sizeof label));
    EXPECT_STREQ(label, "");
    EXPECT_FALSE(FormatDeleteLabel("C:\\a\\longname.dat", label, 8));
    EXPECT_STREQ(label, "");
}

TEST(ProgressLabel, ALabelThatDoesNotFitIsLeftEmpty)
{
    char label[8];
    EXPECT_FALSE(FormatCopyLabel("C:\\a\\longname.dat", label, sizeof label));
    EXPECT_STREQ(label, "");
}

TEST(ProgressDialogChoice, PanelOverAPictureUnlessStretched)
{
    EXPECT_EQ(ProgressDialogId(true, 0), 111);
    EXPECT_EQ(ProgressDialogId(true, 1), 107);
    EXPECT_EQ(ProgressDialogId(true, 2), 111);
    EXPECT_EQ(ProgressDialogId(false, 0), 107);
    EXPECT_EQ(ProgressDialogId(false, 2), 107);
}

// Sets the shared counters as the worker and the install steps leave them.
struct ProgressCounters {
    ProgressCounters(int32_t total, int32_t done, int32_t workerDone)
    {
        totalFiles = total;
        filesDone = done;
        fileTicket.done = workerDone;
        ResetProgressWatch();
    }
    ~ProgressCounters()
    {
        totalFiles = 0;
        filesDone = 0;
        fileTicket.done = 0;
        ResetProgressWatch();
    }
};

// Runs the completion step up to `limit` messages; the number of the message that ended
// the dialog (1 for the first), or 0 when none did.
int MessagesUntilEnd(int limit)
{
    for (int i = 1; i <= limit; ++i) {
        if (ProgressCompletionStep())
            return i;
    }
    return 0;
}

TEST(ProgressCompletion, AWorkerThatEndsEarlyFillsTheCountAndEndsOnTheFifthMessage)
{
    ProgressCounters counters(10, 4, 1);
    EXPECT_FALSE(ProgressCompletionStep());
    EXPECT_EQ(filesDone.load(), 10) << "filesDone is corrected to the declared total";
    EXPECT_EQ(MessagesUntilEnd(10), 4);
    EXPECT_EQ(progressWatch.finishCount, 0);
}

TEST(ProgressCompletion, ReachingTheDeclaredTotalEarlyWaitsForTheWorker)
{
    ProgressCounters counters(3, 3, 0);
    EXPECT_EQ(MessagesUntilEnd(50), 0) << "the worker still copies";
    filesDone = 7;  // the worker goes on past the declared count
    EXPECT_EQ(MessagesUntilEnd(50), 0);
    EXPECT_EQ(filesDone.load(), 7) << "a running worker's count is left alone";
    fileTicket.done = 1;
    EXPECT_EQ(MessagesUntilEnd(1), 1);
    EXPECT_EQ(filesDone.load(), 3);
}

TEST(ProgressCompletion, AZeroTotalWaitsForTheWorker)
{
    ProgressCounters counters(0, 0, 0);
    EXPECT_EQ(MessagesUntilEnd(100), 0);
    fileTicket.done = 1;
    EXPECT_GT(MessagesUntilEnd(5), 0);
    EXPECT_EQ(BarPosition(filesDone, progressWatch.total, PercentPerFile(progressWatch.total),
                          true),
              100);
}

TEST(ProgressCompletion, TheDialogEndsOnceWhateverFollows)
{
    ProgressCounters counters(2, 2, 1);
    EXPECT_EQ(MessagesUntilEnd(5), 5);
    // The messages of the dialog's destruction must not end it, or run the closing
    // removals, a second time.
    EXPECT_EQ(MessagesUntilEnd(50), 0);
}

TEST(ProgressCompletion, TheTotalIsTakenAtTheFirstMessageOfAShowing)
{
    ProgressCounters counters(40, 0, 0);
    ProgressCompletionStep();
    totalFiles = 80;
    ProgressCompletionStep();
    EXPECT_EQ(progressWatch.total, 40.0f);
    ResetProgressWatch();
    ProgressCompletionStep();
    EXPECT_EQ(progressWatch.total, 80.0f);
}

}  // namespace
