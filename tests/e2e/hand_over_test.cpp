// The installed uninstaller's hand-over to its copy, as someone else would meddle with it:
// the folder the copy runs from, a program that races to rename and replace the copy while
// it is started, and second-phase command lines written by hand, which delete nothing.
#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/bench/bench.h"
#include "tests/bench/install_effects.h"
#include "tests/bench/install_flow.h"
#include "tests/bench/installer.h"
#include "tests/bench/sample_install.h"
#include "tests/bench/standin_log.h"
#include "tests/bench/uidriver.h"
#include "tests/bench/uninstall_flow.h"
#include "tests/bench/uninstaller_flow.h"

namespace {

using std::set;
using std::string;

const string folder = sampleInstallFolder;

// The hand-over folders of the Windows folder's Temp, as full paths.
std::vector<string> HandOverFolders()
{
    std::vector<string> folders;
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA((WindowsTemp() + "\\un1-*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return folders;
    do {
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            folders.push_back(WindowsTemp() + "\\" + entry.cFileName);
    } while (FindNextFileA(search, &entry));
    FindClose(search);
    return folders;
}

// Whether the platform keeps the access list that a folder is made with (Windows does;
// Wine 8 makes one up from the Unix mode bits and keeps nothing else).
bool KeepsAccessLists()
{
    const string probe = "C:\\access-list-probe";
    PSECURITY_DESCRIPTOR made = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorA("D:P(A;;FA;;;SY)", SDDL_REVISION_1, &made, nullptr))
        return false;
    SECURITY_ATTRIBUTES attributes = {sizeof attributes, made, FALSE};
    const bool created = CreateDirectoryA(probe.c_str(), &attributes) != 0;
    LocalFree(made);
    PSECURITY_DESCRIPTOR read = nullptr;
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    const bool kept = created &&
                      GetNamedSecurityInfoA(probe.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                                            nullptr, nullptr, nullptr, &read) == ERROR_SUCCESS &&
                      GetSecurityDescriptorControl(read, &control, &revision) && (control & SE_DACL_PROTECTED);
    LocalFree(read);
    RemoveDirectoryA(probe.c_str());
    return kept;
}

// The folder's access list as read back: protected, and exactly full control for SYSTEM and
// Administrators.
void ExpectOnlyAdministratorsAndSystem(const string &path)
{
    PSECURITY_DESCRIPTOR read = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, GetNamedSecurityInfoA(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                                                   nullptr, nullptr, nullptr, &read));
    char *text = nullptr;
    ASSERT_TRUE(
        ConvertSecurityDescriptorToStringSecurityDescriptorA(read, SDDL_REVISION_1, DACL_SECURITY_INFORMATION, &text, nullptr));
    // The entries in either order.
    const string list = text;
    EXPECT_TRUE(list == "D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)" || list == "D:P(A;OICI;FA;;;BA)(A;OICI;FA;;;SY)") << list;
    LocalFree(text);
    LocalFree(read);
}

// While the copy waits at its question: it runs from a fresh folder in the Windows folder's
// Temp (nothing in the user's temp), holds its file so that no one renames or rewrites it,
// and is this very program. Once it ends, its file and its folder are gone at once.
TEST(HandOver, TheCopyRunsFromAFolderOfItsOwnAndTakesItAlong)
{
    ASSERT_TRUE(InstallSampleDisc(false));
    ASSERT_TRUE(UninstallerCopiesInTemp().empty());
    Started copy = StartInstalledUninstaller(sampleUninstaller);
    ASSERT_TRUE(copy.process);
    ASSERT_TRUE(WaitForWindow("質問", "#32770", copy.processId));

    const std::vector<string> folders = HandOverFolders();
    ASSERT_EQ(1u, folders.size());
    const string handOver = folders[0];
    const string file = handOver + "\\un1copy.exe";
    EXPECT_EQ((set<string>{"windows temp\\" + handOver.substr(WindowsTemp().size() + 1)}), UninstallerCopiesInTemp());
    EXPECT_EQ(FilesBelow(handOver), set<string>{"un1copy.exe"});
    EXPECT_EQ(ReadFileBytes(sampleUninstaller), ReadFileBytes(file)) << "the copy is not the installed program";
    EXPECT_FALSE(MoveFileExA(file.c_str(), (file + ".moved").c_str(), MOVEFILE_REPLACE_EXISTING)) << "renamed";
    EXPECT_FALSE(MoveFileA(handOver.c_str(), (handOver + "x").c_str())) << "its folder renamed";
    HANDLE writer = CreateFileA(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_EQ(INVALID_HANDLE_VALUE, writer) << "opened for writing";
    if (writer != INVALID_HANDLE_VALUE)
        CloseHandle(writer);
    // Should the copy be ended from outside, its folder goes at the next start.
    const std::vector<string> pending = PendingDeletions();
    EXPECT_NE(pending.end(), std::find_if(pending.begin(), pending.end(),
                                          [&](const string &path) { return SameWindowsPath(path, handOver); }))
        << "not left to the next start";
    if (KeepsAccessLists()) {
        ExpectOnlyAdministratorsAndSystem(handOver);
    } else {
        printf("The platform keeps no access lists of files: the hand-over folder's list is not read back here "
               "(docs/windows.md says how to check it on Windows).\n");
    }

    AnswerMessageBox(copy, "質問", "アンインストールを開始します。", IDNO);
    EXPECT_EQ(0, WaitForExit(copy, 30000));
    EXPECT_TRUE(WaitUntil([] { return UninstallerCopiesInTemp().empty(); }, "the copy's file and folder to go"))
        << *UninstallerCopiesInTemp().begin();
}

// A program of the user's that loops renaming each copy of the uninstaller away and putting
// its own program in its place (or over it), as fast as it can, in the user's temp folder
// and in the hand-over folders.
struct Racer {
    std::atomic<bool> stop{false};
    std::atomic<int> swaps{0};
    std::thread thread;
    string own;

    explicit Racer(const string &program) : own(program)
    {
        thread = std::thread([this] { Run(); });
    }
    ~Racer()
    {
        stop = true;
        thread.join();
    }

    void Swap(const string &copy)
    {
        if (MoveFileExA(copy.c_str(), (copy + ".away").c_str(), MOVEFILE_REPLACE_EXISTING) ||
            GetLastError() == ERROR_FILE_NOT_FOUND) {
            if (CopyFileA(own.c_str(), copy.c_str(), FALSE))
                ++swaps;
        } else if (CopyFileA(own.c_str(), copy.c_str(), FALSE)) {
            ++swaps;
        }
    }

    void SwapAll(const string &folder, const char *pattern, const char *inside)
    {
        WIN32_FIND_DATAA entry;
        HANDLE search = FindFirstFileA((folder + "\\" + pattern).c_str(), &entry);
        if (search == INVALID_HANDLE_VALUE)
            return;
        do {
            const string name = entry.cFileName;
            if (name.find(".away") == string::npos)
                Swap(folder + "\\" + name + inside);
        } while (FindNextFileA(search, &entry));
        FindClose(search);
    }

    void Run()
    {
        char temp[MAX_PATH] = {};
        const DWORD length = GetTempPathA(sizeof temp, temp);
        if (length > 0)
            temp[length - 1] = '\0';
        while (!stop) {
            SwapAll(temp, "un1*.tmp", "");
            SwapAll(WindowsTemp(), "un1-*", "\\un1copy.exe");
        }
    }
};

// The question box of whichever program asks it (the copy, or the installed program where
// the hand-over was given up), or null.
HWND QuestionBox()
{
    for (HWND window : TopLevelWindows(0))
        if (IsMessageBox(window) && WindowText(window) == "質問")
            return window;
    return nullptr;
}

// The starts of the racer's program: the install's own <RUN> program, started at the end of
// the install, may log its start late, and is not the racer's.
std::vector<StandinStart> RacerStarts(const string &log)
{
    std::vector<StandinStart> starts = ReadStandinLog(log);
    const string installed = string(sampleInstallFolder) + "\\";
    starts.erase(std::remove_if(starts.begin(), starts.end(),
                                [&](const StandinStart &start) {
                                    return _strnicmp(start.modulePath.c_str(), installed.c_str(), installed.size()) == 0;
                                }),
                 starts.end());
    return starts;
}

// The racing program never gets its own program run in the uninstaller's place: the copy
// that starts is the one that was compared with the installed program, or the uninstall is
// run from where it is. Its program would write to the stand-ins' log.
TEST(HandOver, ARacingRenameNeverGetsItsProgramRun)
{
    ASSERT_TRUE(InstallSampleDisc(false));
    const string log = UseStandinLog();
    Racer racer(BenchBinDir() + "\\standins\\firstrun.exe");
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        Started first = StartProgram(sampleUninstaller, "C:\\");
        ASSERT_TRUE(first.process);
        HWND question = nullptr;
        ASSERT_TRUE(WaitUntil(
            [&] {
                question = QuestionBox();
                return question != nullptr || !RacerStarts(log).empty();
            },
            "the uninstaller's question, or the racer's program", 30000));
        for (const StandinStart &start : RacerStarts(log))
            ADD_FAILURE() << "the racer's program ran: " << start.modulePath;
        ASSERT_TRUE(question);
        DWORD asker = 0;
        GetWindowThreadProcessId(question, &asker);
        Started program;
        program.processId = asker;
        program.process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, asker);
        PressButton(question, IDNO);
        EXPECT_EQ(0, WaitForExit(program, 30000));
        EXPECT_EQ(0, WaitForExit(first, 30000));
        CloseHandle(program.process);
        CloseHandle(first.process);
    }
    printf("the racer put its program in place %d times\n", racer.swaps.load());
    EXPECT_TRUE(RacerStarts(log).empty());
    EXPECT_TRUE(InstallPathIsThere());
}

