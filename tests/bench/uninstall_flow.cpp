/*
 * Drives whole installs and uninstalls of the sample disc through the program's real windows, then
 * checks what is left in folders and registry. A removal needs an installation first; it begins
 * from the menu, and UninstallToTheEnd can then answer the windows until the process ends.
 * ExpectStateFolderGoneAtTheNextStart must come before any other check that opens the menu,
 * because it expects the state folder to be there still and to go with that start.
 */
#include "tests/bench/uninstall_flow.h"

#include "platform/text_boundary.h"

#include "resources/resource.h"
#include "tests/bench/install_effects.h"
#include "tests/bench/install_flow.h"
#include "tests/bench/installer.h"
#include "tests/bench/uidriver.h"
#include "tests/bench/uninstaller_flow.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <algorithm>
#include <set>

static std::string SpecialFolder(int id)
{
    wchar_t path[MAX_PATH] = {};
    std::string cp932;
    // A failed lookup skips the conversion, so the result stays empty. The failure is recorded but
    // does not stop the test, and callers go on with that empty path.
    if (FAILED(SHGetFolderPathW(nullptr, id, nullptr, 0, path)) || Cp932FromWide(path, cp932) != TextConversion::Done)
        ADD_FAILURE() << "no shell folder " << id << " in CP932: " << Utf8(std::wstring(path));
    return cp932;
}

// Wine reports Windows 7: the installation uses the common Programs folder.
std::string ProgramsFolder() { return SpecialFolder(CSIDL_COMMON_PROGRAMS); }
std::string DesktopFolder() { return SpecialFolder(CSIDL_DESKTOP); }

HWND WaitForBox(const Started &program, const char *caption, DWORD timeoutMs)
{
    return WaitForWindow(caption, "#32770", program.processId, timeoutMs);
}

// Answers the windows in the order in which the program shows them. The result is the launcher's
// exit code, or -1 when the settings or the confirmation did not open, in which case the later
// steps are not tried.
long RunDefaultInstall(bool desktopShortcut, DWORD copyMs)
{
    MenuRun run;
    HWND settings = OpenInstallSettings(run);
    if (!settings)
        return -1;
    PressButton(settings, IDC_SETTINGS_INSTALL);
    // The default destination's maker folder does not exist yet: the notice that it is made.
    AnswerMessageBox(run.launcher, "新規フォルダ作成", nullptr, IDOK);
    HWND confirmation = WaitForDialog(run.launcher, "確認");
    if (!confirmation)
        return -1;
    PressButton(confirmation, IDC_CONFIRM_START);
    // This question comes after the copying, so its wait is the one that gets copyMs.
    AnswerMessageBox(run.launcher, "質問", "デスクトップにショートカットを作成しますか？",
                     desktopShortcut ? IDYES : IDNO, copyMs);
    const long exitCode = WaitForExit(run.launcher, 60000);
    EXPECT_EQ(0, exitCode) << "the install run";
    return exitCode;
}

bool InstallSampleDisc(bool desktopShortcut)
{
    if (!MakeDisc('D', true)) {
        ADD_FAILURE() << "the sample disc could not be put on D:";
        return false;
    }
    const long exitCode = RunDefaultInstall(desktopShortcut);
    std::string installed;
    bool found = ReadRegistryString(HKEY_LOCAL_MACHINE, sampleInstallKey, "InstallDir", &installed);
    EXPECT_TRUE(found) << "the install run left no install-path value";
    EXPECT_EQ(Utf8(sampleInstallFolder), Utf8(installed));
    // The exit code alone does not prove an installation: the registry value must also be there
    // and name the default folder exactly, letter case included.
    return exitCode == 0 && found && installed == sampleInstallFolder;
}

HWND OpenUninstallSettings(MenuRun &run)
{
    if (!EnterInstallMode(run))
        return nullptr;
    // An empty result is taken as a question that was not answered, so there is no point in
    // waiting for the settings window.
    if (AnswerMessageBox(run.launcher, "質問", "アンインストールを開始します。", IDYES).empty())
        return nullptr;
    return WaitForWindow("アンインストールの設定", "#32770", run.launcher.processId);
}

