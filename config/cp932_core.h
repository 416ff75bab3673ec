// Small code page 932 (Shift-JIS) helpers. In CP932 the second byte of many double-byte
// characters (ソ 83 5C, 表 95 5C ...) is the backslash's byte, and many trail bytes are
// ASCII letters: every search for a backslash and every case fold walks characters.
#pragma once
#include <stddef.h>

// A lead byte: 0x81-0x9F and 0xE0-0xFC. The byte after it is the character's trail byte
// (unless it is the terminating zero, which always ends the text).
bool IsCp932LeadByte(unsigned char byte);

// The first or the last backslash that is a character of its own; null when there is none.
const char *FindFirstBackslash(const char *text);
const char *FindLastBackslash(const char *text);

// True when the text's last character is a backslash (false for the empty text).
bool EndsInBackslash(const char *text);

// Compares `count` bytes of `text` with `pattern`, taking A-Z and a-z as equal in
// single-byte characters only; the characters are those of `pattern`. A text that ends
// before `count` bytes does not match.
bool Cp932PrefixEqualsIgnoreCase(const char *text, const char *pattern, size_t count);

// Whole NUL-terminated texts, compared the same way.
bool Cp932EqualsIgnoreCase(const char *first, const char *second);

// Folds A-Z to a-z in the single-byte characters of the `length` bytes at `text`, in place:
// two texts fold alike exactly when Cp932EqualsIgnoreCase takes them as equal, so folded
// texts can key a lookup.
void FoldCp932Case(char *text, size_t length);

// True when every lead byte of the text is followed by a trail byte (0x40-0x7E or
// 0x80-0xFC): no lone lead byte that the platform would pair with the next character.
bool IsWellFormedCp932(const char *text);

// Copies at most `outSize` - 1 bytes of the `textLength` bytes of `text` into `out` and
// terminates them: the cut of a text that does not fit its buffer. The cut never ends
// inside a double-byte character: a lead byte whose trail byte would fall past the cut is
// left out too, so a 512-byte buffer may keep 510 bytes. A text that fits is copied as it
// is. Returns the bytes kept; nothing is written when `outSize` is 0.
size_t CutCp932(char *out, size_t outSize, const char *text, size_t textLength);

// Splits `text` at its first `separator` character: what stands before it goes to
// `firstPart`, what follows to `secondPart`, and every separator is dropped (so with "-",
// x-y-z gives x and yz). Without a separator `secondPart` is empty. When a part does not
// fit its buffer both parts are left empty and the result is false.
bool SplitAtCharacter(const char *text, char separator, char *firstPart, size_t firstSize, char *secondPart,
                      size_t secondSize);
