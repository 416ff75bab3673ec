// The programs under the run's system locale (BENCH_LOCALE), built without the manifests'
// code page (bin/systemcp), so that the process keeps the system's code page: a disc with
// Japanese file and folder names installed through the real windows, every name checked on
// the drive (also on the Unix side, in UTF-8), in the Start menu, on the desktop and in the
// system's list of programs, then removed by either uninstall; and the same with the install
// run under the Japanese locale and the uninstall under the run's own. Each case installs
// in a prefix of its own.
#include "resources/resource.h"
#include "tests/bench/case_table.h"
#include "tests/bench/host.h"
#include "tests/bench/install_effects.h"
#include "tests/bench/launch_flow.h"
#include "tests/bench/own_disc.h"
#include "tests/bench/uidriver.h"
#include "tests/bench/uninstall_flow.h"
#include "tests/bench/uninstaller_flow.h"

#include "platform/text_boundary.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using std::string;

string SystemCodePageBin()
{
    return BenchBinDir() + "\\systemcp";
}

// --- The programs' code page ----------------------------------------------------------

// The code page of a running process: GetACP run on a thread of its own (kernel32 lies at
// the same address in every process of the prefix), its result the thread's exit code.
UINT CodePageOf(const Started &program)
{
    auto getAcp = reinterpret_cast<LPTHREAD_START_ROUTINE>(
        reinterpret_cast<void *>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetACP")));
    HANDLE process = OpenProcess(PROCESS_ALL_ACCESS, FALSE, program.processId);
    HANDLE thread =
        getAcp && process ? CreateRemoteThread(process, nullptr, 0, getAcp, nullptr, 0, nullptr) : nullptr;
    if (!thread) {
        ADD_FAILURE() << "no thread in the program: error " << GetLastError();
        if (process)
            CloseHandle(process);
        return 0;
    }
    DWORD code = 0;
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread, 10000));
    EXPECT_TRUE(GetExitCodeProcess(process, &code) && code == STILL_ACTIVE) << "the program ended";
    EXPECT_TRUE(GetExitCodeThread(thread, &code));
    CloseHandle(thread);
    CloseHandle(process);
    return code;
}

struct CodePageCase {
    const char *program;  // below the bin folder
    bool handsOver;       // it runs on in a copy of itself, whose process is the one looked at
    bool systemCodePage;  // the process has the system's code page, else 932
    bool underJapanese;   // started under the Japanese locale, whose code page is 932
};

const CodePageCase codePageCases[] = {
    {"Install.exe", false, false, false},
    {"uninstall1.exe", true, false, false},
    {"systemcp\\Install.exe", false, true, false},
    {"systemcp\\uninstall1.exe", true, true, false},
    {"systemcp\\Install.exe", false, true, true},
    {"systemcp\\uninstall1.exe", true, true, true},
};

TEST(LocaleInstall, TheSystemCodePageBuildsKeepTheSystemsCodePageTheOthersHave932)
{
    // This test program has no manifest: its code page is the system's.
    const UINT system = GetACP();
    for (const CodePageCase &c : codePageCases) {
        SCOPED_TRACE(string(c.program) + (c.underJapanese ? " under ja_JP" : ""));
        // Without a disc and without a record both stop at a message box and wait there.
        const string path = BenchBinDir() + "\\" + c.program;
        Started program;
        if (!c.underJapanese) {
            program = c.handsOver ? StartInstalledUninstaller(path) : StartProgram(path, "C:\\");
        } else {
            program = StartProgramUnderLocale(path, "C:\\", "ja_JP.UTF-8");
            if (c.handsOver && program.process) {
                EXPECT_EQ(0, WaitForExit(program, 15000)) << "the uninstaller handing over to its copy";
                program = WaitForUninstallerCopy();
            }
        }
        ASSERT_TRUE(program.process);
        ASSERT_TRUE(WaitForWindow(nullptr, "#32770", program.processId));
        EXPECT_EQ(c.systemCodePage && !c.underJapanese ? system : 932u, CodePageOf(program)) << "the system's code page is " << system;
        TerminateProcess(program.process, 1);
        WaitForExit(program, 10000);
    }
}

// --- A disc with Japanese names, installed and uninstalled ----------------------------

// Names of every kind that CP932 holds and other code pages do not: kanji, half-width
// katakana, the circled digit and the wave dash (U+FF5E) of CP932, and characters whose
// trail byte is the backslash's.
const FileTable japaneseFiles = {
    {"説明書.txt", "the manual"},
    {"ｾｰﾌﾞﾃﾞｰﾀ\\ｼｽﾃﾑ.dat", "half-width katakana"},
    {"音楽①\\主題歌①.ogg", "a circled digit"},
    {"体験版～序章.txt", "a wave dash"},
    {"ソフト\\表.dat", "trail bytes 5C"},
};
const char japaneseGameFolder[] = "ブリムベイル①～ｹﾞｰﾑ";
const char japaneseLink[] = "説明書～ｾﾂﾒｲ①";

