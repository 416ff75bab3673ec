// The install-path value in Wine's registry: the installed probe, the read of the install
// folder and the removal of its key.
#include "config/install_config.h"
#include "config/registry_location.h"
#include "tests/bench/bench.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The tests point config.registryLocation at a key, store values there directly and check what
// IsInstalled, ReadInstallPath and DeleteInstallKey make of them. The location is a root digit, a
// key path, and a dash with the value name after it. All three calls follow that global, so
// UseLocation has to come before them. The fixture deletes the current user's test keys before and
// after each case, which lets a case start from a missing key.
const char testKey[] = "Software\\HConfigTest\\Game";

// RegDeleteKeyA refuses a key that still has subkeys, so the deepest keys go first and the common
// parent last. Failures are ignored, since a case creates only some of these keys.
void DeleteTestKeys()
{
    RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\HConfigTest\\Game\\Sub");
    RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\HConfigTest\\Game");
    RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\HConfigTest\\Parent\\Child");
    RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\HConfigTest\\Parent");
    RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\HConfigTest");
}

// A value as the registry entries write it: REG_SZ without the terminating zero.
void StoreValue(const char *key, const char *name, const std::string &data, DWORD type = REG_SZ)
{
    HKEY opened;
    // A failed ASSERT returns from this helper only, which is why the callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, key, 0, const_cast<char *>(""), 0,
                                             KEY_ALL_ACCESS, nullptr, &opened, nullptr));
    // The length comes from the string object, so zero bytes inside the data are stored too and no
    // terminator is added.
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueExA(opened, name, 0, type,
                                            reinterpret_cast<const BYTE *>(data.data()),
                                            static_cast<DWORD>(data.size())));
    RegCloseKey(opened);
}

void UseLocation(const char *location)
{
    snprintf(config.registryLocation, sizeof config.registryLocation, "%s", location);
}

class RegistryLocationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DeleteTestKeys();
        UseLocation("1Software\\HConfigTest\\Game-InstallDir");
    }
    void TearDown() override { DeleteTestKeys(); }
};

TEST(RootKeyFromIndex, TheSevenPredefinedKeys)
{
    EXPECT_EQ(RootKeyFromIndex(0), HKEY_CLASSES_ROOT);
    EXPECT_EQ(RootKeyFromIndex(1), HKEY_CURRENT_USER);
    EXPECT_EQ(RootKeyFromIndex(2), HKEY_LOCAL_MACHINE);
    EXPECT_EQ(RootKeyFromIndex(3), HKEY_USERS);
    EXPECT_EQ(RootKeyFromIndex(4), HKEY_PERFORMANCE_DATA);
    EXPECT_EQ(RootKeyFromIndex(5), HKEY_CURRENT_CONFIG);
    EXPECT_EQ(RootKeyFromIndex(6), HKEY_DYN_DATA);
    // The predefined handles are consecutive numbers, so digit 4 must give 0x80000004.
    for (int32_t digit = 0; digit <= 6; ++digit)
        EXPECT_EQ(reinterpret_cast<ULONG_PTR>(RootKeyFromIndex(digit)), 0x80000000u + digit);
    EXPECT_EQ(RootKeyFromIndex(-1), nullptr);
    EXPECT_EQ(RootKeyFromIndex(7), nullptr);
    // A letter in the digit's place gives a number far out of range: 'x' - '0' is 120 - 48 = 72.
    EXPECT_EQ(RootKeyFromIndex('x' - '0'), nullptr);
}

TEST_F(RegistryLocationTest, IsInstalledWantsTheKeyAndTheValue)
{
    EXPECT_FALSE(IsInstalled());  // no key
    ASSERT_NO_FATAL_FAILURE(StoreValue(testKey, "Other", "x"));
    EXPECT_FALSE(IsInstalled());  // the key without the value
    ASSERT_NO_FATAL_FAILURE(StoreValue(testKey, "InstallDir", ""));
    EXPECT_TRUE(IsInstalled());   // a zero-length value counts
    // The explicit length 4 keeps the three zero bytes; built from the literal alone, the string
    // would end after the first byte.
    ASSERT_NO_FATAL_FAILURE(StoreValue(testKey, "InstallDir", std::string("\x01\x00\x00\x00", 4), REG_DWORD));
    EXPECT_TRUE(IsInstalled());   // the type is not looked at
}

