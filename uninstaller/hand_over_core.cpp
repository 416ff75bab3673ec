#include "uninstaller/hand_over_core.h"

#include <string.h>

#include "config/cp932_core.h"
#include "config/format_core.h"
#include "config/path_core.h"

const char handOverCopyName[] = "un1copy.exe";

static const char folderPrefix[] = "un1-";
enum { folderDigits = 16 };

bool FormatHandOverFolderName(char *out, size_t size, uint64_t number)
{
    // Split into halves because unsigned long has 32 bits on Windows; zero padding keeps the
    // length fixed, so 0x1234 gives un1-0000000000001234.
    return FormatFitting(out, size, "%s%08lx%08lx", folderPrefix, static_cast<unsigned long>(number >> 32),
                         static_cast<unsigned long>(number & 0xFFFFFFFFu));
}

static bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool IsHandOverFolderName(const char *name)
{
    const size_t prefixLength = sizeof folderPrefix - 1;
    if (!Cp932PrefixEqualsIgnoreCase(name, folderPrefix, prefixLength) || strlen(name) != prefixLength + folderDigits)
        return false;
    for (const char *p = name + prefixLength; *p != '\0'; ++p) {
        if (!IsHexDigit(*p))
            return false;
    }
    return true;
}

bool IsHandOverCopyPath(const char *path, const char *tempFolder)
{
    char folder[pathBufferSize];
    char file[pathBufferSize];
    char parent[pathBufferSize];
    char folderName[pathBufferSize];
    // Split twice from the right: the file, then its folder, then what is left must be tempFolder
    // itself, so a deeper folder fails. An empty tempFolder matches nothing.
    return SplitAtLastBackslash(path, folder, sizeof folder, file, sizeof file) &&
           Cp932EqualsIgnoreCase(file, handOverCopyName) &&
           SplitAtLastBackslash(folder, parent, sizeof parent, folderName, sizeof folderName) &&
           IsHandOverFolderName(folderName) && tempFolder[0] != '\0' && Cp932EqualsIgnoreCase(parent, tempFolder);
}
