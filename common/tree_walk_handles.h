// A walk over a folder tree that cannot be led out of it: each folder is opened without
// following a link, relative to its parent's handle, checked to be the very folder its
// parent listed, listed from its own handle, and each of its entries is deleted relative to
// that handle. A folder is held without sharing its deletion while it is walked, so that no
// one can rename it meanwhile; a folder swapped for a link after its parent was listed opens
// as something else and is refused.
#pragma once
#include <windows.h>

#include <string>
#include <unordered_map>
#include <vector>

// One entry of a folder as its handle lists it.
struct HeldEntry {
    std::wstring name;       // as the file system spells it
    std::string narrowName;  // in CP932; empty when it has no exact spelling there
    DWORD attributes;
    LONGLONG fileId;  // the file system's identity of what the name named at the listing
};

// The error of an open whose result is not the entry that was listed: a link, or another
// file or folder put in its place since (an error that none of the walk's calls gives).
enum { walkEntryReplaced = ERROR_REPARSE_TAG_MISMATCH };

// Opens the folder at the path, the start of a walk, for listing: never through a link (a
// reparse point at the path is refused). INVALID_HANDLE_VALUE, with the thread's last error,
// when it cannot be opened or asked what it is (walkEntryReplaced: it is no plain folder).
HANDLE OpenWalkTop(const char *folder);

// Every entry of the held folder but "." and "..", in the order the platform gives them.
// False, with the platform's error and the entries listed up to there, when the listing
// stops early.
bool ListHeldFolder(HANDLE folder, std::vector<HeldEntry> &entries, DWORD &error);

// A held folder's entries with a lookup by name.
struct HeldListing {
    std::vector<HeldEntry> entries;
    std::unordered_map<std::string, size_t> byName;  // an entry's narrow name, case-folded
};

// Lists the held folder as ListHeldFolder does, the entries indexed by their names.
bool ListHeldFolderByName(HANDLE folder, HeldListing &listing, DWORD &error);

// The listed entry named `name` (CP932, A-Z equal to a-z; the first listed of names that
// differ only so); null when there is none.
const HeldEntry *ListedEntryNamed(const HeldListing &listing, const char *name);

// Opens the listed entry, a folder, relative to its parent's handle for a walk of its own:
// held without delete sharing, not through a link, and only when it is the folder that was
// listed (its identity and volume, no reparse point). INVALID_HANDLE_VALUE with `error`
// (walkEntryReplaced for what is not that folder any more) otherwise.
HANDLE OpenListedFolder(HANDLE parent, const HeldEntry &entry, DWORD &error);

// The serial number of the held folder's volume (0 for one that does not tell it): a walk
// asks it once for the folder it lists, and OpenListedFolderOnVolume compares with it.
DWORD HeldVolumeSerial(HANDLE folder);

// OpenListedFolder with the serial of the parent's volume given: asking the platform for a
// volume's serial is slow (a round trip to the volume's manager), a walk over a folder's
// folders asks it once.
HANDLE OpenListedFolderOnVolume(HANDLE parent, DWORD parentVolumeSerial, const HeldEntry &entry, DWORD &error);

// Opens the listed entry, a file, relative to its parent's handle for reading its bytes:
// not through a link, and only while it is the file that was listed. INVALID_HANDLE_VALUE
// with `error` (walkEntryReplaced for what is not that file any more) otherwise.
HANDLE OpenListedFileForRead(HANDLE parent, const HeldEntry &entry, DWORD &error);

// Deletes the listed entry, a file or an empty folder, relative to its parent's handle: the
// entry itself, never what a link leads to, and only while it is what was listed. A
// read-only file loses the attribute when its deletion needs that. The platform's error: ERROR_SUCCESS when it is
// deleted, ERROR_FILE_NOT_FOUND or ERROR_PATH_NOT_FOUND when it is gone already,
// walkEntryReplaced when something else is there now, a sharing violation while another
// program holds it, ERROR_DIR_NOT_EMPTY for a folder with anything left in it.
DWORD DeleteListedEntry(HANDLE parent, const HeldEntry &entry);

// Deletes the file of the listed name relative to its parent's handle, as the name's own
// deletion: whatever file the name holds now goes, the name itself and never what a link
// leads to, so nothing outside the held folder changes (a hard link's other names keep
// the file). A read-only one loses the attribute only while it is the file that was listed:
// the attribute belongs to the file, which other names may share. The platform's error as
// DeleteListedEntry gives it; walkEntryReplaced only for a folder (or a folder's link) that
// holds the name now, or a read-only file that is not the listed one.
DWORD DeleteFileAtListedName(HANDLE parent, const HeldEntry &entry);

// True when the held folder holds an installation's record ("an\\AN_Data.suk" or
// "an\\CP_Data.suk"), or when that cannot be told (a probe refused for another reason than
// the file's absence): a walk never enters such a folder.
bool HeldFolderHoldsRecord(HANDLE folder);
