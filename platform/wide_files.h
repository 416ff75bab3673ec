// The platform's file, folder and module calls for the program's CP932 paths. Each takes
// and gives CP932 text, calls the wide function with code page 932 conversions, and keeps
// the meaning of the call it stands for: the same arguments, results and last error. A path
// that is no CP932 text fails with ERROR_NO_UNICODE_TRANSLATION; a path the platform gives
// that CP932 cannot spell is given by its short (8.3) name where the platform has one, and
// otherwise fails with ERROR_NO_UNICODE_TRANSLATION too. Nothing is converted by best fit.
#pragma once
#include <windows.h>
#include <stddef.h>
#include <stdint.h>

#include <string>

#include "platform/text_boundary.h"

// A platform path (a module, system or shell folder, the current folder) in CP932: the path
// itself, or its short name where CP932 cannot spell it. NotRepresentable when neither can
// be had; DoesNotFit when the result and its terminator need more than `outBytes`.
TextConversion Cp932PathFromPlatform(const wchar_t *path, char *out, size_t outBytes);

HANDLE CreateFileCp932(const char *path, DWORD access, DWORD sharing, SECURITY_ATTRIBUTES *security, DWORD disposition,
                       DWORD flags, HANDLE templateFile);
BOOL DeleteFileCp932(const char *path);
BOOL SetFileAttributesCp932(const char *path, DWORD attributes);
DWORD GetFileAttributesCp932(const char *path);
BOOL GetFileAttributesExCp932(const char *path, GET_FILEEX_INFO_LEVELS level, void *data);
BOOL CreateDirectoryCp932(const char *path, SECURITY_ATTRIBUTES *security);
BOOL RemoveDirectoryCp932(const char *path);
BOOL MoveFileExCp932(const char *from, const char *to, DWORD flags);  // `to` may be null
BOOL CopyFileCp932(const char *from, const char *to, BOOL failIfExists);
BOOL CopyFileExCp932(const char *from, const char *to, LPPROGRESS_ROUTINE progress, void *data, BOOL *cancel,
                     DWORD flags);
BOOL SetCurrentDirectoryCp932(const char *path);
BOOL GetDiskFreeSpaceExCp932(const char *folder, ULARGE_INTEGER *available, ULARGE_INTEGER *total,
                             ULARGE_INTEGER *free);
BOOL GetVolumePathNameCp932(const char *path, char *volume, DWORD volumeBytes);

// As the platform's calls, with lengths and sizes in CP932 bytes: the length written without
// the terminator, or 0 with the last error (ERROR_INSUFFICIENT_BUFFER when it does not fit;
// unlike the platform's, a result that does not fit is never cut).
DWORD GetModuleFileNameCp932(HMODULE module, char *path, DWORD pathBytes);
DWORD GetCurrentDirectoryCp932(DWORD pathBytes, char *path);
UINT GetSystemDirectoryCp932(char *path, UINT pathBytes);
UINT GetSystemWindowsDirectoryCp932(char *path, UINT pathBytes);

// One entry of a folder listing, its name in CP932. `nameSpelled` is false for a name that
// CP932 cannot spell (or that does not fit `name`): `name` is then empty, and the entry can
// be neither named nor opened by the program's paths.
struct FoundEntry {
    char name[MAX_PATH * 2];
    bool nameSpelled;
    DWORD attributes;
    uint64_t size;
    FILETIME lastWrite;
};

// FindFirstFileW and FindNextFileW for a CP932 pattern, each entry as a FoundEntry. Close
// the search with FindClose.
HANDLE FindFirstFileCp932(const char *pattern, FoundEntry &entry);
BOOL FindNextFileCp932(HANDLE search, FoundEntry &entry);
