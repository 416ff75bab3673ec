// The setup script reader: queries over the decoded "Install.suk" (`script`), in place.
// Lines end at the pair CR LF only; a cursor is a byte offset into the script that every
// operation takes by reference and leaves where it stopped. No operation reads past
// `script.length` or changes the script.
#pragma once
#include <stddef.h>
#include <stdint.h>

enum { scriptLineSize = 512 };  // every line buffer: 511 bytes and the terminating zero

// The cursor that reads the script's seven head lines in order.
extern int32_t scriptCursor;

// Copies the line at the cursor into `destination` (scriptLineSize bytes), NUL-terminated,
// stores its byte count in `lineLength` and moves the cursor past the line's CR LF. A line
// over 511 bytes keeps its first 511; the cursor still passes the whole line. A line that
// no CR LF ends runs to the end of the script.
void ReadScriptLine(int32_t &cursor, char *destination, int32_t &lineLength);

// Searches the raw text from the cursor for the `textLength` bytes of `text`. Found: true,
// the cursor past the match (and two bytes further, past the line end, with
// `skipLineEnd`). Not found: false, the cursor at the end of the script.
bool FindInScript(int32_t &cursor, const char *text, int32_t textLength, bool skipLineEnd);

// A setting's value as a decimal number, looked up from the start (0 when the key is
// absent or the value has no digits; a value past the 32-bit range saturates).
int32_t GetScriptInt(const char *key, int32_t keyLength);

// A setting's value, unchanged, into `destination` (scriptLineSize bytes); its length, or
// 0 and an empty destination when the key is absent.
int32_t GetScriptString(const char *key, int32_t keyLength, char *destination);

// One step through a section: true at the closing tag (the cursor stays) or at the end of
// the script; otherwise false with the next entry line in `destination`.
bool NextSectionEntry(char *destination, int32_t &cursor, const char *tag, int32_t tagLength);

// The install-type filter: false when an entry of "<MINIMUM>" (minimum install) or
// "<FULL>" begins the item's path relative to the source folder, letters compared without
// case; true otherwise, also when the section is absent.
bool IncludeInInstall(const char *itemPath);

// True when the path is empty or its last character is not a backslash; false when it
// ends in one or is longer than 512 bytes.
bool NeedsSeparator(const char *path);

// first + "\" + second, or first + second when first already ends in a backslash, into
// `destination`. False, with an empty destination, when the result does not fit: such a
// path would name another file and is never to be used. `destination` may be one of the
// inputs.
bool JoinPath(char *destination, size_t destinationSize, const char *first, const char *second);

// The characters before the first backslash into `firstPart`, those after it into
// `secondPart`, every backslash dropped. False, both parts empty, when a part does not fit.
bool SplitAtBackslash(const char *text, char *firstPart, size_t firstSize, char *secondPart,
                      size_t secondSize);

// The decimal value at the start of a text as atoi reads it (white space skipped, an
// optional sign, digits up to the first other character; 0 without digits), saturating at
// the 32-bit limits instead of overflowing.
int32_t ReadDecimal(const char *text);
