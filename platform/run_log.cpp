#include "platform/run_log.h"

#include <stdio.h>
#include <string.h>
#include <wchar.h>

#include <string>

#include "platform/text_boundary.h"
#include "platform/wide_files.h"
#include "platform/wide_windows.h"

static SRWLOCK logLock = SRWLOCK_INIT;
static HANDLE logFile = INVALID_HANDLE_VALUE;
static char logPathCp932[MAX_PATH * 2];
// The open log's folder (with its backslash) and its file name.
static std::wstring logFolder;
static std::wstring logName;

static std::string Utf8FromWide(const wchar_t *text, int length = -1)
{
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0)
        return std::string();
    std::string out(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, &out[0], bytes, nullptr, nullptr);
    if (length < 0)
        out.resize(out.size() - 1);  // the terminator
    return out;
}

// The program's CP932 text as UTF-8; bytes that are no CP932 text are said as such.
static std::string Utf8FromCp932(const char *text)
{
    std::wstring wide;
    if (WideFromCp932(text ? text : "", wide) != TextConversion::Done)
        return "(no CP932 text)";
    return Utf8FromWide(wide.c_str());
}

// The platform's texts of an error are a sentence or two: a longer one is left out.
enum { errorTextChars = 1024 };

// The platform's text of an error code, on one line; empty when it has none.
static std::string ErrorText(DWORD error)
{
    wchar_t text[errorTextChars];
    DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text,
                                  sizeof text / sizeof text[0], nullptr);
    while (length > 0 && (text[length - 1] == L'\r' || text[length - 1] == L'\n' || text[length - 1] == L' '))
        --length;
    for (DWORD i = 0; i < length; ++i)
        if (text[i] == L'\r' || text[i] == L'\n')
            text[i] = L' ';
    return Utf8FromWide(text, static_cast<int>(length));
}

// One line with the local time in front, written and flushed at once. Called with the lock held.
static void WriteLine(const std::string &text)
{
    if (logFile == INVALID_HANDLE_VALUE)
        return;
    SYSTEMTIME now;
    GetLocalTime(&now);
    char stamp[32];
    snprintf(stamp, sizeof stamp, "%02u:%02u:%02u.%03u ", now.wHour, now.wMinute, now.wSecond, now.wMilliseconds);
    const std::string line = stamp + text + "\r\n";
    DWORD written = 0;
    // A line that cannot be written is lost; the run goes on.
    if (WriteFile(logFile, line.data(), static_cast<DWORD>(line.size()), &written, nullptr))
        FlushFileBuffers(logFile);
}

// The file that each closed log is copied to as well, empty for none.
static std::wstring copyTarget;

static void CloseLog()
{
    if (logFile != INVALID_HANDLE_VALUE) {
        CloseHandle(logFile);
        // The copy, like the log, never fails a run: one that cannot be made is left out.
        if (!copyTarget.empty())
            CopyFileW((logFolder + logName).c_str(), copyTarget.c_str(), FALSE);
    }
    logFile = INVALID_HANDLE_VALUE;
    logPathCp932[0] = '\0';
    logFolder.clear();
    logName.clear();
}

// The open log's path in CP932 for the messages that name it.
static void NoteLogPath()
{
    const std::wstring path = logFolder + logName;
    if (Cp932PathFromPlatform(path.c_str(), logPathCp932, sizeof logPathCp932) != TextConversion::Done)
        logPathCp932[0] = '\0';
}

// The folder a new log goes to: `folder`, or without one the temp folder.
static bool LogFolderForNewLog(const std::wstring &folder)
{
    if (!folder.empty()) {
        logFolder = folder;
        return true;
    }
    wchar_t temp[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, temp);
    if (length == 0 || length > MAX_PATH)
        return false;
    logFolder = temp;
    return true;
}

// Moves the open log into `folder` (with its backslash) under its name, through its own
// handle: nothing else can open the file meanwhile, and a name that is taken there is never
// replaced. Called with the lock held; false, the log where it was, when it cannot be moved.
static bool MoveOpenLog(const std::wstring &folder)
{
    if (logFile == INVALID_HANDLE_VALUE)
        return false;
    const std::wstring target = folder + logName;
    const size_t nameBytes = target.size() * sizeof(wchar_t);
    const size_t infoSize = sizeof(FILE_RENAME_INFO) + nameBytes;
    std::string block(infoSize, '\0');
    FILE_RENAME_INFO *info = reinterpret_cast<FILE_RENAME_INFO *>(&block[0]);
    info->ReplaceIfExists = FALSE;
    info->RootDirectory = nullptr;
    info->FileNameLength = static_cast<DWORD>(nameBytes);
    memcpy(info->FileName, target.data(), nameBytes);
    if (!SetFileInformationByHandle(logFile, FileRenameInfo, info, static_cast<DWORD>(infoSize)))
        return false;
    logFolder = folder;
    NoteLogPath();
    return true;
}

// The program's own file name without its extension.
static std::wstring ProgramStem(const wchar_t *programPath)
{
    const wchar_t *name = wcsrchr(programPath, L'\\');
    std::wstring stem = name ? name + 1 : programPath;
    const size_t dot = stem.rfind(L'.');
    if (dot != std::wstring::npos && dot > 0)
        stem.resize(dot);
    return stem.empty() ? std::wstring(L"program") : stem;
}

