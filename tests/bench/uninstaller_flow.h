// Driving the installed uninstaller (AN\uninstall1.exe of an installation): it hands its run
// to a copy of itself in a hand-over folder of the Windows folder's Temp
// (un1-XXXXXXXXXXXXXXXX\un1copy.exe) and ends, so its windows belong to that copy's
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

// The registry's mark of an unfinished sample installation ("UnfinishedInstall" in its list
// entry) is there; `value`, when given, gets the folder it names.
bool UnfinishedMarkIsThere(std::string *value = nullptr);

// The sample installation's state folder below the common application data folder (named as
// its list entry), and the installed uninstaller there that the list entry and the menu start.
std::string SampleStateFolder();
std::string SampleStateUninstaller();

// The sample game's entry as the installation writes it for an install folder: its uninstall
// command (the quoted AN\uninstall1.exe of the folder) and the folder, which the menu and the
// uninstalls take as the installation's.
void PutSampleUninstallEntry(const std::string &installFolder);

// Another program's entry in the system's list of programs, made by a test to see it survive.
extern const char otherUninstallEntry[];
void PutOtherUninstallEntry();
void ExpectOtherUninstallEntryKept();

// The Windows folder's Temp, where the hand-over folders lie.
std::string WindowsTemp();

// Waits for the uninstaller's copy to run ("un1copy.exe") and gives it, opened to be waited
// for and stopped; process null when none came.
Started WaitForUninstallerCopy(DWORD timeoutMs = 15000);

// Starts the uninstaller at `path` in `workingFolder` and gives its temp copy once the program
// started has ended (exit code 0 expected).
Started StartInstalledUninstaller(const std::string &path, const std::string &workingFolder = "C:\\");

// While it lives, the Windows folder's Temp is moved away (renamed), so that no hand-over
// folder can be made in it; it comes back at the end.
class WindowsTempAway {
public:
    WindowsTempAway();
    ~WindowsTempAway();
    bool away = false;
};

// What the uninstaller's copies leave in the temp folders: the hand-over folders (and the
// copies' files moved out of them, "un1-*.tmp") in the Windows folder's Temp, as
// "windows temp\NAME", and the copies of the user's temp folder that earlier versions made
// ("un1*.tmp"), as "user temp\NAME".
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
