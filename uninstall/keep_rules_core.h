// The keep rules of an uninstall: which files of the install folder the deletion walk
// leaves. They read the setup script loaded at start-up (`script`: its "<CHAR_FILE>" and
// "<SAVE_DATA>" sections), the loaded copy list (`copyList`) and `keepSaveData`; the
// install folder is passed in. Each test scans its section or list from the start.
#pragma once

// True: leave the file. With keepSaveData a listed save file stays; otherwise a file goes
// when its extension is listed in "<CHAR_FILE>" or the copy list names it; every other
// file stays.
bool ShouldKeepFile(const char *path, const char *installRoot);

// True when a "<SAVE_DATA>" line, joined to the install folder, begins with the whole path
// (A-Z equal to a-z). A line names one file: a folder's line covers nothing inside it.
bool IsSaveDataFile(const char *path, const char *installRoot);

// True when the part of the file name from its last "." begins with a "<CHAR_FILE>" line
// (A-Z equal to a-z): .sav matches .sav and .save, an empty line every name with a ".".
// Dots in the folders of the path do not count.
bool IsCharFile(const char *path);

// True when a line of the copy list, up to its "<END>", is the whole path (A-Z equal to
// a-z). Only the file itself: a line that merely begins with the path names another file.
bool IsCopiedFile(const char *path);
