// The backdrop's Win32 side: the back buffer and its background, the picture list read
// from the script with its first picture, the slide show moved on by the file counters,
// and the single drawing thread of a run.
#include "backdrop/backdrop.h"
#include "config/install_config.h"
#include "install/install_machine.h"
#include "launcher/main_window.h"
#include "common/run_state_core.h"
#include "tests/bench/bench.h"
#include "tests/bench/install_flow.h"
#include "tests/bench/message_boxes.h"
#include "tests/bench/uidriver.h"
#include "tests/bench/sample_install.h"
#include "tests/core/script_fixture.h"

#include <gtest/gtest.h>
#include <tlhelp32.h>

#include <string>

namespace {

// Drives the backdrop's drawing code against small bitmaps and hand-written scripts, then reads
// the outcome from the globals that code shares: config, backdropImage, the file counters and the
// picture list's variables. SetUp gives each test an empty picture folder, a 640 by 480 screen and
// no registered game; TearDown frees the GDI objects still held. The picture tests set script and
// config first, build the list with LoadPictureList, and move the slide show by setting filesDone
// before a DrawBackdropPass. The last test reaches the drawing through StepInstall instead, on its
// own thread.
class BackdropTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char temp[MAX_PATH];
        GetTempPathA(sizeof temp, temp);
        folder = std::string(temp) + "backdrop_test\\";
        // folder keeps its closing backslash so that names can be appended to it; the tree is
        // deleted by its name without that backslash.
        DeleteTree(folder.substr(0, folder.size() - 1));
        ASSERT_TRUE(MakeFolders(folder + "pic"));
        config = InstallConfig{};
        config.screenWidth = 640;
        config.screenHeight = 480;
        snprintf(config.startDir, sizeof config.startDir, "%s", folder.c_str());
        snprintf(config.registryLocation, sizeof config.registryLocation, "%s",
                 "2SOFTWARE\\Puruemonaka\\Brimvale-InstallDir");
        // With no value under this key LoadPictureList takes the install pictures (kind 1). One
        // left by an earlier test would switch it to the uninstall pictures (kind 2).
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, sampleInstallKey);
        totalFiles = 0;
        filesDone = 0;
        backdropImage = BackdropImage{};
        noPictures = 0;
    }
    void TearDown() override
    {
        // The DC goes before its bitmap, because GDI does not delete a bitmap that is still
        // selected into a DC. In tests that loaded no picture both handles are null and the calls
        // do nothing.
        DeleteDC(backdropImage.dc);
        DeleteObject(backdropImage.bitmap);
        backdropImage = BackdropImage{};
        DeleteDC(backBufferDC);
        DeleteObject(backBufferBitmap);
        // The handles are global and outlive the fixture: cleared here, they cannot be deleted a
        // second time by a later test that makes no back buffer.
        backBufferDC = nullptr;
        backBufferBitmap = nullptr;
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, sampleInstallKey);
        DeleteTree(folder.substr(0, folder.size() - 1));
    }
    // A picture of its own width, so that the test can tell which one is loaded.
    void Picture(const std::string &name, int width, int height = 10)
    {
        // One flat colour fills the picture, so any pixel of it can be checked, as the stretch
        // test does with RGB(0x33, 0x66, 0x99).
        ASSERT_TRUE(WriteBitmapFile(folder + "pic\\" + name, width, height, [](int, int) { return 0x336699u; }));
    }
    std::string folder;
};

