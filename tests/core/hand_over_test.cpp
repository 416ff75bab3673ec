// The hand-over folder's names: what the first process makes is what the copy takes as its
// own, and nothing else is: another folder of the Windows folder's Temp, the user's temp,
// the installed program's place, a name one digit short or long.
#include <gtest/gtest.h>

#include <string>

#include "uninstaller/hand_over_core.h"

namespace {

TEST(HandOver, TheCopyKnowsTheFolderTheFirstProcessMade)
{
    const uint64_t numbers[] = {0, 1, 0x0123456789ABCDEFull, 0xFFFFFFFFFFFFFFFFull, 0x80000000ull};
    for (uint64_t number : numbers) {
        SCOPED_TRACE(number);
        char name[32];
        ASSERT_TRUE(FormatHandOverFolderName(name, sizeof name, number));
        EXPECT_EQ(20u, std::string(name).size()) << name;
        EXPECT_TRUE(IsHandOverFolderName(name)) << name;
        const std::string copy = std::string("C:\\Windows\\Temp\\") + name + "\\" + handOverCopyName;
        EXPECT_TRUE(IsHandOverCopyPath(copy.c_str(), "C:\\Windows\\Temp")) << copy;
    }
    char name[32];
    ASSERT_TRUE(FormatHandOverFolderName(name, sizeof name, 0x0123456789ABCDEFull));
    EXPECT_STREQ("un1-0123456789abcdef", name);
    char small[20];
    EXPECT_FALSE(FormatHandOverFolderName(small, sizeof small, 1));
    EXPECT_STREQ("", small);
}

TEST(HandOver, OnlyTheCopyInAHandOverFolderOfTheWindowsTempIsTheCopy)
{
    const char *temp = "C:\\Windows\\Temp";
    const struct {
        const char *path;
        bool isCopy;
    } cases[] = {
        {"C:\\Windows\\Temp\\un1-0123456789abcdef\\un1copy.exe", true},
        {"c:\\windows\\temp\\UN1-0123456789ABCDEF\\UN1COPY.EXE", true},
        // The installed program, a copy elsewhere, the user's own temp.
        {"C:\\Program Files\\ぷるえもなか\\Brimvale\\AN\\uninstall1.exe", false},
        {"C:\\Program Files\\ぷるえもなか\\Brimvale\\AN\\un1copy.exe", false},
        {"C:\\users\\me\\Temp\\un1-0123456789abcdef\\un1copy.exe", false},
        {"C:\\users\\me\\Temp\\un1A2B.tmp", false},
        // Another name in the folder, another folder's name, a folder deeper down.
        {"C:\\Windows\\Temp\\un1-0123456789abcdef\\uninstall1.exe", false},
        {"C:\\Windows\\Temp\\un1-0123456789abcde\\un1copy.exe", false},
        {"C:\\Windows\\Temp\\un1-0123456789abcdef0\\un1copy.exe", false},
        {"C:\\Windows\\Temp\\un1-0123456789abcdeg\\un1copy.exe", false},
        {"C:\\Windows\\Temp\\un2-0123456789abcdef\\un1copy.exe", false},
        {"C:\\Windows\\Temp\\x\\un1-0123456789abcdef\\un1copy.exe", false},
        {"C:\\Windows\\Temp\\un1copy.exe", false},
        {"C:\\Windows\\Temp2\\un1-0123456789abcdef\\un1copy.exe", false},
        {"un1-0123456789abcdef\\un1copy.exe", false},
        {"", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(c.isCopy, IsHandOverCopyPath(c.path, temp));
    }
    EXPECT_FALSE(IsHandOverCopyPath("\\un1-0123456789abcdef\\un1copy.exe", "")) << "no temp folder";
}

}  // namespace
