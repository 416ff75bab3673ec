#include "common/tree_walk_handles.h"

#include <windows.h>
#include <winternl.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "common/places_core.h"
#include "config/text_boundary.h"
#include "config/wide_files.h"

// The native listing call (ntifs.h), which the toolchain's winternl.h leaves out.
extern "C" NTSTATUS NTAPI NtQueryDirectoryFile(HANDLE file, HANDLE event, PIO_APC_ROUTINE apcRoutine,
                                               PVOID apcContext, PIO_STATUS_BLOCK ioStatus, PVOID buffer,
                                               ULONG length, FILE_INFORMATION_CLASS informationClass,
                                               BOOLEAN returnSingleEntry, PUNICODE_STRING fileName,
                                               BOOLEAN restartScan);

namespace {

const NTSTATUS statusNoMoreFiles = static_cast<NTSTATUS>(0x80000006);
const NTSTATUS statusNoSuchFile = static_cast<NTSTATUS>(0xC000000F);
const NTSTATUS statusNameNotFound = static_cast<NTSTATUS>(0xC0000034);
const NTSTATUS statusPathNotFound = static_cast<NTSTATUS>(0xC000003A);

// A folder open for listing: no delete sharing, so that it cannot be renamed while held;
// read and write sharing, so that a program that lists it too keeps doing so.
const ACCESS_MASK listAccess = FILE_LIST_DIRECTORY | FILE_TRAVERSE | FILE_READ_ATTRIBUTES | SYNCHRONIZE;
const ULONG listSharing = FILE_SHARE_READ | FILE_SHARE_WRITE;

// Opens `name` relative to the folder `parent`, the name itself when it is a reparse point.
NTSTATUS OpenRelative(HANDLE parent, const std::wstring &name, ACCESS_MASK access, ULONG sharing, ULONG options,
                      HANDLE &opened)
{
    opened = INVALID_HANDLE_VALUE;
    if (name.size() * sizeof(wchar_t) > 0xFFFE)
        return statusNameNotFound;
    UNICODE_STRING text;
    text.Buffer = const_cast<wchar_t *>(name.c_str());
    text.Length = static_cast<USHORT>(name.size() * sizeof(wchar_t));
    text.MaximumLength = text.Length;
    OBJECT_ATTRIBUTES attributes;
    InitializeObjectAttributes(&attributes, &text, OBJ_CASE_INSENSITIVE, parent, nullptr);
    IO_STATUS_BLOCK io;
    HANDLE handle = nullptr;
    const NTSTATUS status = NtOpenFile(&handle, access, &attributes, &io, sharing,
                                       options | FILE_OPEN_REPARSE_POINT | FILE_SYNCHRONOUS_IO_NONALERT |
                                           FILE_OPEN_FOR_BACKUP_INTENT);
    if (status >= 0)
        opened = handle;
    return status;
}

// True when the handle names what the listing named: the same identity, on the parent's
// volume when one is given, and, for a folder, a folder that is no reparse point.
bool IsListedEntry(HANDLE opened, const HeldEntry &entry, HANDLE parent, bool folder)
{
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(opened, &info))
        return false;
    const LONGLONG identity = (static_cast<LONGLONG>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    if (identity != entry.fileId)
        return false;
    if (!folder)
        return true;
    BY_HANDLE_FILE_INFORMATION parentInfo;
    return GetFileInformationByHandle(parent, &parentInfo) &&
           parentInfo.dwVolumeSerialNumber == info.dwVolumeSerialNumber &&
           (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !(info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// The name in CP932, or "" when one of its characters has no exact spelling there.
std::string NarrowName(const std::wstring &name)
{
    std::string narrow;
    Cp932FromWide(name.c_str(), narrow);  // empty on a refusal
    return narrow;
}

// Clears the read-only attribute of the open file; true when it had none or lost it.
bool ClearReadOnly(HANDLE file)
{
    IO_STATUS_BLOCK io;
    FILE_BASIC_INFORMATION basic;
    if (NtQueryInformationFile(file, &io, &basic, sizeof basic, FileBasicInformation) < 0)
        return false;
    if (!(basic.FileAttributes & FILE_ATTRIBUTE_READONLY))
        return true;
    FILE_BASIC_INFORMATION change = {};  // zero times stay as they are
    change.FileAttributes = basic.FileAttributes & ~FILE_ATTRIBUTE_READONLY;
    if (change.FileAttributes == 0)
        change.FileAttributes = FILE_ATTRIBUTE_NORMAL;  // zero would mean "unchanged"
    return NtSetInformationFile(file, &io, &change, sizeof change, FileBasicInformation) >= 0;
}

}  // namespace

HANDLE OpenWalkTop(const char *folder)
{
    HANDLE handle = CreateFileCp932(folder, listAccess, listSharing, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return handle;
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(handle, &info) || !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        CloseHandle(handle);
        SetLastError(walkEntryReplaced);
        return INVALID_HANDLE_VALUE;
    }
    return handle;
}

bool ListHeldFolder(HANDLE folder, std::vector<HeldEntry> &entries, DWORD &error)
{
    entries.clear();
    error = ERROR_SUCCESS;
    // Aligned for the records, whose 64-bit fields the platform writes in place.
    std::vector<LONGLONG> buffer(64 * 1024 / sizeof(LONGLONG));
    for (BOOLEAN restart = TRUE;; restart = FALSE) {
        IO_STATUS_BLOCK io;
        const NTSTATUS status =
            NtQueryDirectoryFile(folder, nullptr, nullptr, nullptr, &io, buffer.data(),
                                 static_cast<ULONG>(buffer.size() * sizeof(LONGLONG)),
                                 FileIdBothDirectoryInformation, FALSE, nullptr, restart);
        if (status == statusNoMoreFiles || status == statusNoSuchFile)
            return true;
        if (status < 0) {
            error = RtlNtStatusToDosError(status);
            return false;
        }
        const char *record = reinterpret_cast<const char *>(buffer.data());
        for (;;) {
            const auto *info = reinterpret_cast<const FILE_ID_BOTH_DIR_INFORMATION *>(record);
            const std::wstring name(info->FileName, info->FileNameLength / sizeof(wchar_t));
            if (name != L"." && name != L"..") {
                entries.push_back({name, NarrowName(name),
                                   info->FileAttributes, info->FileId.QuadPart});
            }
            if (info->NextEntryOffset == 0)
                break;
            record += info->NextEntryOffset;
        }
    }
}

HANDLE OpenListedFolder(HANDLE parent, const HeldEntry &entry, DWORD &error)
{
    HANDLE folder;
    const NTSTATUS status = OpenRelative(parent, entry.name, listAccess, listSharing, FILE_DIRECTORY_FILE, folder);
    if (status < 0) {
        error = RtlNtStatusToDosError(status);
        return INVALID_HANDLE_VALUE;
    }
    if (!IsListedEntry(folder, entry, parent, true)) {
        CloseHandle(folder);
        error = walkEntryReplaced;
        return INVALID_HANDLE_VALUE;
    }
    error = ERROR_SUCCESS;
    return folder;
}

HANDLE OpenListedFileForRead(HANDLE parent, const HeldEntry &entry, DWORD &error)
{
    HANDLE file;
    const NTSTATUS status = OpenRelative(parent, entry.name, FILE_READ_DATA | FILE_READ_ATTRIBUTES | SYNCHRONIZE,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                         FILE_NON_DIRECTORY_FILE | FILE_SEQUENTIAL_ONLY, file);
    if (status < 0) {
        error = RtlNtStatusToDosError(status);
        return INVALID_HANDLE_VALUE;
    }
    if (!IsListedEntry(file, entry, parent, false)) {
        CloseHandle(file);
        error = walkEntryReplaced;
        return INVALID_HANDLE_VALUE;
    }
    error = ERROR_SUCCESS;
    return file;
}

DWORD DeleteListedEntry(HANDLE parent, const HeldEntry &entry)
{
    const bool folder = (entry.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    HANDLE opened;
    const NTSTATUS status =
        OpenRelative(parent, entry.name, DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES | SYNCHRONIZE,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     folder ? FILE_DIRECTORY_FILE : FILE_NON_DIRECTORY_FILE, opened);
    if (status < 0)
        return RtlNtStatusToDosError(status);
    DWORD error = ERROR_SUCCESS;
    if (!IsListedEntry(opened, entry, parent, folder)) {
        error = walkEntryReplaced;
    } else if (!folder && !ClearReadOnly(opened)) {
        error = ERROR_ACCESS_DENIED;
    } else {
        IO_STATUS_BLOCK io;
        FILE_DISPOSITION_INFORMATION disposition = {TRUE};
        const NTSTATUS deleted = NtSetInformationFile(opened, &io, &disposition, sizeof disposition,
                                                      FileDispositionInformation);
        if (deleted < 0)
            error = RtlNtStatusToDosError(deleted);
    }
    CloseHandle(opened);  // the entry goes as its last handle closes
    return error;
}

bool HeldFolderHoldsRecord(HANDLE folder)
{
    for (const char *name : {uninstallDataName, copyListName}) {
        std::wstring path = L"an\\";
        for (const char *at = name; *at; ++at)
            path += static_cast<wchar_t>(*at);  // the record's names are ASCII
        HANDLE record;
        const NTSTATUS status = OpenRelative(folder, path, FILE_READ_ATTRIBUTES | SYNCHRONIZE,
                                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, 0, record);
        if (status >= 0) {
            CloseHandle(record);
            return true;
        }
        if (status != statusNameNotFound && status != statusPathNotFound)
            return true;
    }
    return false;
}
