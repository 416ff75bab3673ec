#include "common/run_log_place.h"

#include <windows.h>

#include <string>

#include "common/state_folder.h"
#include "config/install_config.h"
#include "platform/run_log.h"
#include "platform/text_boundary.h"

// The state folder's log folder, with its backslash, when the game's state folder is there
// and trusted. The log folder is made inside on its first use and takes the state folder's
// protected list.
static bool StateLogFolder(std::wstring &folder)
{
    DWORD error = 0;
    char path[MAX_PATH];
    std::wstring wide;
    if (config.registryLocation[0] == '\0' || CheckStateFolder(error) != stateFolderTrusted ||
        !StateFilePath(path, sizeof path, stateLogsFolderName) || WideFromCp932(path, wide) != TextConversion::Done)
        return false;
    if (!CreateDirectoryW(wide.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
        return false;
    folder = wide + L"\\";
    return true;
}

void StartRunLog(const char *kind)
{
    std::wstring folder;
    if (!StateLogFolder(folder))
        folder.clear();
    StartRunLogIn(folder, kind);
}

void MoveRunLogIntoStateFolder()
{
    std::wstring folder;
    if (!RunLogIsOpen() || !StateLogFolder(folder) || RunLogIsIn(folder))
        return;
    const DWORD error = MoveRunLogTo(folder);
    if (error != ERROR_SUCCESS)
        LogFailedCall("move the log into the state folder", RunLogPathCp932(), error);
}

void MoveRunLogOutOfStateFolder()
{
    std::wstring stateLogs;
    if (!RunLogIsOpen() || !StateLogFolder(stateLogs) || !RunLogIsIn(stateLogs))
        return;
    wchar_t windows[MAX_PATH];
    const UINT length = GetSystemWindowsDirectoryW(windows, MAX_PATH);
    DWORD error = ERROR_SUCCESS;
    if (length > 0 && length < MAX_PATH) {
        std::wstring temp(windows, length);
        if (temp.back() != L'\\')
            temp += L'\\';
        error = MoveRunLogTo(temp + L"Temp\\");
    }
    if (error == ERROR_SUCCESS && !RunLogIsIn(stateLogs))
        return;
    // A log that cannot leave ends here: open, it would keep the state folder from going.
    if (error != ERROR_SUCCESS)
        LogFailedCall("move the log out of the state folder", RunLogPathCp932(), error);
    EndRunLog("the log ends here: the state folder goes");
}