void ExpectInstallationRemoved()
{
    EXPECT_FALSE(FileExistsAt(DesktopFolder() + "\\ブリムベイル.lnk"));
    EXPECT_FALSE(FolderExistsAt(ProgramsFolder() + "\\ぷるぇもなか")) << "the maker's Start-menu folder";
    EXPECT_FALSE(RegistryKeyExists(HKEY_LOCAL_MACHINE, sampleInstallKey));
    EXPECT_FALSE(RegistryKeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Puruemonaka"));
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, "Software\\Puruemonaka"));
    EXPECT_FALSE(RegistryKeyExists(HKEY_LOCAL_MACHINE, sampleUninstallEntry)) << "the uninstall entry";
    // This key is shared by all programs, so it must survive; the check catches a removal that
    // climbs one level too far.
    EXPECT_TRUE(RegistryKeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall"));
}

void ExpectStateFolderGoneAtTheNextStart()
{
    const std::string state = SampleStateFolder();
    // Read before the menu opens, since the next start is expected to remove the folder with both
    // files.
    EXPECT_EQ((std::set<std::string>{"AN_Data.suk", "Removed"}), FilesBelow(state)) << "the state folder after the uninstall";
    MenuRun run = OpenLaunchMenu();
    ASSERT_TRUE(run.menu);
    EXPECT_TRUE(run.boxes.empty()) << "a box before the menu: " << (run.boxes.empty() ? "" : run.boxes[0].text);
    EXPECT_TRUE(ControlVisible(run.menu, IDC_MENU_INSTALL)) << "the install button";
    PressButton(run.menu, IDC_MENU_QUIT);
    EXPECT_EQ(0, WaitForExit(run.launcher));
    // Checked only after the launcher has ended, so it does not matter at which moment of the run
    // the folder goes.
    EXPECT_FALSE(FolderExistsAt(state)) << "the state folder after the next start";
}

void ExpectMenuOffersInstallation()
{
    MenuRun run = OpenLaunchMenu();
    // On failure ASSERT_TRUE returns from the function at once, which GoogleTest allows only where
    // the return type is void.
    ASSERT_TRUE(run.menu);
    EXPECT_TRUE(ControlVisible(run.menu, IDC_MENU_INSTALL)) << "the install button";
    EXPECT_FALSE(ControlVisible(run.menu, IDC_MENU_UNINSTALL)) << "the uninstall button";
    PressButton(run.menu, IDC_MENU_QUIT);
    EXPECT_EQ(0, WaitForExit(run.launcher));
}

std::vector<ShownBox> UninstallToTheEnd(Started &program, bool *settingsShown)
{
    if (settingsShown)
        *settingsShown = false;
    std::vector<ShownBox> shown;
    // A press is only posted, so an answered window can still be there at the next look 50 ms
    // later. Without this set it would be pressed and recorded twice.
    std::set<HWND> handled;
    // The loop ends with the process or after 180 seconds; the exit check behind it then allows 10
    // seconds more.
    for (DWORD start = GetTickCount(); StillRunning(program) && GetTickCount() - start < 180000; Sleep(50)) {
        for (HWND window : TopLevelWindows(program.processId)) {
            if (handled.count(window) || !IsWindowVisible(window) || GetDlgItem(window, IDC_PROGRESS_BAR))
                continue;
            if (WindowText(window) == "アンインストールの設定") {
                handled.insert(window);
                if (settingsShown)
                    *settingsShown = true;
                Sleep(100);
                // The choice has to stand before the start button is pressed, because the dialog
                // goes on from that press.
                ChooseRadioButton(window, IDC_UNINSTALL_COMPLETE);
                PressButton(window, IDC_UNINSTALL_START);
            } else if (IsMessageBox(window)) {
                handled.insert(window);
                Sleep(100);
                // The texts are taken before the press, as the box disappears with its answer.
                shown.push_back({WindowText(window), MessageBoxText(window)});
                const std::vector<int> buttons = VisibleButtons(window);
                const bool yes = std::find(buttons.begin(), buttons.end(), IDYES) != buttons.end();
                // A Yes/No question gets Yes, and a notice with only an OK button gets OK.
                PressButton(window, yes ? IDYES : IDOK);
            }
        }
    }
    EXPECT_EQ(0, WaitForExit(program, 10000));
    return shown;
}

Started PressMenuUninstall(MenuRun &run, const std::string &uninstaller)
{
    // Looked up before the press, because the uninstaller may be gone from the folder once it has
    // run.
    const bool uninstallerThere = FileExistsAt(uninstaller);
    PressButton(run.menu, IDC_MENU_UNINSTALL);
    if (!uninstallerThere)
        return run.launcher;  // the launcher's own uninstall
    EXPECT_EQ(0, WaitForExit(run.launcher, 30000)) << "the launcher ends once it started the uninstaller";
    // The uninstall goes on in another process, so the caller gets that one and not the launcher,
    // which has ended.
    return WaitForUninstallerCopy();
}