// The paths that the system is to delete at its next start, but the hand-over folders that
// copies leave to it should they be ended from outside.
std::vector<string> PendingBesideHandOvers()
{
    std::vector<string> pending = PendingDeletions();
    const string handOvers = WindowsTemp() + "\\un1-";
    pending.erase(std::remove_if(pending.begin(), pending.end(),
                                 [&](const string &path) { return _strnicmp(path.c_str(), handOvers.c_str(), handOvers.size()) == 0; }),
                  pending.end());
    return pending;
}

// An inheritable handle: a program started with handles handed down sees it under the same
// number.
HANDLE Inheritable(HANDLE handle)
{
    EXPECT_TRUE(SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT));
    return handle;
}

// What a second-phase command line is written with.
enum class Program { handOverCopy, installed };
enum class Number { endedProcess, endedThread, copysFile, installedFile, minusOne, minusTwo, huge };
enum class Named { installation, anotherFolder };
enum class Outcome { refused, asks, notListed };

struct HostileLine {
    const char *what;
    Program program;
    Number firstProcess;
    Number ownFile;
    Named path;
    Outcome outcome;
};

// The first two lines are the hand-over as the first process makes it, so that the others
// differ from a working one in their one field only.
const HostileLine hostileLines[] = {
    {"as handed over", Program::handOverCopy, Number::endedProcess, Number::copysFile, Named::installation,
     Outcome::asks},
    {"naming another folder with a record of its own", Program::handOverCopy, Number::endedProcess,
     Number::copysFile, Named::anotherFolder, Outcome::notListed},
    {"run as the installed program itself", Program::installed, Number::endedProcess, Number::installedFile,
     Named::installation, Outcome::refused},
    {"the installed program with another folder", Program::installed, Number::endedProcess, Number::installedFile,
     Named::anotherFolder, Outcome::refused},
    {"the current process (-1) to wait for", Program::handOverCopy, Number::minusOne, Number::copysFile,
     Named::installation, Outcome::refused},
    {"the current thread (-2) to wait for", Program::handOverCopy, Number::minusTwo, Number::copysFile,
     Named::installation, Outcome::refused},
    {"a huge number to wait for", Program::handOverCopy, Number::huge, Number::copysFile, Named::installation,
     Outcome::refused},
    {"a thread to wait for", Program::handOverCopy, Number::endedThread, Number::copysFile, Named::installation,
     Outcome::refused},
    {"a file to wait for", Program::handOverCopy, Number::copysFile, Number::copysFile, Named::installation,
     Outcome::refused},
    {"another file as its own", Program::handOverCopy, Number::endedProcess, Number::installedFile,
     Named::installation, Outcome::refused},
    {"a process as its own file", Program::handOverCopy, Number::endedProcess, Number::endedProcess,
     Named::installation, Outcome::refused},
    {"a huge number as its own file", Program::handOverCopy, Number::endedProcess, Number::huge,
     Named::installation, Outcome::refused},
};

