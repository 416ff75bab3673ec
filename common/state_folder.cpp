#include "common/state_folder.h"

#include <aclapi.h>
#include <sddl.h>
#include <shlobj.h>
#include <string.h>

#include "common/places_core.h"
#include "common/run_log_place.h"
#include "common/tree_walk.h"
#include "platform/run_log.h"
#include "config/format_core.h"
#include "config/install_config.h"
#include "config/path_core.h"
#include "platform/wide_files.h"

// Owner Administrators (an owner may rewrite the list); "P": nothing inherited from the
// common application data folder, whose entries let every user make files and folders;
// "OICI": what is made inside takes the same entries. Users may read (a support request's
// logs) and run (the installed uninstaller), never write.
static const wchar_t stateFolderSecurity[] = L"O:BAD:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1200a9;;;BU)";

// No state file is larger than the record and its copy list of a large game.
enum { stateFileMaximumBytes = 16 * 1024 * 1024 };

static const StepResult stateDone = StepDone();

static StepResult Failed(const char *operation, DWORD error)
{
    return StepFailed(operation, error);
}

bool StateFolderOfGame(char *out, size_t size)
{
    return StateFolderOf(config.registryLocation, out, size);
}

bool StateFolderOf(const char *location, char *out, size_t size)
{
    memset(out, 0, size);
    wchar_t *wide = nullptr;
    const HRESULT result = SHGetKnownFolderPath(FOLDERID_ProgramData, 0, nullptr, &wide);
    char programData[pathBufferSize];
    const bool found =
        SUCCEEDED(result) && Cp932PathFromPlatform(wide, programData, sizeof programData) == TextConversion::Done;
    CoTaskMemFree(wide);
    char entryName[textFieldSize];
    return found && FormatUninstallEntryName(entryName, sizeof entryName, location) &&
           FormatStateFolder(out, size, programData, entryName);
}

bool StateFilePath(char *out, size_t size, const char *name)
{
    char folder[pathBufferSize];
    return StateFolderOfGame(folder, sizeof folder) && FormatFitting(out, size, "%s\\%s", folder, name);
}

PSECURITY_DESCRIPTOR MakeStateFolderSecurity()
{
    PSECURITY_DESCRIPTOR security = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(stateFolderSecurity, SDDL_REVISION_1, &security, nullptr))
        return nullptr;
    return security;
}

// The owner of the open object (LocalFree `security`), or null with the platform's error.
static PSID OwnerOf(HANDLE object, PSECURITY_DESCRIPTOR &security, DWORD &error)
{
    PSID owner = nullptr;
    security = nullptr;
    error = GetSecurityInfo(object, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr,
                            &security);
    if (error == ERROR_SUCCESS && owner == nullptr)
        error = ERROR_INVALID_OWNER;
    return error == ERROR_SUCCESS ? owner : nullptr;
}

