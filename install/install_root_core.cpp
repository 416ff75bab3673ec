/*
 * Joins the chosen destination and the maker's folder into one path, or leaves the buffer empty.
 */
#include "install/install_root_core.h"

#include "config/cp932_core.h"

#include <stdio.h>
#include <string.h>

const char makerFolder[] = "\\ぷるえもなか";

bool MakeInstallRoot(const char *destination, char *out, size_t size)
{
    size_t kept = strlen(destination);
    if (EndsInBackslash(destination))
        --kept;
    memset(out, 0, size);
    // For "D:\" kept is 2: "D:" is printed, and makerFolder brings the joining backslash.
    int written = snprintf(out, size, "%.*s%s", static_cast<int>(kept), destination, makerFolder);
    if (written < 0 || static_cast<size_t>(written) >= size) {
        memset(out, 0, size);
        return false;
    }
    return true;
}
