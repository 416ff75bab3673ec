// What the Windows tests share: where the build keeps things, files and drives, and
// starting the real program and waiting for its end.
#pragma once
#include <windows.h>

#include <string>

// A Unix path of the build as a Windows path through drive Z: (/a/b becomes Z:\a\b).
std::string WindowsPath(const std::string &unixPath);

// Folders named by the bench's environment, as Windows paths.
std::string BenchBinDir();     // build/win32/bin: Install.exe, dsetup.dll, standins\ ...
std::string SampleDiscDir();   // build/disc: the mastered sample disc
std::string SourceDir();       // the source tree

// The root of a mapped drive ("D:\\"). The bench maps, each with its own empty folder:
// D: BRIMVALE, E: Brimvale, F: brimvale, G: BrimVale, H: BRIMVALE_DISC2, I: BRIM.
std::string DriveRoot(char letter);

// Files and folders.
bool WriteFileBytes(const std::string &path, const std::string &bytes);
std::string ReadFileBytes(const std::string &path, bool *ok = nullptr);
// The same, of a file that a program may hold open for writing (a log it still writes).
std::string ReadFileBytesWhileWritten(const std::string &path);
bool FileExistsAt(const std::string &path);
bool FolderExistsAt(const std::string &path);
bool MakeFolders(const std::string &path);      // every missing folder on the path
// The position of the path's last backslash character (not a CP932 trail byte 5C, as in
// ソ 83 5C); npos when there is none.
size_t LastBackslash(const std::string &path);
// The text with the letters A-Z as a-z and every other byte as it is: for comparing paths
// and log lines as the platform compares names, ASCII case ignored.
std::string Lower(std::string text);
bool CopyTree(const std::string &from, const std::string &to);  // files and folders
bool DeleteTree(const std::string &path);
// Writes the file, making its folders; the test fails (fatally) when it cannot.
void PutFile(const std::string &path, const std::string &bytes = "x");
// A 512-byte text field of the configuration, cleared and filled.
void SetConfigText(char *field, const std::string &text);

// Makes a disc on a drive: the sample disc's tree (or nothing) plus a VERSION.TXT of the
// given size (negative: none).
bool MakeDisc(char letter, bool withSampleTree, int versionSize = 20);

// Registry.
bool SetRegistryString(HKEY root, const char *key, const char *name, const std::string &value);
bool ReadRegistryString(HKEY root, const char *key, const char *name, std::string *value);
bool RegistryKeyExists(HKEY root, const char *key);

// A started program.
struct Started {
    HANDLE process = nullptr;
    DWORD processId = 0;
};

// Starts a program with a working folder; the environment is the test's own unless an
// environment block is given.
Started StartProgram(const std::string &exe, const std::string &workingFolder,
                     const std::string &arguments = "", char *environment = nullptr);

// Starts a program as the bench starts a test program, from the host under this Unix locale
// ("ja_JP.UTF-8"; Wine takes the system locale from the Unix one at a program's start from
// the host, while a program started by another takes that one's), in its working folder.
// It is found by its file name among the processes that were not there before; process
// null, the test failed, when none came.
Started StartProgramUnderLocale(const std::string &exe, const std::string &workingFolder,
                                const std::string &unixLocale);

// Waits for the program's end and gives its exit code; a program still running after the
// timeout is killed, the test fails with what the screen shows, and the result is -1.
long WaitForExit(Started &started, DWORD timeoutMs = 30000);

// True while the program runs.
bool StillRunning(const Started &started);
