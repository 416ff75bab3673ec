#include "common/tree_walk_handles.h"

#include <windows.h>
#include <winternl.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "common/places_core.h"
#include "config/cp932_core.h"
#include "platform/text_boundary.h"
#include "platform/wide_files.h"

// The native listing call (ntifs.h), which the toolchain's winternl.h leaves out.
extern "C" NTSTATUS NTAPI NtQueryDirectoryFile(HANDLE file, HANDLE event, PIO_APC_ROUTINE apcRoutine, PVOID apcContext,
                                               PIO_STATUS_BLOCK ioStatus, PVOID buffer, ULONG length,
                                               FILE_INFORMATION_CLASS informationClass, BOOLEAN returnSingleEntry,
                                               PUNICODE_STRING fileName, BOOLEAN restartScan);

namespace {

const NTSTATUS statusNoMoreFiles = static_cast<NTSTATUS>(0x80000006);
const NTSTATUS statusNoSuchFile = static_cast<NTSTATUS>(0xC000000F);
const NTSTATUS statusNameNotFound = static_cast<NTSTATUS>(0xC0000034);
const NTSTATUS statusPathNotFound = static_cast<NTSTATUS>(0xC000003A);
const NTSTATUS statusCannotDelete = static_cast<NTSTATUS>(0xC0000121);
const NTSTATUS statusFileIsADirectory = static_cast<NTSTATUS>(0xC00000BA);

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
    const NTSTATUS status =
        NtOpenFile(&handle, access, &attributes, &io, sharing,
                   options | FILE_OPEN_REPARSE_POINT | FILE_SYNCHRONOUS_IO_NONALERT | FILE_OPEN_FOR_BACKUP_INTENT);
    if (status >= 0)
        opened = handle;
    return status;
}

// What a query of an open entry tells about it; each query of a handle that was just opened
// costs the platform a round trip, so the checks ask only for what they compare.
const FILE_INFORMATION_CLASS fileInternalInformation = static_cast<FILE_INFORMATION_CLASS>(6);
const FILE_INFORMATION_CLASS fileAttributeTagInformation = static_cast<FILE_INFORMATION_CLASS>(35);

struct InternalInformation {
    LARGE_INTEGER IndexNumber;
};

struct AttributeTagInformation {
    ULONG FileAttributes;
    ULONG ReparseTag;
};

// The volume's serial number of the open entry; 0 for a volume that does not tell it (a
// file system that the platform cannot ask, as GetFileInformationByHandle takes it too).
DWORD VolumeSerialOf(HANDLE opened)
{
    union {
        FILE_FS_VOLUME_INFORMATION info;
        char room[sizeof(FILE_FS_VOLUME_INFORMATION) + MAX_PATH * sizeof(wchar_t)];  // the label follows
    } volume;
    IO_STATUS_BLOCK io;
    const NTSTATUS status = NtQueryVolumeInformationFile(opened, &io, &volume, sizeof volume, FileFsVolumeInformation);
    return status >= 0 ? volume.info.VolumeSerialNumber : 0;
}

