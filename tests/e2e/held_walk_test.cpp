// The walks of the installation held by handle from the drive's root, on the real programs:
// the uninstall whose maker folder a second program swaps for a link while the settings
// show, and the take-back of a cancelled copy while a second program holds a copied file
// open.
#include "resources/resource.h"
#include "tests/bench/bench.h"
#include "tests/bench/copy_run.h"
#include "tests/bench/fault_mounts.h"
#include "tests/bench/host.h"
#include "tests/bench/install_effects.h"
#include "tests/bench/install_flow.h"
#include "tests/bench/installer.h"
#include "tests/bench/links.h"
#include "tests/bench/own_disc.h"
#include "tests/bench/sample_install.h"
#include "tests/bench/uidriver.h"
#include "tests/bench/uninstall_flow.h"
#include "tests/bench/uninstaller_flow.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using std::set;
using std::string;

TEST(HeldWalk, AMakerFolderSwappedForALinkAtTheSettingsDeletesNothing)
{
    const OwnDisc disc;
    ASSERT_NO_FATAL_FAILURE(PutAndInstall(disc));
    const string folder = OwnInstallFolder(disc.script);
    const string maker = defaultMakerFolder;

    // Another folder that holds files of the game's names, its copy list's among them.
    const string outside = "C:\\Outside";
    const FileTable outsideFiles = {{"Brimvale\\Brimvale.exe", "another program"},
                                    {"Brimvale\\readme.txt", "another program's notes"},
                                    {"Brimvale\\sub\\bgm.dat", "another program's music"},
                                    {"Brimvale\\save\\old.sav", "another game's save"}};
    ASSERT_TRUE(PutFiles(outside, outsideFiles));

    MenuRun run;
    HWND settings = OpenUninstallSettings(run);
    ASSERT_TRUE(settings);
    // While the settings wait for the player: the maker folder renamed away, a link in its place.
    string output;
    ASSERT_EQ(0, RunOnHost({"mv", "-T", UnixPath(maker), UnixPath(maker) + ".moved"}, &output)) << output;
    ASSERT_TRUE(MakeDirectoryLink(maker, outside));
    ASSERT_TRUE(ChooseRadioButton(settings, IDC_UNINSTALL_COMPLETE));
    PressButton(settings, IDC_UNINSTALL_START);
    HWND box = WaitForBox(run.launcher, "エラー", 60000);
    ASSERT_TRUE(box) << "no refusal";
    EXPECT_EQ("アンインストール情報が一致しないため、アンインストールを中止しました。\n" + folder, MessageBoxText(box));
    PressButton(box, IDOK);
    WaitForExit(run.launcher, 30000);

    EXPECT_EQ(outsideFiles, FilesWithBytes(outside)) << "what the link leads to stays";
    EXPECT_TRUE(RemoveDirectoryLink(maker));
    ASSERT_EQ(0, RunOnHost({"mv", "-T", UnixPath(maker + ".moved"), UnixPath(maker)}, &output)) << output;
    EXPECT_EQ(FilesWithBytes(folder).count("Brimvale.exe"), 1u) << "nothing of the installation went either";
    EXPECT_TRUE(RegistryValueExists(HKEY_LOCAL_MACHINE, sampleInstallKey, "InstallDir"));
}

// True when the system's pending renames name the path (as "\\??\\" and the path) for
// deletion: the list holds pairs, each deletion's second name empty.
bool PendingDeletionNames(const string &path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Control\\Session Manager", 0, KEY_READ,
                      &key) != ERROR_SUCCESS)
        return false;
    char data[65536] = {};
    DWORD size = sizeof data - 2;
    DWORD type = 0;
    const LONG status = RegQueryValueExA(key, "PendingFileRenameOperations", nullptr, &type,
                                         reinterpret_cast<BYTE *>(data), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS)
        return false;
    for (const char *at = data; at < data + size; at += strlen(at) + 1) {
        const string name = at;
        if (name.size() >= path.size() && _stricmp(name.c_str() + name.size() - path.size(), path.c_str()) == 0)
            return true;
    }
    return false;
}

TEST(HeldWalk, ACopiedFileHeldOpenAtCancelGoesAtTheNextStartAndTheMarkStays)
{
    const string folder = sampleInstallFolder;
    ASSERT_TRUE(MakeDisc('D', true));
    MountsOfTest mounts;
    bool ok = false;
    const FaultMount disc = PutDiscBehindFaultFs(HoldAfter("read", 20, "data/*"), &ok);
    ASSERT_TRUE(ok);
    MenuRun run;
    HWND confirmation = OpenDefaultConfirmation(run, true);
    ASSERT_TRUE(confirmation);
    PressButton(confirmation, IDC_CONFIRM_START);
    ASSERT_FALSE(WaitForHeldRead(disc, 120000).empty());
    // The disc taken out while the read waits: the next file asks for it.
    ASSERT_TRUE(RemoveDriveMapping('D'));
    ASSERT_TRUE(ClearFault(disc));
    HWND fault = WaitForBox(run.launcher, "エラー", 120000);
    ASSERT_TRUE(fault);

    set<string> copied = FilesBelow(folder);
    copied.erase("AN\\CP_Data.suk");
    ASSERT_FALSE(copied.empty());
    const string held = folder + "\\" + *copied.begin();
    // A second program holds the file, without letting it be deleted.
    HANDLE file = CreateFileA(held.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    PressButton(fault, IDCANCEL);
    HWND stopped = WaitForBox(run.launcher, "インストール中止", 120000);
    ASSERT_TRUE(stopped);
    EXPECT_EQ("インストールを中止しました。\n"
              "使用中のファイルがあったため、コピーしたファイルの一部はパソコンの次回起動時に削除されます。",
              MessageBoxText(stopped));
    CloseHandle(file);
    PressButton(stopped, IDOK);
    WaitForExit(run.launcher, 30000);

    EXPECT_TRUE(PendingDeletionNames(held)) << "the held file goes at the next start";
    EXPECT_TRUE(PendingDeletionNames(folder)) << "and its folders with it";
    set<string> left = FilesBelow(folder);
    EXPECT_EQ(set<string>{*copied.begin()}, left) << "every other file went";
    EXPECT_TRUE(RegistryValueExists(HKEY_LOCAL_MACHINE, sampleUninstallEntry, "UnfinishedInstall"))
        << "the mark stays until nothing is left";
}

}  // namespace
