/*
 * Forces registry changes out through RegFlushKey. Failures are logged and not returned, so a
 * caller cannot tell from the call whether the flush worked.
 */
#include "common/registry_flush.h"

#include <string.h>

#include "platform/run_log.h"
#include "config/buffer_sizes_core.h"
#include "config/path_core.h"
#include "platform/wide_registry.h"

void FlushOpenKey(HKEY key, const char *path)
{
    const LONG status = RegFlushKey(key);
    if (status != ERROR_SUCCESS)
        LogFailedCall("flush registry key", path, static_cast<DWORD>(status));
}

void FlushKeyAt(HKEY root, const char *path)
{
    char key[pathBufferSize];
    char above[pathBufferSize];
    char name[pathBufferSize];
    if (strlen(path) >= sizeof key) {
        LogFailure("flush registry key", path, "the key's name does not fit");
        return;
    }
    memcpy(key, path, strlen(path) + 1);
    for (;;) {
        HKEY opened = nullptr;
        const LONG status = RegOpenKeyExCp932(root, key, 0, KEY_READ, &opened);
        if (status == ERROR_SUCCESS) {
            FlushOpenKey(opened, key);
            RegCloseKey(opened);
            return;
        }
        // Only a missing key lets the climb go on; another error, such as denied access, ends it,
        // and so does a path without a parent. With "Software\Maker\Game" and "Software\Maker"
        // both gone, the third round opens "Software".
        if (status != ERROR_FILE_NOT_FOUND || !SplitAtLastBackslash(key, above, sizeof above, name, sizeof name) ||
            above[0] == '\0') {
            LogFailedCall("open registry key to flush it", key, static_cast<DWORD>(status));
            return;
        }
        memcpy(key, above, sizeof key);
    }
}
