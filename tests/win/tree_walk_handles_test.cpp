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

// The deletion by the listed name takes whatever file the name holds at the deletion, and only
// the name: a hard link's file stays under its other name, a read-only file that is not the
// listed one keeps its attribute, and a folder or a folder's link in its place stays whole.
TEST(DeleteFileAtListedName, DeletesTheNameAndNothingItLeadsTo)
{
    enum class Put { nothing, readOnly, hardLinkOutside, readOnlyHardLinkOutside, aFolder, aFolderLink, gone };
    const struct {
        const char *name;
        Put put;  // what the name holds at the deletion
        DWORD error;
        bool nameStays;
    } cases[] = {
        {"the listed file", Put::nothing, ERROR_SUCCESS, false},
        {"the listed file, read-only", Put::readOnly, ERROR_SUCCESS, false},
        {"a hard link to a file outside", Put::hardLinkOutside, ERROR_SUCCESS, false},
        {"a read-only hard link to a file outside", Put::readOnlyHardLinkOutside, walkEntryReplaced, true},
        {"a folder", Put::aFolder, walkEntryReplaced, true},
        {"a link to a folder outside", Put::aFolderLink, walkEntryReplaced, true},
        {"nothing any more", Put::gone, ERROR_FILE_NOT_FOUND, false},
    };
    const string name = top + "\\bgm.dat";
    const string outsideFile = outside + "\\keep.dat";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(DeleteTree("C:\\WalkHandles"));
        PutFile(name, "listed");
        PutFile(outsideFile, "outside");
        if (c.put == Put::readOnly) {
            ASSERT_TRUE(SetFileAttributesA(name.c_str(), FILE_ATTRIBUTE_READONLY));
        }
        HANDLE folder = OpenWalkTop(top.c_str());
        ASSERT_NE(INVALID_HANDLE_VALUE, folder);
        const HeldEntry listed = Listed(folder, "bgm.dat");
        if (c.put != Put::nothing && c.put != Put::readOnly) {
            ASSERT_TRUE(DeleteFileA(name.c_str()));
        }
        if (c.put == Put::readOnlyHardLinkOutside) {
            ASSERT_TRUE(SetFileAttributesA(outsideFile.c_str(), FILE_ATTRIBUTE_READONLY));
        }
        if (c.put == Put::hardLinkOutside || c.put == Put::readOnlyHardLinkOutside) {
            ASSERT_TRUE(CreateHardLinkA(name.c_str(), outsideFile.c_str(), nullptr)) << GetLastError();
        }
        if (c.put == Put::aFolder) {
            ASSERT_TRUE(CreateDirectoryA(name.c_str(), nullptr));
        }
        if (c.put == Put::aFolderLink) {
            ASSERT_TRUE(MakeDirectoryLink(name, outside));
        }
        EXPECT_EQ(c.error, DeleteFileAtListedName(folder, listed));
        EXPECT_EQ(c.nameStays, GetFileAttributesA(name.c_str()) != INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ("outside", ReadFileBytes(outsideFile)) << "the file outside, under its own name";
        if (c.put == Put::readOnlyHardLinkOutside) {
            EXPECT_TRUE(GetFileAttributesA(outsideFile.c_str()) & FILE_ATTRIBUTE_READONLY) << "its attribute";
            SetFileAttributesA(outsideFile.c_str(), FILE_ATTRIBUTE_NORMAL);
        }
        if (c.put == Put::aFolderLink) {
            EXPECT_TRUE(RemoveDirectoryLink(name));
        }
        CloseHandle(folder);
    }
    DeleteTree("C:\\WalkHandles");
}

}  // namespace
