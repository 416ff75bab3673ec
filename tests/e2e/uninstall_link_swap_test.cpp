// A folder of the installation swapped for a directory link while the uninstall deletes, on
// the real programs (the launcher's uninstall and the installed uninstaller's) after a real
// installation of a disc of the test's own. Program Files lies behind faultfs from before the
// install (the fault off until the install is whole, so that the install and maker folders
// are the ones the state folder names), which holds the walk's listing of one folder; in that
// moment a host script renames the voice folder away and puts a link to an outside folder in
// its place, then lets the listing go.
// The outside folder holds files of the same names as the voice folder's and a save: none
// of them may go, and the run ends with its notice.
#include "resources/resource.h"
#include "tests/bench/bench.h"
#include "tests/bench/case_table.h"
#include "tests/bench/fault_mounts.h"
#include "tests/bench/host.h"
#include "tests/bench/install_effects.h"
#include "tests/bench/install_flow.h"
#include "tests/bench/installer.h"
#include "tests/bench/links.h"
#include "tests/bench/own_disc.h"
#include "tests/bench/uidriver.h"
#include "tests/bench/uninstall_flow.h"
#include "tests/bench/uninstaller_flow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

using std::set;
using std::string;

enum class Host { launcher, installedUninstaller };

struct SwapCase {
    const char *name;
    Host host;
    // The folder whose listing waits while the swap is made: the voice folder itself (the
    // walk holds it open already), or its sibling that the walk lists first (the voice
    // folder is listed in the install folder, not yet opened).
    const char *heldListing;
    // Whether the voice folder, renamed away, stays whole: one that the walk has not opened
    // yet is refused once it no longer is the folder that was listed. (Of one that the walk
    // holds already, Windows deletes the files through the held handle; Wine deletes a file
    // at its last close by the path it was opened by, and only while that path still leads
    // to it, so they stay there.)
    bool movedFolderWhole;
};

const SwapCase swapCases[] = {
    {"launcher, swapped while the walk lists the folder", Host::launcher, "voice", false},
    {"launcher, swapped before the walk enters the folder", Host::launcher, "tools", true},
    {"uninstaller, swapped while the walk lists the folder", Host::installedUninstaller, "voice", false},
    {"uninstaller, swapped before the walk enters the folder", Host::installedUninstaller, "tools", true},
};

const FileTable voiceFiles = {{"v01.ogg", "the first voice"}, {"v02.ogg", "the second voice"}};

// The disc: the game, its tools and voices, and the real installed uninstaller.
OwnDisc SwapDisc()
{
    OwnDisc disc;
    disc.data["AN\\uninstall1.exe"] = ReadFileBytes(BenchBinDir() + "\\uninstall1.exe");
    disc.data["tools\\setup.dat"] = "the game's settings tool";
    for (const auto &file : voiceFiles)
        disc.data["voice\\" + file.first] = file.second;
    return disc;
}

// The uninstall of the host, completely, from its start to its closing notice, which is
// answered; gives the notice's text ("" when a step did not come: the test failed).
string UninstallToNotice(Host host, const string &folder)
{
    MenuRun run;
    Started program;
    HWND settings = nullptr;
    if (host == Host::launcher) {
        settings = OpenUninstallSettings(run);
        program = run.launcher;
    } else {
        program = StartInstalledUninstaller(folder + "\\AN\\uninstall1.exe");
        if (program.process) {
            AnswerMessageBox(program, "質問", "アンインストールを開始します。", IDYES);
            settings = WaitForWindow("アンインストールの設定", "#32770", program.processId);
        }
    }
    EXPECT_TRUE(settings) << "the uninstall settings";
    if (!settings || !ChooseRadioButton(settings, IDC_UNINSTALL_COMPLETE))
        return "";
    PressButton(settings, IDC_UNINSTALL_START);
    HWND notice = WaitForBox(program, "御待たせ致しました", 120000);
    EXPECT_TRUE(notice) << "the closing notice";
    if (!notice)
        return "";
    const string text = MessageBoxText(notice);
    PressButton(notice, IDOK);
    EXPECT_EQ(0, WaitForExit(program, 30000)) << "the uninstall run";
    return text;
}

