#include "uninstaller/hand_over.h"

#include <ntsecapi.h>
#include <sddl.h>
#include <stdlib.h>
#include <string.h>

#include "config/format_core.h"
#include "config/path_core.h"
#include "platform/text_boundary.h"
#include "platform/wide_files.h"
#include "uninstaller/hand_over_core.h"
#include "uninstaller/hand_over_log.h"

// Owner Administrators: an owner may always rewrite the access list, so the folder is not
// left to the account that made it. "P": protected, nothing inherited from the Temp folder;
// "OICI": files and folders made inside take the same two entries.
static const wchar_t handOverSecurity[] = L"O:BAD:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)";

// Names drawn before giving up: a name that is taken is someone else's folder, or a planted
// one; a few draws of 64 random bits only all meet one when something is badly wrong.
enum { folderDraws = 8 };

bool WindowsTempFolder(char *out, size_t size)
{
    char windows[MAX_PATH];
    const UINT length = GetSystemWindowsDirectoryCp932(windows, sizeof windows);
    if (length == 0 || length >= sizeof windows) {
        if (length != 0)
            SetLastError(ERROR_FILENAME_EXCED_RANGE);
        memset(out, 0, size);
        return false;
    }
    // The root's own backslash ("C:\") is not doubled.
    if (windows[length - 1] == '\\')
        windows[length - 1] = '\0';
    if (FormatFitting(out, size, "%s\\Temp", windows))
        return true;
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return false;
}

PSECURITY_DESCRIPTOR MakeHandOverFolderSecurity()
{
    PSECURITY_DESCRIPTOR security = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(handOverSecurity, SDDL_REVISION_1, &security, nullptr))
        return nullptr;
    return security;
}

bool MakeHandOverFolder(char *folder, size_t size)
{
    memset(folder, 0, size);
    char temp[MAX_PATH];
    PSECURITY_DESCRIPTOR security = MakeHandOverFolderSecurity();
    if (security == nullptr) {
        NoteHandOverFailedCall("make the hand-over folder's security", "", GetLastError());
        return false;
    }
    if (!WindowsTempFolder(temp, sizeof temp)) {
        NoteHandOverFailedCall("find the Windows folder's Temp", "", GetLastError());
        LocalFree(security);
        return false;
    }
    SECURITY_ATTRIBUTES attributes = {sizeof attributes, security, FALSE};
    bool made = false;
    for (int draw = 0; draw < folderDraws && !made; ++draw) {
        uint64_t number = 0;
        char name[32];
        if (!RtlGenRandom(&number, sizeof number)) {
            NoteHandOverFailure("draw the hand-over folder's name", temp, "no random number");
            break;
        }
        if (!FormatHandOverFolderName(name, sizeof name, number) ||
            !FormatFitting(folder, size, "%s\\%s", temp, name)) {
            NoteHandOverFailedCall("name the hand-over folder", temp, ERROR_FILENAME_EXCED_RANGE);
            break;
        }
        made = CreateDirectoryCp932(folder, &attributes) != 0;
        const DWORD error = made ? ERROR_SUCCESS : GetLastError();
        // A name that is taken is drawn again; the last one taken is said.
        if (!made && (error != ERROR_ALREADY_EXISTS || draw + 1 == folderDraws))
            NoteHandOverFailedCall("create folder", folder, error);
        if (!made && error != ERROR_ALREADY_EXISTS)
            break;
    }
    LocalFree(security);
    if (!made)
        memset(folder, 0, size);
    return made;
}

HANDLE HoldFolder(const char *folder)
{
    return CreateFileCp932(folder, FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

HANDLE TakeOverHandOverFolder(const char *folder)
{
    // Without the hand-over to the next start a copy ended from outside leaves its folder.
    if (!MoveFileExCp932(folder, nullptr, MOVEFILE_DELAY_UNTIL_REBOOT))
        NoteHandOverFailedCall("remove folder at the next start", folder, GetLastError());
    HANDLE held = HoldFolder(folder);
    if (held == INVALID_HANDLE_VALUE)
        NoteHandOverFailedCall("open a folder", folder, GetLastError());
    return held;
}

void RemoveLeftHandOverFolders()
{
    char temp[MAX_PATH];
    char pattern[MAX_PATH];
    if (!WindowsTempFolder(temp, sizeof temp) || !FormatFitting(pattern, "%s\\un1-*", temp))
        return;
    FoundEntry entry;
    HANDLE search = FindFirstFileCp932(pattern, entry);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        char folder[MAX_PATH];
        // RemoveDirectory takes only an empty folder, and of a link only the link itself. A name
        // that CP932 cannot spell is no name this program draws.
        if (entry.nameSpelled && (entry.attributes & FILE_ATTRIBUTE_DIRECTORY) && IsHandOverFolderName(entry.name) &&
            FormatFitting(folder, "%s\\%s", temp, entry.name))
            RemoveDirectoryCp932(folder);
    } while (FindNextFileCp932(search, entry));
    FindClose(search);
}

// Renames the file that `file` holds to `target` through that handle (it was opened for
// deletion): no new open of the file is needed, which its share mode would refuse.
static bool RenameHeldFile(HANDLE file, const char *target)
{
    wchar_t wide[MAX_PATH];
    if (WideFromCp932(target, wide, MAX_PATH) != TextConversion::Done || wide[0] == L'\0')
        return false;
    const size_t nameBytes = wcslen(wide) * sizeof(wchar_t);
    const size_t infoSize = sizeof(FILE_RENAME_INFO) + nameBytes;
    FILE_RENAME_INFO *info = static_cast<FILE_RENAME_INFO *>(calloc(1, infoSize));
    if (info == nullptr)
        return false;
    info->ReplaceIfExists = FALSE;
    info->RootDirectory = nullptr;
    info->FileNameLength = static_cast<DWORD>(nameBytes);
    memcpy(info->FileName, wide, nameBytes);
    const bool renamed = SetFileInformationByHandle(file, FileRenameInfo, info, static_cast<DWORD>(infoSize)) != 0;
    free(info);
    return renamed;
}

void LeaveHandOverFolder(HANDLE ownFile, HANDLE heldFolder)
{
    if (heldFolder != INVALID_HANDLE_VALUE)
        CloseHandle(heldFolder);
    char own[MAX_PATH];
    char folder[MAX_PATH];
    char name[MAX_PATH];
    const DWORD length = GetModuleFileNameCp932(nullptr, own, sizeof own);
    if (length == 0 || length >= sizeof own || !SplitAtLastBackslash(own, folder, sizeof folder, name, sizeof name))
        return;
    // Beside the folder, under the folder's name: a name no one else has reason to take.
    char outside[MAX_PATH];
    if (FormatFitting(outside, "%s.tmp", folder) && RenameHeldFile(ownFile, outside))
        RemoveDirectoryCp932(folder);
}
