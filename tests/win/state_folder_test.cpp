// The installation's state folder: the security it is made with, what is refused in its
// place, and its files written whole in place of the old ones.
#include <windows.h>
#include <aclapi.h>

#include <gtest/gtest.h>

#include <string>

#include "common/state_folder.h"
#include "config/install_config.h"
#include "tests/bench/links.h"

namespace {

// Runs the state folder functions against the real file system. The folder's path follows from
// config.registryLocation, which the fixture sets before it clears whatever an earlier run left,
// so a fixture test starts with nothing at that path. From there the tests check the path, the
// security descriptor in memory, a make, write, read and remove round trip, and the refusal of a
// link or file standing in the way. The folder identity test at the end needs neither the fixture
// nor the config and works on folders of its own under the temp path.
const char gameLocation[] = "2SOFTWARE\\StateTest\\Game-InstallDir";

std::string StateFolder()
{
    char folder[pathBufferSize];
    EXPECT_TRUE(StateFolderOfGame(folder, sizeof folder));
    return folder;
}

// Results are ignored because usually only some of these names exist. The order matters:
// RemoveDirectoryA takes only an empty folder, so files go first, then Logs, then the folder
// itself.
void ClearStateFolder()
{
    const std::string folder = StateFolder();
    const DWORD attributes = GetFileAttributesA(folder.c_str());
    // INVALID_FILE_ATTRIBUTES has all bits set, so without the first test a missing path would
    // pass for a link. The link goes before the deletions below, which would otherwise reach
    // through it into the folder it leads to.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        RemoveDirectoryLink(folder);
    for (const char *name : {"\\Folders", "\\Folders.new", "\\Logs\\a.log", "\\x"})
        DeleteFileA((folder + name).c_str());
    RemoveDirectoryA((folder + "\\Logs").c_str());
    RemoveDirectoryA(folder.c_str());
    // Covers a plain file at the folder's path, as the refusal test makes; on a directory this
    // call just fails.
    DeleteFileA(folder.c_str());
}

class StateFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        snprintf(config.registryLocation, sizeof config.registryLocation, "%s", gameLocation);
        ClearStateFolder();
    }
    // Runs even when a failed ASSERT ends the test early, so a half-made folder or link does not
    // reach the next test.
    void TearDown() override { ClearStateFolder(); }
};

// It lies in the machine's common application data folder under the list entry's name, so
// that two games never share one.
TEST_F(StateFolderTest, LiesInTheCommonApplicationDataFolderUnderTheEntryName)
{
    char programData[MAX_PATH];
    ASSERT_GT(GetEnvironmentVariableA("ProgramData", programData, sizeof programData), 0u);
    // Each backslash of the location becomes %5C, which keeps the whole name a single path
    // component instead of three nested folders.
    EXPECT_STRCASEEQ((std::string(programData) + "\\2SOFTWARE%5CStateTest%5CGame-InstallDir").c_str(),
                     StateFolder().c_str());
}

// Owner Administrators, a protected list: full control for SYSTEM and Administrators, read
// and execute for Users, each passed on to what is made inside.
TEST_F(StateFolderTest, ItsSecurityLetsOnlyAdministratorsAndSystemWrite)
{
    PSECURITY_DESCRIPTOR security = MakeStateFolderSecurity();
    ASSERT_TRUE(security);
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    ASSERT_TRUE(GetSecurityDescriptorControl(security, &control, &revision));
    // A protected list takes no inheritable entries from the parent folder, so the three entries
    // below stay the whole list.
    EXPECT_TRUE(control & SE_DACL_PROTECTED);
    PSID owner = nullptr;
    BOOL defaulted = FALSE;
    ASSERT_TRUE(GetSecurityDescriptorOwner(security, &owner, &defaulted));
    EXPECT_TRUE(IsWellKnownSid(owner, WinBuiltinAdministratorsSid));
    BOOL present = FALSE;
    PACL list = nullptr;
    ASSERT_TRUE(GetSecurityDescriptorDacl(security, &present, &list, &defaulted));
    // Both are needed: a descriptor with a present but null list grants everyone full access.
    ASSERT_TRUE(present && list);
    // Fatal on a mismatch, because the loop indexes expected by the list's own count.
    ASSERT_EQ(3u, list->AceCount);
    struct Expected {
        WELL_KNOWN_SID_TYPE who;
        ACCESS_MASK rights;
    } expected[] = {{WinLocalSystemSid, FILE_ALL_ACCESS},
                    {WinBuiltinAdministratorsSid, FILE_ALL_ACCESS},
                    {WinBuiltinUsersSid, FILE_GENERIC_READ | FILE_GENERIC_EXECUTE}};
    for (DWORD i = 0; i < list->AceCount; ++i) {
        ACCESS_ALLOWED_ACE *ace = nullptr;
        ASSERT_TRUE(GetAce(list, i, reinterpret_cast<void **>(&ace)));
        EXPECT_EQ(ACCESS_ALLOWED_ACE_TYPE, ace->Header.AceType);
        // Equality, not a bit test: an inherit-only flag would fail here, so each entry also
        // applies to the folder itself.
        EXPECT_EQ(OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE, ace->Header.AceFlags);
        EXPECT_TRUE(IsWellKnownSid(&ace->SidStart, expected[i].who)) << "entry " << i;
        EXPECT_EQ(expected[i].rights, ace->Mask) << "entry " << i;
        // States the rule apart from the exact mask: the SYSTEM and Administrators entries do hold
        // these bits, and only the comparison with Users lets them pass.
        EXPECT_FALSE(ace->Mask & (FILE_WRITE_DATA | FILE_APPEND_DATA | DELETE | WRITE_DAC | WRITE_OWNER) &&
                     expected[i].who == WinBuiltinUsersSid);
    }
    LocalFree(security);
}