// ERROR_SUCCESS when the handle names what the listing named: the same identity and, for a
// folder, a folder that is no reparse point; walkEntryReplaced when it names something else;
// the platform's error when that cannot be told.
DWORD CheckListedEntry(HANDLE opened, const HeldEntry &entry, bool folder)
{
    IO_STATUS_BLOCK io;
    InternalInformation identity;
    NTSTATUS status = NtQueryInformationFile(opened, &io, &identity, sizeof identity, fileInternalInformation);
    if (status < 0)
        return RtlNtStatusToDosError(status);
    if (identity.IndexNumber.QuadPart != entry.fileId)
        return walkEntryReplaced;
    if (!folder)
        return ERROR_SUCCESS;
    AttributeTagInformation attributes;
    status = NtQueryInformationFile(opened, &io, &attributes, sizeof attributes, fileAttributeTagInformation);
    if (status < 0)
        return RtlNtStatusToDosError(status);
    const bool plainFolder = (attributes.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
                             !(attributes.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
    return plainFolder ? DWORD{ERROR_SUCCESS} : DWORD{walkEntryReplaced};
}

// The name in CP932, or "" when one of its characters has no exact spelling there.
std::string NarrowName(const std::wstring &name)
{
    std::string narrow;
    Cp932FromWide(name.c_str(), narrow);  // empty on a refusal
    return narrow;
}

// Clears the read-only attribute of the open file.
NTSTATUS ClearReadOnly(HANDLE file)
{
    IO_STATUS_BLOCK io;
    FILE_BASIC_INFORMATION basic;
    const NTSTATUS status = NtQueryInformationFile(file, &io, &basic, sizeof basic, FileBasicInformation);
    if (status < 0 || !(basic.FileAttributes & FILE_ATTRIBUTE_READONLY))
        return status;
    FILE_BASIC_INFORMATION change = {};  // zero times stay as they are
    change.FileAttributes = basic.FileAttributes & ~FILE_ATTRIBUTE_READONLY;
    if (change.FileAttributes == 0)
        change.FileAttributes = FILE_ATTRIBUTE_NORMAL;  // zero would mean "unchanged"
    return NtSetInformationFile(file, &io, &change, sizeof change, FileBasicInformation);
}

// Marks the open entry for deletion at its last handle's close.
NTSTATUS MarkForDeletion(HANDLE opened)
{
    IO_STATUS_BLOCK io;
    FILE_DISPOSITION_INFORMATION disposition = {TRUE};
    return NtSetInformationFile(opened, &io, &disposition, sizeof disposition, FileDispositionInformation);
}

}  // namespace

HANDLE OpenWalkTop(const char *folder)
{
    HANDLE handle = CreateFileCp932(folder, listAccess, listSharing, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return handle;
    BY_HANDLE_FILE_INFORMATION info;
    const bool queried = GetFileInformationByHandle(handle, &info) != 0;
    // A query that fails keeps its own error: what is there cannot be told then.
    const DWORD error = !queried ? GetLastError() : DWORD{walkEntryReplaced};
    if (!queried || !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        CloseHandle(handle);
        SetLastError(error);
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
        const NTSTATUS status = NtQueryDirectoryFile(folder, nullptr, nullptr, nullptr, &io, buffer.data(),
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
                entries.push_back({name, NarrowName(name), info->FileAttributes, info->FileId.QuadPart});
            }
            if (info->NextEntryOffset == 0)
                break;
            record += info->NextEntryOffset;
        }
    }
}

// The name as the index keys it.
static std::string FoldedName(const char *name)
{
    std::string folded = name;
    FoldCp932Case(&folded[0], folded.size());
    return folded;
}

bool ListHeldFolderByName(HANDLE folder, HeldListing &listing, DWORD &error)
{
    const bool whole = ListHeldFolder(folder, listing.entries, error);
    listing.byName.clear();
    for (size_t i = 0; i < listing.entries.size(); ++i) {
        const std::string &name = listing.entries[i].narrowName;
        if (!name.empty())
            listing.byName.emplace(FoldedName(name.c_str()), i);  // the first of a folded name stays
    }
    return whole;
}

const HeldEntry *ListedEntryNamed(const HeldListing &listing, const char *name)
{
    const auto found = listing.byName.find(FoldedName(name));
    return found == listing.byName.end() ? nullptr : &listing.entries[found->second];
}

DWORD HeldVolumeSerial(HANDLE folder)
{
    return VolumeSerialOf(folder);
}

HANDLE OpenListedFolder(HANDLE parent, const HeldEntry &entry, DWORD &error)
{
    return OpenListedFolderOnVolume(parent, VolumeSerialOf(parent), entry, error);
}

HANDLE OpenListedFolderOnVolume(HANDLE parent, DWORD parentVolumeSerial, const HeldEntry &entry, DWORD &error)
{
    HANDLE folder;
    const NTSTATUS status = OpenRelative(parent, entry.name, listAccess, listSharing, FILE_DIRECTORY_FILE, folder);
    if (status < 0) {
        error = RtlNtStatusToDosError(status);
        return INVALID_HANDLE_VALUE;
    }
    // A folder of another volume could only be reached through a mount point, which the
    // open takes as itself and the check refuses as a reparse point; the volumes are
    // compared too, once, as the walk enters the folder.
    error = CheckListedEntry(folder, entry, true);
    if (error == ERROR_SUCCESS && VolumeSerialOf(folder) != parentVolumeSerial)
        error = walkEntryReplaced;
    if (error != ERROR_SUCCESS) {
        CloseHandle(folder);
        return INVALID_HANDLE_VALUE;
    }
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
    error = CheckListedEntry(file, entry, false);
    if (error != ERROR_SUCCESS) {
        CloseHandle(file);
        return INVALID_HANDLE_VALUE;
    }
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
    DWORD error = CheckListedEntry(opened, entry, folder);
    if (error == ERROR_SUCCESS) {
        NTSTATUS marked = MarkForDeletion(opened);
        // A read-only file refuses the mark: it loses the attribute, then takes the mark.
        if (marked == statusCannotDelete && !folder) {
            marked = ClearReadOnly(opened);
            if (marked >= 0)
                marked = MarkForDeletion(opened);
        }
        if (marked < 0)
            error = RtlNtStatusToDosError(marked);
    }
    CloseHandle(opened);  // the entry goes as its last handle closes
    return error;
}

DWORD DeleteFileAtListedName(HANDLE parent, const HeldEntry &entry)
{
    // The open itself marks the name's file for deletion: one call fewer than a check of
    // what it names, which the name's own deletion does not need.
    HANDLE opened;
    const NTSTATUS status =
        OpenRelative(parent, entry.name, DELETE | SYNCHRONIZE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     FILE_NON_DIRECTORY_FILE | FILE_DELETE_ON_CLOSE, opened);
    if (status >= 0) {
        CloseHandle(opened);  // the file goes as its last handle closes
        return ERROR_SUCCESS;
    }
    if (status == statusFileIsADirectory)
        return walkEntryReplaced;  // a folder or a folder's link took the name: it stays
    // A read-only file refuses the mark: the checked deletion clears the attribute.
    return status == statusCannotDelete ? DeleteListedEntry(parent, entry) : RtlNtStatusToDosError(status);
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