TEST_F(RegistryLocationTest, ALocationWithoutDashNamesTheDefaultValue)
{
    UseLocation("1Software\\HConfigTest\\Game");
    ASSERT_NO_FATAL_FAILURE(StoreValue(testKey, "InstallDir", "C:\\Game"));
    // Without a dash the whole text is the key path and the value name is empty, so the InstallDir
    // value does not count.
    EXPECT_FALSE(IsInstalled());
    ASSERT_NO_FATAL_FAILURE(StoreValue(testKey, "", "C:\\Game"));
    EXPECT_TRUE(IsInstalled());
    char path[512];
    ASSERT_TRUE(ReadInstallPath(path));
    EXPECT_STREQ(path, "C:\\Game");
}

TEST_F(RegistryLocationTest, ABadRootDigitFindsNothing)
{
    ASSERT_NO_FATAL_FAILURE(StoreValue(testKey, "InstallDir", "C:\\Game"));
    char path[512];
    // One digit just past the last root, one letter, and a location with no digit at all.
    for (const char *location : {"7Software\\HConfigTest\\Game-InstallDir",
                                 "xSoftware\\HConfigTest\\Game-InstallDir", ""}) {
        UseLocation(location);
        EXPECT_FALSE(IsInstalled()) << location;
        EXPECT_FALSE(ReadInstallPath(path)) << location;
        DeleteInstallKey();  // does nothing
    }
    // Back at the good location, the value must still be there: none of the DeleteInstallKey calls
    // in the loop reached it.
    UseLocation("1Software\\HConfigTest\\Game-InstallDir");
    EXPECT_TRUE(IsInstalled());
}

TEST_F(RegistryLocationTest, ReadInstallPathGivesTheStoredFolder)
{
    char path[512];
    // The filler shows that a failed read clears all 512 bytes and does not merely leave the
    // buffer as it was.
    memset(path, 'x', sizeof path);
    EXPECT_FALSE(ReadInstallPath(path));
    EXPECT_EQ(std::string(path, sizeof path), std::string(512, '\0'));

    ASSERT_NO_FATAL_FAILURE(StoreValue(testKey, "InstallDir", "C:\\Program Files\\ぷるえもなか\\Brimvale"));
    memset(path, 'x', sizeof path);
    ASSERT_TRUE(ReadInstallPath(path));
    EXPECT_STREQ(path, "C:\\Program Files\\ぷるえもなか\\Brimvale");
    EXPECT_EQ(path[511], '\0');

    // An empty stored value is still a successful read, unlike a missing one.
    ASSERT_NO_FATAL_FAILURE(StoreValue(testKey, "InstallDir", ""));
    ASSERT_TRUE(ReadInstallPath(path));
    EXPECT_STREQ(path, "");
}

TEST_F(RegistryLocationTest, APathOver511BytesReadsAsMissing)
{
    char path[512];
    // 3 + 508 = 511 characters, which with the terminating zero fill the 512-byte buffer exactly.
    std::string longest = "C:\\" + std::string(508, 'p');  // 511 bytes: fits
    ASSERT_NO_FATAL_FAILURE(StoreValue(testKey, "InstallDir", longest));
    ASSERT_TRUE(ReadInstallPath(path));
    EXPECT_EQ(std::string(path), longest);
    // Now 512 bytes are stored, but the last is the terminator, so the text still fits.
    ASSERT_NO_FATAL_FAILURE(StoreValue(testKey, "InstallDir", longest + std::string(1, '\0')));  // with a terminator
    ASSERT_TRUE(ReadInstallPath(path));
    EXPECT_EQ(std::string(path), longest);

    // From 512 characters on there is no room for the terminating zero. The path is refused rather
    // than cut short, since a shortened path would name a different folder. The 3 taken off the
    // length below is for the "C:\" prefix.
    for (size_t length : {512u, 513u, 600u, 4000u}) {
        ASSERT_NO_FATAL_FAILURE(StoreValue(testKey, "InstallDir", "C:\\" + std::string(length - 3, 'p')));
        memset(path, 'x', sizeof path);
        EXPECT_FALSE(ReadInstallPath(path)) << length;
        EXPECT_STREQ(path, "") << length;
        EXPECT_TRUE(IsInstalled()) << length;  // it is there, only too long to use
    }
}

