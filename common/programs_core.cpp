/*
 * Compares a name's last four bytes, after ruling out shorter names.
 */
#include "common/programs_core.h"

#include <string.h>

bool NamesExecutable(const char *file)
{
    const size_t length = strlen(file);
    return length >= 4 && memcmp(file + length - 4, ".exe", 4) == 0;
}