// The case of the table by its name.
const SwapCase &Case(const char *name)
{
    return RowNamed(swapCases, name);
}

void RunSwap(const SwapCase &c)
{
    SCOPED_TRACE(c.name);
    MountsOfTest mounts;
    const OwnDisc disc = SwapDisc();
    const string programFiles = "C:\\Program Files";
    const string folder = OwnInstallFolder(disc.script);
    // The held listing's folder below the mount, "/" between folders.
    string held = Utf8(folder.substr(programFiles.size() + 1)) + "/" + c.heldListing;
    std::replace(held.begin(), held.end(), '\\', '/');
    bool ok = false;
    const FaultMount mount = PutTreeBehindFaultFs(programFiles, {"readdir", "hold", held}, &ok);
    ASSERT_TRUE(ok);
    ASSERT_TRUE(ClearFault(mount));
    ASSERT_NO_FATAL_FAILURE(PutAndInstall(disc));
    ASSERT_EQ(voiceFiles, FilesWithBytes(folder + "\\voice"));

    const string outside = "C:\\Outside";
    const FileTable outsideFiles = {{"v01.ogg", "the player's own recording"},
                                    {"v02.ogg", "another recording"},
                                    {"old.sav", "a save of another game"}};
    ASSERT_TRUE(PutFiles(outside, outsideFiles));

    // On once the test's own listings are done.
    ASSERT_TRUE(SetFault(mount));
    const string voice = folder + "\\voice";
    const HostRun swapper = StartOnHost(
        {BenchScript("swap-for-link"), mount.control, UnixPath(voice), UnixPath(folder) + "/voice.moved", UnixPath(outside)});
    ASSERT_FALSE(swapper.statusFile.empty());

    const string notice = UninstallToNotice(c.host, folder);
    string swapped;
    ASSERT_EQ(0, WaitForHost(swapper, &swapped, 150000)) << "the swap was not made: " << swapped;

    EXPECT_EQ(outsideFiles, FilesWithBytes(outside)) << "what the link leads to stays";
    // The walk says that it left what it did not delete.
    EXPECT_EQ("アンインストールが終了致しました。\n"
              "一部のファイルを削除できませんでした。インストール先のフォルダを確かめてください。",
              notice);
    EXPECT_EQ(0x410u, AttributesOf(voice) & 0x410u) << "the link itself stays";
    if (c.movedFolderWhole) {
        EXPECT_EQ(voiceFiles, FilesWithBytes(folder + "\\voice.moved"));
    }
    for (const char *file : {"Brimvale.exe", "readme.txt", "sub\\bgm.dat", "tools\\setup.dat"})
        EXPECT_FALSE(FileExistsAt(folder + "\\" + file)) << file;
    EXPECT_FALSE(RegistryValueExists(HKEY_LOCAL_MACHINE, sampleInstallKey, "InstallDir"))
        << "the uninstall ran to its end";
    EXPECT_TRUE(RemoveDirectoryLink(voice));
}

TEST(UninstallLinkSwap, LauncherWhileListed) { RunSwap(Case("launcher, swapped while the walk lists the folder")); }
TEST(UninstallLinkSwap, LauncherBeforeEntered) { RunSwap(Case("launcher, swapped before the walk enters the folder")); }
TEST(UninstallLinkSwap, UninstallerWhileListed) { RunSwap(Case("uninstaller, swapped while the walk lists the folder")); }
TEST(UninstallLinkSwap, UninstallerBeforeEntered)
{
    RunSwap(Case("uninstaller, swapped before the walk enters the folder"));
}

}  // namespace
