// The places of an installation, each formed in one function from what the configuration
// (or the uninstall record) says: the install root below the chosen destination, the
// install folder and what lies in it, the record folder and its files, the maker folders,
// the Start-menu folders and the desktop link. Each writes into `out` (of `size` bytes,
// cleared first) and gives false, with `out` empty, when the path does not fit: a cut path
// names another file, so the caller skips what it would have done with it.
#pragma once
#include <stddef.h>

// The maker's folder below every destination ("\\ぷるえもなか"), and the maker's folder of
// the Start menu ("\\ぷるぇもなか"), each with its leading backslash: two names that differ
// in one character.
extern const char makerFolder[];
extern const char makerMenuFolder[];

// The record folder "AN" of the install folder, and how the record's file paths spell it
// ("an"; the platform's file names ignore case, so both denote one folder).
extern const char recordFolderName[];
extern const char recordFolderInPaths[];

// The record's files: the copy list, the uninstall data, and the installed uninstaller's
// own data (what the installed uninstaller needs that the other two do not hold: the
// install-path value's location and the registry lines the installation wrote).
extern const char copyListName[];         // "CP_Data.suk"
extern const char uninstallDataName[];    // "AN_Data.suk"
extern const char uninstallerDataName[];  // "UN_Data.suk"

// The installed uninstaller, in the record folder.
extern const char uninstallerFileName[];  // "uninstall1.exe"

// The installed uninstaller of an install folder: "%s\\AN\\uninstall1.exe", or
// "%sAN\\uninstall1.exe" after a backslash.
bool FormatUninstallerPath(char *out, size_t size, const char *installPath);

// The install root: the destination with one trailing backslash removed (a backslash of
// its own, never the trail byte of a double-byte character such as 表), then makerFolder.
bool MakeInstallRoot(const char *destination, char *out, size_t size);

// The install folder: "%s\\%s" of installRoot and gameFolder, or installRoot alone when
// gameFolder is empty.
bool FormatInstallFolder(char *out, size_t size, const char *installRoot, const char *gameFolder);

// "%s\\%s" of installRoot and gameFolder even when gameFolder is empty: the install folder
// as the uninstall record's second line, the attribute reset after the copy and the desktop
// link's working folder write it (a bare root keeps a trailing backslash).
bool FormatInstallFolderAlwaysJoined(char *out, size_t size, const char *installRoot, const char *gameFolder);

// `item` in the install folder: the install folder, "\\" and the item (an empty item leaves
// the install folder with a trailing backslash).
bool FormatInstallItem(char *out, size_t size, const char *installRoot, const char *gameFolder, const char *item);

// The record folder: "%s\\AN" of a folder (the install folder, or the install path that
// the registry holds), always with the backslash.
bool FormatRecordFolder(char *out, size_t size, const char *installFolder);

// A record file: "%s\\an\\%s" of a folder and the file's name, or "%san\\%s" when the
// folder already ends in a backslash (a drive root). What fits is still written when the
// result is false, for the warning that names the missing file.
bool FormatRecordFilePath(char *out, size_t size, const char *installFolder, const char *fileName);

// The maker folder that the installation made above the install folder (the destination the
// user chose, then the maker folder, then the game folder): the install folder's parent when
// that parent's last component is the maker folder. One trailing backslash of the install
// folder is passed over.
bool FormatInstallMakerFolder(char *out, size_t size, const char *installFolder);

// The Start-menu maker folder, programsDir followed by makerMenuFolder, into `makerFolderPath`; the
// folder of the links into `shortcutFolder`: the maker folder, "\\" and startMenuFolder,
// or the maker folder itself when startMenuFolder is empty. Both `size` bytes; false, both
// empty, when either does not fit.
bool FormatStartMenuFolders(const char *programsDir, const char *startMenuFolder, char *shortcutFolder,
                            char *makerFolderPath, size_t size);

// The desktop link "%s\\%s.lnk" of desktopDir and shortcutName.
bool FormatDesktopLink(char *out, size_t size, const char *desktopDir, const char *shortcutName);

// The name of the game's entry in the system's list of programs: the install-path value's
// location (root digit, key path, "-", value name), which no two games may share since
// each keeps its install folder there, with "%" written as "%25" and each backslash of its
// own as "%5C" (a key name holds no backslash; the trail byte of a double-byte character
// stays). False, `out` empty, for an empty location or one whose name is longer than 255
// bytes (a key name holds at most 255 characters) or does not fit.
bool FormatUninstallEntryName(char *out, size_t size, const char *location);

// The game's entry in the system's list of programs, below HKEY_LOCAL_MACHINE:
// "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" and the name above.
bool FormatUninstallEntryKey(char *out, size_t size, const char *location);
