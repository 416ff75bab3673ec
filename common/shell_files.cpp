#include "common/shell_files.h"

#include <shellapi.h>

#include "common/file_probes.h"
#include "config/format_core.h"
#include "config/install_config.h"

int ShellCopy(const char *from, const char *to, FILEOP_FLAGS flags, bool *aborted)
{
    if (aborted)
        *aborted = false;
    char source[512];
    char target[512];
    if (!FormatShellPath(source, sizeof source, "%s", from) ||
        !FormatShellPath(target, sizeof target, "%s", to))
        return ERROR_FILENAME_EXCED_RANGE;
    SHFILEOPSTRUCTA operation = {};
    operation.hwnd = config.mainWindow;
    operation.wFunc = FO_COPY;
    operation.pFrom = source;
    operation.pTo = target;
    operation.fFlags = flags;
    const int result = SHFileOperationA(&operation);
    if (aborted)
        *aborted = operation.fAnyOperationsAborted != FALSE;
    return result;
}

int ShellDelete(const char *path)
{
    if (!AnyFileMatches(path))
        return 0;
    // The shell's path list ends in two zero bytes; a path that leaves no room for them
    // is not deleted (a cut one would name something else).
    char list[256];
    if (!FormatShellPath(list, sizeof list, "%s", path))
        return 0;
    SHFILEOPSTRUCTA operation = {};
    operation.hwnd = config.mainWindow;
    operation.wFunc = FO_DELETE;
    operation.pFrom = list;
    operation.fFlags = FOF_SIMPLEPROGRESS | FOF_NOCONFIRMATION;
    operation.lpszProgressTitle = "削除中・・・・";
    SHFileOperationA(&operation);
    return operation.fAnyOperationsAborted;
}
