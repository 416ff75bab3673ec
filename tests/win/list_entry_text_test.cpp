// The game's entry in the system's list of programs holds Japanese text (its name, its
// uninstall command and folder) as the platform's UTF-16, whatever the system code page: the
// install writes it so, and the installed uninstaller's search finds it by its command, past
// keys of other programs whose names CP932 cannot spell. Built without the program's
// manifest and run under other locales too, so that nothing here leans on the process code
// page being 932.
#include "config/install_config.h"
#include "platform/text_boundary.h"
#include "common/places_core.h"
#include "install/list_entry_writing.h"
#include "uninstall/list_entry_removal.h"
#include "tests/bench/bench.h"
#include "tests/bench/uidriver.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <string.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

using std::string;
using std::wstring;

const wchar_t programsList[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
// Listed before the installation's entries (the registry lists a key's subkeys in order of
// their names, and '0' comes before the root digit of a location).
const wchar_t hangulKey[] = L"0\uAC8C\uC784";

struct EntryText {
    const char *what;
    const wchar_t *location;     // the install-path value's location: the entry's name
    const wchar_t *installRoot;  // the install folder is installRoot and gameFolder
    const wchar_t *gameFolder;
    const wchar_t *title;
};

std::ostream &operator<<(std::ostream &out, const EntryText &c)
{
    return out << c.what;
}

const EntryText entryTexts[] = {
    {"kanji and kana in location and folder", L"2SOFTWARE\\ぷるえもなか\\ブリムベイル-InstallDir",
     L"C:\\Program Files\\ぷるえもなか", L"ブリムベイル", L"ブリムベイル"},
    {"ASCII location, half-width katakana and circled one in the folder",
     L"2SOFTWARE\\Puruemonaka\\Brimvale-InstallDir", L"C:\\Games\\ｿﾌﾄ", L"①番", L"ﾌﾞﾘﾑ①"},
    {"trail byte 0x5C and the fullwidth tilde", L"1Software\\表示\\ソフト～能-Dir", L"D:\\ゲーム～表",
     L"", L"表示～能力"},
};

string Cp932(const wstring &wide)
{
    string text;
    EXPECT_EQ(TextConversion::Done, Cp932FromWide(wide.c_str(), text)) << "no CP932 text";
    return text;
}

wstring EntryKeyOf(const wstring &name)
{
    return wstring(programsList) + L"\\" + name;
}

bool SetWideString(const wstring &key, const wchar_t *name, const wstring &value)
{
    HKEY opened;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &opened,
                        nullptr) != ERROR_SUCCESS)
        return false;
    const LONG status = RegSetValueExW(opened, name, 0, REG_SZ, reinterpret_cast<const BYTE *>(value.c_str()),
                                       static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(opened);
    return status == ERROR_SUCCESS;
}

// The stored text as UTF-16, or "(missing)".
wstring WideValue(const wstring &key, const wchar_t *name)
{
    HKEY opened;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return L"(missing)";
    std::vector<wchar_t> stored(1024, L'\0');
    DWORD type = REG_NONE;
    DWORD size = static_cast<DWORD>((stored.size() - 1) * sizeof(wchar_t));
    const LONG status = RegQueryValueExW(opened, name, nullptr, &type, reinterpret_cast<BYTE *>(stored.data()), &size);
    RegCloseKey(opened);
    if (status != ERROR_SUCCESS || type != REG_SZ)
        return L"(missing)";
    return wstring(stored.data());
}

