// The sample disc on D: and what a whole installation of it leaves behind: the copied tree
// with the disc's bytes, the copy list, the record, the registry values, the shortcuts and
// the program of <RUN>.
#pragma once
#include <windows.h>

#include <set>
#include <string>
#include <vector>

// Where a full install of the sample disc to the default destination lands.
extern const char sampleInstallFolder[];  // C:\Program Files\ぷるえもなか\Brimvale
extern const char sampleInstallKey[];     // SOFTWARE\Puruemonaka\Brimvale under HKLM

// A shell folder's path (CSIDL_...).
std::string ShellFolder(int id);

// The disc's setup script, decoded, as lines; and written back from lines (the test fails
// fatally when it cannot).
std::vector<std::string> DiscScriptLines();
void WriteDiscScript(const std::vector<std::string> &lines);

// The entries of a section of the script, between its first tag line and the next.
std::vector<std::string> Section(const std::vector<std::string> &lines, const std::string &tag);

// The files of the disc's data folder that an install of the type takes, relative to it.
std::set<std::string> ExpectedFiles(bool minimum);

// The number that the script's line `key` ("FULL_KAZU=") declares; -1 without one.
int DeclaredCount(const char *key);

// The sample disc on D: with `bulkFolders` times `bulkFilesPerFolder` small files more in
// data\bulk\NN\itemNNNN.dat (folder 05 holds item0500 ... with 100 a folder), counted in
// both declared counts. Gives the number of files a full install copies (0: the test failed).
int MakeLargeDisc(int bulkFolders = 30, int bulkFilesPerFolder = 100);

// A registry string value that must be there.
std::string RegistryValue(HKEY root, const char *key, const char *name);

// The sample installation's install-path value is there (what makes the menu say installed).
bool InstallPathIsThere();

// A shell link with this target, working folder and icon, whose target exists.
void ExpectLink(const std::string &link, const std::string &target, const std::string &workingFolder,
                const std::string &icon);

// The installed tree below `folder`: the type's files of the disc, each with the disc's
// bytes, besides `usersFiles` (there before the run) and the record's three files; the copy
// list naming each file once and ending in <END>; the record's files and folder hidden.
// `declaredAsCopied`: the script's declared count is the number of files selected.
void ExpectInstalledTree(const std::string &folder, bool minimum, bool declaredAsCopied = true,
                         const std::set<std::string> &usersFiles = {});

// The uninstall record (AN_Data.suk) and the installed uninstaller's data (UN_Data.suk).
void ExpectRecord(const std::string &folder, bool minimum);

// The registry values of the script's type.
void ExpectRegistry(const std::string &folder, bool minimum);

// The Start-menu links, and the desktop link when it was asked for.
void ExpectShortcuts(const std::string &folder, bool desktop);

// The program of <RUN> (tools\firstrun.exe) started once, in the install folder.
void ExpectRunProgram(const std::string &folder, const std::string &standinLog);