TEST_F(StateFolderTest, IsMadeAndItsFilesAreWrittenWholeInPlaceOfTheOldOnes)
{
    DWORD error = 0;
    EXPECT_EQ(stateFolderMissing, CheckStateFolder(error));
    const StepResult made = MakeStateFolder();
    ASSERT_TRUE(made.done) << made.operation << " " << made.error;
    EXPECT_EQ(stateFolderTrusted, CheckStateFolder(error)) << error;
    ASSERT_TRUE(WriteStateFile("Folders", "first", 5).done);
    ASSERT_TRUE(WriteStateFile("Folders", "second text", 11).done);
    std::string bytes;
    ASSERT_TRUE(ReadStateFile("Folders", bytes).done);
    EXPECT_EQ("second text", bytes);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((StateFolder() + "\\Folders.new").c_str()))
        << "the fresh file stays beside the one it replaced";
    // A second make takes the folder that is there.
    EXPECT_TRUE(MakeStateFolder().done);
    const StepResult missing = ReadStateFile("x", bytes);
    EXPECT_FALSE(missing.done);
    EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), missing.error);
    // Folders is still inside, so the removal has to empty the folder first.
    EXPECT_TRUE(RemoveStateFolder().done);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(StateFolder().c_str()));
}

// What a user can put there before the install is never taken: a link to a folder of the
// user's, or a file.
TEST_F(StateFolderTest, ALinkOrAFileInItsPlaceIsRefused)
{
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    const std::string outside = std::string(temp) + "state-outside";
    CreateDirectoryA(outside.c_str(), nullptr);
    struct Case {
        const char *what;
        bool link;
    } cases[] = {{"a link to a user's folder", true}, {"a file", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The second case needs the first one's link gone, since CREATE_NEW fails on a name that
        // exists.
        ClearStateFolder();
        if (c.link)
            ASSERT_TRUE(MakeDirectoryLink(StateFolder(), outside));
        else {
            HANDLE file = CreateFileA(StateFolder().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
            ASSERT_NE(INVALID_HANDLE_VALUE, file);
            CloseHandle(file);
        }
        DWORD error = 0;
        EXPECT_EQ(stateFolderRefused, CheckStateFolder(error));
        const StepResult made = MakeStateFolder();
        EXPECT_FALSE(made.done);
        // The write has to refuse by itself, even though the caller went on after the failed make.
        EXPECT_FALSE(WriteStateFile("Folders", "x", 1).done);
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((outside + "\\Folders").c_str()))
            << "written through the link";
    }
    ClearStateFolder();
    RemoveDirectoryA(outside.c_str());
}

TEST(FolderIdentity, TellsAFolderFromAnotherAndRefusesALink)
{
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    const std::string a = std::string(temp) + "identity-a", b = std::string(temp) + "identity-b",
                      link = std::string(temp) + "identity-link";
    CreateDirectoryA(a.c_str(), nullptr);
    CreateDirectoryA(b.c_str(), nullptr);
    ASSERT_TRUE(MakeDirectoryLink(link, a));
    FolderIdentity first = {}, again = {}, other = {}, linked = {};
    DWORD error = 0;
    ASSERT_TRUE(FolderIdentityAt(a.c_str(), first, error)) << error;
    ASSERT_TRUE(FolderIdentityAt(a.c_str(), again, error));
    ASSERT_TRUE(FolderIdentityAt(b.c_str(), other, error));
    EXPECT_TRUE(SameFolder(first, again));
    EXPECT_FALSE(SameFolder(first, other));
    // The link leads to a, so following it would succeed with the identity of first; the error
    // shows that the link itself was met.
    EXPECT_FALSE(FolderIdentityAt(link.c_str(), linked, error));
    EXPECT_EQ(errorReparsePointEncountered, error);
    RemoveDirectoryLink(link);
    RemoveDirectoryA(a.c_str());
    RemoveDirectoryA(b.c_str());
}

}  // namespace