OwnDisc JapaneseDisc()
{
    OwnDisc disc;
    disc.script.gameFolder = japaneseGameFolder;
    disc.script.shortcuts += string("説明書.txt=") + japaneseLink + "\n";
    for (const auto &file : japaneseFiles)
        disc.data[file.first] = file.second;
    // The real installed uninstaller of the same build.
    bool read = false;
    disc.data["AN\\uninstall1.exe"] = ReadFileBytes(SystemCodePageBin() + "\\uninstall1.exe", &read);
    EXPECT_TRUE(read) << "no uninstall1.exe in " << Utf8(SystemCodePageBin());
    return disc;
}

const char listEntry[] =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\2SOFTWARE%5CPuruemonaka%5CBrimvale-InstallDir";

// A registry value read as UTF-16, in UTF-8.
string WideRegistryText(HKEY root, const char *key, const wchar_t *name)
{
    std::wstring wideKey;
    EXPECT_EQ(TextConversion::Done, WideFromCp932(key, wideKey));
    wchar_t value[1024] = {};
    DWORD size = sizeof value - sizeof(wchar_t);
    const LONG status = RegGetValueW(root, wideKey.c_str(), name, RRF_RT_REG_SZ, nullptr, value, &size);
    EXPECT_EQ(ERROR_SUCCESS, status) << Utf8(key);
    return Utf8(std::wstring(value));
}

// Every path below `windowsFolder` (to `depth` levels) as the host's file system holds it,
// in UTF-8, relative to the folder; none when the folder is not there.
std::set<string> HostPathsBelow(const string &windowsFolder, int depth = 99)
{
    std::set<string> paths;
    const string top = FolderExistsAt(windowsFolder) ? UnixPath(windowsFolder) : string();
    string listing;
    if (top.empty() || RunOnHost({"/usr/bin/find", top, "-mindepth", "1", "-maxdepth", std::to_string(depth),
                                  "-printf", "%P\\n"},
                                 &listing) != 0)
        return paths;
    for (size_t start = 0, end; (end = listing.find('\n', start)) != string::npos; start = end + 1)
        paths.insert(listing.substr(start, end - start));
    return paths;
}

string Joined(const std::set<string> &names)
{
    string text;
    for (const string &name : names)
        text += "\n  " + name;
    return text;
}

// The installation of the disc is all there under its Japanese names.
void ExpectInstalledWithNames(const OwnDisc &disc)
{
    const string folder = OwnInstallFolder(disc.script);
    const FileTable installed = FilesWithBytes(folder);
    std::set<string> installedNames;
    for (const auto &file : installed)
        installedNames.insert(Utf8(file.first));
    const std::set<string> onHost = HostPathsBelow(defaultMakerFolder);
    const string gameOnHost = Utf8(string(japaneseGameFolder));
    for (const auto &file : disc.data) {
        SCOPED_TRACE(Utf8(file.first));
        const auto found = installed.find(file.first);
        EXPECT_TRUE(found != installed.end() && found->second == file.second)
            << "not installed with its name and bytes; the install folder " << Utf8(folder) << " holds:"
            << Joined(installedNames);
        string hostPath = gameOnHost + "/" + Utf8(file.first);
        for (char &c : hostPath)
            c = c == '\\' ? '/' : c;
        EXPECT_EQ(1u, onHost.count(hostPath)) << "on the host below the maker folder:" << Joined(onHost);
    }

    struct Link {
        string path;
        string target;
    };
    const string menu = OwnMenuFolder(disc.script);
    const Link links[] = {
        {menu + "\\ブリムベイル.lnk", folder + "\\Brimvale.exe"},
        {menu + "\\はじめにお読みください.lnk", folder + "\\readme.txt"},
        {menu + "\\アンインストール.lnk", folder + "\\AN\\uninstall1.exe"},
        {menu + "\\" + japaneseLink + ".lnk", folder + "\\説明書.txt"},
        {DesktopFolder() + "\\ブリムベイル.lnk", folder + "\\Brimvale.exe"},
    };
    std::set<string> menuNames;
    for (const string &name : FilesBelow(ProgramsFolder()))
        menuNames.insert(Utf8(name));
    std::set<string> desktopNames;
    for (const string &name : FilesBelow(DesktopFolder()))
        desktopNames.insert(Utf8(name));
    for (const Link &link : links) {
        SCOPED_TRACE(Utf8(link.path));
        EXPECT_EQ(Utf8(link.target), Utf8(LinkTarget(link.path)))
            << "the Start menu holds:" << Joined(menuNames) << "\nthe desktop holds:" << Joined(desktopNames);
    }

    EXPECT_EQ(Utf8(string("ブリムベイル")), WideRegistryText(HKEY_LOCAL_MACHINE, listEntry, L"DisplayName"))
        << "the list entry's DisplayName";
    EXPECT_EQ(Utf8(folder), WideRegistryText(HKEY_LOCAL_MACHINE, listEntry, L"InstallLocation"));
}

