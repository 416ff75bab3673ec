// The registry values of the script's <REG_F>/<REG_M> lines, written into the real
// registry, and the keys they leave in the uninstall record's key list.
#include "install/registry_entries.h"

#include "config/install_config.h"
#include "install/record_core.h"
#include "common/run_state_core.h"
#include "tests/bench/bench.h"
#include "tests/core/script_fixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Each test builds a RegistrySetup, calls WriteRegistryEntries once and reads the real registry
// back, together with registryKeyList. The setup feeds the writer through globals: the loaded
// script, config's folders and chosenInstallType. It must therefore exist before the call and
// outlive the checks, because its destructor deletes the keys again. A script line holds a root
// digit, a key path, a dash, a value name, an equals sign and the data.
const char entriesScript[] =
    "<REG_F>\r\n"
    "2SOFTWARE\\PuruTest\\Brimvale-InstallDir=%Dir\r\n"
    "2SOFTWARE\\PuruTest\\Brimvale-SaveDir=%Dir\\save\r\n"
    "1Software\\PuruTest\\Disc-Source=%CD%Dir\r\n"
    "1Software\\PuruTest\\Disc-Lower=%dir;%cd;%DIR\r\n"
    "1Software\\PuruTest\\Disc-Range=a-b=c\r\n"
    "1Software\\PuruTest\\Disc-Empty=\r\n"
    "7Software\\PuruTest\\BadRoot-N=v\r\n"
    "1Software\\PuruTest\\NoDash=v\r\n"
    "1Software\\PuruTest\\NoEquals-v\r\n"
    "<REG_F>\r\n"
    "<REG_M>\r\n"
    "1Software\\PuruTest\\Minimum-InstallDir=%Dir\r\n"
    "<REG_M>\r\n";

// Holds one test's script and registry state. The destructor also runs when a failed ASSERT leaves
// the test early, so no keys reach the next test.
struct RegistrySetup {
    // The install type goes two ways: the fixture takes 0 for full and 1 for minimum, the reverse
    // of `full`, and the body sets chosenInstallType to match.
    RegistrySetup(const char *text, int32_t full, const char *gameFolder) : fixture(text, full ? 0 : 1)
    {
        chosenInstallType = full ? installTypeFull : installTypeMinimum;
        snprintf(config.installRoot, sizeof config.installRoot, "C:\\Program Files\\ぷるえもなか");
        snprintf(config.gameFolder, sizeof config.gameFolder, "%s", gameFolder);
        snprintf(config.sourceDir, sizeof config.sourceDir, "D:\\data");
        // The list is a global, so keys remembered by an earlier test would otherwise show up in
        // the exact comparisons.
        registryKeyList.clear();
        Clean();
    }
    ~RegistrySetup()
    {
        Clean();
        registryKeyList.clear();
    }
    // Results are ignored because a tree that does not exist is the normal case before a test.
    static void Clean()
    {
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, "SOFTWARE\\PuruTest");
        RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\PuruTest");
    }
    ScriptFixture fixture;
};

