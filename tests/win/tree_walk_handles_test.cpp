// The walk's handles on real folders: a listed entry is opened or deleted only while its name
// still leads to what was listed; a folder that the walk holds cannot be renamed; another
// program's listing does not keep the walk out.
#include "common/tree_walk_handles.h"

#include "tests/bench/bench.h"
#include "tests/bench/links.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using std::string;

const string top = "C:\\WalkHandles\\ソフト表";  // names that end in the byte of the backslash
const string outside = "C:\\WalkHandles\\outside";

// The entry of the listing by its name; the test fails when there is none.
HeldEntry Listed(HANDLE folder, const string &name)
{
    std::vector<HeldEntry> entries;
    DWORD error = 0;
    EXPECT_TRUE(ListHeldFolder(folder, entries, error)) << error;
    for (const HeldEntry &entry : entries)
        if (entry.narrowName == name)
            return entry;
    ADD_FAILURE() << "no entry " << name;
    return {};
}

// What is done to the listed name `data` between the listing and the open.
enum class Change { none, anotherFolder, aLink, gone };

TEST(OpenListedFolder, OpensOnlyTheFolderThatWasListed)
{
    const struct {
        const char *name;
        Change change;
        DWORD error;
    } cases[] = {
        {"unchanged", Change::none, ERROR_SUCCESS},
        {"another folder renamed into its name", Change::anotherFolder, walkEntryReplaced},
        {"a directory link in its place", Change::aLink, walkEntryReplaced},
        {"gone", Change::gone, ERROR_FILE_NOT_FOUND},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(DeleteTree("C:\\WalkHandles"));
        PutFile(top + "\\data\\bgm.dat");
        PutFile(top + "\\other\\keep.dat");
        PutFile(outside + "\\keep.dat");
        HANDLE folder = OpenWalkTop(top.c_str());
        ASSERT_NE(INVALID_HANDLE_VALUE, folder);
        const HeldEntry data = Listed(folder, "data");
        ASSERT_TRUE(data.attributes & FILE_ATTRIBUTE_DIRECTORY);
        if (c.change != Change::none) {
            ASSERT_TRUE(MoveFileA((top + "\\data").c_str(), (top + "\\data.old").c_str()));
        }
        if (c.change == Change::anotherFolder) {
            ASSERT_TRUE(MoveFileA((top + "\\other").c_str(), (top + "\\data").c_str()));
        }
        if (c.change == Change::aLink) {
            ASSERT_TRUE(MakeDirectoryLink(top + "\\data", outside));
        }
        DWORD error = 12345;
        HANDLE opened = OpenListedFolder(folder, data, error);
        EXPECT_EQ(c.error, error);
        EXPECT_EQ(c.error == ERROR_SUCCESS, opened != INVALID_HANDLE_VALUE);
        if (opened != INVALID_HANDLE_VALUE) {
            EXPECT_EQ("bgm.dat", Listed(opened, "bgm.dat").narrowName);
            CloseHandle(opened);
        }
        // Nor is it deleted: what is in its place, or what the link leads to, stays (and the
        // unchanged folder still holds its file).
        EXPECT_NE(DWORD(ERROR_SUCCESS), DeleteListedEntry(folder, data));
        EXPECT_TRUE(FileExistsAt(outside + "\\keep.dat"));
        if (c.change == Change::aLink) {
            EXPECT_TRUE(RemoveDirectoryLink(top + "\\data"));
        }
        CloseHandle(folder);
    }
    DeleteTree("C:\\WalkHandles");
}

TEST(OpenListedFolder, TheHeldFolderCannotBeRenamedAndAnotherListingDoesNotKeepTheWalkOut)
{
    ASSERT_TRUE(DeleteTree("C:\\WalkHandles"));
    PutFile(top + "\\data\\bgm.dat");
    // A file manager lists the folder: its search does not share deletion.
    WIN32_FIND_DATAA found;
    HANDLE listing = FindFirstFileA((top + "\\data\\*").c_str(), &found);
    ASSERT_NE(INVALID_HANDLE_VALUE, listing);
    HANDLE folder = OpenWalkTop(top.c_str());
    ASSERT_NE(INVALID_HANDLE_VALUE, folder);
    DWORD error = 0;
    HANDLE data = OpenListedFolder(folder, Listed(folder, "data"), error);
    ASSERT_NE(INVALID_HANDLE_VALUE, data) << error;
    EXPECT_FALSE(MoveFileA((top + "\\data").c_str(), (top + "\\data.old").c_str()));
    EXPECT_EQ(DWORD(ERROR_SHARING_VIOLATION), GetLastError());
    EXPECT_FALSE(MoveFileA(top.c_str(), (top + ".old").c_str())) << "nor can the folder above it";
    EXPECT_EQ(DWORD(ERROR_SUCCESS), DeleteListedEntry(data, Listed(data, "bgm.dat")));
    CloseHandle(data);
    FindClose(listing);
    EXPECT_FALSE(FileExistsAt(top + "\\data\\bgm.dat"));
    CloseHandle(folder);
    DeleteTree("C:\\WalkHandles");
}

TEST(DeleteListedEntry, DeletesTheListedFileOnlyWhileItIsThere)
{
    const struct {
        const char *name;
        bool readOnly;
        bool replaced;  // another file renamed into its name after the listing
        DWORD error;
    } cases[] = {
        {"a plain file", false, false, ERROR_SUCCESS},
        {"a read-only file", true, false, ERROR_SUCCESS},
        {"another file in its place", false, true, walkEntryReplaced},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(DeleteTree("C:\\WalkHandles"));
        PutFile(top + "\\bgm.dat", "listed");
        PutFile(top + "\\other.dat", "the player's");
        if (c.readOnly) {
            ASSERT_TRUE(SetFileAttributesA((top + "\\bgm.dat").c_str(), FILE_ATTRIBUTE_READONLY));
        }
        HANDLE folder = OpenWalkTop(top.c_str());
        ASSERT_NE(INVALID_HANDLE_VALUE, folder);
        const HeldEntry listed = Listed(folder, "bgm.dat");
        if (c.replaced) {
            ASSERT_TRUE(MoveFileExA((top + "\\other.dat").c_str(), (top + "\\bgm.dat").c_str(), MOVEFILE_REPLACE_EXISTING));
        }
        EXPECT_EQ(c.error, DeleteListedEntry(folder, listed));
        EXPECT_EQ(c.replaced, FileExistsAt(top + "\\bgm.dat"));
        if (c.replaced) {
            EXPECT_EQ("the player's", ReadFileBytes(top + "\\bgm.dat"));
        }
        CloseHandle(folder);
    }
    DeleteTree("C:\\WalkHandles");
}

}  // namespace