// The names of the list of programs' keys, in the order the registry lists them.
std::vector<wstring> ListedKeys()
{
    std::vector<wstring> names;
    HKEY list;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, programsList, 0, KEY_READ, &list) != ERROR_SUCCESS)
        return names;
    wchar_t listed[256];
    for (DWORD index = 0;; ++index) {
        DWORD length = 256;
        if (RegEnumKeyExW(list, index, listed, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        names.push_back(listed);
    }
    RegCloseKey(list);
    return names;
}

// The index at which the list of programs names the key, or -1.
long ListedIndexOf(const wstring &name)
{
    const std::vector<wstring> names = ListedKeys();
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : static_cast<long>(found - names.begin());
}

// The case's places in the configuration, and its entry's name.
struct EntryPlaces {
    explicit EntryPlaces(const EntryText &c)
    {
        SetConfigText(config.registryLocation, Cp932(c.location));
        SetConfigText(config.installRoot, Cp932(c.installRoot));
        SetConfigText(config.gameFolder, Cp932(c.gameFolder));
        SetConfigText(config.gameTitle, Cp932(c.title));
        SetConfigText(config.gameExe, Cp932(L"ゲーム"));
        char name[512];
        EXPECT_TRUE(FormatUninstallEntryName(name, sizeof name, config.registryLocation));
        entryName = WideOfCp932(name);
        char folder[512];
        char uninstaller[512];
        EXPECT_TRUE(FormatInstallFolder(folder, sizeof folder, config.installRoot, config.gameFolder));
        EXPECT_TRUE(FormatUninstallerPath(uninstaller, sizeof uninstaller, folder));
        installFolder = WideOfCp932(folder);
        uninstallerPath = uninstaller;
    }
    // Every key that the case made goes, under whatever name it was made: a key written
    // under a misconverted name would otherwise stand in for the next case's entry.
    ~EntryPlaces()
    {
        for (const wstring &name : ListedKeys())
            if (std::find(before.begin(), before.end(), name) == before.end())
                RegDeleteTreeW(HKEY_LOCAL_MACHINE, EntryKeyOf(name).c_str());
    }
    const std::vector<wstring> before = ListedKeys();
    wstring entryName;
    wstring installFolder;
    string uninstallerPath;  // CP932, as the program has its own path
};

class ListEntryTextTest : public ::testing::TestWithParam<EntryText> {};

TEST_P(ListEntryTextTest, TheInstallWritesTheEntrysTextsAsUtf16)
{
    const EntryText &c = GetParam();
    EntryPlaces places(c);
    WriteUninstallEntry();
    const wstring key = EntryKeyOf(places.entryName);
    EXPECT_EQ(c.title, WideValue(key, L"DisplayName"));
    // The command starts the state folder's uninstaller, named as the entry is.
    wchar_t programData[MAX_PATH] = {};
    ASSERT_GT(GetEnvironmentVariableW(L"ProgramData", programData, MAX_PATH), 0u);
    EXPECT_EQ(L"\"" + wstring(programData) + L"\\" + places.entryName + L"\\uninstall1.exe\"",
              WideValue(key, L"UninstallString"));
    EXPECT_EQ(places.installFolder, WideValue(key, L"InstallLocation"));
}

TEST_P(ListEntryTextTest, TheSearchGoesPastAKeyCp932CannotSpell)
{
    const EntryText &c = GetParam();
    EntryPlaces places(c);
    const wstring command = L"\"" + WideOfCp932(places.uninstallerPath) + L"\"";
    // Another program's key, even one that names this uninstaller, is not the entry.
    ASSERT_TRUE(SetWideString(EntryKeyOf(hangulKey), L"UninstallString", command));
    ASSERT_TRUE(SetWideString(EntryKeyOf(places.entryName), L"UninstallString", command));
    const long hangulIndex = ListedIndexOf(hangulKey);
    ASSERT_GE(hangulIndex, 0);
    ASSERT_LT(hangulIndex, ListedIndexOf(places.entryName)) << "the key CP932 cannot spell is listed first";

    char location[512];
    memset(location, 'x', sizeof location);
    ASSERT_TRUE(FindEntryLocationOf(places.uninstallerPath.c_str(), location, sizeof location));
    EXPECT_EQ(wstring(c.location), WideOfCp932(location));
}

TEST(ListEntryText, NoEntryButAKeyCp932CannotSpellIsNotFound)
{
    EntryPlaces places(entryTexts[0]);
    ASSERT_TRUE(
        SetWideString(EntryKeyOf(hangulKey), L"UninstallString", L"\"" + WideOfCp932(places.uninstallerPath) + L"\""));
    char location[512];
    memset(location, 'x', sizeof location);
    EXPECT_FALSE(FindEntryLocationOf(places.uninstallerPath.c_str(), location, sizeof location));
    EXPECT_STREQ("", location);
}

INSTANTIATE_TEST_SUITE_P(Texts, ListEntryTextTest, ::testing::ValuesIn(entryTexts));

}  // namespace
