/*
 * Answers questions about CP932 text, such as where a character stands or whether a name may hold
 * it, and prepares such text for findings. The searches and counts step by CharacterLength, so
 * that a trail byte is not taken for an ASCII character of the same value. For output, Quoted
 * builds on Shown, which converts to UTF-8 and then escapes control characters.
 */
#include "tools/suk/script_text.h"

#include <stdio.h>
#include <stdlib.h>

#include "config/cp932_core.h"
#include "tools/suk/text_codec.h"

// The byte count of the character at `at`.
static size_t CharacterLength(const std::string &text, size_t at)
{
    // A lead byte at the very end counts as one byte, which keeps the walks inside the text.
    return IsCp932LeadByte(static_cast<unsigned char>(text[at])) && at + 1 < text.size() ? 2 : 1;
}

size_t FindCharacter(const std::string &text, char wanted)
{
    for (size_t at = 0; at < text.size(); at += CharacterLength(text, at))
        if (text[at] == wanted)
            return at;
    return std::string::npos;
}

size_t CountCharacter(const std::string &text, char wanted)
{
    size_t count = 0;
    for (size_t at = 0; at < text.size(); at += CharacterLength(text, at))
        count += text[at] == wanted ? 1 : 0;
    return count;
}

size_t CountCharacters(const std::string &text)
{
    size_t count = 0;
    for (size_t at = 0; at < text.size(); at += CharacterLength(text, at))
        ++count;
    return count;
}

char BadNameCharacter(const std::string &text, bool pathAllowed)
{
    for (size_t at = 0; at < text.size(); at += CharacterLength(text, at)) {
        const unsigned char c = static_cast<unsigned char>(text[at]);
        // A trail byte can have the value of "\" or "|", so double-byte characters are passed over
        // whole.
        if (CharacterLength(text, at) == 2)
            continue;
        // A control character is reported as "?", since it could not be shown itself.
        if (c < 0x20)
            return '?';
        if (c == '\\' && pathAllowed)
            continue;
        for (const char *bad = "\\/:*?\"<>|"; *bad; ++bad)
            if (c == static_cast<unsigned char>(*bad))
                return static_cast<char>(c);
    }
    return 0;
}

bool EndsInDotOrSpace(const std::string &text)
{
    // "." and " " are never trail bytes.
    return !text.empty() && (text.back() == '.' || text.back() == ' ');
}

bool LooksAbsolute(const std::string &text)
{
    return (!text.empty() && text[0] == '\\') || FindCharacter(text, ':') != std::string::npos;
}

bool PlainNumber(const std::string &text, long long &value)
{
    const std::string digits = text.compare(0, 1, "-") == 0 ? text.substr(1) : text;
    // Eighteen digits fit in a long long whatever they are, so strtoll cannot overflow. A lone "-"
    // leaves no digits and is refused, and `value` is then not touched.
    if (digits.empty() || digits.size() > 18 || digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
    value = strtoll(text.c_str(), nullptr, 10);
    return true;
}

// Control characters written out, so that a finding stays on its line.
static std::string Escaped(const std::string &text)
{
    std::string escaped;
    for (unsigned char c : text) {
        if (c >= 0x20 && c != 0x7F) {
            escaped += static_cast<char>(c);
            continue;
        }
        char code[8];
        // Two hex digits: byte 1B becomes \x1B.
        snprintf(code, sizeof code, "\\x%02X", c);
        escaped += c == '\r' ? "\\r" : c == '\n' ? "\\n" : c == '\t' ? "\\t" : code;
    }
    return escaped;
}

std::string Shown(const std::string &cp932)
{
    std::string utf8, problem;
    if (Cp932LineToUtf8(cp932, utf8, problem))
        return Escaped(utf8);
    // If the text does not convert as a whole, ASCII bytes stay and each other byte becomes "?",
    // so one double-byte character can show as two or more marks than it has characters.
    std::string plain;
    for (unsigned char c : cp932)
        plain += c < 0x80 ? static_cast<char>(c) : '?';
    return Escaped(plain);
}

std::string Quoted(const std::string &cp932)
{
    std::string shown = Shown(cp932);
    // Cut at a character boundary of the UTF-8 text.
    size_t characters = 0, at = 0;
    for (; at < shown.size(); ++at) {
        // Bytes of the form 10xxxxxx continue a character and are not counted. The loop stops at
        // the first byte of the 81st character, so a text of exactly 80 runs to its end and gets
        // no dots.
        if ((static_cast<unsigned char>(shown[at]) & 0xC0) == 0x80)
            continue;
        if (characters == 80)
            break;
        ++characters;
    }
    if (at < shown.size())
        shown = shown.substr(0, at) + "...";
    return "'" + shown + "'";
}