// The names of the subkeys directly below a key (none when it cannot be opened).
std::set<std::string> Subkeys(HKEY root, const char *key)
{
    std::set<std::string> names;
    HKEY opened;
    if (RegOpenKeyExA(root, key, 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return names;
    char name[256];
    for (DWORD i = 0;; ++i) {
        // The call overwrites size with the length of the name it found, so it must be reset on
        // each pass; otherwise a longer name after a short one would end the loop early.
        DWORD size = sizeof name;
        if (RegEnumKeyExA(opened, i, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        names.insert(name);
    }
    RegCloseKey(opened);
    return names;
}

std::string Value(HKEY root, const char *key, const char *name)
{
    std::string value;
    EXPECT_TRUE(ReadRegistryString(root, key, name, &value)) << key << " " << name;
    return value;
}

TEST(WriteRegistryEntries, WritesTheFullListWithItsTokensExpanded)
{
    RegistrySetup setup(entriesScript, 1, "Brimvale");
    WriteRegistryEntries();
    const char *game = "SOFTWARE\\PuruTest\\Brimvale";
    const char *disc = "Software\\PuruTest\\Disc";
    EXPECT_EQ(Value(HKEY_LOCAL_MACHINE, game, "InstallDir"), "C:\\Program Files\\ぷるえもなか\\Brimvale");
    EXPECT_EQ(Value(HKEY_LOCAL_MACHINE, game, "SaveDir"), "C:\\Program Files\\ぷるえもなか\\Brimvale\\save");
    // %CD and %Dir are replaced in place with nothing put between them: D:\data is followed
    // directly by C:\Program Files.
    EXPECT_EQ(Value(HKEY_CURRENT_USER, disc, "Source"), "D:\\dataC:\\Program Files\\ぷるえもなか\\Brimvale");
    // Tokens are case-sensitive, so %dir, %cd and %DIR stay as plain text.
    EXPECT_EQ(Value(HKEY_CURRENT_USER, disc, "Lower"), "%dir;%cd;%DIR");
    // Only the first dash and the first equals sign separate the parts; later ones belong to the
    // data.
    EXPECT_EQ(Value(HKEY_CURRENT_USER, disc, "Range"), "a-b=c");

    // An empty value is a REG_SZ of no bytes at all.
    HKEY key;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, disc, 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD type = 0;
    // Starts at 99 so that the 0 checked below can only come from the query.
    DWORD size = 99;
    EXPECT_EQ(RegQueryValueExA(key, "Empty", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(size, 0u);
    RegCloseKey(key);

    // Malformed lines write nothing and are not remembered.
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, "Software\\PuruTest\\BadRoot"));
    // This is the key that would appear if a line without a dash were taken whole as a key path.
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, "Software\\PuruTest\\NoDash=v"));
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, "Software\\PuruTest\\NoEquals"));
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, "Software\\PuruTest\\Minimum"));
    // Whatever key a malformed line might name, only the good lines' keys were made.
    EXPECT_EQ(Subkeys(HKEY_CURRENT_USER, "Software\\PuruTest"), std::set<std::string>{"Disc"});
    EXPECT_EQ(Subkeys(HKEY_LOCAL_MACHINE, "SOFTWARE\\PuruTest"), std::set<std::string>{"Brimvale"});
    // Two values of one key leave one entry.
    EXPECT_EQ(registryKeyList, (std::vector<std::string>{"2SOFTWARE\\PuruTest\\Brimvale",
                                                         "1Software\\PuruTest\\Disc"}));
}

TEST(WriteRegistryEntries, TheMinimumListAndAnEmptyGameFolder)
{
    RegistrySetup setup(entriesScript, 0, "");
    WriteRegistryEntries();
    EXPECT_EQ(Value(HKEY_CURRENT_USER, "Software\\PuruTest\\Minimum", "InstallDir"),
              "C:\\Program Files\\ぷるえもなか");
    // The minimum install must not touch the full list's keys, and the empty game folder above
    // adds no trailing backslash to %Dir.
    EXPECT_FALSE(RegistryKeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\PuruTest\\Brimvale"));
    EXPECT_EQ(registryKeyList, (std::vector<std::string>{"1Software\\PuruTest\\Minimum"}));
}

TEST(WriteRegistryEntries, AMissingOrEmptySectionWritesNothing)
{
    // The three texts are a script with only the other install type's section, a section with
    // nothing between its markers, and an empty script.
    for (const char *text : {"title\r\n<REG_M>\r\n1Software\\PuruTest\\M-N=v\r\n<REG_M>\r\n",
                             "<REG_F>\r\n<REG_F>\r\n", ""}) {
        RegistrySetup setup(text, 1, "Brimvale");
        WriteRegistryEntries();
        EXPECT_TRUE(registryKeyList.empty());
        EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, "Software\\PuruTest"));
    }
}

}  // namespace
