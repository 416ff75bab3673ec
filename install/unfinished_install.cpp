#include "install/unfinished_install.h"

#include <windows.h>
#include <string.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/file_compare.h"
#include "common/file_probes.h"
#include "common/places_core.h"
#include "common/record_reader_core.h"
#include "common/recorded_removals.h"
#include "common/registry_flush.h"
#include "platform/run_log.h"
#include "common/state_folder.h"
#include "common/tree_walk.h"
#include "common/tree_walk_core.h"
#include "common/tree_walk_root.h"
#include "config/cp932_core.h"
#include "config/format_core.h"
#include "config/install_config.h"
#include "config/path_core.h"
#include "config/registry_location.h"
#include "config/suk_file.h"
#include "platform/wide_files.h"
#include "platform/wide_registry.h"

const char unfinishedMarkName[] = "UnfinishedInstall";
char unfinishedDestination[pathBufferSize] = {};

// The unfinished installation that this run installs again: its folder and its copy list.
static char unfinishedFolder[pathBufferSize] = {};
static std::set<std::string> unfinishedListed;

static bool EntryKey(char *entry, size_t size)
{
    return FormatUninstallEntryKey(entry, size, config.registryLocation);
}

bool SetUnfinishedMark(const char *installFolder)
{
    char entry[textFieldSize];
    HKEY key = nullptr;
    if (!EntryKey(entry, sizeof entry))
        return false;
    // The state folder's mark is the one a power cut keeps; the registry's is its second copy.
    if (!WriteStateFile(stateMarkName, installFolder, strlen(installFolder)).done)
        return false;
    LONG status =
        RegCreateKeyExCp932(HKEY_LOCAL_MACHINE, entry, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key, nullptr);
    if (status != ERROR_SUCCESS) {
        LogFailedCall("create registry key", entry, static_cast<DWORD>(status));
        return false;
    }
    // Flushed at once: a power cut during the copy must find the mark on the disk.
    status = RegSetValueExCp932(key, unfinishedMarkName, REG_SZ, reinterpret_cast<const BYTE *>(installFolder),
                                static_cast<DWORD>(strlen(installFolder) + 1));
    if (status == ERROR_SUCCESS)
        status = RegFlushKey(key);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS)
        LogFailedCall("set the unfinished installation's mark", entry, static_cast<DWORD>(status));
    return status == ERROR_SUCCESS;
}

void ClearUnfinishedMark()
{
    DeleteStateFile(stateMarkName);
    char entry[textFieldSize];
    if (!EntryKey(entry, sizeof entry))
        return;
    // A mark that stays makes the next start ask again, or, beside an install-path value,
    // go without a question: nothing worse, but the log says so.
    const StepResult result = DeleteValueAndEmptiedKey(HKEY_LOCAL_MACHINE, entry, unfinishedMarkName);
    if (!result.done)
        LogFailedCall(result.operation, entry, result.error);
    FlushKeyAt(HKEY_LOCAL_MACHINE, entry);
}

// The state folder's mark, when the game has a state folder: it alone tells, since the
// registry's copy may be one that a power cut brought back (its deletion never reached the
// disk). `known` is false without a trusted state folder.
static bool ReadStateMark(char *installFolder, bool &known)
{
    DWORD error = 0;
    known = CheckStateFolder(error) == stateFolderTrusted;
    std::string stored;
    // A folder that does not fit is never cut: it would name another one.
    if (!known || !ReadStateFile(stateMarkName, stored).done || stored.empty() || stored.size() >= pathBufferSize ||
        stored.find('\0') != std::string::npos)
        return false;
    memcpy(installFolder, stored.data(), stored.size());
    return true;
}

