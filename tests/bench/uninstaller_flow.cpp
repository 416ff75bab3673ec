/*
 * Drives the installed uninstaller in tests and reads the traces it leaves in the system: running
 * processes, registry values, names in the temp folders and deletions pending for the next start.
 * StartInstalledUninstaller waits for the first program to end and passes on to
 * WaitForUninstallerCopy; the Started it gives is what UninstallThrough needs to find and answer
 * the copy's windows. The registry and folder helpers set up or check the state around such a run.
 * Failures are reported through gtest without stopping the calling test, so a caller still has to
 * look at the handle or value it was given.
 */
#include "tests/bench/uninstaller_flow.h"

#include "platform/wide_files.h"

#include "tests/bench/process_list.h"

#include <gtest/gtest.h>

#include "resources/resource.h"
#include "tests/bench/install_effects.h"
#include "tests/bench/installer.h"
#include "tests/bench/install_flow.h"
#include "tests/bench/uninstall_flow.h"
#include "tests/bench/uidriver.h"

const char sampleUninstaller[] = "C:\\Program Files\\ぷるえもなか\\Brimvale\\AN\\uninstall1.exe";
// The last part is 2SOFTWARE\Puruemonaka\Brimvale-InstallDir with %5C for each backslash, since a
// backslash in a registry path would begin another subkey. SampleStateFolder uses the same text as
// its folder name, so the two must change together.
const char sampleUninstallEntry[] =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\2SOFTWARE%5CPuruemonaka%5CBrimvale-InstallDir";

bool UnfinishedMarkIsThere(std::string *value)
{
    std::string stored;
    const bool there = ReadRegistryString(HKEY_LOCAL_MACHINE, sampleUninstallEntry, "UnfinishedInstall", &stored);
    // Written whether or not the mark is there, so a caller's old string never survives the call.
    if (value)
        *value = stored;
    return there;
}

