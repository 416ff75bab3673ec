// The run's log under the platform: its file in the temp folder, named in plain ASCII, and
// its lines in UTF-8 made from the program's CP932 with code page 932, whatever the system's
// code page (this test also runs under the English locale, code page 1252). The CP932 side
// of every case is spelt in bytes, the UTF-8 side in u8 literals, so that neither leans on
// how the compiler encodes narrow literals.
#include "common/run_log_place.h"
#include "platform/run_log.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <wchar.h>

#include <string>

#include "platform/text_boundary.h"
#include "tests/bench/bench.h"

namespace {

bool IsUtf8(const std::string &bytes)
{
    return bytes.empty() || MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(),
                                                static_cast<int>(bytes.size()), nullptr, 0) > 0;
}

std::wstring TempFolder()
{
    wchar_t folder[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    return length > 0 && length <= MAX_PATH ? folder : L"";
}

struct LoggedPath {
    const char *what;
    const char *cp932;
    const char *utf8;
};

// Paths as the install and uninstall log them, with the characters a conversion through
// another code page loses or splits: kanji and kana, trail bytes that are a backslash,
// half-width katakana.
const LoggedPath loggedPaths[] = {
    {"kanji and kana", "C:\\Program Files\\\x82\xD5\x82\xE9\x82\xA6\x82\xE0\x82\xC8\x82\xA9\\Brimvale",
     u8"C:\\Program Files\\ぷるえもなか\\Brimvale"},
    {"trail byte 0x5C", "C:\\\x95\x5C\\\x83\x5C\x83\x74\x83\x67\\\x94\x5C.dat", u8"C:\\表\\ソフト\\能.dat"},
    {"half-width katakana", "D:\\data\\\xBF\xCC\xC4.txt", u8"D:\\data\\ｿﾌﾄ.txt"},
    {"ASCII", "D:\\data\\bulk\\05\\item0500.dat", u8"D:\\data\\bulk\\05\\item0500.dat"},
};

class RunLogPaths : public ::testing::TestWithParam<LoggedPath> {};

TEST_P(RunLogPaths, AFailedCallIsOneUtf8LineWithThePathItsErrorAndTheOutcome)
{
    const LoggedPath &c = GetParam();
    StartRunLog("test");
    const std::string logPath = RunLogPathCp932();
    ASSERT_FALSE(logPath.empty()) << "no log was opened";
    LogFailedCall("copy", c.cp932, ERROR_ACCESS_DENIED, "C:\\target.dat");
    LogFailure("replace", c.cp932, "\x8E\xB8\x94\x73");  // 失敗
    EndRunLog("\x83\x43\x83\x93\x83\x58\x83\x67\x81\x5B\x83\x8B\x8A\xAE\x97\xB9");  // インストール完了
    EXPECT_STREQ("", RunLogPathCp932()) << "the log is closed with its outcome";

    std::wstring widePath;
    ASSERT_EQ(TextConversion::Done, WideFromCp932(logPath.c_str(), widePath));
    const std::string text = ReadFileBytes(logPath);
    EXPECT_TRUE(IsUtf8(text)) << text;

    const std::string start = text.substr(0, text.find('\n'));
    EXPECT_NE(std::string::npos, start.find("start: test run of ")) << start;
    EXPECT_NE(std::string::npos, start.find(".exe on Windows ")) << start;

    const std::string copyLine = std::string("failed: copy \"") + c.utf8 + "\" to \"C:\\target.dat\": error 5 (0x00000005)";
    const size_t copyAt = text.find(copyLine);
    ASSERT_NE(std::string::npos, copyAt) << "no line [" << copyLine << "] in:\n" << text;
    const std::string rest = text.substr(copyAt + copyLine.size(), text.find('\n', copyAt) - copyAt - copyLine.size());
    EXPECT_GT(rest.size(), 3u) << "the platform's text of the error: [" << rest << "]";
    EXPECT_NE(std::string::npos, text.find(std::string("failed: replace \"") + c.utf8 + "\": " + u8"失敗")) << text;
    EXPECT_NE(std::string::npos, text.find(u8"outcome: インストール完了\r\n")) << text;
    DeleteFileW(widePath.c_str());
}

INSTANTIATE_TEST_SUITE_P(Paths, RunLogPaths, ::testing::ValuesIn(loggedPaths),
                         [](const ::testing::TestParamInfo<LoggedPath> &info) {
                             return "case" + std::to_string(info.index);
                         });

TEST(RunLog, EachRunHasAFileOfItsOwnInTheTempFolderNamedInAscii)
{
    StartRunLog("menu");
    const std::string first = RunLogPathCp932();
    StartRunLog("menu");  // a second run of the same kind in the same second
    const std::string second = RunLogPathCp932();
    EndRunLog("done");
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    for (const std::string &path : {first, second}) {
        std::wstring wide;
        ASSERT_EQ(TextConversion::Done, WideFromCp932(path.c_str(), wide));
        const std::wstring temp = TempFolder();
        EXPECT_EQ(0, _wcsnicmp(wide.c_str(), temp.c_str(), temp.size())) << path;
        const std::string name = path.substr(path.rfind('\\') + 1);
        EXPECT_NE(std::string::npos, name.find("-menu-")) << name;
        EXPECT_EQ(".log", name.substr(name.size() - 4)) << name;
        for (char byte : name)
            EXPECT_TRUE(byte > ' ' && byte < 0x7F) << name;
        const std::string text = ReadFileBytes(path);
        EXPECT_NE(std::string::npos, text.substr(0, text.find('\n')).find("start: menu run of ")) << path;
        DeleteFileW(wide.c_str());
    }
}

TEST(RunLog, TextThatIsNoCp932IsSaidAsSuchAndLinesWithoutALogGoNowhere)
{
    LogFailedCall("copy", "C:\\nothing", ERROR_FILE_NOT_FOUND);  // no log open: nothing happens
    StartRunLog("test");
    const std::string logPath = RunLogPathCp932();
    LogFailedCall("delete", "C:\\\x82", ERROR_FILE_NOT_FOUND);  // a lone lead byte
    EndRunLog("ended");
    std::wstring wide;
    ASSERT_EQ(TextConversion::Done, WideFromCp932(logPath.c_str(), wide));
    const std::string text = ReadFileBytes(logPath);
    EXPECT_TRUE(IsUtf8(text)) << text;
    EXPECT_NE(std::string::npos, text.find("failed: delete \"(no CP932 text)\": error 2 ")) << text;
    EXPECT_EQ(std::string::npos, text.find("nothing")) << text;
    DeleteFileW(wide.c_str());
}

}  // namespace