bool ReadUnfinishedMark(char *installFolder)
{
    memset(installFolder, 0, pathBufferSize);
    bool known = false;
    if (ReadStateMark(installFolder, known) || known)
        return installFolder[0] != '\0';
    // An installation made before the state folder existed carries the registry's mark only.
    char entry[textFieldSize];
    HKEY key = nullptr;
    if (!EntryKey(entry, sizeof entry) ||
        RegOpenKeyExCp932(HKEY_LOCAL_MACHINE, entry, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    char stored[pathBufferSize + 1] = {};
    DWORD size = pathBufferSize;
    DWORD type = 0;
    const LONG result = RegQueryValueExCp932(key, unfinishedMarkName, &type, reinterpret_cast<BYTE *>(stored), &size);
    RegCloseKey(key);
    // A folder that does not fit is never cut: it would name another one.
    if (result != ERROR_SUCCESS || type != REG_SZ || stored[0] == '\0' ||
        strnlen(stored, pathBufferSize) >= pathBufferSize)
        return false;
    memcpy(installFolder, stored, pathBufferSize);
    return true;
}

// The lines of a loaded copy list (what a kill left of it).
static void ReadListedLines(const SukFile &list, std::set<std::string> &listed)
{
    int32_t position = 0;
    char line[recordLineSize];
    int32_t lineLength = 0;
    while (position < static_cast<int64_t>(list.length) && !RecordHasAt(list, position, "<END>")) {
        if (ReadCopyListLine(list, position, line, lineLength) && lineLength > 0 &&
            strlen(line) == static_cast<size_t>(lineLength))
            listed.insert(line);
    }
}

// The lines of the copy list in the folder's record.
static void ReadListedFiles(const char *installFolder, std::set<std::string> &listed)
{
    char path[pathBufferSize];
    SukFile list = {nullptr, 0};
    if (!FormatRecordFilePath(path, sizeof path, installFolder, copyListName) || !ReadSukFile(path, &list))
        return;
    ReadListedLines(list, listed);
    FreeSukFile(&list);
}

// The lines of the state folder's copy list (what a kill left of it); none when it is not
// there. False when it is there and cannot be read.
static bool ReadStateListedFiles(std::set<std::string> &listed)
{
    std::string bytes;
    const StepResult read = ReadStateFile(copyListName, bytes);
    if (!read.done)
        return read.error == ERROR_FILE_NOT_FOUND;
    if (bytes.empty())
        return true;
    EncodeSukText(&bytes[0], bytes.size());  // stored as the record folder's list is
    SukFile list = {reinterpret_cast<unsigned char *>(&bytes[0]), static_cast<uint32_t>(bytes.size())};
    ReadListedLines(list, listed);
    return true;
}

// The copy list that says which files at the destination are the unfinished run's own: the
// state folder's, which only administrators write, whenever the game has a state folder (a
// list under the install folder may be anyone's); the record folder's for an installation
// made before there was one.
static void ReadOwnListedFiles(const char *installFolder, std::set<std::string> &listed)
{
    DWORD error = 0;
    if (CheckStateFolder(error) != stateFolderTrusted)
        ReadListedFiles(installFolder, listed);
    else
        ReadStateListedFiles(listed);
}

static HANDLE OpenSourceForRead(const char *path)
{
    return CreateFileCp932(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN,
                           nullptr);
}

// True when both files open and their first `size` bytes are alike (`compare` false: not
// alike, read nothing). Both handles are closed.
static bool FirstBytesAlikeAndClose(HANDLE files[2], uint64_t size, bool compare)
{
    const bool same = compare && files[0] != INVALID_HANDLE_VALUE && files[1] != INVALID_HANDLE_VALUE &&
                      SameNextBytes(files[0], files[1], size);
    for (int i = 0; i < 2; ++i)
        if (files[i] != INVALID_HANDLE_VALUE)
            CloseHandle(files[i]);
    return same;
}

// True when the file at `path` holds the first bytes of `source` (of `bytes` bytes), or all
// of them: a copy whole, or one that a stop cut short.
static bool HoldsDiscBytes(const char *path, const char *source, uint64_t bytes)
{
    uint64_t size = 0;
    if (!FileSizeAt(path, size) || size > bytes)
        return false;
    HANDLE files[2];
    const char *paths[2] = {path, source};
    for (int i = 0; i < 2; ++i)
        files[i] = OpenSourceForRead(paths[i]);
    return FirstBytesAlikeAndClose(files, size, true);
}

bool InstallsIntoUnfinishedFolder()
{
    char folder[pathBufferSize];
    return unfinishedFolder[0] && FormatInstallFolder(folder, sizeof folder, config.installRoot, config.gameFolder) &&
           strcmp(folder, unfinishedFolder) == 0;
}

bool IsUnfinishedRunsFile(const char *target, const char *source, uint64_t sourceBytes)
{
    return InstallsIntoUnfinishedFolder() &&
           (unfinishedListed.count(target) != 0 || HoldsDiscBytes(target, source, sourceBytes));
}

// A folder that the take-back may enter: a real folder (no junction or link out of the
// install folder), not one of the player's (a "." in its name), holding no installation.
static bool TakeBackEnters(const char *folder, const char *name)
{
    const DWORD attributes = GetFileAttributesCp932(folder);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) &&
           !(attributes & FILE_ATTRIBUTE_REPARSE_POINT) && !IsSkippedFolderName(name) &&
           !HoldsInstallationRecord(folder);
}

// True when `path` lies below the install folder and every folder between them is one the
// take-back enters.
static bool LiesInTakenFolders(const char *path, const char *installFolder)
{
    char prefix[pathBufferSize];
    if (!FormatFolderPrefix(prefix, sizeof prefix, installFolder) || strncmp(path, prefix, strlen(prefix)) != 0)
        return false;
    char folder[pathBufferSize];
    char name[pathBufferSize];
    char above[pathBufferSize];
    if (!SplitAtLastBackslash(path, folder, sizeof folder, name, sizeof name))
        return false;
    while (strlen(folder) >= strlen(prefix)) {
        if (!SplitAtLastBackslash(folder, above, sizeof above, name, sizeof name) || !TakeBackEnters(folder, name))
            return false;
        memcpy(folder, above, sizeof folder);
    }
    return true;
}

// Deletes a file of the installation at once, by its path (nothing is left to the next
// start); false, logged, when it is still there.
static bool DeleteOwnFileNow(const char *path)
{
    // A file that is not read-only, or gone already: the deletion says what matters.
    SetFileAttributesCp932(path, FILE_ATTRIBUTE_NORMAL);
    if (DeleteFileCp932(path))
        return true;
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
        return true;
    LogFailedCall("delete", path, error);
    return false;
}

// The destination the player chose for an install folder: the folder without its game
// folder and the maker folder (what MakeInstallRoot and FormatInstallFolder added).
static void DestinationOf(const char *installFolder, char *destination)
{
    memset(destination, 0, pathBufferSize);
    std::string root = installFolder;
    if (config.gameFolder[0]) {
        const std::string game = std::string("\\") + config.gameFolder;
        if (root.size() <= game.size() || root.compare(root.size() - game.size(), game.size(), game) != 0)
            return;
        root.erase(root.size() - game.size());
    }
    const size_t maker = strlen(makerFolder);
    if (root.size() <= maker || root.compare(root.size() - maker, maker, makerFolder) != 0)
        return;
    root.erase(root.size() - maker);
    FormatFitting(destination, pathBufferSize, "%s", root.c_str());
}

// The bitmap rounds after the copy put the disc's Install_1.bmp into the install root for a
// moment: a stop then leaves it there.
static bool RemoveBitmapRoundLeftover(const char *installFolder)
{
    // With a state folder the rounds work there, and their leftover goes with it.
    DWORD error = ERROR_SUCCESS;
    if (CheckStateFolder(error) != stateFolderMissing)
        return true;
    char root[pathBufferSize];
    char bitmap[pathBufferSize];
    char source[pathBufferSize];
    if (config.gameFolder[0] ? !FormatInstallMakerFolder(root, sizeof root, installFolder)
                             : !FormatFitting(root, "%s", installFolder))
        return true;
    uint64_t bytes = 0;
    if (!JoinPath(bitmap, root, "Install_1.bmp") || !JoinPath(source, config.sourceDir, "Install_1.bmp") ||
        !FileSizeAt(source, bytes) || !PathExists(bitmap, false) || !HoldsDiscBytes(bitmap, source, bytes))
        return true;
    return DeleteOwnFileNow(bitmap);
}

void PrepareInstallAgain(const char *installFolder)
{
    RemoveBitmapRoundLeftover(installFolder);
    FormatFitting(unfinishedFolder, "%s", installFolder);
    unfinishedListed.clear();
    ReadOwnListedFiles(installFolder, unfinishedListed);
    DestinationOf(installFolder, unfinishedDestination);
}

// The disc's tree laid over the install folder: the files there with the disc's bytes
// (the copy list's lost last lines), then each of the disc's folders there when empty.
static bool TakeBackDiscTree(const char *source, const char *target)
{
    bool whole = true;
    std::vector<FoundEntry> entries;
    DWORD error = 0;
    // A disc that cannot be listed leaves what the list named. The pattern may be as long as
    // a path buffer: unlike the copy's walk, the take-back is not held to searchPatternSize.
    if (!ListFolderEntries(source, pathBufferSize, entries, error))
        LogFailedCall("list the disc's folder", source, error);
    for (const FoundEntry &entry : entries) {
        const bool isFolder = (entry.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (isFolder ? IsSkippedFolderName(entry.name) : IsSkippedFileName(entry.name))
            continue;
        char from[pathBufferSize];
        char into[pathBufferSize];
        if (!JoinPath(from, source, entry.name) || !JoinPath(into, target, entry.name))
            continue;
        if (!isFolder) {
            const uint64_t bytes = entry.size;
            if (PathExists(into, false) && HoldsDiscBytes(into, from, bytes))
                whole = DeleteOwnFileNow(into) && whole;
        } else if (TakeBackEnters(into, entry.name)) {
            whole = TakeBackDiscTree(from, into) && whole;
            RemoveEmptyFolder(into);  // fails, harmlessly, while anything else is left in it
        }
    }
    return whole;
}

// An installation made before there was a state folder: its take-back by its paths, as
// it was then.
static bool TakeBackUnfinishedByPath(const char *installFolder)
{
    std::set<std::string> listed;
    ReadListedFiles(installFolder, listed);
    if (strcmp(installFolder, unfinishedFolder) == 0)
        listed.insert(unfinishedListed.begin(), unfinishedListed.end());
    bool whole = true;
    for (const std::string &file : listed)
        if (LiesInTakenFolders(file.c_str(), installFolder))
            whole = DeleteOwnFileNow(file.c_str()) && whole;
    whole = TakeBackDiscTree(config.sourceDir, installFolder) && whole;

    whole = RemoveBitmapRoundLeftover(installFolder) && whole;

    char path[pathBufferSize];
    for (const char *name : {copyListName, uninstallDataName, uninstallerDataName})
        if (FormatRecordFilePath(path, sizeof path, installFolder, name))
            whole = DeleteOwnFileNow(path) && whole;
    // Each folder goes only when it is empty; without a game folder the install folder is
    // the player's own.
    if (FormatRecordFolder(path, sizeof path, installFolder))
        RemoveEmptyFolder(path);
    if (config.gameFolder[0] && RemoveEmptyFolder(installFolder) &&
        FormatInstallMakerFolder(path, sizeof path, installFolder))
        RemoveEmptyFolder(path);
    ClearUnfinishedMark();
    unfinishedFolder[0] = '\0';
    unfinishedDestination[0] = '\0';
    unfinishedListed.clear();
    return whole;
}

TakeBackOutcome lastUnfinishedTakeBack = takenBackWhole;

// A listed folder that the take-back enters: a plain folder (no junction or link), not one
// of the player's (a "." in its name).
static bool TakeBackEntersEntry(const HeldEntry &entry)
{
    return (entry.attributes & FILE_ATTRIBUTE_DIRECTORY) && !(entry.attributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
           !entry.narrowName.empty() && !IsSkippedFolderName(entry.narrowName.c_str());
}

// Opens the folder `relative` (backslashes between its elements; "" for the top itself)
// below the held top (on the volume `volumeSerial`), element by element, each one the
// take-back enters and none holding another installation's record. INVALID_HANDLE_VALUE otherwise, with error
// ERROR_PATH_NOT_FOUND when an element is not there and notEnteredFolder for one that the
// take-back never enters (a link, the player's, another installation); the top itself is
// never closed by it.
static const DWORD notEnteredFolder = ERROR_DIRECTORY;

static HANDLE OpenBelow(HANDLE top, DWORD volumeSerial, const std::string &relative, DWORD &error)
{
    HANDLE folder = top;
    size_t at = 0;
    error = ERROR_SUCCESS;
    while (at < relative.size()) {
        const char *end = FindFirstBackslash(relative.c_str() + at);
        const size_t length = end ? static_cast<size_t>(end - (relative.c_str() + at)) : relative.size() - at;
        const std::string name = relative.substr(at, length);
        at += length + 1;
        HeldEntry entry;
        HANDLE next = INVALID_HANDLE_VALUE;
        if (!FindHeldEntry(folder, name.c_str(), entry, error)) {
            if (error == ERROR_FILE_NOT_FOUND)
                error = ERROR_PATH_NOT_FOUND;
        } else if (!TakeBackEntersEntry(entry)) {
            error = notEnteredFolder;
        } else {
            next = OpenListedFolderOnVolume(folder, volumeSerial, entry, error);
            if (next != INVALID_HANDLE_VALUE && HeldFolderHoldsRecord(next)) {
                CloseHandle(next);
                next = INVALID_HANDLE_VALUE;
                error = notEnteredFolder;
            }
        }
        if (folder != top)
            CloseHandle(folder);
        folder = next;
        if (folder == INVALID_HANDLE_VALUE)
            return folder;
    }
    return folder;
}

// True when the held file holds the first bytes of the source (of `bytes` bytes), or all
// of them: a copy whole, or one that a stop cut short.
static bool HeldFileHoldsDiscBytes(HANDLE parent, const HeldEntry &entry, const char *source, uint64_t bytes)
{
    DWORD error = ERROR_SUCCESS;
    HANDLE files[2] = {OpenListedFileForRead(parent, entry, error), OpenSourceForRead(source)};
    LARGE_INTEGER size = {};
    const bool fits = files[0] != INVALID_HANDLE_VALUE && GetFileSizeEx(files[0], &size) &&
                      static_cast<uint64_t>(size.QuadPart) <= bytes;
    return FirstBytesAlikeAndClose(files, fits ? static_cast<uint64_t>(size.QuadPart) : 0, fits);
}

// The disc's tree laid over the held folder `target` (its path `targetPath`): the files
// there with the disc's bytes (the copy list's lost last lines), then each of the disc's
// folders there when empty. A disc folder that cannot be listed leaves the take-back
// unfinished: what it would have named is not known.
static void TakeBackHeldDiscTree(const char *source, HANDLE target, DWORD volumeSerial, const char *targetPath,
                                 TakeBackOutcome &outcome)
{
    std::vector<FoundEntry> discEntries;
    DWORD error = 0;
    if (!ListFolderEntries(source, pathBufferSize, discEntries, error)) {
        LogFailedCall("list the disc's folder", source, error);
        outcome = takenBackPartly;
    }
    HeldListing listing;
    if (!ListHeldFolderByName(target, listing, error)) {
        LogFailedCall("list a folder", targetPath, error);
        outcome = takenBackPartly;
    }
    for (const FoundEntry &disc : discEntries) {
        const bool isFolder = (disc.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (isFolder ? IsSkippedFolderName(disc.name) : IsSkippedFileName(disc.name))
            continue;
        char from[pathBufferSize];
        char into[pathBufferSize];
        if (!JoinPath(from, source, disc.name) || !JoinPath(into, targetPath, disc.name))
            continue;
        const HeldEntry *entry = ListedEntryNamed(listing, disc.name);
        if (!entry)
            continue;
        if (!isFolder) {
            if (!(entry->attributes & FILE_ATTRIBUTE_DIRECTORY) &&
                HeldFileHoldsDiscBytes(target, *entry, from, disc.size))
                NoteRemoval(outcome, DeleteHeldFileOrAtRestart(target, *entry, into, onlyTheListedFile));
        } else if (TakeBackEntersEntry(*entry)) {
            HANDLE child = OpenListedFolderOnVolume(target, volumeSerial, *entry, error);
            if (child == INVALID_HANDLE_VALUE)
                LogFailedCall("open a folder", into, error);
            if (child != INVALID_HANDLE_VALUE && !HeldFolderHoldsRecord(child)) {
                TakeBackHeldDiscTree(from, child, volumeSerial, into, outcome);
                CloseHandle(child);
                DeleteHeldFolderWhenEmpty(target, *entry);  // fails, harmlessly, while anything is left in it
            } else if (child != INVALID_HANDLE_VALUE) {
                CloseHandle(child);
            }
        }
    }
}

// The files of the copy list below the held install folder, each folder reached once.
static void TakeBackListedFiles(HANDLE top, const char *installFolder, const std::set<std::string> &listed,
                                TakeBackOutcome &outcome)
{
    char prefix[pathBufferSize];
    if (!FormatFolderPrefix(prefix, sizeof prefix, installFolder))
        return;
    const size_t prefixLength = strlen(prefix);
    std::map<std::string, std::vector<std::string>> namesByFolder;
    for (const std::string &file : listed) {
        // A line outside the install folder is no file of this installation.
        if (file.size() <= prefixLength || !Cp932PrefixEqualsIgnoreCase(file.c_str(), prefix, prefixLength))
            continue;
        const std::string below = file.substr(prefixLength);
        const char *last = FindLastBackslash(below.c_str());
        const size_t cut = last ? static_cast<size_t>(last - below.c_str()) : 0;
        namesByFolder[below.substr(0, cut)].push_back(last ? below.substr(cut + 1) : below);
    }
    const DWORD volumeSerial = HeldVolumeSerial(top);
    for (const auto &folder : namesByFolder) {
        DWORD error = ERROR_SUCCESS;
        const std::string folderPath = std::string(prefix) + folder.first;
        HANDLE held = OpenBelow(top, volumeSerial, folder.first, error);
        if (held == INVALID_HANDLE_VALUE) {
            // Gone already; or no folder the take-back enters, whose files stay.
            if (error != ERROR_PATH_NOT_FOUND && error != notEnteredFolder) {
                LogFailedCall("open a folder", folderPath.c_str(), error);
                outcome = takenBackPartly;
            }
            continue;
        }
        HeldListing listing;
        if (!ListHeldFolderByName(held, listing, error)) {
            LogFailedCall("list a folder", folderPath.c_str(), error);
            outcome = takenBackPartly;
        }
        for (const std::string &name : folder.second) {
            const HeldEntry *entry = ListedEntryNamed(listing, name.c_str());
            char path[pathBufferSize];
            if (entry && !(entry->attributes & FILE_ATTRIBUTE_DIRECTORY) &&
                JoinPath(path, folderPath.c_str(), name.c_str()))
                NoteRemoval(outcome, DeleteHeldFileOrAtRestart(held, *entry, path, fileOfTheName));
        }
        if (held != top)
            CloseHandle(held);
    }
}

// The record folder's files and the folder itself, below the held install folder.
static void TakeBackRecordFolder(HANDLE top, const char *installFolder, TakeBackOutcome &outcome)
{
    char record[pathBufferSize];
    char recordName[pathBufferSize];
    char above[pathBufferSize];
    HeldEntry entry;
    DWORD error = ERROR_SUCCESS;
    if (!FormatRecordFolder(record, sizeof record, installFolder) ||
        !SplitAtLastBackslash(record, above, sizeof above, recordName, sizeof recordName))
        return;
    if (!FindHeldEntry(top, recordName, entry, error)) {
        if (error != ERROR_FILE_NOT_FOUND)  // none made yet, or gone already: nothing to take back
            LogFailedCall("list a folder", installFolder, error);
        return;
    }
    if (!TakeBackEntersEntry(entry)) {
        outcome = takenBackPartly;
        return;
    }
    HANDLE folder = OpenListedFolder(top, entry, error);
    if (folder == INVALID_HANDLE_VALUE) {
        LogFailedCall("open a folder", record, error);
        outcome = takenBackPartly;
        return;
    }
    std::vector<HeldEntry> files;
    if (!ListHeldFolder(folder, files, error))  // what the listing gave goes
        LogFailedCall("list a folder", record, error);
    for (const HeldEntry &file : files) {
        for (const char *name : {copyListName, uninstallDataName, uninstallerDataName}) {
            char path[pathBufferSize];
            if (!(file.attributes & FILE_ATTRIBUTE_DIRECTORY) && Cp932EqualsIgnoreCase(file.narrowName.c_str(), name) &&
                JoinPath(path, record, name))
                NoteRemoval(outcome, DeleteHeldFileOrAtRestart(folder, file, path, fileOfTheName));
        }
    }
    CloseHandle(folder);
    if (DeleteHeldFolderWhenEmpty(top, entry) != ERROR_SUCCESS && outcome == takenBackAtRestart &&
        !MoveFileExCp932(record, nullptr, MOVEFILE_DELAY_UNTIL_REBOOT))
        LogFailedCall("remove folder at the next start", record, GetLastError());
}

// Removes the last held folder of the way when it is empty (relative to the one above); one
// that keeps a file left to the next start goes then too. True when it is gone.
static bool RemoveLastHeldFolder(HeldPath &held, bool atRestart)
{
    if (held.folders.size() < 2)
        return false;
    const HeldEntry entry = held.entries.back();
    const std::string path = held.paths.back();
    CloseHandle(held.folders.back());
    held.folders.pop_back();
    held.entries.pop_back();
    held.paths.pop_back();
    const DWORD error = DeleteHeldFolderWhenEmpty(held.folders.back(), entry);
    if (error == ERROR_SUCCESS)
        return true;
    if (atRestart && !MoveFileExCp932(path.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT))
        LogFailedCall("remove folder at the next start", path.c_str(), GetLastError());
    return false;
}

// The take-back of an installation that has a state folder: by handle from the drive's
// root, its copy list the state folder's.
static TakeBackOutcome TakeBackFromState(const char *installFolder)
{
    std::set<std::string> listed;
    if (!ReadStateListedFiles(listed))
        return takenBackPartly;
    // A run that installs it again writes its own list over the state's: the one read when
    // the run began names the unfinished installation's files.
    if (strcmp(installFolder, unfinishedFolder) == 0)
        listed.insert(unfinishedListed.begin(), unfinishedListed.end());
    HeldPath held;
    DWORD error = ERROR_SUCCESS;
    if (!OpenInstallationFolder(installFolder, held, error)) {
        LogFailedCall("open the install folder from its volume's root", installFolder, error);
        // Nothing made yet is nothing to take back; anything else there is not the
        // installation's folder and stays untouched.
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? takenBackWhole : takenBackPartly;
    }
    TakeBackOutcome outcome = takenBackWhole;
    TakeBackListedFiles(HeldFolder(held), installFolder, listed, outcome);
    TakeBackHeldDiscTree(config.sourceDir, HeldFolder(held), HeldVolumeSerial(HeldFolder(held)), installFolder,
                         outcome);
    TakeBackRecordFolder(HeldFolder(held), installFolder, outcome);
    // Without a game folder the install folder is the player's own.
    const bool atRestart = outcome == takenBackAtRestart;
    if (config.gameFolder[0] && RemoveLastHeldFolder(held, atRestart))
        RemoveLastHeldFolder(held, atRestart);
    CloseHeldPath(held);
    return outcome;
}

void TakeBackRecordedLinksAndValues(const char *installFolder)
{
    std::string bytes;
    // A record that cannot be read named nothing this take-back could trust.
    if (!ReadStateFile(uninstallDataName, bytes).done || bytes.empty())
        return;
    EncodeSukText(&bytes[0], bytes.size());  // stored as the record folder's record is
    const SukFile record = {reinterpret_cast<unsigned char *>(&bytes[0]), static_cast<uint32_t>(bytes.size())};
    RemoveInstallationLinks(installFolder);
    RemoveRecordedKeys(record);
}

bool TakeBackUnfinishedInstall(const char *installFolder)
{
    DWORD error = ERROR_SUCCESS;
    const StateFolderTrust trust = CheckStateFolder(error);
    if (trust == stateFolderMissing) {
        lastUnfinishedTakeBack = TakeBackUnfinishedByPath(installFolder) ? takenBackWhole : takenBackPartly;
    } else {
        lastUnfinishedTakeBack = trust == stateFolderTrusted ? TakeBackFromState(installFolder) : takenBackPartly;
        if (trust == stateFolderTrusted)
            TakeBackRecordedLinksAndValues(installFolder);
        // The mark, the state's copy list and record go only once nothing is left.
        if (lastUnfinishedTakeBack == takenBackWhole) {
            ClearUnfinishedMark();
            RemoveStateFolder();
        }
    }
    unfinishedFolder[0] = '\0';
    unfinishedDestination[0] = '\0';
    unfinishedListed.clear();
    return lastUnfinishedTakeBack == takenBackWhole;
}

void TakeBackUnfinishedElsewhere(const char *installFolder)
{
    if (unfinishedFolder[0] && strcmp(unfinishedFolder, installFolder) != 0) {
        char folder[pathBufferSize];
        memcpy(folder, unfinishedFolder, sizeof folder);
        TakeBackUnfinishedInstall(folder);
    }
}
