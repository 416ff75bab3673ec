/*
 * Gives the Windows tests their files, disc drives, registry values and program runs. Paths are
 * CP932 strings, handed to the Cp932 wrappers or converted for the wide calls. A run starts with
 * StartProgram or StartProgramUnderLocale, whose Started holds an open process handle; WaitForExit
 * ends the run and closes that handle. Setup errors mostly come back as false or an empty result,
 * some with a test failure added, so the caller must check what it gets.
 */
#include "tests/bench/bench.h"

#include "config/cp932_core.h"
#include "platform/text_boundary.h"
#include "platform/wide_files.h"
#include "platform/wide_registry.h"

#include "tests/bench/host.h"
#include "tests/bench/process_list.h"
#include "tests/bench/uidriver.h"

#include <gtest/gtest.h>
#include <shellapi.h>
#include <shlobj.h>

#include <stdlib.h>

#include <set>

std::string WindowsPath(const std::string &unixPath)
{
    std::string out = "Z:";
    for (char c : unixPath)
        out += c == '/' ? '\\' : c;
    return out;
}

static std::string FromEnvironment(const char *name)
{
    const char *value = getenv(name);
    if (!value || !*value) {
        ADD_FAILURE() << name << " is not set: run the test through ctest";
        return {};
    }
    return WindowsPath(value);
}

std::string BenchBinDir() { return FromEnvironment("BENCH_BIN_DIR"); }
std::string SampleDiscDir() { return FromEnvironment("BENCH_DISC_DIR"); }
std::string SourceDir() { return FromEnvironment("BENCH_SOURCE_DIR"); }

std::string DriveRoot(char letter)
{
    return std::string(1, letter) + ":\\";
}

