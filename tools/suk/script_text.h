// Small text helpers of the checks, over CP932 text (the installer's bytes): walks that
// step over double-byte characters, and the UTF-8 form of a text for a finding.
#pragma once
#include <stddef.h>

#include <string>

// The first `wanted` that is a character of its own (never the trail byte of a double-byte
// character such as ポ 83 7C); npos when there is none.
size_t FindCharacter(const std::string &text, char wanted);
size_t CountCharacter(const std::string &text, char wanted);

// The number of characters (a double-byte character counts once): what a conversion to
// UTF-16 gives.
size_t CountCharacters(const std::string &text);

// The first character that no file or folder name may hold (\ / : * ? " < > | and control
// characters), with the backslash allowed when `pathAllowed`; 0 when there is none.
char BadNameCharacter(const std::string &text, bool pathAllowed);

// True when a name ends in a dot or a space, which the file system drops.
bool EndsInDotOrSpace(const std::string &text);

// True for an absolute path or one with a drive: a leading backslash, or a ":".
bool LooksAbsolute(const std::string &text);

// Whether the text is a plain decimal number (digits only, a leading "-" allowed), and
// its value then.
bool PlainNumber(const std::string &text, long long &value);

// The UTF-8 form of CP932 text for a finding: bytes that are no CP932 text show as "?",
// control characters as \r, \n, \t or \xNN.
std::string Shown(const std::string &cp932);

// The UTF-8 form in quotes, cut after 80 characters.
std::string Quoted(const std::string &cp932);
