#include "common/tree_walk_root.h"

#include <string.h>

#include <string>

#include "platform/run_log.h"
#include "common/state_folder.h"
#include "config/cp932_core.h"
#include "config/path_core.h"
#include "platform/wide_files.h"

// The root of the volume that holds `folder`: the drive's root, or the folder that a volume
// is mounted on (a mount point is a reparse point, so no walk from the drive's root could
// cross it). It is opened by the name the system gives for it, following it: the opened
// root is checked to be a plain folder, and the installation's own folders below it by
// their recorded identities. A junction that someone makes to a volume's root makes the
// system start there too, but the folders below it are then not the recorded ones and
// nothing is deleted. `rootPath` is the root's path without its last backslash,
// `volumeSerial` its volume's serial number.
static HANDLE OpenVolumeRoot(const char *folder, std::string &rootPath, DWORD &volumeSerial, DWORD &error)
{
    char volume[pathBufferSize];
    if (!GetVolumePathNameCp932(folder, volume, sizeof volume)) {
        error = GetLastError();
        return INVALID_HANDLE_VALUE;
    }
    rootPath = volume;
    while (!rootPath.empty() && rootPath.back() == '\\')
        rootPath.pop_back();
    // The root must be the start of the folder's own path, up to an element's end.
    const size_t length = rootPath.size();
    if (length < PathRootLength(folder) || strlen(folder) < length ||
        !Cp932PrefixEqualsIgnoreCase(folder, rootPath.c_str(), length) ||
        (folder[length] != '\0' && folder[length] != '\\')) {
        error = ERROR_BAD_PATHNAME;
        return INVALID_HANDLE_VALUE;
    }
    HANDLE handle = CreateFileCp932(volume, FILE_LIST_DIRECTORY | FILE_TRAVERSE | FILE_READ_ATTRIBUTES | SYNCHRONIZE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = GetLastError();
        return handle;
    }
    BY_HANDLE_FILE_INFORMATION info;
    const bool queried = GetFileInformationByHandle(handle, &info) != 0;
    // A query that fails keeps its own error: what is there cannot be told then.
    error = !queried ? GetLastError() : DWORD{walkEntryReplaced};
    if (!queried || !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        CloseHandle(handle);
        return INVALID_HANDLE_VALUE;
    }
    volumeSerial = info.dwVolumeSerialNumber;
    error = ERROR_SUCCESS;
    return handle;
}

bool FindHeldEntry(HANDLE folder, const char *name, HeldEntry &entry, DWORD &error)
{
    std::vector<HeldEntry> entries;
    if (!ListHeldFolder(folder, entries, error))
        return false;
    for (const HeldEntry &listed : entries) {
        if (!listed.narrowName.empty() && Cp932EqualsIgnoreCase(listed.narrowName.c_str(), name)) {
            entry = listed;
            return true;
        }
    }
    error = ERROR_FILE_NOT_FOUND;
    return false;
}