TEST_F(RegistryLocationTest, DeleteInstallKeyDeletesTheValueThenTheKeyWhenEmpty)
{
    ASSERT_NO_FATAL_FAILURE(StoreValue(testKey, "InstallDir", "C:\\Game"));
    ASSERT_NO_FATAL_FAILURE(StoreValue(testKey, "Version", "1.00"));
    ASSERT_TRUE(RegistryKeyExists(HKEY_CURRENT_USER, testKey));
    // Another value in the key: the key stays with it.
    EXPECT_EQ(DWORD(ERROR_SUCCESS), DeleteInstallKey().error);  // a key or value gone already counts as done
    EXPECT_FALSE(IsInstalled());
    // The neighbouring value must survive with its data, not just keep the key alive.
    std::string version;
    EXPECT_TRUE(ReadRegistryString(HKEY_CURRENT_USER, testKey, "Version", &version));
    EXPECT_EQ(version, "1.00");
    // Nothing else: the key goes, the keys above it stay.
    ASSERT_EQ(RegDeleteKeyValueA(HKEY_CURRENT_USER, testKey, "Version"), ERROR_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(StoreValue(testKey, "InstallDir", "C:\\Game"));
    EXPECT_EQ(DWORD(ERROR_SUCCESS), DeleteInstallKey().error);  // a key or value gone already counts as done
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, testKey));
    // Only the key named by the location goes; its parent stays although it is now empty.
    EXPECT_TRUE(RegistryKeyExists(HKEY_CURRENT_USER, "Software\\HConfigTest"));
    EXPECT_FALSE(IsInstalled());
}

TEST_F(RegistryLocationTest, DeleteInstallKeyOnAMissingKeyMakesNoKey)
{
    UseLocation("1Software\\HConfigTest\\Parent\\Child-InstallDir");
    // Starting with no parent key either means that a key created on the way to the value would
    // show at both levels checked below.
    ASSERT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, "Software\\HConfigTest"));
    EXPECT_EQ(DWORD(ERROR_SUCCESS), DeleteInstallKey().error);  // a key or value gone already counts as done
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, "Software\\HConfigTest\\Parent\\Child"));
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, "Software\\HConfigTest"));
}

TEST_F(RegistryLocationTest, DeleteInstallKeyWithoutAKeyPathDeletesNothing)
{
    ASSERT_NO_FATAL_FAILURE(StoreValue(testKey, "InstallDir", "C:\\Game"));
    // The dash directly after the digit leaves the key path empty, and the rest becomes the value
    // name. An empty path would mean the root key itself, so nothing may be deleted.
    UseLocation("1-Software\\HConfigTest\\Game");
    EXPECT_EQ(DWORD(ERROR_SUCCESS), DeleteInstallKey().error);  // a key or value gone already counts as done
    EXPECT_TRUE(RegistryKeyExists(HKEY_CURRENT_USER, testKey));
}

TEST_F(RegistryLocationTest, TheSampleDiscLocationUnderTheMachineKey)
{
    const char key[] = "SOFTWARE\\Puruemonaka\\Brimvale";
    UseLocation("2SOFTWARE\\Puruemonaka\\Brimvale-InstallDir");
    // StoreValue writes only below the current user, so this case stores its value with
    // SetRegistryString.
    ASSERT_TRUE(SetRegistryString(HKEY_LOCAL_MACHINE, key, "InstallDir", "C:\\ぷるえもなか\\Brimvale"));
    EXPECT_TRUE(IsInstalled());
    char path[512];
    ASSERT_TRUE(ReadInstallPath(path));
    EXPECT_STREQ(path, "C:\\ぷるえもなか\\Brimvale");
    EXPECT_EQ(DWORD(ERROR_SUCCESS), DeleteInstallKey().error);  // a key or value gone already counts as done
    EXPECT_FALSE(RegistryKeyExists(HKEY_LOCAL_MACHINE, key));
    EXPECT_TRUE(RegistryKeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Puruemonaka"));
    // DeleteInstallKey leaves the parent key, and the fixture cleans only the current user's keys,
    // so the test removes this one itself.
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Puruemonaka");
}

}  // namespace