// A new file named after the program, the kind and the time, in the folder for a new log.
// It is opened for its deletion too, so that it can be moved through its handle.
static HANDLE CreateLogFile(const std::wstring &folder, const wchar_t *programPath, const char *kind)
{
    if (!LogFolderForNewLog(folder))
        return INVALID_HANDLE_VALUE;
    SYSTEMTIME now;
    GetLocalTime(&now);
    wchar_t stem[64];
    swprintf(stem, sizeof stem / sizeof stem[0], L"-%hs-%04u%02u%02u-%02u%02u%02u", kind, now.wYear, now.wMonth,
             now.wDay, now.wHour, now.wMinute, now.wSecond);
    const std::wstring base = ProgramStem(programPath) + stem;
    for (int number = 1; number < 10; ++number) {
        logName = base + (number == 1 ? std::wstring() : L"-" + std::to_wstring(number)) + L".log";
        const std::wstring path = logFolder + logName;
        const HANDLE file = CreateFileW(path.c_str(), FILE_APPEND_DATA | DELETE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS)
            return file;
    }
    return INVALID_HANDLE_VALUE;
}

static std::string WindowsVersion()
{
    OSVERSIONINFOEXW version = {};
    version.dwOSVersionInfoSize = sizeof version;
    if (!GetVersionExW(reinterpret_cast<OSVERSIONINFOW *>(&version)))
        return "unknown";
    char text[64];
    snprintf(text, sizeof text, "%lu.%lu.%lu", version.dwMajorVersion, version.dwMinorVersion, version.dwBuildNumber);
    return text + (version.szCSDVersion[0] ? " " + Utf8FromWide(version.szCSDVersion) : std::string());
}

static void LogFailedMessageBox(const wchar_t *caption, const wchar_t *text, DWORD error);

void StartRunLogIn(const std::wstring &folder, const char *kind)
{
    wchar_t program[MAX_PATH * 2];
    const DWORD length = GetModuleFileNameW(nullptr, program, sizeof program / sizeof program[0]);
    if (length == 0 || length >= sizeof program / sizeof program[0])
        program[0] = L'\0';
    AcquireSRWLockExclusive(&logLock);
    CloseLog();
    reportFailedMessageBox = LogFailedMessageBox;
    logFile = CreateLogFile(folder, program, kind);
    if (logFile != INVALID_HANDLE_VALUE)
        NoteLogPath();
    WriteLine(std::string("start: ") + kind + " run of " + Utf8FromWide(program) + " on Windows " + WindowsVersion());
    ReleaseSRWLockExclusive(&logLock);
}

void CopyRunLogsTo(const std::wstring &file)
{
    AcquireSRWLockExclusive(&logLock);
    copyTarget = file;
    ReleaseSRWLockExclusive(&logLock);
}

void EndRunLog(const char *outcome)
{
    AcquireSRWLockExclusive(&logLock);
    WriteLine("outcome: " + Utf8FromCp932(outcome));
    CloseLog();
    ReleaseSRWLockExclusive(&logLock);
}

// "failed: <operation> <what>: error <code> (0x...): <its text>", and written.
static void WriteFailedCall(const char *operation, const std::string &what, DWORD error)
{
    char code[48];
    snprintf(code, sizeof code, "error %lu (0x%08lX)", error, error);
    const std::string text = ErrorText(error);
    const std::string line =
        std::string("failed: ") + operation + " " + what + ": " + code + (text.empty() ? std::string() : ": " + text);
    AcquireSRWLockExclusive(&logLock);
    WriteLine(line);
    ReleaseSRWLockExclusive(&logLock);
}

void LogFailedCall(const char *operation, const char *path, DWORD error, const char *to)
{
    const std::string second = to ? " to \"" + Utf8FromCp932(to) + "\"" : std::string();
    WriteFailedCall(operation, "\"" + Utf8FromCp932(path) + "\"" + second, error);
}

// A message box the platform did not show, named by its caption and its text on one line.
static void LogFailedMessageBox(const wchar_t *caption, const wchar_t *text, DWORD error)
{
    std::wstring shown = text ? text : L"";
    for (wchar_t &character : shown)
        if (character == L'\r' || character == L'\n')
            character = L' ';
    WriteFailedCall("message box",
                    "\"" + Utf8FromWide(caption ? caption : L"") + "\" (\"" + Utf8FromWide(shown.c_str()) + "\")",
                    error);
}

void LogFailure(const char *operation, const char *path, const char *detail)
{
    const std::string line =
        std::string("failed: ") + operation + " \"" + Utf8FromCp932(path) + "\": " + Utf8FromCp932(detail);
    AcquireSRWLockExclusive(&logLock);
    WriteLine(line);
    ReleaseSRWLockExclusive(&logLock);
}

const char *RunLogPathCp932()
{
    return logPathCp932;
}

bool RunLogIsOpen()
{
    AcquireSRWLockExclusive(&logLock);
    const bool open = logFile != INVALID_HANDLE_VALUE;
    ReleaseSRWLockExclusive(&logLock);
    return open;
}

bool RunLogIsIn(const std::wstring &folder)
{
    AcquireSRWLockExclusive(&logLock);
    const bool there = logFile != INVALID_HANDLE_VALUE && logFolder == folder;
    ReleaseSRWLockExclusive(&logLock);
    return there;
}

DWORD MoveRunLogTo(const std::wstring &folder)
{
    AcquireSRWLockExclusive(&logLock);
    const DWORD error = MoveOpenLog(folder) ? ERROR_SUCCESS : GetLastError();
    ReleaseSRWLockExclusive(&logLock);
    return error;
}