bool OpenFromRoot(const char *folder, HeldPath &held, DWORD &error)
{
    CloseHeldPath(held);
    std::string rootPath;
    DWORD volumeSerial = 0;
    HANDLE root = OpenVolumeRoot(folder, rootPath, volumeSerial, error);
    if (root == INVALID_HANDLE_VALUE)
        return false;
    held.folders.push_back(root);
    held.paths.push_back(rootPath);
    // The elements below the root, split at backslashes between whole CP932 characters.
    const char *at = folder + rootPath.size();
    while (*at) {
        while (*at == '\\')
            ++at;
        if (!*at)
            break;
        const char *end = FindFirstBackslash(at);
        const std::string name = end ? std::string(at, end - at) : std::string(at);
        at = end ? end : at + name.size();
        HeldEntry entry;
        if (!FindHeldEntry(HeldFolder(held), name.c_str(), entry, error)) {
            CloseHeldPath(held);
            return false;
        }
        if (!(entry.attributes & FILE_ATTRIBUTE_DIRECTORY) || (entry.attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
            CloseHeldPath(held);
            error = walkEntryReplaced;
            return false;
        }
        HANDLE next = OpenListedFolderOnVolume(HeldFolder(held), volumeSerial, entry, error);
        if (next == INVALID_HANDLE_VALUE) {
            CloseHeldPath(held);
            return false;
        }
        held.folders.push_back(next);
        held.entries.push_back(entry);
        held.paths.push_back(held.paths.back() + "\\" + name);
    }
    error = ERROR_SUCCESS;
    return true;
}

void CloseHeldPath(HeldPath &held)
{
    for (auto folder = held.folders.rbegin(); folder != held.folders.rend(); ++folder)
        CloseHandle(*folder);
    held.folders.clear();
    held.entries.clear();
    held.paths.clear();
}

HANDLE HeldFolder(const HeldPath &held)
{
    return held.folders.empty() ? INVALID_HANDLE_VALUE : held.folders.back();
}

bool HeldFolderIdentity(HANDLE folder, FolderIdentity &identity)
{
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(folder, &info))
        return false;
    identity = FolderIdentity{info.dwVolumeSerialNumber,
                              (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
    return true;
}

// True when the held folders hold `folder` (its path, A-Z equal to a-z) with `identity`.
static bool HoldsFolderAs(const HeldPath &held, const char *folder, const FolderIdentity &identity)
{
    for (size_t i = 0; i < held.folders.size(); ++i) {
        FolderIdentity found;
        if (!Cp932EqualsIgnoreCase(held.paths[i].c_str(), folder))
            continue;
        if (HeldFolderIdentity(held.folders[i], found))
            return SameFolder(found, identity);
        LogFailedCall("ask a folder's identity", folder, GetLastError());
        return false;
    }
    return false;
}

bool OpenInstallationFolder(const char *installFolder, HeldPath &held, DWORD &error)
{
    CloseHeldPath(held);
    const StateFolderTrust trust = CheckStateFolder(error);
    if (trust == stateFolderMissing) {
        HANDLE top = OpenWalkTop(installFolder);
        error = top == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
        if (top == INVALID_HANDLE_VALUE)
            return false;
        held.folders.push_back(top);
        held.paths.push_back(installFolder);
        return true;
    }
    if (trust != stateFolderTrusted)
        return false;
    std::string text;
    const StepResult read = ReadStateFile(stateFoldersName, text);
    if (!read.done && read.error != ERROR_FILE_NOT_FOUND) {
        error = read.error;
        return false;
    }
    if (!OpenFromRoot(installFolder, held, error))
        return false;
    if (!read.done)
        return true;  // stopped before it noted its folders: the walk from the root alone
    InstallationFolders folders;
    if (!ParseInstallationFolders(text.data(), text.size(), folders) ||
        !Cp932EqualsIgnoreCase(folders.installFolder, installFolder) ||
        !HoldsFolderAs(held, folders.installFolder, folders.install) ||
        !HoldsFolderAs(held, folders.makerFolder, folders.maker)) {
        LogFailure("check the installation's folders", installFolder,
                   "not the folders that the installation's state names");
        CloseHeldPath(held);
        error = walkEntryReplaced;
        return false;
    }
    return true;
}

// How long a file in use is tried again before it is left to the next start.
enum { inUseTries = 20, inUsePauseMs = 50 };

// How long a folder that another program lists is tried again.
enum { listedFolderTries = 10 };

DWORD DeleteHeldFolderWhenEmpty(HANDLE parent, const HeldEntry &entry)
{
    for (int tries = 0;; ++tries) {
        const DWORD error = DeleteListedEntry(parent, entry);
        if (error != ERROR_SHARING_VIOLATION || tries == listedFolderTries)
            return error;
        Sleep(inUsePauseMs);
    }
}

WalkRemoval DeleteHeldFileOrAtRestart(HANDLE folder, const HeldEntry &entry, const char *path, HeldFileDeletion which)
{
    for (int tries = 0;; ++tries) {
        const DWORD error =
            which == fileOfTheName ? DeleteFileAtListedName(folder, entry) : DeleteListedEntry(folder, entry);
        if (error == ERROR_SUCCESS || error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return walkRemoved;
        if (error == walkEntryReplaced) {
            LogFailedCall("delete", path, error);
            return walkRemovalFailed;  // not the file that was listed: nothing is done to it
        }
        const bool inUse =
            error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED || error == ERROR_LOCK_VIOLATION;
        if (!inUse || tries == inUseTries) {
            LogFailedCall("delete", path, error);
            if (!inUse)
                return walkRemovalFailed;
            break;
        }
        Sleep(inUsePauseMs);
    }
    if (!MoveFileExCp932(path, nullptr, MOVEFILE_DELAY_UNTIL_REBOOT)) {
        LogFailedCall("delete at the next start", path, GetLastError());
        return walkRemovalFailed;
    }
    return walkRemovedAtRestart;
}
