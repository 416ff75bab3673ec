#include "install/run_rollback.h"

#include <windows.h>

#include "common/file_probes.h"
#include "common/run_log.h"
#include "config/wide_files.h"

#include <string>
#include <vector>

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

bool TakeBackMadePaths()
{
    bool whole = true;
    for (auto file = madeFiles.rbegin(); file != madeFiles.rend(); ++file) {
        SetFileAttributesCp932(file->c_str(), FILE_ATTRIBUTE_NORMAL);
        // A file that is gone already is taken back.
        if (!DeleteFileCp932(file->c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND) {
            LogFailedCall("take back", file->c_str(), GetLastError());
            whole = false;
        }
    }
    // A folder is made before anything inside it, so the last made goes first; removing
    // one fails, silently, while anything is left in it.
    for (auto folder = madeFolders.rbegin(); folder != madeFolders.rend(); ++folder)
        RemoveEmptyFolder(folder->c_str());
    ForgetMadePaths();
    return whole;
}

void ForgetMadePaths()
{
    madeFiles.clear();
    madeFolders.clear();
}
