#include "uninstall/deletion_engine.h"

#include <windows.h>
#include <objbase.h>
#include <stdio.h>
#include <string.h>

#include <initializer_list>

#include "common/file_probes.h"
#include "config/format_core.h"
#include "common/places_core.h"
#include "common/record_reader_core.h"
#include "common/run_state.h"
#include "common/shell_files.h"
#include "common/shell_links.h"
#include "common/tree_walk.h"
#include "common/tree_walk_core.h"
#include "config/install_config.h"
#include "config/path_core.h"
#include "config/registry_location.h"
#include "config/script_core.h"
#include "config/suk_core.h"
#include "uninstall/keep_rules_core.h"
#include "uninstall/removal_core.h"
#include "uninstall/uninstall_entry.h"

// The ticket of the running deletion worker.
static WorkerTicket *deleteTicket = nullptr;

char installedUninstallerPath[512] = {};
// The installed uninstaller's file could not be deleted: it and its folders go at the
// system's next start.
static bool removalAtRestart = false;

// Removes the folder when it is empty; while the uninstaller's file keeps it, the removal
// is left to the next start. True when it is removed or left to the next start.
static bool RemoveFolderNowOrAtRestart(const char *folder)
{
    if (RemoveEmptyFolder(folder))
        return true;
    return removalAtRestart && MoveFileExA(folder, nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
}

// The installed uninstaller and its record folder, after the walk: the walk removes them
// when the copy list names the program; this also covers a program it does not name.
static void RemoveInstalledUninstaller()
{
    if (installedUninstallerPath[0] == '\0')
        return;
    if (!DeleteFileA(installedUninstallerPath) && PathExists(installedUninstallerPath, false))
        removalAtRestart = MoveFileExA(installedUninstallerPath, nullptr, MOVEFILE_DELAY_UNTIL_REBOOT) != 0;
    char recordFolder[512];
    if (FormatRecordFolder(recordFolder, sizeof recordFolder, config.installRoot))
        RemoveFolderNowOrAtRestart(recordFolder);
}

unsigned __stdcall UninstallDeleteWorker(void *ticket)
{
    // The shell's file functions want COM on this thread; it is never uninitialised.
    CoInitialize(nullptr);
    filesDone = 0;
    deleteTicket = static_cast<WorkerTicket *>(ticket);
    deleteTicket->done = 0;
    // Each file is looked up in the copy list: the index makes the walk linear in the files.
    BuildCopyListIndex();
    DeleteInstalledTree(deleteTicket->folder);
    FreeCopyListIndex();
    RemoveInstalledUninstaller();
    deleteTicket->done = 1;
    return 0;
}

// True when the folder holds an installation's record ("an\\AN_Data.suk" or
// "an\\CP_Data.suk"). This run's own record files are deleted before the walk starts.
static bool HoldsAnotherInstallation(const char *folder)
{
    char record[512];
    for (const char *name : {uninstallDataName, copyListName}) {
        // A path that does not fit cannot be told apart: the folder is not entered.
        if (!FormatRecordFilePath(record, sizeof record, folder, name) || FileExists(record))
            return true;
    }
    return false;
}

// True when the walk enters this folder: folders with a "." in their name ("." and ".."
// among them) are the user's; a junction or link leads out of the install folder; a folder
// with a record of its own is another installation.
static bool WalkEnters(const WIN32_FIND_DATAA &entry, const char *path)
{
    return !IsSkippedFolderName(entry.cFileName) && !(entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
           !HoldsAnotherInstallation(path);
}

void DeleteInstalledTree(const char *folder)
{
    ForEachFolderEntry(folder, 512, [folder](const WIN32_FIND_DATAA &entry) {
        char path[512];
        // A path that does not fit would name another file: the entry is left alone.
        if (!JoinPath(path, sizeof path, folder, entry.cFileName))
            return true;
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (WalkEnters(entry, path)) {
                DeleteInstalledTree(path);
                // Fails, silently, while anything is left inside, or while another program
                // lists the folder: the closing removals try that again.
                RemoveDirectoryA(path);
            }
        } else if (!IsSkippedFileName(entry.cFileName) && !ShouldKeepFile(path, config.installRoot)) {
            DeleteFileA(path);
            ++filesDone;  // an attempt counts, whether or not it succeeded
        }
        return true;
    });
}

// True when the key holds no value and no subkey.
static bool KeyIsEmpty(HKEY parent, const char *subkey)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(parent, subkey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    const bool empty = KeyHoldsNothing(key);
    RegCloseKey(key);
    return empty;
}

// Deletes the values that the script's registry lines of the section write into the key
// (root digit and full key path) when it is there; other values stay.
static void DeleteScriptValues(HKEY parent, const char *subkey, int32_t rootIndex, const char *keyPath,
                               const char *tag)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(parent, subkey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        return;
    int32_t cursor = 0;
    char valueName[512];
    if (FindInScript(cursor, tag, true)) {
        while (NextScriptValueOfKey(cursor, tag, rootIndex, keyPath, valueName))
            RegDeleteValueA(key, valueName);
    }
    RegCloseKey(key);
}

bool RemoveRecordedRegistryKeys()
{
    int32_t position = 0;
    if (FindRecordSection(uninstallData, position, "<REG>") < 0)
        return true;
    // The values to delete are those of the install type that the record names.
    const char *tag = RecordedFullInstall(uninstallData) ? "<REG_F>" : "<REG_M>";
    RecordedKey key;
    bool usable = false;
    while (NextRecordedKey(uninstallData, position, key, usable)) {
        if (!usable)
            continue;
        HKEY parent = nullptr;
        if (RegOpenKeyExA(RootKeyFromIndex(key.rootIndex), key.parent, 0, KEY_ALL_ACCESS, &parent) !=
            ERROR_SUCCESS)
            continue;
        // The key and each of its ancestors below the parent, longest first: the script's
        // values go, then the key when nothing else is left in it.
        do {
            char keyPath[1024];
            if (FormatFitting(keyPath, sizeof keyPath, "%s\\%s", key.parent, key.subkeyPath))
                DeleteScriptValues(parent, key.subkeyPath, key.rootIndex, keyPath, tag);
            if (KeyIsEmpty(parent, key.subkeyPath))
                RegDeleteKeyA(parent, key.subkeyPath);
        } while (CutLastKeyComponent(key.subkeyPath));
        RegCloseKey(parent);
    }
    return true;
}

// A link is the installation's own when it is a file whose target lies in the install folder.
static bool IsOurLink(const char *path)
{
    char target[512];
    return PathExists(path, false) && ReadLinkTarget(path, target, sizeof target) &&
           LinkTargetIsInside(target, config.installRoot);
}

// Deletes the links of the folder that are the installation's own; the user's stay.
static void DeleteOurLinks(const char *folder)
{
    ForEachFolderEntry(folder, 512, [folder](const WIN32_FIND_DATAA &entry) {
        char path[512];
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
            JoinPath(path, sizeof path, folder, entry.cFileName) && IsOurLink(path))
            DeleteFileA(path);
        return true;
    });
}

