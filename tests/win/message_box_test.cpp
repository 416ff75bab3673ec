// The program's message boxes under the platform: a text that is no CP932 text (a lone lead
// byte, as a cut or a record can leave) is still shown, leniently converted, and a box that
// the platform does not show is named in the run's log with the platform's error. The CP932
// side of every case is spelt in bytes.
#include "common/run_log_place.h"
#include "platform/run_log.h"
#include "platform/text_boundary.h"
#include "platform/wide_windows.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <wchar.h>

#include <ostream>
#include <string>

#include "tests/bench/bench.h"

namespace {

struct Box {
    const char *text;
    const char *caption;
    HWND owner = nullptr;
    int answer = 0;
    DWORD error = 0;
};

DWORD WINAPI ShowBox(void *parameter)
{
    auto *box = static_cast<Box *>(parameter);
    box->answer = MessageBoxCp932(box->owner, box->text, box->caption, MB_OK);
    box->error = GetLastError();
    return 0;
}

std::wstring TextOf(HWND window)
{
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    return text;
}

BOOL CALLBACK TakeDialog(HWND window, LPARAM found)
{
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (wcscmp(className, L"#32770") != 0)
        return TRUE;
    *reinterpret_cast<HWND *>(found) = window;
    return FALSE;
}

// The box that `thread` shows, looked for until it shows or the thread has ended (a box
// that fails returns at once); null when it never showed. Any box of the thread counts, so
// that one with another caption than the test's is seen too.
HWND BoxShownBy(HANDLE thread)
{
    const DWORD threadId = GetThreadId(thread);
    for (;;) {
        const bool ended = WaitForSingleObject(thread, 20) == WAIT_OBJECT_0;
        HWND box = nullptr;
        EnumThreadWindows(threadId, TakeDialog, reinterpret_cast<LPARAM>(&box));
        if (box || ended)
            return box;
    }
}

struct LenientCase {
    const char *what;
    const char *text;
    const char *caption;
    const wchar_t *shownCaption;
    const wchar_t *shownTextStart;  // what the strict conversion gives of the well-formed part
    bool strayBytes;                // the text, not only the caption, holds bytes of no character
};

std::ostream &operator<<(std::ostream &out, const LenientCase &c)
{
    return out << c.what;
}

const LenientCase lenientCases[] = {
    // 長長 and a lone lead byte of 長 at the end, as a cut at the wrong byte leaves it.
    {"a lone lead byte ends the text", "\x92\xB7\x92\xB7\x92", "\x8A\x6D\x94\x46", L"\u78BA\u8A8D", L"\u9577\u9577",
     true},
    // ソ, then a lead byte followed by a byte that is no trail byte.
    {"a lead byte without its trail byte inside the text", "\x83\x5C\x81\x0A!", "\x8A\x6D\x94\x46\x32",
     L"\u78BA\u8A8D2", L"\u30BD", true},
    // The caption is the one that is not CP932 text.
    {"the caption ends in a lone lead byte", "\x95\x5C", "\x8E\xBF\x96\xE2\x95", nullptr, L"\u8868", false},
};

class LenientBox : public ::testing::TestWithParam<LenientCase> {};

TEST_P(LenientBox, ATextThatIsNoCp932TextIsStillShown)
{
    const LenientCase &c = GetParam();
    std::wstring wide;
    const bool strictTakesBoth =
        WideFromCp932(c.text, wide) == TextConversion::Done && WideFromCp932(c.caption, wide) == TextConversion::Done;
    ASSERT_FALSE(strictTakesBoth) << "the case needs a text the strict conversion refuses";
    const std::wstring caption = c.shownCaption ? c.shownCaption : WideFromCp932ForShowing(c.caption);
    ASSERT_FALSE(caption.empty());

    Box shown{c.text, c.caption};
    HANDLE thread = CreateThread(nullptr, 0, ShowBox, &shown, 0, nullptr);
    ASSERT_NE(nullptr, thread);
    HWND box = BoxShownBy(thread);
    if (box) {
        EXPECT_EQ(caption, TextOf(box));
        const std::wstring text = TextOf(GetDlgItem(box, 0xFFFF));
        EXPECT_EQ(0u, text.find(c.shownTextStart)) << "the box's text is its own";
        if (c.strayBytes)
            EXPECT_GT(text.size(), wcslen(c.shownTextStart)) << "the stray bytes are shown too";
        else
            EXPECT_EQ(c.shownTextStart, text);
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    ASSERT_NE(nullptr, box) << "no box showed: the call gave " << shown.answer << ", error " << shown.error;
    EXPECT_EQ(IDOK, shown.answer);
}

INSTANTIATE_TEST_SUITE_P(Cases, LenientBox, ::testing::ValuesIn(lenientCases));

// A window made and destroyed again: a box with it as its owner is one the platform refuses
// (ERROR_INVALID_WINDOW_HANDLE; Windows gives 0, Wine -1).
HWND GoneWindow()
{
    HWND window = CreateWindowW(L"STATIC", L"gone", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    if (window)
        DestroyWindow(window);
    return window;
}

TEST(FailedBox, IsNamedInTheRunLogWithThePlatformsError)
{
    HWND gone = GoneWindow();
    ASSERT_NE(nullptr, gone);
    ASSERT_FALSE(IsWindow(gone));
    StartRunLog("test");
    const std::string logPath = RunLogPathCp932();
    ASSERT_FALSE(logPath.empty()) << "no log was opened";

    // お願いします。 / 長長 をプレイして頂くには and the lenient one's stray lead byte.
    Box shown{"\x92\xB7\x92\xB7 \x82\xF0\x83\x76\x83\x8C\x83\x43\x82\xB5\x82\xC4\n\x92",
              "\x82\xA8\x8A\xE8\x82\xA2\x82\xB5\x82\xDC\x82\xB7\x81\x42", gone};
    HANDLE thread = CreateThread(nullptr, 0, ShowBox, &shown, 0, nullptr);
    ASSERT_NE(nullptr, thread);
    HWND box = BoxShownBy(thread);
    if (box)
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    ASSERT_EQ(nullptr, box) << "the platform showed a box with an owner that is gone";
    EXPECT_LE(shown.answer, 0);
    EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE), shown.error) << "the platform's error stays";

    // A wide box goes the same way.
    EXPECT_LE(MessageBoxWide(gone, L"\u8868", L"\u6CE8\u610F", MB_OK), 0);
    EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE), GetLastError());
    EndRunLog("done");

    const std::string text = ReadFileBytes(logPath);
    std::wstring widePath;
    if (WideFromCp932(logPath.c_str(), widePath) == TextConversion::Done)
        DeleteFileW(widePath.c_str());
    // The box's text on one line: its line feed is a space.
    const std::string line = u8"failed: message box \"お願いします。\" (\"長長 をプレイして ";
    const size_t at = text.find(line);
    ASSERT_NE(std::string::npos, at) << "no line [" << line << "] in:\n" << text;
    const std::string rest = text.substr(at, text.find('\n', at) - at);
    EXPECT_NE(std::string::npos, rest.find("\"): error 1400 (0x00000578)")) << rest;
    EXPECT_NE(std::string::npos, text.find(u8"failed: message box \"注意\" (\"表\"): error 1400 (0x00000578)")) << text;
}

}  // namespace
