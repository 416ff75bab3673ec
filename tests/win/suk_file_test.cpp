// ReadSukFile on real files: decoding, the plain ".txt" rule, empty and missing files, a
// file that another handle holds, and a folder with a CP932 trail byte 5C in its name.
#include "config/suk_file.h"
#include "tests/bench/bench.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each test gets an empty folder and an unloaded SukFile. TearDown also runs after a failed
// assertion, so FreeSukFile may meet a file that was never loaded.
class SukFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char temp[MAX_PATH];
        GetTempPathA(sizeof temp, temp);
        // GetTempPathA ends its result with a backslash, so the name is appended directly.
        folder = std::string(temp) + "suk_file_test";
        DeleteTree(folder);
        ASSERT_TRUE(MakeFolders(folder));
    }
    void TearDown() override
    {
        FreeSukFile(&file);
        DeleteTree(folder);
    }
    // Uses EXPECT because gtest's ASSERT macros cannot return from a function that gives a value.
    std::string Write(const std::string &name, const std::string &bytes)
    {
        std::string path = folder + "\\" + name;
        EXPECT_TRUE(WriteFileBytes(path, bytes));
        return path;
    }
    // Takes the length from the file, so zero bytes in the decoded text are kept.
    std::string Loaded() const
    {
        return std::string(reinterpret_cast<const char *>(file.bytes), file.length);
    }
    std::string folder;
    SukFile file = {nullptr, 0};
};

TEST_F(SukFileTest, DecodesEveryByte)
{
    // Each stored byte is the complement of its text byte: 9E gives 61, "a", and FF gives 00. The
    // expected text needs its explicit length because it ends in a zero.
    std::string path = Write("Install.suk", std::string("\x9E\x9D\x9C\xF2\xF5\xF5\xF5\xFF", 8));
    ASSERT_TRUE(ReadSukFile(path.c_str(), &file));
    EXPECT_EQ(Loaded(), std::string("abc\r\n\n\n\0", 8));
}

TEST_F(SukFileTest, ARelativeNameIsTakenFromTheWorkingDirectory)
{
    Write("CP_Data.suk", "\x9E");
    char previous[MAX_PATH];
    GetCurrentDirectoryA(sizeof previous, previous);
    ASSERT_TRUE(SetCurrentDirectoryA(folder.c_str()));
    bool loaded = ReadSukFile("CP_Data.suk", &file);
    // Restored before the assertion, so a failed load cannot leave the process in the test folder,
    // which Windows would then refuse to delete.
    SetCurrentDirectoryA(previous);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(Loaded(), "a");
}

TEST_F(SukFileTest, ATxtFileIsReadAsPlainText)
{
    // The upper-case name shows that the extension is matched without regard to case.
    for (const char *name : {"Install.txt", "NOTES.TXT"}) {
        std::string path = Write(name, "abc\r\n");
        ASSERT_TRUE(ReadSukFile(path.c_str(), &file)) << name;
        EXPECT_EQ(Loaded(), "abc\r\n") << name;
    }
}

TEST_F(SukFileTest, AnEmptyFileLoadsAsAnEmptyText)
{
    std::string path = Write("empty.suk", "");
    ASSERT_TRUE(ReadSukFile(path.c_str(), &file));
    EXPECT_EQ(file.length, 0u);
    // An empty text still has a block, so a null pointer does not stand for "empty".
    EXPECT_NE(file.bytes, nullptr);
}

TEST_F(SukFileTest, AFileThatCannotBeOpenedLeavesTheSukFileUnchanged)
{
    // A stack array stands in for a loaded block, so a failing load must neither free nor replace
    // it. For the same reason untouched is never given to FreeSukFile.
    unsigned char before[] = {1, 2, 3};
    SukFile untouched = {before, 3};
    EXPECT_FALSE(ReadSukFile((folder + "\\missing.suk").c_str(), &untouched));
    EXPECT_FALSE(ReadSukFile((folder + "\\missing.txt").c_str(), &untouched));
    EXPECT_FALSE(ReadSukFile((folder + "\\no\\such\\folder.suk").c_str(), &untouched));
    EXPECT_FALSE(ReadSukFile(folder.c_str(), &untouched));  // a folder is no file
    // Another handle that shares nothing keeps the loader out.
    std::string path = Write("locked.suk", "\x9E");
    // Share mode 0 refuses every other open until CloseHandle.
    HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(ReadSukFile(path.c_str(), &untouched));
    CloseHandle(held);
    EXPECT_EQ(untouched.bytes, before);
    EXPECT_EQ(untouched.length, 3u);
    // Once the file is free again it loads.
    EXPECT_TRUE(ReadSukFile(path.c_str(), &file));
}

TEST_F(SukFileTest, TheZeroFillOfTheUninstallDataDecodesToZeros)
{
    // Three letters and 20044 fill bytes make 20047. The full length must survive, so the load may
    // not stop at the first decoded zero.
    std::string stored(20047, '\xFF');
    stored.replace(0, 3, "\x9E\x9D\x9C");
    std::string path = Write("AN_Data.suk", stored);
    ASSERT_TRUE(ReadSukFile(path.c_str(), &file));
    ASSERT_EQ(file.length, 20047u);
    EXPECT_EQ(Loaded(), "abc" + std::string(20044, '\0'));
}

TEST_F(SukFileTest, EncodingTheLoadedTextGivesBackTheFile)
{
    // Covers all 256 byte values, so no value may be lost or merged by decoding. EncodeSukText
    // works in place on the loaded block.
    std::string stored;
    for (int i = 0; i < 256; ++i)
        stored.push_back(static_cast<char>(i));
    std::string path = Write("all.suk", stored);
    ASSERT_TRUE(ReadSukFile(path.c_str(), &file));
    EncodeSukText(file.bytes, file.length);
    EXPECT_EQ(Loaded(), stored);
}

TEST_F(SukFileTest, AFolderWithATrailByte5CInItsName)
{
    // Both characters end in 5C, the code of a backslash, so a path handled byte by byte would
    // seem to have extra separators.
    std::string japanese = folder + "\\表ソ";  // 95 5C 83 5C
    ASSERT_TRUE(MakeFolders(japanese));
    ASSERT_TRUE(WriteFileBytes(japanese + "\\Install.suk", "\x9E\x9D"));
    ASSERT_TRUE(ReadSukFile((japanese + "\\Install.suk").c_str(), &file));
    EXPECT_EQ(Loaded(), "ab");
}

TEST_F(SukFileTest, ASecondLoadReplacesTheBlock)
{
    std::string first = Write("one.suk", "\x9E");
    std::string second = Write("two.suk", "\x9D\x9D");
    ASSERT_TRUE(ReadSukFile(first.c_str(), &file));
    // Loads into the same SukFile without freeing it in between. The second text is longer, so a
    // leftover length of 1 would show as "b".
    ASSERT_TRUE(ReadSukFile(second.c_str(), &file));
    EXPECT_EQ(Loaded(), "bb");
}

}  // namespace
