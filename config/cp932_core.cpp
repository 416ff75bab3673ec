#include "config/cp932_core.h"

#include <string.h>

bool IsCp932LeadByte(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// The length in bytes of the character at `text`: 2 for a lead byte with a trail byte.
static size_t CharacterLength(const char *text)
{
    // A lead byte right before the terminator counts as one byte, so that no walk steps over the
    // zero.
    return IsCp932LeadByte(static_cast<unsigned char>(text[0])) && text[1] != '\0' ? 2 : 1;
}

const char *FindFirstBackslash(const char *text)
{
    // The bytes 95 5C form one character and are passed together, so their 5C is not taken for a
    // backslash.
    for (const char *p = text; *p != '\0'; p += CharacterLength(p)) {
        if (*p == '\\')
            return p;
    }
    return nullptr;
}

const char *FindLastBackslash(const char *text)
{
    const char *last = nullptr;
    for (const char *p = text; *p != '\0'; p += CharacterLength(p)) {
        if (*p == '\\')
            last = p;
    }
    return last;
}

bool EndsInBackslash(const char *text)
{
    const char *lastCharacter = nullptr;
    for (const char *p = text; *p != '\0'; p += CharacterLength(p))
        lastCharacter = p;
    // A last byte of 5C alone would not tell a backslash from a trail byte. An empty text gives
    // false.
    return lastCharacter != nullptr && *lastCharacter == '\\';
}

static unsigned char FoldAsciiLetter(unsigned char byte)
{
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

bool Cp932PrefixEqualsIgnoreCase(const char *text, const char *pattern, size_t count)
{
    size_t i = 0;
    while (i < count) {
        unsigned char p = static_cast<unsigned char>(pattern[i]);
        unsigned char t = static_cast<unsigned char>(text[i]);
        if (t == '\0')
            return false;  // the text is shorter than the pattern
        if (IsCp932LeadByte(p) && i + 1 < count) {
            // A double-byte character: lead and trail byte must be equal as they are.
            if (t != p || text[i + 1] == '\0' || text[i + 1] != pattern[i + 1])
                return false;
            i += 2;
            continue;
        }
        // A lead byte gets here only as the last of the `count` bytes, cut from its trail byte,
        // and must match exactly. Other bytes ignore case for A to Z only.
        if (IsCp932LeadByte(p) ? t != p : FoldAsciiLetter(t) != FoldAsciiLetter(p))
            return false;
        i += 1;
    }
    return true;
}

bool Cp932EqualsIgnoreCase(const char *first, const char *second)
{
    size_t length = strlen(second);
    // Equal lengths are needed as well, since the prefix test alone would accept a longer `first`.
    return strlen(first) == length && Cp932PrefixEqualsIgnoreCase(first, second, length);
}

void FoldCp932Case(char *text, size_t length)
{
    for (size_t i = 0; i < length; ++i) {
        if (IsCp932LeadByte(static_cast<unsigned char>(text[i])) && i + 1 < length)
            ++i;  // the trail byte stays as it is
        else
            text[i] = static_cast<char>(FoldAsciiLetter(static_cast<unsigned char>(text[i])));
    }
}

bool IsWellFormedCp932(const char *text)
{
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text); *p != '\0'; ++p) {
        if (!IsCp932LeadByte(*p))
            continue;
        const unsigned char trail = p[1];
        // The terminator is below 0x40, so a lead byte at the end fails here before `p` can pass
        // the zero.
        if (trail < 0x40 || trail == 0x7F || trail > 0xFC)
            return false;
        ++p;
    }
    return true;
}

size_t CutCp932(char *out, size_t outSize, const char *text, size_t textLength)
{
    if (outSize == 0)
        return 0;
    const size_t room = outSize - 1;
    size_t kept = textLength;
    if (textLength > room) {
        // Walk whole characters up to the room: the last one that ends inside it ends the cut.
        kept = 0;
        while (kept < room) {
            const size_t length = IsCp932LeadByte(static_cast<unsigned char>(text[kept])) ? 2 : 1;
            if (kept + length > room)
                break;
            kept += length;
        }
    }
    if (kept > 0)
        memmove(out, text, kept);
    out[kept] = '\0';
    return kept;
}

bool SplitAtCharacter(const char *text, char separator, char *firstPart, size_t firstSize, char *secondPart,
                      size_t secondSize)
{
    if (firstSize == 0 || secondSize == 0)
        return false;
    char *part = firstPart;
    size_t size = firstSize;
    size_t used = 0;
    bool fits = true;
    for (const char *p = text; *p != '\0' && fits;) {
        size_t length = CharacterLength(p);
        if (*p == separator) {
            if (part == firstPart) {
                part[used] = '\0';
                part = secondPart;
                size = secondSize;
                used = 0;
            }
        } else if (used + length < size) {
            memcpy(part + used, p, length);
            used += length;
        } else {
            fits = false;
        }
        p += length;
    }
    if (!fits) {
        firstPart[0] = '\0';
        secondPart[0] = '\0';
        return false;
    }
    part[used] = '\0';
    if (part == firstPart)
        secondPart[0] = '\0';
    return true;
}