// True when the folder's owner is Administrators, SYSTEM, or the owner of the common
// application data folder above it: who owns that folder may rewrite its list anyway. A
// folder that a user made there (the folder lets every user make one) is owned by that user.
static bool OwnedByAdministrators(HANDLE folder, const char *parentPath, DWORD &error)
{
    PSECURITY_DESCRIPTOR security = nullptr;
    PSID owner = OwnerOf(folder, security, error);
    if (owner == nullptr)
        return false;
    bool trusted = IsWellKnownSid(owner, WinBuiltinAdministratorsSid) || IsWellKnownSid(owner, WinLocalSystemSid);
    if (!trusted) {
        HANDLE parent =
            CreateFileCp932(parentPath, READ_CONTROL, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        PSECURITY_DESCRIPTOR parentSecurity = nullptr;
        PSID parentOwner = parent == INVALID_HANDLE_VALUE ? nullptr : OwnerOf(parent, parentSecurity, error);
        trusted = parentOwner != nullptr && EqualSid(owner, parentOwner);
        LocalFree(parentSecurity);
        if (parent != INVALID_HANDLE_VALUE)
            CloseHandle(parent);
    }
    LocalFree(security);
    if (!trusted)
        error = ERROR_INVALID_OWNER;
    return trusted;
}

// The path's own entry is a link or reparse point. The open handle's information does not say
// so everywhere (a symbolic link opened for its reparse point may still report its target).
static bool AttributesSayLink(const char *path)
{
    const DWORD attributes = GetFileAttributesCp932(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// 0 when the open handle and its path are a plain folder, no link or reparse point; else the
// error that says why not. `info` is the handle's information.
static DWORD PlainFolderError(HANDLE handle, const char *path, BY_HANDLE_FILE_INFORMATION &info)
{
    if (!GetFileInformationByHandle(handle, &info))
        return GetLastError();
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) || AttributesSayLink(path))
        return errorReparsePointEncountered;
    if (!(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return ERROR_DIRECTORY;
    return 0;
}

StateFolderTrust CheckStateFolder(DWORD &error)
{
    error = 0;
    char folder[pathBufferSize];
    char parentPath[pathBufferSize];
    char name[pathBufferSize];
    if (!StateFolderOfGame(folder, sizeof folder) ||
        !SplitAtLastBackslash(folder, parentPath, sizeof parentPath, name, sizeof name)) {
        error = ERROR_BAD_PATHNAME;
        return stateFolderRefused;
    }
    HANDLE handle = CreateFileCp932(folder, READ_CONTROL | FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? stateFolderMissing : stateFolderRefused;
    }
    BY_HANDLE_FILE_INFORMATION info = {};
    StateFolderTrust trust = stateFolderRefused;
    error = PlainFolderError(handle, folder, info);
    if (error == 0 && OwnedByAdministrators(handle, parentPath, error))
        trust = stateFolderTrusted;
    CloseHandle(handle);
    return trust;
}

StepResult MakeStateFolder()
{
    char folder[pathBufferSize];
    if (!StateFolderOfGame(folder, sizeof folder))
        return Failed("form the state folder's path", ERROR_BAD_PATHNAME);
    PSECURITY_DESCRIPTOR security = MakeStateFolderSecurity();
    if (security == nullptr)
        return Failed("make the state folder's security", GetLastError());
    SECURITY_ATTRIBUTES attributes = {sizeof attributes, security, FALSE};
    const bool made = CreateDirectoryCp932(folder, &attributes) != 0;
    const DWORD madeError = GetLastError();
    LocalFree(security);
    if (!made && madeError != ERROR_ALREADY_EXISTS) {
        LogFailedCall("create the state folder", folder, madeError);
        return Failed("create the state folder", madeError);
    }
    DWORD error = 0;
    if (CheckStateFolder(error) != stateFolderTrusted) {
        LogFailedCall("trust the state folder", folder, error);
        return Failed("trust the state folder", error);
    }
    return stateDone;
}

// The state file's path, once the folder is known trusted.
static StepResult TrustedStatePath(const char *name, char *path, size_t size)
{
    DWORD error = 0;
    const StateFolderTrust trust = CheckStateFolder(error);
    if (trust == stateFolderMissing)
        return Failed("find the state folder", error);
    if (trust != stateFolderTrusted)
        return Failed("trust the state folder", error);
    if (!StateFilePath(path, size, name))
        return Failed("form a state file's path", ERROR_BAD_PATHNAME);
    return stateDone;
}

// Puts the flushed file `fresh` in place of `path`; the rename reaches the disk before it returns.
static StepResult PutInPlace(const char *fresh, const char *path)
{
    if (MoveFileExCp932(fresh, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return stateDone;
    const DWORD error = GetLastError();
    LogFailedCall("put a state file in place", fresh, error, path);
    DeleteFileCp932(fresh);
    return Failed("put a state file in place", error);
}

static bool FormatFreshPath(char *out, size_t size, const char *path)
{
    return FormatFitting(out, size, "%s.new", path);
}

StepResult WriteStateFile(const char *name, const void *bytes, size_t size)
{
    char path[pathBufferSize];
    char fresh[pathBufferSize];
    StepResult step = TrustedStatePath(name, path, sizeof path);
    if (!step.done)
        return step;
    if (!FormatFreshPath(fresh, sizeof fresh, path) || size > stateFileMaximumBytes)
        return Failed("form a state file's path", ERROR_BAD_PATHNAME);
    HANDLE file = CreateFileCp932(fresh, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        LogFailedCall("create a state file", fresh, error);
        return Failed("create a state file", error);
    }
    DWORD written = 0;
    step = stateDone;
    if (size != 0 && (!WriteFile(file, bytes, static_cast<DWORD>(size), &written, nullptr) || written != size))
        step = Failed("write a state file",
                      written != size && GetLastError() == 0 ? ERROR_HANDLE_DISK_FULL : GetLastError());
    else if (!FlushFileBuffers(file))
        step = Failed("flush a state file", GetLastError());
    if (!CloseHandle(file) && step.done)
        step = Failed("close a state file", GetLastError());
    if (!step.done) {
        LogFailedCall(step.operation, fresh, step.error);
        DeleteFileCp932(fresh);
        return step;
    }
    return PutInPlace(fresh, path);
}

StepResult ReadStateFile(const char *name, std::string &bytes)
{
    bytes.clear();
    char path[pathBufferSize];
    StepResult step = TrustedStatePath(name, path, sizeof path);
    if (!step.done)
        return step;
    HANDLE file = CreateFileCp932(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return Failed("open a state file", GetLastError());
    LARGE_INTEGER length = {};
    step = stateDone;
    if (!GetFileSizeEx(file, &length))
        step = Failed("read a state file's size", GetLastError());
    else if (length.QuadPart > stateFileMaximumBytes)
        step = Failed("read a state file", ERROR_FILE_TOO_LARGE);
    else {
        bytes.resize(static_cast<size_t>(length.QuadPart));
        DWORD read = 0;
        if (!bytes.empty() &&
            (!ReadFile(file, &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr) || read != bytes.size()))
            step = Failed("read a state file",
                          read != bytes.size() && GetLastError() == 0 ? ERROR_HANDLE_EOF : GetLastError());
    }
    CloseHandle(file);
    if (!step.done) {
        LogFailedCall(step.operation, path, step.error);
        bytes.clear();
    }
    return step;
}

StepResult CopyIntoStateFolder(const char *from, const char *name)
{
    char path[pathBufferSize];
    char fresh[pathBufferSize];
    StepResult step = TrustedStatePath(name, path, sizeof path);
    if (!step.done)
        return step;
    if (!FormatFreshPath(fresh, sizeof fresh, path))
        return Failed("form a state file's path", ERROR_BAD_PATHNAME);
    DeleteFileCp932(fresh);
    if (!CopyFileCp932(from, fresh, TRUE)) {
        const DWORD error = GetLastError();
        LogFailedCall("copy into the state folder", from, error, fresh);
        return Failed("copy into the state folder", error);
    }
    HANDLE file = CreateFileCp932(fresh, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE || !FlushFileBuffers(file))
        step = Failed("flush a state file", GetLastError());
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
    if (!step.done) {
        LogFailedCall(step.operation, fresh, step.error);
        DeleteFileCp932(fresh);
        return step;
    }
    return PutInPlace(fresh, path);
}

StepResult DeleteStateFile(const char *name)
{
    char path[pathBufferSize];
    const StepResult step = TrustedStatePath(name, path, sizeof path);
    if (!step.done)
        return step.operation == std::string("find the state folder") ? stateDone : step;
    if (DeleteFileCp932(path) || GetLastError() == ERROR_FILE_NOT_FOUND)
        return stateDone;
    const DWORD error = GetLastError();
    LogFailedCall("delete a state file", path, error);
    return Failed("delete a state file", error);
}

// Deletes the files right inside `inside`; a link there goes as the link alone.
static void DeleteFilesIn(const char *inside)
{
    ForEachFolderEntry(inside, pathBufferSize, [inside](const FoundEntry &entry) {
        char path[pathBufferSize];
        if (!(entry.attributes & FILE_ATTRIBUTE_DIRECTORY) && FormatFitting(path, "%s\\%s", inside, entry.name) &&
            !DeleteFileCp932(path))
            LogFailedCall("delete a state file", path, GetLastError());
        return true;
    });
}

StepResult RemoveStateFolder()
{
    char folder[pathBufferSize];
    char logs[pathBufferSize];
    DWORD error = 0;
    const StateFolderTrust trust = CheckStateFolder(error);
    if (trust == stateFolderMissing)
        return stateDone;
    if (trust != stateFolderTrusted)
        return Failed("trust the state folder", error);
    if (!StateFolderOfGame(folder, sizeof folder) || !FormatFitting(logs, "%s\\%s", folder, stateLogsFolderName))
        return Failed("form the state folder's path", ERROR_BAD_PATHNAME);
    // This run's own log, open there, goes on in the system's temp folder.
    MoveRunLogOutOfStateFolder();
    // Only files of the folder itself and of its log folder: nothing it holds is a folder
    // the program did not make, and a link inside is deleted as the link alone.
    DeleteFilesIn(logs);
    RemoveDirectoryCp932(logs);
    DeleteFilesIn(folder);
    if (RemoveDirectoryCp932(folder))
        return stateDone;
    error = GetLastError();
    LogFailedCall("remove the state folder", folder, error);
    return Failed("remove the state folder", error);
}

bool FolderIdentityAt(const char *folder, FolderIdentity &identity, DWORD &error)
{
    identity = FolderIdentity{0, 0};
    error = 0;
    HANDLE handle =
        CreateFileCp932(folder, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = GetLastError();
        return false;
    }
    BY_HANDLE_FILE_INFORMATION info = {};
    error = PlainFolderError(handle, folder, info);
    if (error == 0)
        identity = FolderIdentity{info.dwVolumeSerialNumber,
                                  (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
    CloseHandle(handle);
    return error == 0;
}

StepResult MarkInstallationRemoved(const char *installFolder)
{
    return WriteStateFile(stateRemovedName, installFolder, strlen(installFolder));
}

void KeepOnlyRemovedState()
{
    std::string removed;
    if (!ReadStateFile(stateRemovedName, removed).done)
        return;  // no uninstall to finish: the folder stays as it is
    const char *const finished[] = {stateMarkName, stateFoldersName, copyListName, uninstallerDataName,
                                    stateUninstallerName};
    for (const char *name : finished)
        DeleteStateFile(name);
    // The logs go with what they were about; this run's own goes on in the system's temp folder.
    char logs[pathBufferSize];
    if (StateFilePath(logs, sizeof logs, stateLogsFolderName)) {
        MoveRunLogOutOfStateFolder();
        DeleteFilesIn(logs);
        RemoveDirectoryCp932(logs);
    }
}
