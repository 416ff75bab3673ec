#include "config/path_core.h"

#include <string.h>

#include "config/cp932_core.h"
#include "config/format_core.h"

bool NeedsSeparator(const char *path)
{
    if (strnlen(path, pathBufferSize + 1) > pathBufferSize)
        return false;
    return !EndsInBackslash(path);
}

bool JoinPath(char *destination, size_t destinationSize, const char *first, const char *second)
{
    // Both lengths are taken before any byte moves, because the first move may overwrite the
    // terminating zero of `first` when it is the destination.
    const size_t firstLength = strlen(first);
    const size_t secondLength = strlen(second);
    const size_t separator = NeedsSeparator(first) ? 1 : 0;
    // Equality fails as well, since the terminating zero needs a byte: "C:\a" and "b" make 6
    // characters and need 7 bytes.
    if (firstLength + separator + secondLength >= destinationSize) {
        if (destinationSize > 0)
            destination[0] = '\0';
        return false;
    }
    // The second part first: the destination may be either input.
    memmove(destination + firstLength + separator, second, secondLength + 1);
    memmove(destination, first, firstLength);
    if (separator)
        destination[firstLength] = '\\';
    return true;
}

bool SplitAtBackslash(const char *text, char *firstPart, size_t firstSize, char *secondPart, size_t secondSize)
{
    return SplitAtCharacter(text, '\\', firstPart, firstSize, secondPart, secondSize);
}

bool SplitAtLastBackslash(const char *text, char *before, size_t beforeSize, char *after, size_t afterSize)
{
    // "D:\a\b" gives "D:\a" and "b". The outputs are cleared before `text` is read, so neither may
    // overlap it.
    const char *last = FindLastBackslash(text);
    if (last != nullptr && FormatFitting(before, beforeSize, "%.*s", static_cast<int>(last - text), text) &&
        FormatFitting(after, afterSize, "%s", last + 1))
        return true;
    // `before` may already be filled when `after` turns out too small, so both are cleared.
    if (beforeSize > 0)
        memset(before, 0, beforeSize);
    if (afterSize > 0)
        memset(after, 0, afterSize);
    return false;
}

bool CopyWithoutTrailingBackslash(char *out, size_t size, const char *path)
{
    size_t length = strlen(path);
    // Only one backslash goes: "D:\" becomes "D:".
    if (EndsInBackslash(path))
        --length;
    return FormatFitting(out, size, "%.*s", static_cast<int>(length), path);
}

bool FormatFolderPrefix(char *out, size_t size, const char *folder)
{
    return FormatFitting(out, size, EndsInBackslash(folder) ? "%s" : "%s\\", folder);
}

const char *PathBelowFolder(const char *path, const char *folder)
{
    char prefix[folderPrefixSize];
    if (!FormatFolderPrefix(prefix, sizeof prefix, folder))
        return path;
    const size_t length = strlen(prefix);
    return strncmp(path, prefix, length) == 0 && path[length] != '\0' ? path + length : path;
}

size_t PathRootLength(const char *path)
{
    const unsigned char first = static_cast<unsigned char>(path[0]);
    if (((first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z')) && path[1] == ':')
        return 2;
    // The tests run left to right and stop at the terminating zero, so a short text is not read
    // past its end.
    if (path[0] != '\\' || path[1] != '\\' || path[2] == '\0' || path[2] == '\\')
        return 0;
    const char *shareStart = FindFirstBackslash(path + 2);
    if (shareStart == nullptr || shareStart[1] == '\0' || shareStart[1] == '\\')
        return 0;
    // "\\server\share\dir" gives 14, the length of "\\server\share"; with nothing after the share
    // the whole text is the root.
    const char *shareEnd = FindFirstBackslash(shareStart + 1);
    return shareEnd ? static_cast<size_t>(shareEnd - path) : strlen(path);
}
