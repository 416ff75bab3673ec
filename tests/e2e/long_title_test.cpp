// A title line far longer than the script's line buffer, through the real Install.exe: the
// title keeps its whole characters, and the notice that names it shows before the menu.
#include "resources/resource.h"
#include "tests/bench/launch_flow.h"
#include "tests/bench/uidriver.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The menu's script with `title` as its first line and "DIRECTX_Ver=12"; DIRECTX-EXE= is
// empty, so the disc offers no DirectX setup.
std::string LongTitleScript(const std::string &title)
{
    std::string script = MenuScript("OP_MOVE_DIR=movie\\opening.mpg\nDIRECTX-EXE=\n");
    const std::string sampleTitle = "ブリムベイル\n";
    script.replace(0, sampleTitle.size(), title + "\n");
    const std::string directX = "DIRECTX_Ver=9\n";
    script.replace(script.find(directX), directX.size(), "DIRECTX_Ver=12\n");
    return script;
}

// The first visible top-level dialog of the program: a message box or the launch menu.
HWND FirstDialog(DWORD processId)
{
    for (HWND window : TopLevelWindows(processId))
        if (ClassOf(window) == "#32770")
            return window;
    return nullptr;
}

TEST(LongTitle, TheDirectXNoticeShowsTheTitlesFirst255Characters)
{
    std::string title;
    for (int i = 0; i < 5000; ++i)
        title += "長";  // 10 000 bytes: byte 511 of the line is a lead byte
    SetInstallPathValue(nullptr);
    SetMachineDirectX("4.09.00.0904");  // DirectX 9, below the 12 that the script asks for
    ASSERT_TRUE(MakeMenuDisc(LongTitleScript(title), false, false));

    Started launcher = StartProgram(BenchBinDir() + "\\Install.exe", BenchBinDir());
    ASSERT_NE(nullptr, launcher.process);
    HWND prompt = WaitForWindow("ドライブ選択", "#32770", launcher.processId);
    ASSERT_NE(nullptr, prompt);
    PressButton(prompt, IDOK);

    // The program stops at its first question or at the menu: whichever shows first is
    // what the player sees first.
    HWND first = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] {
            first = FirstDialog(launcher.processId);
            return first != nullptr && first != prompt;
        },
        "a message box or the launch menu"));
    ASSERT_TRUE(IsMessageBox(first)) << "the menu came first, without the notice:\n" << DescribeScreen();
    EXPECT_EQ(L"\u304A\u9858\u3044\u3057\u307E\u3059\u3002", WideWindowText(first));  // お願いします。
    const std::wstring expected =
        std::wstring(255, L'\u9577') +
        L" \u3092\u30D7\u30EC\u30A4\u3057\u3066\u9802\u304F\u306B\u306F\n"  // をプレイして頂くには
        L"DirectX12\u3092\u30A4\u30F3\u30B9\u30C8\u30FC\u30EB\u3057\u3066"  // DirectX12をインストールして
        L"\u4E0B\u3055\u3044\u3002";                                        // 下さい。
    EXPECT_EQ(Utf8(expected), Utf8(WideWindowText(GetDlgItem(first, 0xFFFF))));
    PressButton(first, IDOK);

    HWND menu = WaitForWindow("起動メニュー", "#32770", launcher.processId);
    ASSERT_NE(nullptr, menu);
    PressButton(menu, IDC_MENU_QUIT);
    EXPECT_EQ(0, WaitForExit(launcher));
}

}  // namespace
