// PathExists and AnyFileMatches on real folders and files, CP932 names included.
#include "common/file_probes.h"
#include "tests/bench/bench.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks the two file probes against a small tree built in the temp folder before each test and
// deleted after it. The tree holds one folder with a subfolder and one file, so the same path can
// be asked for as either kind.
class PathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char temp[MAX_PATH];
        GetTempPathA(sizeof temp, temp);
        folder = std::string(temp) + "path_test";
        // Clears what a run that died before TearDown may have left.
        DeleteTree(folder);
        // In CP932 the second byte of 表 and ソ is 0x5C, the backslash, so code that splits paths
        // byte by byte would break these names.
        ASSERT_TRUE(MakeFolders(folder + "\\表\\ソフト"));
        ASSERT_TRUE(WriteFileBytes(folder + "\\表\\game.exe", "MZ"));
    }
    void TearDown() override { DeleteTree(folder); }
    std::string folder;
};

TEST_F(PathTest, PathExistsTellsFoldersFromFiles)
{
    EXPECT_TRUE(PathExists((folder + "\\表").c_str(), true));
    EXPECT_FALSE(PathExists((folder + "\\表").c_str(), false));
    EXPECT_TRUE(PathExists((folder + "\\表\\ソフト").c_str(), true));
    EXPECT_TRUE(PathExists((folder + "\\表\\game.exe").c_str(), false));
    EXPECT_FALSE(PathExists((folder + "\\表\\game.exe").c_str(), true));
    EXPECT_FALSE(PathExists((folder + "\\missing").c_str(), true));
    EXPECT_FALSE(PathExists((folder + "\\missing").c_str(), false));
}

TEST_F(PathTest, AnyFileMatchesTakesPatterns)
{
    EXPECT_TRUE(AnyFileMatches((folder + "\\表\\game.exe").c_str()));
    EXPECT_TRUE(AnyFileMatches((folder + "\\表\\*.exe").c_str()));
    // A folder counts as a match too, unlike PathExists with false.
    EXPECT_TRUE(AnyFileMatches((folder + "\\表\\ソフト").c_str()));
    EXPECT_FALSE(AnyFileMatches((folder + "\\表\\*.ico").c_str()));
    EXPECT_FALSE(AnyFileMatches((folder + "\\nothing\\*.*").c_str()));
}

}  // namespace
