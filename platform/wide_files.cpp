/*
 * Lets the program use the platform's path calls with CP932 text. Calls that take a path widen it
 * with WideArgument and reach the wide function only if that succeeds, so a refused path touches
 * nothing on disk and leaves the last error set. Calls that give a path read it into a wide buffer
 * and hand it to GivePath, which converts it, by the short name if need be, and reports a length
 * or 0. A folder search copies each find record into a FoundEntry and marks a name CP932 cannot
 * spell instead of ending the search.
 */
#include "platform/wide_files.h"

#include <string.h>

#include <vector>

#include "platform/text_boundary.h"

namespace {

// The platform's path into the caller's buffer: its length in bytes, or 0 with the last
// error set.
DWORD GivePath(const wchar_t *path, char *out, size_t outBytes)
{
    // The conversion is an argument, so `out` is filled before LengthOrLastError measures it.
    return LengthOrLastError(Cp932PathFromPlatform(path, out, outBytes), out);
}

// A wide path buffer long enough for any path the platform gives.
const DWORD widePathChars = 32768;

// A system folder, which fits MAX_PATH.
UINT GiveSystemFolder(UINT(WINAPI *folderOf)(wchar_t *, UINT), char *path, UINT pathBytes)
{
    wchar_t wide[MAX_PATH];
    const UINT length = folderOf(wide, MAX_PATH);
    // For a buffer that is too small these calls return the size they need, not 0, and that is no
    // failure to them. The last error is therefore set here, while a real failure (0) keeps the
    // platform's own.
    if (length == 0 || length >= MAX_PATH) {
        if (length != 0)
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    return GivePath(wide, path, pathBytes);
}

void FillEntry(const WIN32_FIND_DATAW &found, FoundEntry &entry)
{
    // The found name has at most 259 characters and CP932 takes at most two bytes for each, so 519
    // bytes with the terminator fit the 520 of `name`.
    entry.nameSpelled = Cp932FromWide(found.cFileName, entry.name, sizeof entry.name) == TextConversion::Done;
    entry.attributes = found.dwFileAttributes;
    // The high half is widened before the shift, as shifting a 32-bit value by 32 is undefined.
    // High 1 and low 0 give 4,294,967,296 bytes.
    entry.size = (static_cast<uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
    entry.lastWrite = found.ftLastWriteTime;
}

}  // namespace

TextConversion Cp932PathFromPlatform(const wchar_t *path, char *out, size_t outBytes)
{
    TextConversion converted = Cp932FromWide(path, out, outBytes);
    // Only a spelling problem leads to the short name. A path that does not fit is refused at
    // once, even if its short name would fit.
    if (converted != TextConversion::NotRepresentable)
        return converted;
    std::vector<wchar_t> shortPath(widePathChars);
    // This needs a path that exists. Where the volume keeps no short name the long one comes back,
    // and the last conversion refuses it again.
    const DWORD length = GetShortPathNameW(path, shortPath.data(), widePathChars);
    if (length == 0 || length >= widePathChars)
        return TextConversion::NotRepresentable;
    return Cp932FromWide(shortPath.data(), out, outBytes);
}

HANDLE CreateFileCp932(const char *path, DWORD access, DWORD sharing, SECURITY_ATTRIBUTES *security, DWORD disposition,
                       DWORD flags, HANDLE templateFile)
{
    std::wstring wide;
    const wchar_t *widePath;
    // INVALID_HANDLE_VALUE is also what CreateFileW returns on failure, so the caller needs one
    // test for both and finds the cause in the last error.
    if (!WideArgument(path, wide, widePath))
        return INVALID_HANDLE_VALUE;
    return CreateFileW(widePath, access, sharing, security, disposition, flags, templateFile);
}

BOOL DeleteFileCp932(const char *path)
{
    std::wstring wide;
    const wchar_t *widePath;
    // The && stops at a refused path, so DeleteFileW neither runs nor replaces the last error
    // WideArgument set. The other calls written this way rely on the same order.
    return WideArgument(path, wide, widePath) && DeleteFileW(widePath);
}

BOOL SetFileAttributesCp932(const char *path, DWORD attributes)
{
    std::wstring wide;
    const wchar_t *widePath;
    return WideArgument(path, wide, widePath) && SetFileAttributesW(widePath, attributes);
}

DWORD GetFileAttributesCp932(const char *path)
{
    std::wstring wide;
    const wchar_t *widePath;
    if (!WideArgument(path, wide, widePath))
        return INVALID_FILE_ATTRIBUTES;
    return GetFileAttributesW(widePath);
}

BOOL GetFileAttributesExCp932(const char *path, GET_FILEEX_INFO_LEVELS level, void *data)
{
    std::wstring wide;
    const wchar_t *widePath;
    return WideArgument(path, wide, widePath) && GetFileAttributesExW(widePath, level, data);
}

BOOL CreateDirectoryCp932(const char *path, SECURITY_ATTRIBUTES *security)
{
    std::wstring wide;
    const wchar_t *widePath;
    return WideArgument(path, wide, widePath) && CreateDirectoryW(widePath, security);
}

BOOL RemoveDirectoryCp932(const char *path)
{
    std::wstring wide;
    const wchar_t *widePath;
    return WideArgument(path, wide, widePath) && RemoveDirectoryW(widePath);
}

BOOL MoveFileExCp932(const char *from, const char *to, DWORD flags)
{
    std::wstring wideFrom, wideTo;
    const wchar_t *fromPath, *toPath;
    // Each path has its own string, because the pointers lead into them. A null `to` reaches
    // MoveFileExW as null, which with MOVEFILE_DELAY_UNTIL_REBOOT asks for deletion at the next
    // restart.
    return WideArgument(from, wideFrom, fromPath) && WideArgument(to, wideTo, toPath) &&
           MoveFileExW(fromPath, toPath, flags);
}

BOOL CopyFileCp932(const char *from, const char *to, BOOL failIfExists)
{
    std::wstring wideFrom, wideTo;
    const wchar_t *fromPath, *toPath;
    return WideArgument(from, wideFrom, fromPath) && WideArgument(to, wideTo, toPath) &&
           CopyFileW(fromPath, toPath, failIfExists);
}

BOOL CopyFileExCp932(const char *from, const char *to, LPPROGRESS_ROUTINE progress, void *data, BOOL *cancel,
                     DWORD flags)
{
    std::wstring wideFrom, wideTo;
    const wchar_t *fromPath, *toPath;
    // The copy ends before the call returns, so both strings outlive every call of `progress`.
    // `data` and `cancel` pass through unchanged.
    return WideArgument(from, wideFrom, fromPath) && WideArgument(to, wideTo, toPath) &&
           CopyFileExW(fromPath, toPath, progress, data, cancel, flags);
}

BOOL SetCurrentDirectoryCp932(const char *path)
{
    std::wstring wide;
    const wchar_t *widePath;
    return WideArgument(path, wide, widePath) && SetCurrentDirectoryW(widePath);
}

BOOL GetDiskFreeSpaceExCp932(const char *folder, ULARGE_INTEGER *available, ULARGE_INTEGER *total, ULARGE_INTEGER *free)
{
    std::wstring wide;
    const wchar_t *widePath;
    return WideArgument(folder, wide, widePath) && GetDiskFreeSpaceExW(widePath, available, total, free);
}

BOOL GetVolumePathNameCp932(const char *path, char *volume, DWORD volumeBytes)
{
    std::wstring wide;
    const wchar_t *widePath;
    if (!WideArgument(path, wide, widePath))
        return FALSE;
    // The wide buffer takes 64 KiB, so it is kept on the heap rather than the stack.
    std::vector<wchar_t> wideVolume(widePathChars);
    if (!GetVolumePathNameW(widePath, wideVolume.data(), widePathChars))
        return FALSE;
    return GivePath(wideVolume.data(), volume, volumeBytes) != 0;
}

DWORD GetModuleFileNameCp932(HMODULE module, char *path, DWORD pathBytes)
{
    std::vector<wchar_t> wide(widePathChars);
    const DWORD length = GetModuleFileNameW(module, wide.data(), widePathChars);
    // GetModuleFileNameW returns the buffer size when it had to cut the path, so a length of 32768
    // means a cut path and is refused, not passed on.
    if (length == 0 || length >= widePathChars) {
        if (length != 0)
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    return GivePath(wide.data(), path, pathBytes);
}

DWORD GetCurrentDirectoryCp932(DWORD pathBytes, char *path)
{
    std::vector<wchar_t> wide(widePathChars);
    const DWORD length = GetCurrentDirectoryW(widePathChars, wide.data());
    // Unlike the module call, this one returns the size it needs when the buffer is too small. The
    // same test catches it.
    if (length == 0 || length >= widePathChars) {
        if (length != 0)
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    return GivePath(wide.data(), path, pathBytes);
}

UINT GetSystemDirectoryCp932(char *path, UINT pathBytes)
{
    return GiveSystemFolder(GetSystemDirectoryW, path, pathBytes);
}

UINT GetSystemWindowsDirectoryCp932(char *path, UINT pathBytes)
{
    return GiveSystemFolder(GetSystemWindowsDirectoryW, path, pathBytes);
}

HANDLE FindFirstFileCp932(const char *pattern, FoundEntry &entry)
{
    std::wstring wide;
    const wchar_t *widePattern;
    if (!WideArgument(pattern, wide, widePattern))
        return INVALID_HANDLE_VALUE;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(widePattern, &found);
    // `entry` is filled only when something was found; after a failure it holds whatever it held
    // before.
    if (search != INVALID_HANDLE_VALUE)
        FillEntry(found, entry);
    return search;
}

BOOL FindNextFileCp932(HANDLE search, FoundEntry &entry)
{
    WIN32_FIND_DATAW found;
    // FALSE also marks the end of the listing, with ERROR_NO_MORE_FILES as the last error. A name
    // that cannot be spelled still gives TRUE, so a caller must check `nameSpelled` before using
    // `name`.
    if (!FindNextFileW(search, &found))
        return FALSE;
    FillEntry(found, entry);
    return TRUE;
}
