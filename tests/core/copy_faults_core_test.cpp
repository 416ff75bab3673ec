/*
 * Checks how a failed copy or write becomes a fault, and how that fault becomes the text shown to
 * the user. The first test feeds tables of facts to the classifiers; the second passes faults
 * straight to the formatter, so neither depends on the other's result. No disc or file is touched:
 * error codes, disc state and free room are plain values. The formatter fills a buffer the caller
 * owns and reports by its result whether the text fitted.
 */
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "install/copy_faults_core.h"

namespace {

// Several rows make two causes true at once, because only such rows pin the order. A missing disc
// wins even over code 112, and code 5 wins over a lack of room.
TEST(CopyFault, TheCauseFollowsTheDiscTheCodeTheSourceAndTheRoomInThatOrder)
{
    // These are Win32 error codes written as numbers, so the test needs no Windows header. 59
    // serves as a code with no cause of its own and must end in the general write fault.
    const uint32_t none = 0, accessDenied = 5, writeProtect = 19, sharing = 32, handleDiskFull = 39,
                   diskFull = 112, quota = 1295, crc = 23, pathNotFound = 3, unexpected = 59,
                   noUnicodeTranslation = 1113;
    const struct {
        const char *name;
        // Filled by position: disc present, error code, source readable, room at the destination.
        // So {true, 0, true, false} is a copy without an error code that lacked only room, and
        // gives the destination-full fault.
        CopyFailureFacts facts;
        CopyFault fault;
    } cases[] = {
        {"the disc gone, whatever the code", {false, diskFull, false, false}, copyFaultDiscMissing},
        {"the disc gone mid-file", {false, pathNotFound, false, true}, copyFaultDiscMissing},
        {"a full volume by its code", {true, diskFull, true, true}, copyFaultDestinationFull},
        {"a full handle by its code", {true, handleDiskFull, false, true}, copyFaultDestinationFull},
        {"a quota", {true, quota, true, true}, copyFaultDestinationFull},
        {"refused", {true, accessDenied, true, true}, copyFaultAccessDenied},
        {"write-protected", {true, writeProtect, true, true}, copyFaultAccessDenied},
        {"held by another program", {true, sharing, true, true}, copyFaultAccessDenied},
        {"a read error with its code", {true, crc, false, true}, copyFaultDiscUnreadable},
        {"a short copy reported as done, the source unreadable", {true, none, false, true},
         copyFaultDiscUnreadable},
        {"a short copy reported as done, no room", {true, none, true, false}, copyFaultDestinationFull},
        // Both a source that does not read and a destination without room: the disc first.
        {"a short copy, the source unreadable and no room", {true, none, false, false}, copyFaultDiscUnreadable},
        {"a read error's code, no room", {true, crc, false, false}, copyFaultDiscUnreadable},
        // The code names the cause before a destination without room does.
        {"refused, no room", {true, accessDenied, true, false}, copyFaultAccessDenied},
        {"an unknown code with room and a readable source", {true, unexpected, true, true},
         copyFaultWriteFailed},
        {"a name CP932 cannot hold", {true, noUnicodeTranslation, true, true}, copyFaultNameUnusable},
        {"a name CP932 cannot hold, the disc gone", {false, noUnicodeTranslation, true, true},
         copyFaultDiscMissing},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.fault, ClassifyCopyFailure(c.facts));
    }
    // Only the code and the room are passed here. With code 0 the missing room decides, as it does
    // for a copy.
    EXPECT_EQ(copyFaultDestinationFull, ClassifyWriteFailure(none, false)) << "a write needs no disc";
    EXPECT_EQ(copyFaultAccessDenied, ClassifyWriteFailure(accessDenied, true));
    EXPECT_EQ(copyFaultWriteFailed, ClassifyWriteFailure(unexpected, true));
    EXPECT_EQ(copyFaultNameUnusable, ClassifyWriteFailure(noUnicodeTranslation, true));
}

TEST(CopyFault, TheMessageNamesTheFileItsCauseAndWhatTheButtonsDo)
{
    const char retryCopy[] = "「再試行」でもう一度コピーします。「キャンセル」でインストールを中止します。";
    const char retryWrite[] = "「再試行」でもう一度書き込みます。「キャンセル」でインストールを中止します。";
    const struct {
        const char *name;
        CopyFault fault;
        // Selects the wording for writing instead of copying, in both the opening line and the
        // retry sentence.
        bool writing;
        const char *begins;
        const char *cause;
        // Compared with the very end of the message. The rows for unusable names include the two
        // line breaks, so the blank line before the answer is checked there too.
        const char *answers;
    } cases[] = {
        {"data\\bgm.dat", copyFaultDiscUnreadable, false, "ファイル「data\\bgm.dat」をコピーできませんでした。\n",
         "ディスクを読み込めませんでした。", retryCopy},
        {"表\\ソ.dat", copyFaultDestinationFull, false, "ファイル「表\\ソ.dat」をコピーできませんでした。\n",
         "インストール先の空き容量が足りません。", retryCopy},
        {"a", copyFaultAccessDenied, false, "ファイル「a」", "インストール先への書き込みが拒否されました。",
         retryCopy},
        {"a", copyFaultDiscMissing, false, "ファイル「a」", "DVD-ROMが見つかりません。", retryCopy},
        {"AN\\AN_Data.suk", copyFaultWriteFailed, true, "ファイル「AN\\AN_Data.suk」を書き込めませんでした。\n",
         "インストール先に書き込めませんでした。", retryWrite},
        // Trying again can never mend a name: only the stop is offered.
        {"sub", copyFaultNameUnusable, false, "ファイル「sub」をコピーできませんでした。\n",
         "使用できない文字が含まれています。", "\n\n「OK」でインストールを中止します。"},
        {"AN\\AN_Data.suk", copyFaultNameUnusable, true, "ファイル「AN\\AN_Data.suk」を書き込めませんでした。\n",
         "使用できない文字が含まれています。", "\n\n「OK」でインストールを中止します。"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        char text[2048];
        ASSERT_TRUE(FormatCopyFaultText(c.name, c.fault, c.writing, text, sizeof text));
        const std::string shown = text;
        EXPECT_EQ(0u, shown.find(c.begins)) << shown;
        EXPECT_NE(std::string::npos, shown.find(c.cause)) << shown;
        const std::string answers = c.answers;
        // Without this check a shorter message would make the unsigned subtraction below wrap, and
        // substr would throw.
        ASSERT_GE(shown.size(), answers.size()) << shown;
        EXPECT_EQ(answers, shown.substr(shown.size() - answers.size())) << "the buttons' line ends the message";
    }
    char small[16];
    // The filler leaves no terminator in the buffer, so the empty string expected below must have
    // been written by the failing call.
    memset(small, 'x', sizeof small);
    EXPECT_FALSE(FormatCopyFaultText("data\\bgm.dat", copyFaultDiscMissing, false, small, sizeof small));
    EXPECT_STREQ("", small);
}

}  // namespace
