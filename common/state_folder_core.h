// The installation's own state folder: its place, its files' names and the text of the
// folders' identities, without the platform.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "config/buffer_sizes_core.h"

// The state folder's files.
extern const char stateMarkName[];         // "Unfinished": the install folder, while the run is not whole
extern const char stateFoldersName[];      // "Folders": the identities of the install and maker folders
extern const char stateUninstallerName[];  // "uninstall1.exe"
extern const char stateLogsFolderName[];   // "Logs"
extern const char stateRemovedName[];      // "Removed": the install folder of an uninstall past its files
// The record keeps its own names there: AN_Data.suk, UN_Data.suk, CP_Data.suk.

// "%s\\%s" of the common application data folder and the game's list entry name. False,
// `out` empty, when either is empty or the path does not fit.
bool FormatStateFolder(char *out, size_t size, const char *programData, const char *entryName);

// A folder as the platform tells one from every other: its volume's serial number and its
// file index there. Zero in both: none known.
struct FolderIdentity {
    uint32_t volume;
    uint64_t index;
};

bool SameFolder(const FolderIdentity &a, const FolderIdentity &b);

// The install folder and the maker folder above it, as the install made or opened them.
struct InstallationFolders {
    char installFolder[pathBufferSize];
    FolderIdentity install;
    char makerFolder[pathBufferSize];
    FolderIdentity maker;
};

// The text of the "Folders" file: two lines "install=VVVVVVVV IIIIIIIIIIIIIIII path" and
// "maker=..." (hexadecimal volume and index). False when it does not fit `size`.
bool FormatInstallationFolders(char *out, size_t size, const InstallationFolders &folders);

// Reads that text back. False, `folders` cleared, for anything but two whole lines in that
// form with non-empty paths that fit.
bool ParseInstallationFolders(const char *text, size_t length, InstallationFolders &folders);
