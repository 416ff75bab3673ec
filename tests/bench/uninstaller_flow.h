// Driving the installed uninstaller (AN\uninstall1.exe of an installation): it hands its run
// to a copy of itself in the temp folder and ends, so its windows belong to that copy's
// process, which a test finds by the copy's file name.
#pragma once
#include <windows.h>

#include <set>
#include <string>
#include <vector>

#include "tests/bench/bench.h"

// The sample installation's uninstaller, and its entry in the system's list of programs
// (below HKEY_LOCAL_MACHINE).
extern const char sampleUninstaller[];   // C:\Program Files\ぷるえもなか\Brimvale\AN\uninstall1.exe
extern const char sampleUninstallEntry[];

// Another program's entry in the system's list of programs, made by a test to see it survive.
extern const char otherUninstallEntry[];
void PutOtherUninstallEntry();
void ExpectOtherUninstallEntryKept();

// Waits for the uninstaller's temp copy to run ("un1*.tmp") and gives it, opened to be waited
// for and stopped; process null when none came.
Started WaitForUninstallerCopy(DWORD timeoutMs = 15000);

// Starts the uninstaller at `path` in `workingFolder` and gives its temp copy once the program
// started has ended (exit code 0 expected).
Started StartInstalledUninstaller(const std::string &path, const std::string &workingFolder = "C:\\");

// Starts the uninstaller with TMP and TEMP naming `tempFolder` (one that does not exist
// leaves it no temp copy to make: it then uninstalls from where it runs).
Started StartWithTempFolder(const std::string &path, const std::string &tempFolder);

// The files of the temp folder whose names the uninstaller's copies take ("un1*.tmp").
std::set<std::string> UninstallerCopiesInTemp();

// Empties the folder mapped as the drive: no disc is in it any more.
void TakeOutDisc(char letter);

// The uninstall run of the uninstaller's copy from its question to its end, in the mode
// (IDC_UNINSTALL_COMPLETE or the one that keeps the saves): its closing message says that
// it ended well.
void UninstallThrough(Started &copy, int modeButton);

// The paths that the system is to delete at its next start, in their order: the first string
// of each pair of PendingFileRenameOperations whose second string is empty, without the
// "\\??\\" prefix.
std::vector<std::string> PendingDeletions();