TEST_F(BackdropTest, TheBackBufferStartsWithTheBrushOrBlack)
{
    for (HBRUSH brush : {CreateSolidBrush(RGB(1, 2, 3)), HBRUSH(nullptr)}) {
        config.backgroundBrush = brush;
        CreateBackBuffer();
        ASSERT_TRUE(backBufferDC);
        COLORREF expected = brush ? RGB(1, 2, 3) : RGB(0, 0, 0);
        EXPECT_EQ(expected, GetPixel(backBufferDC, 0, 0));
        // The last pixel of a 640 by 480 buffer is 639, 479; together with 0, 0 it shows that the
        // fill reaches both opposite corners.
        EXPECT_EQ(expected, GetPixel(backBufferDC, 639, 479));
        // A pass without a picture list paints the background; a null brush stays black.
        PatBlt(backBufferDC, 0, 0, 640, 480, WHITENESS);
        // The buffer is white at this point, so the expected colour in its middle can only come
        // from this pass.
        DrawBackdropPass();
        EXPECT_EQ(expected, GetPixel(backBufferDC, 320, 240));
        DeleteDC(backBufferDC);
        DeleteObject(backBufferBitmap);
        if (brush)
            DeleteObject(brush);
    }
}

TEST_F(BackdropTest, TheListGivesTheFirstPictureOrNone)
{
    ASSERT_NO_FATAL_FAILURE(Picture("a.bmp", 30, 20));
    // The result tells whether there is something to go on with, not whether a picture was loaded:
    // a missing first file still gives true. It is false, with noPictures at 1, when the list
    // exists but its first entry is empty or absent. A script with no list at all gives true and
    // leaves noPictures at 0.
    const struct {
        const char *name;
        std::string script;
        bool result;
        bool loaded;
        std::string path;
        uint8_t count;
        uint8_t noPictures;
    } cases[] = {
        {"no list", "x\r\n", true, false, "", 0, 0},
        {"a loadable first picture", "<INSUT_BMP>\r\npic\\a.bmp\r\nb.bmp\r\n<INSUT_BMP>\r\n", true, true,
         folder + "pic\\a.bmp", 2, 0},
        {"a missing first picture", "<INSUT_BMP>\r\npic\\none.bmp\r\n<INSUT_BMP>\r\n", true, false,
         folder + "pic\\none.bmp", 1, 0},
        {"an empty first entry", "<INSUT_BMP>\r\n\r\npic\\a.bmp\r\n<INSUT_BMP>\r\n", false, false, "", 2, 1},
        {"no entry", "<INSUT_BMP>\r\n<INSUT_BMP>\r\n", false, false, "", 0, 1},
        // The joined path would need 256 bytes: it is not loaded, and no cut path is kept.
        {"a joined path over 255 bytes",
         "<INSUT_BMP>\r\n" + std::string(255 - folder.size() + 1, 'p') + "\r\n<INSUT_BMP>\r\n", true, false,
         "", 1, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptFixture fixture(c.script);
        // Clears the handles and path of the case before, so that a case that loads nothing is
        // seen with null handles and an empty path.
        backdropImage = BackdropImage{};
        EXPECT_EQ(c.result, LoadPictureList());
        EXPECT_EQ(c.loaded, backdropImage.bitmap != nullptr);
        EXPECT_EQ(c.loaded, backdropImage.dc != nullptr);
        EXPECT_EQ(c.path, backdropImage.path);
        EXPECT_EQ(c.count, pictureCount);
        // Nothing resets noPictures between the cases. The last case expects 0 straight after one
        // that expects 1, so LoadPictureList has to set it on each call.
        EXPECT_EQ(c.noPictures, noPictures);
        EXPECT_EQ(1, pictureListKind);
        if (c.loaded) {
            EXPECT_EQ(30, backdropImage.width);
            EXPECT_EQ(20, backdropImage.height);
        }
        DeleteDC(backdropImage.dc);
        DeleteObject(backdropImage.bitmap);
    }
}

TEST_F(BackdropTest, AnInstalledGameTakesTheUninstallPictures)
{
    ASSERT_NO_FATAL_FAILURE(Picture("install.bmp", 11));
    ASSERT_NO_FATAL_FAILURE(Picture("uninstall.bmp", 22));
    ScriptFixture fixture("<INSUT_BMP>\r\npic\\install.bmp\r\n<INSUT_BMP>\r\n"
                          "<ANINSUT_BMP>\r\npic\\uninstall.bmp\r\n<ANINSUT_BMP>\r\n");
    // This value is what makes the game count as installed; the script offers both lists, so the
    // choice between them rests on the registry.
    ASSERT_TRUE(SetRegistryString(HKEY_LOCAL_MACHINE, sampleInstallKey, "InstallDir", "C:\\Games"));
    EXPECT_TRUE(LoadPictureList());
    EXPECT_EQ(2, pictureListKind);
    // The widths tell the pictures apart: 22 is the uninstall picture, 11 would be the install
    // one.
    EXPECT_EQ(22, backdropImage.width);
}

TEST_F(BackdropTest, StretchedPicturesTakeTheScreenSizeAndLoadedOnesTheirOwn)
{
    ASSERT_NO_FATAL_FAILURE(Picture("a.bmp", 30, 20));
    ScriptFixture fixture("<INSUT_BMP>\r\npic\\a.bmp\r\n<INSUT_BMP>\r\n");
    config.stretchBitmaps = 2;  // every nonzero value stretches
    ASSERT_TRUE(LoadPictureList());
    ASSERT_TRUE(backdropImage.bitmap);
    EXPECT_EQ(640, backdropImage.width);
    EXPECT_EQ(480, backdropImage.height);
    // The size is read from the bitmap itself as well, since the width and height fields alone
    // could say 640 by 480 over a bitmap of 30 by 20.
    BITMAP size = {};
    GetObjectA(backdropImage.bitmap, sizeof size, &size);
    EXPECT_EQ(640, size.bmWidth);
    EXPECT_EQ(480, size.bmHeight);
    // A 30 by 20 picture copied without stretching would leave this far corner uncoloured.
    EXPECT_EQ(RGB(0x33, 0x66, 0x99), GetPixel(backdropImage.dc, 639, 479)) << "the picture is stretched";
}

TEST_F(BackdropTest, TheSlideShowFollowsTheFileCount)
{
    for (int width : {10, 20, 30, 40})
        ASSERT_NO_FATAL_FAILURE(Picture("p" + std::to_string(width) + ".bmp", width));
    ScriptFixture fixture("<INSUT_BMP>\r\npic\\p10.bmp\r\npic\\p20.bmp\r\npic\\p30.bmp\r\npic\\p40.bmp\r\n"
                          "<INSUT_BMP>\r\n");
    config.backgroundBrush = nullptr;
    CreateBackBuffer();
    ASSERT_TRUE(LoadPictureList());
    ASSERT_EQ(4, pictureCount);
    totalFiles = 100;
    // The changes fit a step of 100 / (4 - 1) = 33 files in whole numbers: the second picture
    // comes at 33, the third at 66, the fourth at 99. pictureIndex is one-based, so the first
    // picture has 1. At 100 it moves past the list to 5 while the fourth picture stays, and
    // another pass at 100 leaves it at 5.
    const struct {
        int32_t done;
        int width;
        uint16_t index;
    } steps[] = {{0, 10, 1}, {32, 10, 1}, {33, 20, 2}, {65, 20, 2}, {66, 30, 3},
                 {98, 30, 3}, {99, 40, 4}, {100, 40, 5}, {100, 40, 5}};
    for (const auto &s : steps) {
        // No copy runs here: the test plays the copy's part by setting the counter that the pass
        // compares with totalFiles.
        filesDone = s.done;
        DrawBackdropPass();
        EXPECT_EQ(s.width, backdropImage.width) << "at " << s.done;
        EXPECT_EQ(s.index, pictureIndex) << "at " << s.done;
        EXPECT_TRUE(backdropImage.bitmap) << "at " << s.done;
    }
    EXPECT_FALSE(NextPicture(true)) << "a finished list changes no more";
}

TEST_F(BackdropTest, AnEntryWhosePathDoesNotFitIsPassedOver)
{
    ASSERT_NO_FATAL_FAILURE(Picture("p10.bmp", 10));
    ASSERT_NO_FATAL_FAILURE(Picture("p30.bmp", 30));
    // The second entry joined to startDir needs 256 bytes: it is never loaded, and the
    // pictures after it still follow the file count.
    const std::string tooLong(255 - folder.size() + 1, 'p');
    // For a folder of 40 characters the long name has 255 - 40 + 1 = 216, which makes 256 when
    // joined, one more than the longest path that is loaded.
    ScriptFixture fixture("<INSUT_BMP>\r\npic\\p10.bmp\r\n" + tooLong + "\r\npic\\p30.bmp\r\n<INSUT_BMP>\r\n");
    config.backgroundBrush = nullptr;
    CreateBackBuffer();
    ASSERT_TRUE(LoadPictureList());
    ASSERT_EQ(3, pictureCount);
    totalFiles = 100;
    // The entry that does not fit still counts, so three entries give a step of 100 / 2 = 50
    // files. From 50 on its turn shows no picture, and at 100 the third one loads. The two passes
    // at 100 give index 3 and then 4: a pass moves on by one entry at most.
    const struct {
        int32_t done;
        uint16_t index;
        bool loaded;
        int width;
    } steps[] = {{49, 1, true, 10}, {50, 2, false, 0}, {99, 2, false, 0}, {100, 3, true, 30}, {100, 4, true, 30}};
    for (const auto &s : steps) {
        filesDone = s.done;
        DrawBackdropPass();
        EXPECT_EQ(s.index, pictureIndex) << "at " << s.done;
        EXPECT_EQ(s.loaded, backdropImage.bitmap != nullptr) << "at " << s.done;
        if (s.loaded)
            EXPECT_EQ(s.width, backdropImage.width) << "at " << s.done;
        else
            EXPECT_STREQ("", backdropImage.path) << "no cut path is kept";
    }
}

int ThreadsOfThisProcess()
{
    // A thread snapshot covers the whole system and ignores the process id given here, so the loop
    // has to compare each entry's owner itself.
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    THREADENTRY32 entry = {};
    // Thread32First fails unless dwSize holds the structure's size beforehand.
    entry.dwSize = sizeof entry;
    int count = 0;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
        count += entry.th32OwnerProcessID == GetCurrentProcessId();
    CloseHandle(snapshot);
    return count;
}

// Runs last in this file: the drawing thread starts once per process.
TEST_F(BackdropTest, ARepeatedOpeningStepStartsOneDrawingThread)
{
    ScriptFixture fixture("x\r\n");
    config.backgroundBrush = nullptr;
    CreateBackBuffer();
    // A window of another thread's making refuses timer 1: the opening step ends early.
    config.mainWindow = reinterpret_cast<HWND>(0x7FF0);
    timerRunning = 0;
    installState = installOpening;
    stopBackdrop = 0;
    // Counted before the first step, so that the later counts show only what the steps added.
    int before = ThreadsOfThisProcess();
    std::vector<ShownBox> boxes;
    ASSERT_NO_FATAL_FAILURE(Drive(
        [] {
            // The state stays at installOpening after each call, so all three calls take the
            // opening step again; only one of them may start the thread.
            StepInstall();
            StepInstall();
            StepInstall();
            GiveTimeToMisbehave(200);  // a question from the drawing thread would come in this time
        },
        AnswerEveryBox(boxes, IDNO)));
    EXPECT_TRUE(boxes.empty()) << "nothing is asked before the timer runs";
    EXPECT_EQ(installOpening, installState);
    EXPECT_EQ(0, timerRunning);
    EXPECT_TRUE(backdropThreadStarted);
    EXPECT_EQ(before + 1, ThreadsOfThisProcess());
    EXPECT_EQ(0, backdropTicket.done.load()) << "the thread draws until stopBackdrop";

    stopBackdrop = 1;
    WaitUntil([] { return backdropTicket.done != 0; }, "the drawing thread to stop", 60000);
    EXPECT_EQ(1, backdropTicket.done.load());
    // The ticket can read done shortly before the thread has left the system, so the thread count
    // gets a wait of its own.
    WaitUntil([&] { return ThreadsOfThisProcess() == before; }, "the drawing thread to end", 60000);
    EXPECT_EQ(before, ThreadsOfThisProcess());
}

}  // namespace