// What the host holds in the folders an installation writes to, compared before and after.
struct Places {
    std::set<string> programFiles, startMenu, desktop;
    bool operator==(const Places &other) const
    {
        return programFiles == other.programFiles && startMenu == other.startMenu && desktop == other.desktop;
    }
};

Places PlacesNow()
{
    // The top of Program Files only: a maker folder under a wrong name shows there.
    return {HostPathsBelow("C:\\Program Files", 1), HostPathsBelow(ProgramsFolder()), HostPathsBelow(DesktopFolder())};
}

string Describe(const Places &places)
{
    return "Program Files:" + Joined(places.programFiles) + "\nthe Start menu:" + Joined(places.startMenu) +
           "\nthe desktop:" + Joined(places.desktop);
}

void ExpectNothingLeft(const OwnDisc &disc, const Places &before)
{
    const string folder = OwnInstallFolder(disc.script);
    std::set<string> left;
    for (const string &name : FilesBelow(folder))
        left.insert(Utf8(name));
    EXPECT_FALSE(FolderExistsAt(folder)) << "left in " << Utf8(folder) << ":" << Joined(left);
    EXPECT_EQ(std::set<string>(), HostPathsBelow(defaultMakerFolder)) << "on the host below the maker folder";
    ExpectInstallationRemoved();
    EXPECT_FALSE(RegistryKeyExists(HKEY_LOCAL_MACHINE, listEntry)) << "the list entry";
    const Places after = PlacesNow();
    EXPECT_TRUE(before == after) << "before the install:\n" << Describe(before) << "\nafter the uninstall:\n"
                                 << Describe(after);
}

enum class Uninstall { launcher, installedUninstaller };

struct LocaleCase {
    const char *name;
    Uninstall uninstall;
    bool installUnderJapanese;  // the install run under ja_JP, the uninstall under the run's locale
};

const LocaleCase localeCases[] = {
    {"the launcher's uninstall", Uninstall::launcher, false},
    {"the installed uninstaller", Uninstall::installedUninstaller, false},
    {"installed under ja_JP, the launcher's uninstall", Uninstall::launcher, true},
    {"installed under ja_JP, the installed uninstaller", Uninstall::installedUninstaller, true},
};

void RunLocaleCase(const LocaleCase &c)
{
    SCOPED_TRACE(c.name);
    launcherFolder = SystemCodePageBin();
    const OwnDisc disc = JapaneseDisc();
    ASSERT_TRUE(PutOwnDisc(disc));
    const Places before = PlacesNow();
    launcherLocale = c.installUnderJapanese ? "ja_JP.UTF-8" : "";
    const InstallOutcome outcome = InstallOwnDisc();
    launcherLocale.clear();
    ASSERT_TRUE(outcome.ended && outcome.unexpected.empty()) << outcome.Describe();
    ExpectInstalledWithNames(disc);

    if (c.uninstall == Uninstall::launcher) {
        ASSERT_TRUE(UninstallWithMode(deleteCompletely));
    } else {
        Started copy = StartInstalledUninstaller(OwnInstallFolder(disc.script) + "\\AN\\uninstall1.exe");
        ASSERT_NO_FATAL_FAILURE(UninstallThrough(copy, IDC_UNINSTALL_COMPLETE));
    }
    ExpectNothingLeft(disc, before);
}

TEST(LocaleInstall, JapaneseNamesInstalledAndTheLaunchersUninstallLeavesNothing)
{
    RunLocaleCase(RowNamed(localeCases, "the launcher's uninstall"));
}

TEST(LocaleInstall, JapaneseNamesInstalledAndTheInstalledUninstallerLeavesNothing)
{
    RunLocaleCase(RowNamed(localeCases, "the installed uninstaller"));
}

TEST(LocaleInstall, InstalledUnderJapaneseTheLaunchersUninstallFindsItsRecord)
{
    RunLocaleCase(RowNamed(localeCases, "installed under ja_JP, the launcher's uninstall"));
}

TEST(LocaleInstall, InstalledUnderJapaneseTheInstalledUninstallerFindsItsRecord)
{
    RunLocaleCase(RowNamed(localeCases, "installed under ja_JP, the installed uninstaller"));
}

}  // namespace
