/*
 * Builds the install folder from config and appends the record folder's name to it, so both paths
 * follow the same gameFolder rule.
 */
#include "install/install_paths.h"

#include "config/install_config.h"

#include <stdio.h>
#include <string.h>

static bool Fits(int written, size_t size)
{
    // snprintf returns the full length without the terminator, so a result equal to size is
    // already cut.
    return written >= 0 && static_cast<size_t>(written) < size;
}

bool FormatInstallFolder(char *out, size_t size)
{
    memset(out, 0, size);
    int written = config.gameFolder[0]
                      ? snprintf(out, size, "%s\\%s", config.installRoot, config.gameFolder)
                      : snprintf(out, size, "%s", config.installRoot);
    return Fits(written, size);
}

bool FormatRecordFolder(char *out, size_t size)
{
    char folder[512];
    if (!FormatInstallFolder(folder, sizeof folder))
        return false;
    memset(out, 0, size);
    return Fits(snprintf(out, size, "%s\\AN", folder), size);
}