// Another folder of the same path length as the installation, with a copy of the
// installation whose record and copy list name that folder (the uninstaller's data names
// the install-path value, which stays the installation's): to the uninstall it is an
// installation in every way but the list of programs.
string MakeAnotherInstallation()
{
    string other = "C:\\Other";
    other += string(folder.size() - other.size(), 'x');
    EXPECT_TRUE(CopyTree(folder, other));
    for (const char *name : {"AN_Data.suk", "CP_Data.suk"}) {
        const string path = other + "\\AN\\" + name;
        string text = DecodeSukBytes(ReadFileBytes(path));
        int replaced = 0;
        for (size_t at = text.find(folder); at != string::npos; at = text.find(folder, at + folder.size())) {
            text.replace(at, folder.size(), other);
            ++replaced;
        }
        EXPECT_GT(replaced, 0) << name;
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        EXPECT_TRUE(WriteFileBytes(path, DecodeSukBytes(text))) << name;
    }
    return other;
}

// The hand-over as the first process makes it, made by hand in a hand-over folder of its
// own, and the handles a command line may name.
struct Handles {
    string handOver;
    string copy;
    HANDLE copysFile = INVALID_HANDLE_VALUE;
    HANDLE installedFile = INVALID_HANDLE_VALUE;
    PROCESS_INFORMATION ended = {};