bool WriteFileBytes(const std::string &path, const std::string &bytes)
{
    HANDLE file = CreateFileCp932(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    BOOL ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    return ok && written == bytes.size();
}

// `ok` may be null; otherwise it tells an empty file from one that could not be opened, as both
// give an empty string.
static std::string ReadFileBytesSharing(const std::string &path, DWORD sharing, bool *ok)
{
    std::string bytes;
    HANDLE file = CreateFileCp932(path.c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING, 0, nullptr);
    if (ok)
        *ok = file != INVALID_HANDLE_VALUE;
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
        bytes.append(buffer, got);
    CloseHandle(file);
    return bytes;
}

// Write sharing is left out, so the open fails while another program has the file open for
// writing; ReadFileBytesWhileWritten is for that case.
std::string ReadFileBytes(const std::string &path, bool *ok)
{
    // Sharing the deletion too: a file that a program holds for deletion on close is read.
    return ReadFileBytesSharing(path, FILE_SHARE_READ | FILE_SHARE_DELETE, ok);
}

std::string ReadFileBytesWhileWritten(const std::string &path)
{
    return ReadFileBytesSharing(path, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr);
}

bool FileExistsAt(const std::string &path)
{
    DWORD attributes = GetFileAttributesCp932(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExistsAt(const std::string &path)
{
    DWORD attributes = GetFileAttributesCp932(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

size_t LastBackslash(const std::string &path)
{
    const char *last = FindLastBackslash(path.c_str());
    return last ? static_cast<size_t>(last - path.c_str()) : std::string::npos;
}

std::string Lower(std::string text)
{
    for (char &c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

bool MakeFolders(const std::string &path)
{
    // SHCreateDirectoryExW makes every missing folder on the way.
    std::wstring wide;
    if (WideFromCp932(path.c_str(), wide) != TextConversion::Done)
        return false;
    int result = SHCreateDirectoryExW(nullptr, wide.c_str(), nullptr);
    return result == ERROR_SUCCESS || result == ERROR_ALREADY_EXISTS || result == ERROR_FILE_EXISTS;
}

bool CopyTree(const std::string &from, const std::string &to)
{
    bool isRoot = to.size() == 3 && to[1] == ':';
    if (!isRoot && !MakeFolders(to))
        return false;
    std::string into = isRoot ? to : to + "\\";
    FoundEntry entry;
    HANDLE search = FindFirstFileCp932((from + "\\*").c_str(), entry);
    if (search == INVALID_HANDLE_VALUE)
        return true;
    bool ok = true;
    do {
        std::string name = entry.name;
        if (!entry.nameSpelled) {
            ADD_FAILURE() << "a name in " << Utf8(from) << " that CP932 cannot spell: " << Utf8(name);
            ok = false;
            // In a do-while, continue goes on to the loop's condition, so the search still moves
            // to the next entry.
            continue;
        }
        if (name == "." || name == "..")
            continue;
        std::string source = from + "\\" + name, target = into + name;
        // The copy stands left of `&& ok`, so it runs even after an earlier failure: one bad entry
        // makes the result false, but the rest is still copied.
        if (entry.attributes & FILE_ATTRIBUTE_DIRECTORY)
            ok = CopyTree(source, target) && ok;
        else
            ok = CopyFileCp932(source.c_str(), target.c_str(), FALSE) && ok;
    } while (FindNextFileCp932(search, entry));
    FindClose(search);
    return ok;
}

static void DeleteWideTree(const std::wstring &path);

// A missing path counts as deleted. For a folder the walk reports nothing itself; the result comes
// from looking for the folder afterwards.
bool DeleteTree(const std::string &path)
{
    DWORD attributes = GetFileAttributesCp932(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return true;
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        SetFileAttributesCp932(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        return DeleteFileCp932(path.c_str());
    }
    // Wide throughout: a name that CP932 cannot spell (one a faulty program made) goes too.
    std::wstring wide;
    if (WideFromCp932(path.c_str(), wide) != TextConversion::Done)
        return false;
    DeleteWideTree(wide);
    return !FolderExistsAt(path);
}

// Deletes the contents first, because RemoveDirectoryW takes only an empty folder. Failures are
// not reported here, but one file left keeps its parent folders, which DeleteTree then sees.
static void DeleteWideTree(const std::wstring &path)
{
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &entry);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = entry.cFileName;
            if (name == L"." || name == L"..")
                continue;
            const std::wstring below = path + L"\\" + name;
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                DeleteWideTree(below);
            } else {
                SetFileAttributesW(below.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(below.c_str());
            }
        } while (FindNextFileW(search, &entry));
        // The search is closed before the folder is removed, since its open handle would keep the
        // folder in place.
        FindClose(search);
    }
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    RemoveDirectoryW(path.c_str());
}

bool MakeDisc(char letter, bool withSampleTree, int versionSize)
{
    std::string root = DriveRoot(letter);
    if (withSampleTree && !CopyTree(SampleDiscDir(), root))
        return false;
    std::string marker = root + "VERSION.TXT";
    // The sample tree may have brought a VERSION.TXT of its own, so a negative size deletes it;
    // the delete's result is ignored since the file may not be there. Size 0 writes an empty
    // marker.
    if (versionSize < 0) {
        DeleteFileCp932(marker.c_str());
        return true;
    }
    return WriteFileBytes(marker, std::string(static_cast<size_t>(versionSize), 'v'));
}

bool SetRegistryString(HKEY root, const char *key, const char *name, const std::string &value)
{
    HKEY opened;
    if (RegCreateKeyExCp932(root, key, 0, KEY_ALL_ACCESS, nullptr, &opened, nullptr) != ERROR_SUCCESS)
        return false;
    LONG status = RegSetValueExCp932(opened, name, REG_SZ, reinterpret_cast<const BYTE *>(value.c_str()),
                                 static_cast<DWORD>(value.size() + 1));
    RegCloseKey(opened);
    return status == ERROR_SUCCESS;
}

bool ReadRegistryString(HKEY root, const char *key, const char *name, std::string *value)
{
    HKEY opened;
    if (RegOpenKeyExCp932(root, key, 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return false;
    char data[4096] = {};
    // One byte of the zeroed buffer is held back, so at most 4095 bytes are accepted; a longer
    // text gives ERROR_MORE_DATA and so false, with `value` unchanged.
    DWORD size = sizeof data - 1, type = 0;
    LONG status = RegQueryValueExCp932(opened, name, &type, reinterpret_cast<BYTE *>(data), &size);
    RegCloseKey(opened);
    if (status != ERROR_SUCCESS)
        return false;
    value->assign(data, size);
    // A REG_SZ value may or may not carry its terminating zero.
    while (!value->empty() && value->back() == '\0')
        value->pop_back();
    return true;
}

bool RegistryKeyExists(HKEY root, const char *key)
{
    HKEY opened;
    if (RegOpenKeyExCp932(root, key, 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return false;
    RegCloseKey(opened);
    return true;
}

Started StartProgram(const std::string &exe, const std::string &workingFolder, const std::string &arguments,
                     char *environment)
{
    Started started;
    // The quotes keep a path with spaces one argument: C:\a b\x.exe with /q becomes "C:\a b\x.exe"
    // /q.
    std::string commandLine = "\"" + exe + "\"" + (arguments.empty() ? "" : " " + arguments);
    std::wstring wideExe, wideCommand, wideFolder;
    if (WideFromCp932(exe.c_str(), wideExe) != TextConversion::Done ||
        WideFromCp932(commandLine.c_str(), wideCommand) != TextConversion::Done ||
        WideFromCp932(workingFolder.c_str(), wideFolder) != TextConversion::Done) {
        ADD_FAILURE() << "no CP932 text: " << Utf8(commandLine) << " in " << Utf8(workingFolder);
        return started;
    }
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    // The environment block stays narrow (no CREATE_UNICODE_ENVIRONMENT): the bench's
    // variables are ASCII.
    if (!CreateProcessW(wideExe.c_str(), &wideCommand[0], nullptr, nullptr, FALSE, 0, environment,
                        workingFolder.empty() ? nullptr : wideFolder.c_str(), &startup, &info)) {
        ADD_FAILURE() << "could not start " << Utf8(exe) << ": error " << GetLastError();
        return started;
    }
    CloseHandle(info.hThread);
    started.process = info.hProcess;
    started.processId = info.dwProcessId;
    return started;
}

struct NamedProcesses {
    std::string name;
    std::set<DWORD> ids;
};

static bool CollectNamed(const PROCESSENTRY32 &entry, void *context)
{
    NamedProcesses *found = static_cast<NamedProcesses *>(context);
    if (lstrcmpiA(entry.szExeFile, found->name.c_str()) == 0)
        found->ids.insert(entry.th32ProcessID);
    return true;
}

static std::set<DWORD> ProcessesNamed(const std::string &name)
{
    NamedProcesses found{name, {}};
    EXPECT_TRUE(VisitProcesses(CollectNamed, &found)) << "no list of processes";
    return found.ids;
}

// The host starts the program, so no handle comes back: the process is found by comparing the ids
// under its name before and after the start.
Started StartProgramUnderLocale(const std::string &exe, const std::string &workingFolder,
                                const std::string &unixLocale)
{
    Started started;
    // Without a backslash LastBackslash gives npos, and npos + 1 wraps to 0, so the whole string
    // is the name.
    const std::string name = exe.substr(LastBackslash(exe) + 1);
    // Must be taken before StartOnHost, or the new process could count as an old one and never be
    // found.
    const std::set<DWORD> before = ProcessesNamed(name);
    const std::string unixExe = UnixPath(exe), unixFolder = UnixPath(workingFolder);
    if (unixExe.empty() || unixFolder.empty()) {
        ADD_FAILURE() << "no Unix path for " << Utf8(exe) << " or " << Utf8(workingFolder);
        return started;
    }
    // Wine does not hand its DLL overrides on to a Unix program: they go again by name (no
    // menu builder making desktop files of the program's links, as the bench has it).
    const char *overrides = getenv("WINEDLLOVERRIDES");
    if (!overrides) {
        ADD_FAILURE() << "WINEDLLOVERRIDES is not set: run the test through ctest (wine-run)";
        return started;
    }
    StartOnHost({"/usr/bin/env", "-C", unixFolder, "LC_ALL=" + unixLocale, std::string("WINEDLLOVERRIDES=") + overrides,
                 "wine", unixExe});
    // Looks every 20 ms for up to 15 seconds; the unsigned subtraction stays right when
    // GetTickCount wraps. A process that cannot be opened leaves the handle null, and the search
    // goes on.
    for (DWORD start = GetTickCount(); GetTickCount() - start < 15000 && !started.process; Sleep(20)) {
        for (DWORD id : ProcessesNamed(name)) {
            if (before.count(id))
                continue;
            started.process = OpenProcess(PROCESS_ALL_ACCESS, FALSE, id);
            started.processId = id;
            break;
        }
    }
    if (!started.process)
        ADD_FAILURE() << "no process " << Utf8(name) << " came from the host under " << unixLocale;
    return started;
}

bool StillRunning(const Started &started)
{
    return started.process && WaitForSingleObject(started.process, 0) == WAIT_TIMEOUT;
}

// Closes and clears the handle on both paths, so a run can be waited for once: a later call gives
// -1 at once and StillRunning gives false.
long WaitForExit(Started &started, DWORD timeoutMs)
{
    if (!started.process)
        return -1;
    long code = -1;
    if (WaitForSingleObject(started.process, timeoutMs) != WAIT_OBJECT_0) {
        ADD_FAILURE() << "the program did not end in " << timeoutMs << " ms. On screen:\n" << DescribeScreen();
        TerminateProcess(started.process, 99);
        // TerminateProcess returns before the process is gone, so its end is awaited, for at most
        // 5 seconds. The code 99 is not passed on; the result stays -1.
        WaitForSingleObject(started.process, 5000);
    } else {
        DWORD exitCode = 0;
        GetExitCodeProcess(started.process, &exitCode);
        code = static_cast<long>(exitCode);
    }
    CloseHandle(started.process);
    started.process = nullptr;
    return code;
}

// ASSERT_TRUE returns only from this function, so a caller that must stop too has to check for a
// fatal failure. The folder is the path up to its last backslash: C:\a\b.txt makes C:\a.
void PutFile(const std::string &path, const std::string &bytes)
{
    ASSERT_TRUE(MakeFolders(path.substr(0, LastBackslash(path)))) << path;
    ASSERT_TRUE(WriteFileBytes(path, bytes)) << path;
}

// `field` must have 512 bytes. A longer text is cut to 511 bytes and the terminator, and the bytes
// after a shorter one are zero.
void SetConfigText(char *field, const std::string &text)
{
    memset(field, 0, 512);
    snprintf(field, 512, "%s", text.c_str());
}
