#include "install/run_rollback.h"

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "platform/run_log.h"
#include "common/tree_walk_root.h"
#include "config/cp932_core.h"
#include "config/path_core.h"
#include "platform/wide_files.h"

static std::vector<std::string> madeFolders;
static std::vector<std::string> madeFiles;

void NoteMadeFolder(const char *path)
{
    madeFolders.push_back(path);
}

void NoteMadeFile(const char *path)
{
    madeFiles.push_back(path);
}

void NoteRemoval(TakeBackOutcome &outcome, WalkRemoval removal)
{
    if (removal == walkRemovalFailed)
        outcome = takenBackPartly;
    else if (removal == walkRemovedAtRestart && outcome == takenBackWhole)
        outcome = takenBackAtRestart;
}

TakeBackOutcome TakeBackFilesOfFolder(const char *folder, const std::vector<std::string> &names)
{
    TakeBackOutcome outcome = takenBackWhole;
    HeldPath held;
    DWORD error = ERROR_SUCCESS;
    if (!OpenFromRoot(folder, held, error)) {
        // A folder that is gone took its files with it; one that is no plain folder any more
        // (a link put in its place) is never entered.
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return takenBackWhole;
        LogFailedCall("open a folder from its volume's root", folder, error);
        return takenBackPartly;
    }
    HeldListing listing;
    if (!ListHeldFolderByName(HeldFolder(held), listing, error)) {
        LogFailedCall("list a folder", folder, error);
        outcome = takenBackPartly;
    }
    for (const std::string &name : names) {
        const HeldEntry *entry = ListedEntryNamed(listing, name.c_str());
        char path[pathBufferSize];
        if (entry && !(entry->attributes & FILE_ATTRIBUTE_DIRECTORY) && JoinPath(path, folder, name.c_str()))
            NoteRemoval(outcome, DeleteHeldFileOrAtRestart(HeldFolder(held), *entry, path, fileOfTheName));
    }
    CloseHeldPath(held);
    return outcome;
}

bool RemoveEmptyFolderFromRoot(const char *folder, bool atRestart)
{
    char parent[pathBufferSize];
    char name[pathBufferSize];
    HeldPath held;
    HeldEntry entry;
    DWORD error = ERROR_SUCCESS;
    if (!SplitAtLastBackslash(folder, parent, sizeof parent, name, sizeof name))
        return false;
    if (!OpenFromRoot(parent, held, error) || !FindHeldEntry(HeldFolder(held), name, entry, error)) {
        CloseHeldPath(held);
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    }
    bool removed = false;
    if ((entry.attributes & FILE_ATTRIBUTE_DIRECTORY) && !(entry.attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        error = DeleteHeldFolderWhenEmpty(HeldFolder(held), entry);
        removed = error == ERROR_SUCCESS || error == ERROR_FILE_NOT_FOUND;
    }
    CloseHeldPath(held);
    // A folder that keeps a file left to the next start goes then too, once it is empty.
    if (!removed && atRestart && !MoveFileExCp932(folder, nullptr, MOVEFILE_DELAY_UNTIL_REBOOT))
        LogFailedCall("remove folder at the next start", folder, GetLastError());
    return removed;
}

TakeBackOutcome TakeBackMadePaths()
{
    // The files by their folders, each folder opened once from its volume's root.
    std::map<std::string, std::vector<std::string>> filesByFolder;
    std::vector<std::string> folderOrder;
    for (auto file = madeFiles.rbegin(); file != madeFiles.rend(); ++file) {
        char folder[pathBufferSize];
        char name[pathBufferSize];
        if (!SplitAtLastBackslash(file->c_str(), folder, sizeof folder, name, sizeof name))
            continue;
        auto &names = filesByFolder[folder];
        if (names.empty())
            folderOrder.push_back(folder);
        names.push_back(name);
    }
    TakeBackOutcome outcome = takenBackWhole;
    for (const std::string &folder : folderOrder) {
        const TakeBackOutcome files = TakeBackFilesOfFolder(folder.c_str(), filesByFolder[folder]);
        if (files == takenBackPartly || (files == takenBackAtRestart && outcome == takenBackWhole))
            outcome = files;
    }
    // A folder is made before anything inside it, so the last made goes first; removing
    // one fails, silently, while anything is left in it.
    for (auto folder = madeFolders.rbegin(); folder != madeFolders.rend(); ++folder)
        RemoveEmptyFolderFromRoot(folder->c_str(), outcome == takenBackAtRestart);
    ForgetMadePaths();
    return outcome;
}

void ForgetMadePaths()
{
    madeFiles.clear();
    madeFolders.clear();
}