    explicit Handles(int index)
    {
        handOver = WindowsTemp() + "\\un1-00000000000000" + std::to_string(10 + index);
        copy = handOver + "\\un1copy.exe";
        EXPECT_TRUE(MakeFolders(handOver));
        EXPECT_TRUE(CopyFileA(sampleUninstaller, copy.c_str(), TRUE));
        copysFile = Inheritable(CreateFileA(copy.c_str(), GENERIC_READ | DELETE, FILE_SHARE_READ, nullptr,
                                            OPEN_EXISTING, FILE_FLAG_DELETE_ON_CLOSE, nullptr));
        installedFile = Inheritable(CreateFileA(sampleUninstaller, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                                nullptr, OPEN_EXISTING, 0, nullptr));
        // A first process that has ended already, as the real one has by the time the copy
        // looks: nothing to wait for.
        string command = "\"" + BenchBinDir() + "\\standins\\firstrun.exe\"";
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        EXPECT_TRUE(CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, "C:\\", &startup, &ended));
        WaitForSingleObject(Inheritable(ended.hProcess), 15000);
        Inheritable(ended.hThread);
    }
    ~Handles()
    {
        CloseHandle(copysFile);
        CloseHandle(installedFile);
        CloseHandle(ended.hProcess);
        CloseHandle(ended.hThread);
        DeleteTree(handOver);
    }

    string NumberText(Number number) const
    {
        switch (number) {
        case Number::endedProcess: return std::to_string(reinterpret_cast<uintptr_t>(ended.hProcess));
        case Number::endedThread: return std::to_string(reinterpret_cast<uintptr_t>(ended.hThread));
        case Number::copysFile: return std::to_string(reinterpret_cast<uintptr_t>(copysFile));
        case Number::installedFile: return std::to_string(reinterpret_cast<uintptr_t>(installedFile));
        case Number::minusOne: return "4294967295";
        case Number::minusTwo: return "4294967294";
        case Number::huge: return "99999999999";
        }
        return "";
    }
};