std::string SampleStateFolder()
{
    char programData[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableA("ProgramData", programData, sizeof programData);
    // GetEnvironmentVariableA gives 0 when the variable is missing and the size it needs when the
    // buffer is too small, so both ends are checked.
    EXPECT_TRUE(length > 0 && length < sizeof programData);
    return std::string(programData) + "\\2SOFTWARE%5CPuruemonaka%5CBrimvale-InstallDir";
}

std::string SampleStateUninstaller()
{
    return SampleStateFolder() + "\\uninstall1.exe";
}

void PutSampleUninstallEntry(const std::string &installFolder)
{
    const std::string folder = installFolder.back() == '\\' ? installFolder : installFolder + "\\";
    EXPECT_TRUE(SetRegistryString(HKEY_LOCAL_MACHINE, sampleUninstallEntry, "UninstallString",
                                  "\"" + folder + "AN\\uninstall1.exe\""));
    EXPECT_TRUE(SetRegistryString(HKEY_LOCAL_MACHINE, sampleUninstallEntry, "InstallLocation", installFolder));
}

const char otherUninstallEntry[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\OtherGame";

void PutOtherUninstallEntry()
{
    EXPECT_TRUE(SetRegistryString(HKEY_LOCAL_MACHINE, otherUninstallEntry, "DisplayName", "Other Game"));
    EXPECT_TRUE(SetRegistryString(HKEY_LOCAL_MACHINE, otherUninstallEntry, "UninstallString", "C:\\Other\\unins.exe"));
}

void ExpectOtherUninstallEntryKept()
{
    std::string value;
    EXPECT_TRUE(ReadRegistryString(HKEY_LOCAL_MACHINE, otherUninstallEntry, "DisplayName", &value));
    EXPECT_EQ("Other Game", value);
    EXPECT_TRUE(ReadRegistryString(HKEY_LOCAL_MACHINE, otherUninstallEntry, "UninstallString", &value));
    EXPECT_EQ("C:\\Other\\unins.exe", value);
}

// True for a copy's file name: "un1copy.exe" (letters in any case).
static bool IsCopyName(const char *name)
{
    return _stricmp(name, "un1copy.exe") == 0;
}

// True for a name that a copy of an earlier version took in the user's temp folder: "un1",
// then anything, then ".tmp".
static bool IsUserTempCopyName(const char *name)
{
    const size_t length = strlen(name);
    // "un1" and ".tmp" make 7 characters, so "un1a.tmp" is taken and "un1.tmp" is not. The length
    // test must come first: it keeps name + length - 4 from pointing before the start of a short
    // name.
    return length > 7 && _strnicmp(name, "un1", 3) == 0 && _stricmp(name + length - 4, ".tmp") == 0;
}

std::string WindowsTemp()
{
    char windows[MAX_PATH] = {};
    EXPECT_GT(GetSystemWindowsDirectoryCp932(windows, sizeof windows), 0u);
    return std::string(windows) + "\\Temp";
}

// Gives the id of the first process with the copy's file name, or 0 when there is none. The name
// alone decides, so no other copy may be running when a test looks for its own.
static DWORD RunningCopy()
{
    DWORD found = 0;
    // The callback returns true to go on and false to stop at the first match; it captures
    // nothing, so the id travels out through the context pointer.
    VisitProcesses(
        [](const PROCESSENTRY32 &entry, void *context) {
            if (!IsCopyName(entry.szExeFile))
                return true;
            *static_cast<DWORD *>(context) = entry.th32ProcessID;
            return false;
        },
        &found);
    return found;
}

Started WaitForUninstallerCopy(DWORD timeoutMs)
{
    Started copy;
    // The unsigned subtraction stays right when the tick count wraps to 0: from 0xFFFFFFF0 to 0x10
    // it gives 32. The `continue` below still passes through the Sleep, so the loop does not spin.
    for (DWORD start = GetTickCount(); GetTickCount() - start < timeoutMs; Sleep(20)) {
        const DWORD id = RunningCopy();
        if (id == 0)
            continue;
        // The process may end between being listed and being opened; the null handle then sends
        // the loop round again until the time is up. The rights are for waiting, reading the exit
        // code and stopping it.
        copy.process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION | PROCESS_TERMINATE, FALSE, id);
        if (copy.process) {
            copy.processId = id;
            return copy;
        }
    }
    ADD_FAILURE() << "no temp copy of the uninstaller ran";
    return copy;
}

Started StartInstalledUninstaller(const std::string &path, const std::string &workingFolder)
{
    Started first = StartProgram(path, workingFolder);
    if (!first.process) {
        ADD_FAILURE() << "the uninstaller did not start: " << Utf8(path);
        return first;
    }
    // The first program hands over before it ends, so the copy is looked for only afterwards. A
    // wrong exit code is reported, but the search still goes on.
    EXPECT_EQ(0, WaitForExit(first, 15000)) << "the uninstaller started from the record folder";
    return WaitForUninstallerCopy();
}

WindowsTempAway::WindowsTempAway()
{
    // Without flags the move does not replace an existing "Temp-away"; it fails, and `away` stays
    // false.
    away = MoveFileExCp932(WindowsTemp().c_str(), (WindowsTemp() + "-away").c_str(), 0) != 0;
    EXPECT_TRUE(away) << "the Windows folder's Temp could not be moved away";
}

WindowsTempAway::~WindowsTempAway()
{
    // Only a move that succeeded is undone. Otherwise the destructor would try to rename a folder
    // that this object did not put there.
    if (away) {
        EXPECT_TRUE(MoveFileExCp932((WindowsTemp() + "-away").c_str(), WindowsTemp().c_str(), 0));
    }
}

// The names in `folder` that `matches` takes, each after `label`.
static void AddNamesIn(const std::string &folder, bool (*matches)(const char *), const std::string &label,
                       std::set<std::string> &names)
{
    // Files and folders are both offered to `matches`, and a folder that cannot be searched adds
    // nothing. The first entry comes with the search handle, hence the do-while.
    FoundEntry entry;
    HANDLE search = FindFirstFileCp932((folder + "\\*").c_str(), entry);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        if (matches(entry.name))
            names.insert(label + entry.name);
    } while (FindNextFileCp932(search, entry));
    FindClose(search);
}

