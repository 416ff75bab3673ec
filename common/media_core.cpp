#include "common/media_core.h"

#include <stdio.h>
#include <string.h>

bool DisplayNameMatchesDisc(const char *displayName)
{
    static const char *const forms[] = {"BRIMVALE", "Brimvale", "brimvale"};
    for (const char *form : forms)
        if (strncmp(displayName, form, 8) == 0)
            return true;
    return false;
}

bool MarkerSizeAccepted(uint32_t lowSize)
{
    char text[16] = {};
    snprintf(text, sizeof text, "%ld\n", static_cast<long>(static_cast<int32_t>(lowSize)));
    return strncmp(text, "20", 2) == 0;
}