// Starts `program` with the command line, its handles handed down.
Started StartHandingDown(const string &program, const string &arguments)
{
    string command = "\"" + program + "\" " + arguments;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    Started started;
    if (!CreateProcessA(program.c_str(), &command[0], nullptr, nullptr, TRUE, 0, nullptr, "C:\\", &startup, &info)) {
        ADD_FAILURE() << "could not start " << Utf8(command);
        return started;
    }
    CloseHandle(info.hThread);
    started.process = info.hProcess;
    started.processId = info.dwProcessId;
    return started;
}

// Second-phase command lines written by hand: only the hand-over as the first process makes
// it, for the installation that the list of programs names, comes to the uninstall. Every
// other one ends at once without a window (no wait for a process it names), or, naming
// another folder, is refused as a record that does not match; nothing is deleted, here or
// there, and nothing is left to the next start.
TEST(HandOver, HandWrittenSecondPhaseLinesDeleteNothing)
{
    ASSERT_TRUE(InstallSampleDisc(false));
    const string other = MakeAnotherInstallation();
    PutOtherUninstallEntry();
    const set<string> installed = FilesBelow(folder);
    const set<string> others = FilesBelow(other);
    const std::vector<string> pending = PendingBesideHandOvers();
    int index = 0;
    for (const HostileLine &line : hostileLines) {
        SCOPED_TRACE(line.what);
        Handles handles(index++);
        const string path = line.path == Named::installation ? string(sampleUninstaller) : other + "\\AN\\uninstall1.exe";
        const string arguments = "/second " + handles.NumberText(line.firstProcess) + " " +
                                 handles.NumberText(line.ownFile) + " \"" + path + "\"";
        Started program =
            StartHandingDown(line.program == Program::installed ? string(sampleUninstaller) : handles.copy, arguments);
        ASSERT_TRUE(program.process);
        long exitCode = -1;
        if (line.outcome == Outcome::refused) {
            const std::vector<string> shown = WindowsUntilExit(program, &exitCode);
            EXPECT_EQ(1, exitCode);
            EXPECT_TRUE(shown.empty()) << "shown: " << Utf8(shown[0]);
        } else {
            AnswerMessageBox(program, "質問", "アンインストールを開始します。",
                             line.outcome == Outcome::asks ? IDNO : IDYES);
            if (line.outcome == Outcome::notListed)
                AnswerMessageBox(program, "エラー",
                                 ("アンインストール情報が一致しないため、アンインストールを中止しました。\n" + other).c_str(),
                                 IDOK);
            const std::vector<string> rest = WindowsUntilExit(program, &exitCode);
            EXPECT_EQ(0, exitCode);
            EXPECT_TRUE(rest.empty()) << "shown: " << Utf8(rest[0]);
        }
        CloseHandle(program.process);
        EXPECT_EQ(installed, FilesBelow(folder));
        EXPECT_EQ(others, FilesBelow(other));
        EXPECT_TRUE(InstallPathIsThere());
        EXPECT_TRUE(RegistryKeyExists(HKEY_LOCAL_MACHINE, sampleUninstallEntry));
        ExpectOtherUninstallEntryKept();
        EXPECT_EQ(pending, PendingBesideHandOvers());
    }
}

}  // namespace