// The folders below `folder` that the walk enters and that are empty now, deepest first:
// those that another program kept from the walk.
static void RemoveEmptiedFolders(const char *folder)
{
    ForEachFolderEntry(folder, 512, [folder](const WIN32_FIND_DATAA &entry) {
        char path[512];
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && JoinPath(path, sizeof path, folder, entry.cFileName) &&
            WalkEnters(entry, path)) {
            RemoveEmptiedFolders(path);
            RemoveEmptyFolder(path);  // fails, silently, while anything is left inside
        }
        return true;
    });
}

void FinishUninstallRemoval()
{
    RemoveEmptiedFolders(config.installRoot);

    char path[512];
    if (FormatDesktopShortcutPath(path, sizeof path, config.desktopDir, config.shortcutName) &&
        IsOurLink(path))
        ShellDelete(path);
    // The shortcuts lie where the installation made them, below the maker's folder (in it,
    // without a folder name of their own); each folder goes only when nothing is left in it.
    char makerFolderPath[512];
    if (FormatStartMenuFolders(config.programsDir, config.startMenuFolder, path, makerFolderPath,
                               sizeof path)) {
        DeleteOurLinks(path);
        RemoveDirectoryA(path);
        RemoveDirectoryA(makerFolderPath);
    }
    RemoveRecordedRegistryKeys();
    DeleteUninstallEntry();
    // Without a game folder the install folder is the user's own folder. With one, the
    // maker folder above it goes too once nothing else is left in it.
    if (config.gameFolder[0] == '\0')
        return;
    if (RemoveFolderNowOrAtRestart(config.installRoot) &&
        FormatInstallMakerFolder(path, sizeof path, config.installRoot))
        RemoveFolderNowOrAtRestart(path);
}
