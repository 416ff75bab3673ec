// The full-screen backdrop of the real Install.exe as it shows on the screen: captures of
// the whole screen taken while the opening question waits, tested pixel by pixel. The
// pictures are bitmap files written by the test onto the disc.
#include "tests/bench/install_flow.h"
#include "tests/bench/installer.h"
#include "tests/bench/screen.h"
#include "tests/bench/uidriver.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>

namespace {

const DWORD red = Rgb(255, 0, 0), green = Rgb(0, 255, 0), blue = Rgb(0, 0, 255),
            yellow = Rgb(255, 255, 0), white = Rgb(255, 255, 255), black = Rgb(0, 0, 0);

std::string Hex(DWORD colour)
{
    std::ostringstream out;
    out << std::hex << std::setw(6) << std::setfill('0') << colour;
    return out.str();
}

struct BackdropRun {
    MenuRun menu;
    HWND question = nullptr;
};

// Starts the program on a disc with this script and waits until the opening question shows
// over the backdrop.
BackdropRun UpToTheQuestion(const std::string &script)
{
    BackdropRun run;
    EXPECT_TRUE(MakeScriptDisc(script));
    if (!EnterInstallMode(run.menu))
        return run;
    run.question = WaitForWindow("質問", "#32770", run.menu.launcher.processId);
    return run;
}

void End(BackdropRun &run)
{
    if (run.question)
        PressButton(run.question, IDNO);
    EXPECT_EQ(0, WaitForExit(run.menu.launcher));
}

// The whole screen with this program's backdrop on top, once the drawing thread's passes
// have painted it.
ScreenShot Capture(const BackdropRun &run)
{
    RaiseMainWindow(MainWindowOf(run.menu.launcher));
    return CaptureSteadyScreen();
}

struct Spot {
    int x, y;
    DWORD colour;
};

void ExpectSpots(const ScreenShot &shot, const std::vector<Spot> &spots)
{
    for (const Spot &spot : spots)
        EXPECT_EQ(Hex(spot.colour), Hex(shot.At(spot.x, spot.y))) << "at " << spot.x << ", " << spot.y;
}

RECT MainWindowRect(const BackdropRun &run)
{
    RECT rect = {-1, -1, -1, -1};
    if (HWND main = MainWindowOf(run.menu.launcher))
        GetWindowRect(main, &rect);
    return rect;
}

// A square of one colour, small enough to leave the screen's edges to the background.
bool WriteSmallPicture(const char *name, DWORD colour)
{
    return MakeFolders(DriveRoot('D') + "pic") &&
           WriteBitmapFile(DriveRoot('D') + "pic\\" + name, 64, 64, [colour](int, int) { return colour; });
}

TEST(Backdrop, TheBackgroundHasTheBrushColourAndAnEmptyBrushLeavesItBlack)
{
    const struct {
        const char *brush;
        DWORD background;
    } cases[] = {
        {"BRUSH=255,128,0\n", Rgb(255, 128, 0)},
        {"BRUSH=10, 20, 300\n", Rgb(10, 20, 44)},
        {"BRUSH=\n", black},
        {"", black},  // no key: a black brush
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.brush);
        ASSERT_TRUE(WriteSmallPicture("small.bmp", blue));
        BackdropRun run = UpToTheQuestion(InstallScript(std::string(c.brush) +
                                                "<INSUT_BMP>\npic\\small.bmp\n<INSUT_BMP>\n"));
        ASSERT_TRUE(run.question);
        ScreenShot shot = Capture(run);
        ExpectSpots(shot, {{0, 0, c.background}, {1023, 767, c.background}, {5, 700, c.background},
                           {900, 100, c.background}});
        End(run);
    }
}

TEST(Backdrop, APictureLargerThanTheScreenIsCentredAndCutOff)
{
    // 1000 x 800: column 0 red, row 16 yellow, the rest green, on a blue background.
    ASSERT_TRUE(MakeFolders(DriveRoot('D') + "pic"));
    ASSERT_TRUE(WriteBitmapFile(DriveRoot('D') + "pic\\large.bmp", 1000, 800, [](int x, int y) {
        return x == 0 ? red : y == 16 ? yellow : green;
    }));
    BackdropRun run = UpToTheQuestion(InstallScript("BRUSH=0,0,255\n<INSUT_BMP>\npic\\large.bmp\n<INSUT_BMP>\n"));
    ASSERT_TRUE(run.question);
    ScreenShot shot = Capture(run);
    // x = 1024 / 2 - 1000 / 2 = 12, y = 768 / 2 - 800 / 2 = -16.
    ExpectSpots(shot, {{11, 100, blue}, {12, 100, red}, {13, 100, green}, {1011, 100, green},
                       {1012, 100, blue}, {1023, 700, blue}, {300, 0, yellow}, {300, 1, green},
                       {300, 767, green}, {12, 0, red}});
    RECT rect = MainWindowRect(run);
    EXPECT_EQ(1024, rect.right - rect.left);
    EXPECT_EQ(768, rect.bottom - rect.top);
    End(run);
}

