// The hand-over folder the installed uninstaller's copy runs from: the security it is made
// with, where and how fresh it is made, and which of the earlier ones a new hand-over
// clears away.
#include <windows.h>
#include <aclapi.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/bench/bench.h"
#include "tests/bench/uninstaller_flow.h"
#include "uninstaller/hand_over.h"

namespace {

// A well-known account's identifier.
struct KnownSid {
    BYTE bytes[SECURITY_MAX_SID_SIZE];
    explicit KnownSid(WELL_KNOWN_SID_TYPE type)
    {
        DWORD size = sizeof bytes;
        EXPECT_TRUE(CreateWellKnownSid(type, nullptr, bytes, &size));
    }
    PSID sid() { return bytes; }
};

// The security a hand-over folder is made with keeps out everyone but Administrators and
// SYSTEM: the owner is Administrators (an owner may rewrite the list), nothing comes from the
// Temp folder above, and the two entries, full control each, pass on to what is made inside.
TEST(HandOverFolder, ItsSecurityLetsInOnlyAdministratorsAndSystem)
{
    PSECURITY_DESCRIPTOR security = MakeHandOverFolderSecurity();
    ASSERT_TRUE(security);
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    ASSERT_TRUE(GetSecurityDescriptorControl(security, &control, &revision));
    EXPECT_TRUE(control & SE_DACL_PROTECTED) << "the list is not protected: the Temp folder's entries come in";

    KnownSid administrators(WinBuiltinAdministratorsSid);
    KnownSid system(WinLocalSystemSid);
    PSID owner = nullptr;
    BOOL defaulted = FALSE;
    ASSERT_TRUE(GetSecurityDescriptorOwner(security, &owner, &defaulted));
    ASSERT_TRUE(owner);
    EXPECT_TRUE(EqualSid(owner, administrators.sid()));

    BOOL present = FALSE;
    PACL list = nullptr;
    ASSERT_TRUE(GetSecurityDescriptorDacl(security, &present, &list, &defaulted));
    ASSERT_TRUE(present && list) << "no list at all lets everyone in";
    ASSERT_EQ(2u, list->AceCount);
    std::set<std::string> granted;
    for (DWORD i = 0; i < list->AceCount; ++i) {
        ACE_HEADER *header = nullptr;
        ASSERT_TRUE(GetAce(list, i, reinterpret_cast<void **>(&header)));
        ASSERT_EQ(ACCESS_ALLOWED_ACE_TYPE, header->AceType);
        EXPECT_EQ(OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE, header->AceFlags & VALID_INHERIT_FLAGS);
        ACCESS_ALLOWED_ACE *ace = reinterpret_cast<ACCESS_ALLOWED_ACE *>(header);
        EXPECT_EQ(static_cast<DWORD>(FILE_ALL_ACCESS), ace->Mask);
        PSID sid = &ace->SidStart;
        granted.insert(EqualSid(sid, administrators.sid()) ? "Administrators"
                       : EqualSid(sid, system.sid())       ? "SYSTEM"
                                                           : "another account");
    }
    EXPECT_EQ((std::set<std::string>{"Administrators", "SYSTEM"}), granted);
    LocalFree(security);
}

// Each hand-over makes a folder of its own in the Windows folder's Temp, never the user's
// temp folder, and never one that is there already.
TEST(HandOverFolder, EachIsMadeFreshInTheWindowsTemp)
{
    char temp[MAX_PATH];
    ASSERT_TRUE(WindowsTempFolder(temp, sizeof temp));
    EXPECT_EQ(WindowsTemp(), temp);
    std::set<std::string> made;
    for (int i = 0; i < 5; ++i) {
        char folder[MAX_PATH];
        ASSERT_TRUE(MakeHandOverFolder(folder, sizeof folder));
        const std::string path = folder;
        EXPECT_EQ(0u, path.rfind(WindowsTemp() + "\\un1-", 0)) << path;
        EXPECT_TRUE(FolderExistsAt(path));
        EXPECT_TRUE(made.insert(path).second) << "made twice: " << path;
    }
    for (const std::string &path : made)
        EXPECT_TRUE(RemoveDirectoryA(path.c_str())) << path;
}

// Without the Temp folder no hand-over folder can be made: the uninstall then runs where it
// is.
TEST(HandOverFolder, WithoutTheWindowsTempNoneIsMade)
{
    WindowsTempAway noTemp;
    ASSERT_TRUE(noTemp.away);
    char folder[MAX_PATH] = "x";
    EXPECT_FALSE(MakeHandOverFolder(folder, sizeof folder));
    EXPECT_STREQ("", folder);
}

// A new hand-over clears the empty folders that copies ended from outside left behind, and
// nothing else: not a folder that holds something, not another name, not a file.
TEST(HandOverFolder, ANewHandOverClearsOnlyEmptyLeftFolders)
{
    const std::string temp = WindowsTemp();
    const struct {
        const char *name;
        bool folder;
        const char *inside;  // a file made inside the folder, or null
        bool cleared;
    } cases[] = {
        {"un1-00000000000000a1", true, nullptr, true},
        {"UN1-00000000000000A2", true, nullptr, true},
        {"un1-00000000000000a3", true, "un1copy.exe", false},
        {"un1-00000000000000a4", true, "note.txt", false},
        {"un1-00000000000000a", true, nullptr, false},
        {"un1-someone-elses", true, nullptr, false},
        {"un1-00000000000000a5.tmp", false, nullptr, false},
        {"another", true, nullptr, false},
    };
    for (const auto &c : cases) {
        const std::string path = temp + "\\" + c.name;
        if (c.folder) {
            ASSERT_TRUE(MakeFolders(path)) << c.name;
            if (c.inside) {
                ASSERT_TRUE(WriteFileBytes(path + "\\" + c.inside, "kept")) << c.name;
            }
        } else {
            ASSERT_TRUE(WriteFileBytes(path, "kept")) << c.name;
        }
    }
    RemoveLeftHandOverFolders();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = temp + "\\" + c.name;
        EXPECT_EQ(c.cleared, !FileExistsAt(path) && !FolderExistsAt(path));
        if (c.inside) {
            EXPECT_EQ("kept", ReadFileBytes(path + "\\" + c.inside));
        }
        DeleteTree(path);
    }
}

}  // namespace
