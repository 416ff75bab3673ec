#include "common/programs_core.h"

#include <string.h>

#include "config/cp932_core.h"

bool NamesExecutable(const char *file)
{
    // The last four bytes are four characters of their own when they spell ".exe": neither
    // the dot nor the letters after it can be the second byte of a CP932 character.
    const size_t length = strlen(file);
    return length >= 4 && Cp932EqualsIgnoreCase(file + length - 4, ".exe");
}
