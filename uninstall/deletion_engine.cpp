#include "uninstall/deletion_engine.h"

#include <windows.h>
#include <objbase.h>
#include <stdio.h>
#include <string.h>

#include "common/places_core.h"
#include "common/record_reader_core.h"
#include "common/run_state.h"
#include "common/shell_files.h"
#include "common/tree_walk.h"
#include "common/tree_walk_core.h"
#include "config/install_config.h"
#include "config/path_core.h"
#include "config/registry_location.h"
#include "config/suk_core.h"
#include "uninstall/keep_rules_core.h"
#include "uninstall/removal_core.h"

// The ticket of the running deletion worker.
static WorkerTicket *deleteTicket = nullptr;

unsigned __stdcall UninstallDeleteWorker(void *ticket)
{
    // The shell's file functions want COM on this thread; it is never uninitialised.
    CoInitialize(nullptr);
    filesDone = 0;
    deleteTicket = static_cast<WorkerTicket *>(ticket);
    deleteTicket->done = 0;
    DeleteInstalledTree(deleteTicket->folder);
    deleteTicket->done = 1;
    return 0;
}

void DeleteInstalledTree(const char *folder)
{
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstInFolder(folder, 512, entry);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        char path[512];
        // A path that does not fit would name another file: the entry is left alone.
        if (!JoinPath(path, sizeof path, folder, entry.cFileName))
            continue;
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            // Folders with a "." in their name ("." and ".." among them) are the user's.
            if (!IsSkippedFolderName(entry.cFileName)) {
                DeleteInstalledTree(path);
                RemoveDirectoryA(path);  // fails, silently, while anything is left inside
            }
        } else if (!IsSkippedFileName(entry.cFileName) && !ShouldKeepFile(path, config.installRoot)) {
            DeleteFileA(path);
            ++filesDone;  // an attempt counts, whether or not it succeeded
        }
    } while (FindNextFileA(search, &entry));
    FindClose(search);
}

bool RemoveRecordedRegistryKeys()
{
    int32_t position = 0;
    if (FindRecordSection(uninstallData, position, "<REG>") < 0)
        return true;
    RecordedKey key;
    bool usable = false;
    while (NextRecordedKey(uninstallData, position, key, usable)) {
        if (!usable)
            continue;
        HKEY parent = nullptr;
        if (RegCreateKeyExA(RootKeyFromIndex(key.rootIndex), key.parent, 0, const_cast<char *>(""),
                            REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &parent,
                            nullptr) != ERROR_SUCCESS)
            continue;
        // The key and each of its ancestors below the parent, longest first; a key that
        // still has subkeys is not deleted.
        do
            RegDeleteKeyA(parent, key.subkeyPath);
        while (CutLastKeyComponent(key.subkeyPath));
        RegCloseKey(parent);
    }
    return true;
}

void FinishUninstallRemoval()
{
    char path[512];
    if (FormatDesktopShortcutPath(path, sizeof path, config.desktopDir, config.shortcutName))
        ShellDelete(path);
    // The shortcuts lie where the installation made them, below the maker's folder; that
    // folder goes only when no other game of the maker keeps something in it.
    char makerFolder[512];
    if (FormatStartMenuFolders(config.programsDir, config.startMenuFolder, path, makerFolder,
                               sizeof path)) {
        ShellDelete(path);
        RemoveDirectoryA(makerFolder);
    }
    RemoveRecordedRegistryKeys();
    // Without a game folder the install folder is the user's own folder. With one, the
    // maker folder above it goes too once nothing else is left in it.
    if (config.gameFolder[0] != '\0' && RemoveDirectoryA(config.installRoot) &&
        FormatInstallMakerFolder(path, sizeof path, config.installRoot))
        RemoveDirectoryA(path);
}
