// The setup script reader: queries over the decoded "Install.suk" (`script`), in place.
// Lines end at the pair CR LF only; a cursor is a byte offset into the script that every
// operation takes by reference and leaves where it stopped. No operation reads past
// `script.length` or changes the script.
#pragma once
#include <stddef.h>
#include <stdint.h>
#include <string.h>

enum { scriptLineSize = 512 };  // every line buffer: up to 511 bytes and the terminating zero

// The cursor that reads the script's seven head lines in order.
extern int32_t scriptCursor;

// Copies the line at the cursor into `destination` (scriptLineSize bytes), NUL-terminated,
// stores its byte count in `lineLength` and moves the cursor past the line's CR LF. A line
// over 511 bytes keeps the whole characters of its first 511 (510 when byte 511 is a lead
// byte); the cursor still passes the whole line. A line that no CR LF ends runs to the end
// of the script.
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

// One step through a section: true with the next entry line in `destination`; false at the
// closing tag (the cursor stays) or at the end of the script.
bool NextSectionEntry(char *destination, int32_t &cursor, const char *tag, int32_t tagLength);

// The install-type filter: false when an entry of "<MINIMUM>" (a minimum install) or
// "<FULL>" begins the item's path relative to the source folder, letters compared without
// case; true otherwise, also when the section is absent.
bool IncludeInInstall(const char *itemPath, bool minimumInstall);

// The decimal value at the start of a text as atoi reads it (white space skipped, an
// optional sign, digits up to the first other character; 0 without digits), saturating at
// the 32-bit limits instead of overflowing.
int32_t ReadDecimal(const char *text);

// The byte count of a key or tag: the queries take it beside the text.
inline int32_t KeyLength(const char *key)
{
    return static_cast<int32_t>(strlen(key));
}

// The queries above for a NUL-terminated key or tag, its length computed.
inline int32_t GetScriptInt(const char *key)
{
    return GetScriptInt(key, KeyLength(key));
}
inline int32_t GetScriptString(const char *key, char *destination)
{
    return GetScriptString(key, KeyLength(key), destination);
}
inline bool FindInScript(int32_t &cursor, const char *text, bool skipLineEnd)
{
    return FindInScript(cursor, text, KeyLength(text), skipLineEnd);
}
inline bool NextSectionEntry(char *destination, int32_t &cursor, const char *tag)
{
    return NextSectionEntry(destination, cursor, tag, KeyLength(tag));
}