TEST(Backdrop, AStretchedPictureFillsTheScreen)
{
    // 4 x 4 in four quarters: red, green / blue, white.
    ASSERT_TRUE(MakeFolders(DriveRoot('D') + "pic"));
    ASSERT_TRUE(WriteBitmapFile(DriveRoot('D') + "pic\\quarters.bmp", 4, 4, [](int x, int y) {
        return y < 2 ? (x < 2 ? red : green) : (x < 2 ? blue : white);
    }));
    BackdropRun run = UpToTheQuestion(
        InstallScript("BMP_STRETCH=1\nBRUSH=255,255,0\n<INSUT_BMP>\npic\\quarters.bmp\n<INSUT_BMP>\n"));
    ASSERT_TRUE(run.question);
    ScreenShot shot = Capture(run);
    ExpectSpots(shot, {{0, 0, red}, {500, 5, red}, {1023, 0, green}, {530, 5, green}, {0, 767, blue},
                       {5, 400, blue}, {1023, 767, white}, {1018, 400, white}});
    End(run);
}

int WhitePixels(const ScreenShot &shot, int left, int top, int right, int bottom)
{
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            count += shot.At(x, y) == white;
    return count;
}

TEST(Backdrop, TheCaptionIsDrawnOnlyWithMoziHyou)
{
    for (bool caption : {false, true}) {
        SCOPED_TRACE(caption ? "MOZI_HYOU=1" : "no MOZI_HYOU=");
        ASSERT_TRUE(WriteSmallPicture("small.bmp", green));
        BackdropRun run = UpToTheQuestion(InstallScript(std::string(caption ? "MOZI_HYOU=1\n" : "") +
                                                "BRUSH=0,0,128\n<INSUT_BMP>\npic\\small.bmp\n<INSUT_BMP>\n"));
        ASSERT_TRUE(run.question);
        ScreenShot shot = Capture(run);
        // The caption "インストール" in white, 50 pixels high, from 10, 10.
        int captionPixels = WhitePixels(shot, 0, 0, 400, 80);
        if (caption)
            EXPECT_GT(captionPixels, 200);
        else
            EXPECT_EQ(0, captionPixels);
        EXPECT_EQ(0, WhitePixels(shot, 0, 100, 300, 300)) << "nothing white below the caption";
        End(run);
    }
}

TEST(Backdrop, WithoutALoadedFirstPictureTheMainWindowStaysZeroByZero)
{
    ASSERT_TRUE(MakeFolders(DriveRoot('D') + "pic"));
    ASSERT_TRUE(WriteFileBytes(DriveRoot('D') + "pic\\broken.bmp", "BM not a bitmap"));
    const struct {
        const char *name;
        std::string list;
    } cases[] = {
        {"no picture list", ""},
        {"only the uninstall list", "<ANINSUT_BMP>\npic\\small.bmp\n<ANINSUT_BMP>\n"},
        {"a missing first picture", "<INSUT_BMP>\npic\\missing.bmp\npic\\small.bmp\n<INSUT_BMP>\n"},
        {"an unloadable first picture", "<INSUT_BMP>\npic\\broken.bmp\n<INSUT_BMP>\n"},
        {"an empty first entry", "<INSUT_BMP>\n\npic\\small.bmp\n<INSUT_BMP>\n"},
        {"a joined path over 255 bytes", "<INSUT_BMP>\npic\\" + std::string(250, 'a') + ".bmp\n<INSUT_BMP>\n"},
    };
    ASSERT_TRUE(WriteSmallPicture("small.bmp", green));
    // The long entry's joined path cut to 255 bytes, "pic\\" and 248 letters on D:, names a good
    // picture: a cut path that were loaded would turn the window full screen.
    ASSERT_TRUE(WriteSmallPicture(std::string(248, 'a').c_str(), green));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        BackdropRun run = UpToTheQuestion(InstallScript(c.list));
        ASSERT_TRUE(run.question) << "the install run goes on in a window that never went full screen";
        StillHoldsAfter(noChangeMs, [&] {
            RECT now = MainWindowRect(run);
            return now.right == now.left && now.bottom == now.top;
        });
        RECT rect = MainWindowRect(run);
        EXPECT_EQ(0, rect.right - rect.left);
        EXPECT_EQ(0, rect.bottom - rect.top);
        End(run);
    }
}

}  // namespace