static bool IsHandOverName(const char *name)
{
    return _strnicmp(name, "un1-", 4) == 0;
}

std::set<std::string> UninstallerCopiesInTemp()
{
    wchar_t temp[MAX_PATH] = {};
    const DWORD length = GetTempPathW(ARRAYSIZE(temp), temp);
    std::set<std::string> copies;
    // GetTempPathW gives 0 on failure and the needed size when the buffer is too small; the user's
    // folder is then left out and only the Windows one is searched. The ending backslash is cut
    // because AddNamesIn adds its own.
    if (length > 0 && length < ARRAYSIZE(temp)) {
        temp[length - 1] = L'\0';  // its backslash
        AddNamesIn(Cp932Marked(temp), IsUserTempCopyName, "user temp\\", copies);
    }
    AddNamesIn(WindowsTemp(), IsHandOverName, "windows temp\\", copies);
    return copies;
}

void TakeOutDisc(char letter)
{
    const std::string root = DriveRoot(letter);
    FoundEntry entry;
    HANDLE search = FindFirstFileCp932((root + "*").c_str(), entry);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::string name = entry.name;
        // "." and ".." are the folder itself and its parent, so deleting through them would reach
        // beyond the disc's contents.
        if (name != "." && name != ".." && name != ".windows-label")
            DeleteTree(root + name);
    } while (FindNextFileCp932(search, entry));
    FindClose(search);
    EXPECT_FALSE(FileExistsAt(root + "Install.suk")) << "the disc is still there";
}

void UninstallThrough(Started &copy, int modeButton)
{
    // An ASSERT leaves only this function, which must therefore return void; the calling test goes
    // on unless it checks for the failure itself.
    ASSERT_TRUE(copy.process);
    AnswerMessageBox(copy, "質問", "アンインストールを開始します。", IDYES);
    HWND settings = WaitForWindow("アンインストールの設定", "#32770", copy.processId);
    ASSERT_TRUE(settings);
    ASSERT_TRUE(ChooseRadioButton(settings, modeButton));
    PressButton(settings, IDC_UNINSTALL_START);
    // The deletion itself runs before this box appears, hence the long wait. The box must be
    // answered before the program's end is awaited.
    HWND notice = WaitForBox(copy, "御待たせ致しました", 120000);
    ASSERT_TRUE(notice);
    EXPECT_EQ("アンインストールが無事終了致しました。", MessageBoxText(notice));
    PressButton(notice, IDOK);
    EXPECT_EQ(0, WaitForExit(copy, 30000));
}

std::vector<std::string> PendingDeletions()
{
    std::vector<std::string> paths;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"System\\CurrentControlSet\\Control\\Session Manager", 0, KEY_READ, &key) !=
        ERROR_SUCCESS)
        return paths;
    // The two extra characters are kept out of the size given to the query, so the data is
    // followed by zeros even if it was stored without them. A longer value makes the query fail
    // and the list stays empty.
    std::vector<wchar_t> value(32768 + 2, L'\0');
    DWORD size = static_cast<DWORD>((value.size() - 2) * sizeof(wchar_t));
    DWORD type = 0;
    if (RegQueryValueExW(key, L"PendingFileRenameOperations", nullptr, &type, reinterpret_cast<BYTE *>(value.data()),
                         &size) == ERROR_SUCCESS) {
        // Pairs of strings; a deletion's second string is empty.
        const size_t chars = size / sizeof(wchar_t);
        for (size_t at = 0; at + 1 < chars;) {
            const std::wstring from = value.data() + at;
            at += from.size() + 1;
            const std::wstring to = at < chars ? value.data() + at : L"";
            at += to.size() + 1;
            if (from.empty())
                break;
            const std::string path = Cp932Marked(from);
            if (to.empty())
                paths.push_back(path.rfind("\\??\\", 0) == 0 ? path.substr(4) : path);
        }
    }
    RegCloseKey(key);
    return paths;
}
