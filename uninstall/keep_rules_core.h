// The keep rules of an uninstall: which files of the install folder the deletion walk
// leaves. They read the setup script loaded at start-up (`script`: its "<CHAR_FILE>" and
// "<SAVE_DATA>" sections), the loaded copy list (`copyList`) and `keepSaveData`; the
// install folder is passed in. Each test scans its section or list from the start.
#pragma once
#include <stddef.h>

// True: leave the file. With keepSaveData a listed save file stays, and so does every file
// the installation did not copy that lies in the folder of a "<SAVE_DATA>" line or below
// it; otherwise a file goes when its extension is listed in "<CHAR_FILE>" or the copy list
// names it; every other file stays.
bool ShouldKeepFile(const char *path, const char *installRoot);

// A "<SAVE_DATA>" line in its normal form, into `out` (`size` bytes): "/" read as "\\",
// runs of "\\" as one, and a leading "\\" or ".\\" dropped (again and again). Walks CP932
// characters: a trail byte 0x5C is no separator. False, `out` empty, when it does not fit.
bool NormaliseSaveLine(const char *line, char *out, size_t size);

// True when a "<SAVE_DATA>" line in its normal form, joined to the install folder, begins
// with the whole path (A-Z equal to a-z). A line names one file.
bool IsSaveDataFile(const char *path, const char *installRoot);

// True when the path lies in the folder of a "<SAVE_DATA>" line (its part before the last
// backslash, in the normal form, joined to the install folder; the install folder itself
// for a line without one) or below it (A-Z equal to a-z).
bool IsInSaveDataFolder(const char *path, const char *installRoot);

// True when the part of the file name from its last "." begins with a "<CHAR_FILE>" line
// (A-Z equal to a-z): .sav matches .sav and .save. An empty line or "." alone names no
// extension and matches nothing. Dots in the folders of the path do not count.
bool IsCharFile(const char *path);

// True when a line of the copy list, up to its "<END>", is the whole path (A-Z equal to
// a-z). Only the file itself: a line that merely begins with the path names another file.
// Answered from the index while one is built, else by a scan of the list from its start.
bool IsCopiedFile(const char *path);
bool IsCopiedFileByScan(const char *path);

// The copy list as an index, built once for a deletion walk so that each file is looked up
// instead of scanned for: the same answers as the scan. Freed when the walk is done.
void BuildCopyListIndex();
void FreeCopyListIndex();
// The bytes the index holds (0 when none is built): at most twice the copy list's length
// (and 5 bytes for a last line without its line feeds).
size_t CopyListIndexBytes();
