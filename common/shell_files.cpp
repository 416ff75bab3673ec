#include "common/shell_files.h"

#include <shellapi.h>
#include <string.h>

#include <string>

#include "common/common_texts.h"
#include "common/file_probes.h"
#include "config/buffer_sizes_core.h"
#include "config/format_core.h"
#include "config/install_config.h"
#include "platform/text_boundary.h"

// The buffer of a path that the shell deletes: shorter than a path buffer, so a deletion
// never reaches a path of more than 253 bytes.
enum { deletedPathSize = 256 };

// The shell's path list of one CP932 path: the path in UTF-16, ended by two zero characters.
// False, with the last error, for a path that is no CP932 text (ERROR_NO_UNICODE_TRANSLATION)
// or that holds a wildcard (ERROR_INVALID_NAME): the operation would take `*` and `?` as
// patterns and act on files that were never named.
static bool ShellPathList(const char *path, std::wstring &list)
{
    if (strpbrk(path, "*?")) {
        SetLastError(ERROR_INVALID_NAME);
        return false;
    }
    if (WideFromCp932(path, list) != TextConversion::Done) {
        SetLastError(ERROR_NO_UNICODE_TRANSLATION);
        return false;
    }
    list.push_back(L'\0');  // the second zero; c_str() gives the first
    return true;
}

int ShellCopy(const char *from, const char *to, FILEOP_FLAGS flags, bool *aborted)
{
    if (aborted)
        *aborted = false;
    char source[pathBufferSize];
    char target[pathBufferSize];
    if (!FormatShellPath(source, "%s", from) || !FormatShellPath(target, "%s", to))
        return ERROR_FILENAME_EXCED_RANGE;
    std::wstring sourceList;
    std::wstring targetList;
    if (!ShellPathList(source, sourceList) || !ShellPathList(target, targetList))
        return static_cast<int>(GetLastError());
    SHFILEOPSTRUCTW operation = {};
    operation.hwnd = config.mainWindow;
    operation.wFunc = FO_COPY;
    operation.pFrom = sourceList.c_str();
    operation.pTo = targetList.c_str();
    operation.fFlags = flags;
    const int result = SHFileOperationW(&operation);
    if (aborted)
        *aborted = operation.fAnyOperationsAborted != FALSE;
    return result;
}

int ShellDelete(const char *path)
{
    // The shell's path list ends in two zero bytes; a path that leaves no room for them
    // is not deleted (a cut one would name something else).
    char fitting[deletedPathSize];
    std::wstring list;
    if (!FormatShellPath(fitting, "%s", path) || !ShellPathList(fitting, list) || !AnyFileMatches(fitting))
        return 0;
    SHFILEOPSTRUCTW operation = {};
    operation.hwnd = config.mainWindow;
    operation.wFunc = FO_DELETE;
    operation.pFrom = list.c_str();
    operation.fFlags = FOF_SIMPLEPROGRESS | FOF_NOCONFIRMATION;
    operation.lpszProgressTitle = shellDeletingTitle;
    SHFileOperationW(&operation);
    return operation.fAnyOperationsAborted;
}
