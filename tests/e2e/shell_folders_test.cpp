// Shell folders whose names CP932 cannot spell (a Hangul-named desktop or Start menu):
// the real Install.exe makes its links there, through the folders' short names, and its
// uninstall removes them again. What lands is read on the Unix side, by the names in UTF-8.
#include "tests/bench/bench.h"
#include "tests/bench/case_table.h"
#include "tests/bench/host.h"
#include "tests/bench/install_flow.h"
#include "tests/bench/uidriver.h"
#include "tests/bench/uninstall_flow.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <set>
#include <sstream>
#include <string>

namespace {

struct ShellFolderCase {
    const char *name;
    HKEY root;               // where the shell keeps the folder's value
    const wchar_t *value;    // its name in the shell folders' keys
    int id;                  // CSIDL_...
    const wchar_t *folder;   // a folder CP932 cannot spell, right below C:
    std::set<std::string> installed;  // what the install leaves in it (CP932)
};

const ShellFolderCase shellFolderCases[] = {
    {"Desktop", HKEY_CURRENT_USER, L"Desktop", CSIDL_DESKTOPDIRECTORY, L"C:\\바탕화면",
     {"ブリムベイル.lnk"}},
    {"Programs", HKEY_LOCAL_MACHINE, L"Common Programs", CSIDL_COMMON_PROGRAMS, L"C:\\프로그램",
     {"ぷるぇもなか"}},
};

bool SetShellFolder(HKEY root, const wchar_t *value, const std::wstring &folder)
{
    for (const wchar_t *key : {L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders",
                               L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders"}) {
        HKEY opened = nullptr;
        if (RegCreateKeyExW(root, key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &opened, nullptr) != ERROR_SUCCESS)
            return false;
        const LONG set = RegSetValueExW(opened, value, 0, REG_SZ, reinterpret_cast<const BYTE *>(folder.c_str()),
                                        static_cast<DWORD>((folder.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(opened);
        if (set != ERROR_SUCCESS)
            return false;
    }
    return true;
}

std::wstring ShellFolderWide(int id)
{
    wchar_t path[MAX_PATH] = {};
    return SUCCEEDED(SHGetFolderPathW(nullptr, id, nullptr, 0, path)) ? path : L"";
}

// The names in a folder right below C:, as the Unix side lists them (UTF-8).
std::set<std::string> NamesOnHost(const wchar_t *folder)
{
    char name[MAX_PATH * 3] = {};
    if (!WideCharToMultiByte(CP_UTF8, 0, folder + 3, -1, name, sizeof name, nullptr, nullptr)) {
        ADD_FAILURE() << "no UTF-8 name for the folder";
        return {};
    }
    std::string output;
    RunOnHost({"ls", "-1A", PrefixOnHost() + "/drive_c/" + name}, &output);
    std::set<std::string> names;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty())
            names.insert(line);
    return names;
}

// The install's links land in the folder, by the folder's short name, and its uninstall
// removes them.
void RunInstallAndUninstall(const ShellFolderCase &c)
{
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(CreateDirectoryW(c.folder, nullptr));
    ASSERT_TRUE(SetShellFolder(c.root, c.value, c.folder));
    ASSERT_TRUE(ShellFolderWide(c.id) == c.folder) << "the shell does not give the folder set for " << c.name;
    wchar_t shortName[MAX_PATH] = {};
    const DWORD shortLength = GetShortPathNameW(c.folder, shortName, MAX_PATH);
    ASSERT_TRUE(shortLength > 0 && shortLength < MAX_PATH) << "the platform gives the folder no short name";

    ASSERT_TRUE(InstallSampleDisc(true));
    std::set<std::string> installed;
    for (const std::string &name : c.installed)
        installed.insert(Utf8(name));
    EXPECT_EQ(installed, NamesOnHost(c.folder));

    MenuRun run;
    ASSERT_TRUE(EnterInstallMode(run));
    bool settingsShown = false;
    UninstallToTheEnd(run.launcher, &settingsShown);
    EXPECT_TRUE(settingsShown);
    EXPECT_EQ(std::set<std::string>{}, NamesOnHost(c.folder)) << "left in the " << c.name << " folder";
    EXPECT_FALSE(RegistryKeyExists(HKEY_LOCAL_MACHINE, sampleInstallKey));
}

// Each case runs in a prefix of its own.
TEST(ShellFolders, AHangulDesktop) { RunInstallAndUninstall(RowNamed(shellFolderCases, "Desktop")); }
TEST(ShellFolders, AHangulStartMenu) { RunInstallAndUninstall(RowNamed(shellFolderCases, "Programs")); }

}  // namespace
