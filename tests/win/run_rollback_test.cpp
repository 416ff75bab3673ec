// The take-back of an install run on real files: what it made goes, whatever else lists its
// folders for a moment, and it says when a file it copied goes only at the next start.
#include "install/run_rollback.h"
#include "tests/bench/bench.h"
#include "tests/bench/install_effects.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>

namespace {

const std::string root = "C:\\takeback";

// Notes the folders and files of a small run below root, as the copy makes them.
void MakeRun()
{
    DeleteTree(root);
    for (const char *folder : {"", "\\data", "\\data\\voice"}) {
        ASSERT_TRUE(MakeFolders(root + folder));
        NoteMadeFolder((root + folder).c_str());
    }
    for (const char *file : {"\\Brimvale.exe", "\\data\\voice\\v01.ogg"}) {
        ASSERT_NO_FATAL_FAILURE(PutFile(root + file));
        NoteMadeFile((root + file).c_str());
    }
}

TEST(TakeBack, AFolderThatAnotherProgramListsForAMomentStillGoes)
{
    ASSERT_NO_FATAL_FAILURE(MakeRun());
    // A listing of the deepest folder, as a file manager's, held while the take-back runs:
    // it does not share the folder's deletion.
    WIN32_FIND_DATAA found;
    HANDLE listing = FindFirstFileA((root + "\\data\\voice\\*").c_str(), &found);
    ASSERT_NE(listing, INVALID_HANDLE_VALUE);
    std::thread ends([listing] {
        Sleep(150);
        FindClose(listing);
    });
    EXPECT_EQ(takenBackWhole, TakeBackMadePaths());
    ends.join();
    EXPECT_FALSE(FolderExistsAt(root)) << "left: " << FoldersBelow(root).size() << " folders";
}

TEST(TakeBack, AFileThatCannotBeRemovedIsSaidAndItsFoldersStay)
{
    ASSERT_NO_FATAL_FAILURE(MakeRun());
    // Held open without delete sharing for the whole take-back.
    HANDLE held = CreateFileA((root + "\\data\\voice\\v01.ogg").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // Another program's file in use goes at the system's next start, its folders with it.
    EXPECT_EQ(takenBackAtRestart, TakeBackMadePaths());
    CloseHandle(held);
    EXPECT_EQ(std::set<std::string>{"data\\voice\\v01.ogg"}, FilesBelow(root));
    EXPECT_EQ((std::set<std::string>{"data", "data\\voice"}), FoldersBelow(root));
    DeleteTree(root);
}

}  // namespace
