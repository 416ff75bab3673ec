// The text side of an installation's removals, for the uninstall and the take-back of an
// unfinished installation: the recorded install type, the Start-menu folders and desktop link
// to remove, and the recorded registry keys.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "config/buffer_sizes_core.h"
#include "config/suk_core.h"

// True when the uninstall data's "<TYPE>" line is "FULL": the progress then counts
// "FULL_KAZU=", otherwise (a minimum install, or no such line) "MINI_KAZU=".
bool RecordedFullInstall(const SukFile &data);

// True when the name is one ordinary folder or file name: not empty, without "\\", "/",
// ":" or the shell's wildcards "*" and "?", not made of dots and spaces only (the
// platform would read those as "." or ".."), and naming no device (NUL, CON ...).
bool IsSingleName(const char *name);

// Where the installation made its Start-menu shortcuts, for their removal: the folders of
// FormatStartMenuFolders (the maker's menu folder itself for an empty folder name), checked
// as a removal needs: false, both empty, when the folder name is neither empty nor a single
// name or a path does not fit, and nothing is removed then.
bool FormatStartMenuFoldersToRemove(const char *programsDir, const char *startMenuFolder, char *shortcutFolder,
                                    char *makerFolder, size_t size);

// The desktop shortcut "%s\\%s.lnk" of desktopDir and shortcutName (FormatDesktopLink's
// path), checked for its removal. False when it does not fit, the name would lead out of
// the desktop folder ("\\", "/" or ":" in it), names a device (the link "CON.lnk" is the
// console), or holds a wildcard ("*" or "?") with which the shell would delete every link
// it matches.
bool FormatDesktopLinkToRemove(char *out, size_t size, const char *desktopDir, const char *shortcutName);

// One entry of the uninstall data's "<REG>" section, split for its removal: the root digit
// and the key path, the key path split at its first backslash.
struct RecordedKey {
    int32_t rootIndex;
    char parent[textFieldSize];      // the key that is opened; it is never deleted
    char subkeyPath[textFieldSize];  // deleted, then each of its ancestors below the parent
};

// Reads the next entry of the "<REG>" section at `position` (the position just past the
// opening tag, as FindRecordSection leaves it). False at the closing "<REG>" line and at the
// end of the data. True with `usable` set when the entry can be removed; `usable` is clear
// for an entry that is cut or holds a zero byte, whose root digit lies outside 0 to 6, or
// whose key path has no backslash or an empty component (a leading, trailing or doubled
// backslash): such an entry is skipped.
bool NextRecordedKey(const SukFile &data, int32_t &position, RecordedKey &key, bool &usable);

// True when an uninstall may remove the recorded key: it lies under HKEY_CURRENT_USER (the
// player's own) or HKEY_LOCAL_MACHINE, and not at or below the system's list of programs
// ("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall") unless at or below the game's own
// entry `ownEntryKey` (FormatUninstallEntryKey; may be empty: no entry then). Another root
// (HKEY_USERS reaches every user's hive) and another program's entry are never touched,
// whatever a record says. Letters A-Z equal a-z.
bool RecordedKeyMayGo(const RecordedKey &key, const char *ownEntryKey);

// Cuts the key path at its last backslash (walking CP932 characters); false, the path
// unchanged, when it has none or the cut would leave nothing.
bool CutLastKeyComponent(char *keyPath);

// True when a link's target lies inside the install folder: the target begins with the
// folder and a backslash (one trailing backslash of the folder counts as that backslash),
// A-Z equal to a-z, CP932 characters kept whole. Such a link is the installation's own.
bool LinkTargetIsInside(const char *target, const char *installFolder);

// True when the install path names a folder below a drive's root (it holds a backslash of
// its own besides one at its end) and is well-formed CP932: a path that may be walked.
bool IsRemovableInstallPath(const char *installPath);

// True when the loaded uninstall data belongs to this game in this folder: its first line
// is the game's title, its second line the install path (A-Z equal to a-z, one trailing
// backslash on either side ignored), and the install path is removable.
bool RecordBelongs(const SukFile &data, const char *gameTitle, const char *installPath);

// The next line of the script's registry section at `cursor` (the position just past the
// tag) that writes into the key `keyPath` under the root digit (A-Z equal to a-z): its value
// name into `valueName` (textFieldSize bytes). False at the section's end.
bool NextScriptValueOfKey(int32_t &cursor, const char *tag, int32_t rootIndex, const char *keyPath, char *valueName);

// The install-path value's location that an entry name of the system's list of programs
// stands for (FormatUninstallEntryName read back, walking CP932 characters as it does: "%5C"
// a backslash, "%25" a "%"; a double-byte character stays whole). False,
// `out` empty, for an empty name, another "%" sequence, or a location that does not fit.
bool DecodeUninstallEntryName(const char *name, char *out, size_t size);
