/*
 * Turns the bytes of a setup script into one CP932 text plus a table of its lines, and reports
 * text problems as findings on the way. MakeScriptView fills the text first, by conversion or by
 * complementing, and only then splits it, so that the line table describes the final bytes. The
 * two lookups depend on that table, and UseAsInstallerScript lends the same text to the global
 * `script`.
 */
#include "tools/suk/script_view.h"

#include <algorithm>

#include "config/script_core.h"
#include "config/suk_core.h"
#include "tools/suk/text_codec.h"

int ScriptView::LineAt(size_t offset) const
{
    auto after = std::upper_bound(starts.begin(), starts.end(), offset);
    if (offset >= cp932.size())
        return static_cast<int>(lines.size()) + 1;
    return static_cast<int>(after - starts.begin());
}

int ScriptView::LineBeginningWith(const std::string &text, int from) const
{
    // A `from` of zero or less searches from the first line.
    for (size_t i = from > 0 ? static_cast<size_t>(from - 1) : 0; i < lines.size(); ++i)
        if (lines[i].compare(0, text.size(), text) == 0)
            return static_cast<int>(i + 1);
    return 0;
}

// The byte count of the UTF-8 sequence that `lead` begins; 0 for a byte no sequence begins.
static size_t Utf8SequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    // C0 and C1 could only begin overlong forms, and bytes above F4 would pass U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// A UTF-8 line that does not convert as a whole, character by character: what converts
// stays, everything else becomes "?".
static std::string ConvertWhatConverts(const std::string &line)
{
    std::string cp932;
    for (size_t at = 0; at < line.size();) {
        size_t length = Utf8SequenceLength(static_cast<unsigned char>(line[at]));
        std::string converted, problem;
        if (length == 0 || at + length > line.size() ||
            !Utf8LineToCp932(line.substr(at, length), converted, problem)) {
            cp932 += '?';
            // A byte that begins nothing is skipped alone. A sequence cut off by the line's end
            // moves `at` past the size, which ends the loop after one "?".
            at += length == 0 ? 1 : length;
            continue;
        }
        cp932 += converted;
        at += length;
    }
    return cp932;
}

static void FromReadable(const std::string &utf8, ScriptView &view, Findings &findings)
{
    ForEachReadableLine(utf8, [&](int lineNumber, const std::string &line, bool ended) {
        std::string converted, problem;
        if (!Utf8LineToCp932(line, converted, problem)) {
            findings.Add(lineNumber, problem + " (the encoder refuses the script)");
            converted = ConvertWhatConverts(line);
        }
        view.cp932 += converted;
        if (ended)
            view.cp932 += "\r\n";
        // Going on after a bad line gives each such line its own finding and keeps the view's line
        // numbers equal to the file's.
        return true;
    });
}

static void SplitLines(ScriptView &view)
{
    const std::string &text = view.cp932;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find("\r\n", at);
        view.starts.push_back(at);
        view.lines.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        // A final CR LF adds no empty line: "a\r\n" is one line.
        at = end == std::string::npos ? text.size() : end + 2;
    }
}

void MakeScriptView(const std::string &bytes, bool readable, ScriptView &view, Findings &findings)
{
    view = ScriptView();
    view.readable = readable;
    if (readable) {
        FromReadable(bytes, view, findings);
    } else {
        view.cp932 = bytes;
        // Complementing is its own inverse, so the encoding call also decodes.
        EncodeSukText(&view.cp932[0], view.cp932.size());
    }
    SplitLines(view);
    if (view.cp932.empty()) {
        findings.Add(0, "the script is empty");
        return;
    }
    if (!readable && view.cp932.find("\r\n") == std::string::npos)
        findings.Add(0, "no CR LF line end in the decoded text: is this an encoded script? "
                        "(a readable script is named *.txt)");
    for (size_t i = 0; i < view.lines.size(); ++i) {
        const std::string &line = view.lines[i];
        const int number = static_cast<int>(i + 1);
        std::string utf8, problem;
        if (!readable && !Cp932LineToUtf8(line, utf8, problem))
            findings.Add(number, problem);
        // Lines were split at CR LF, so an LF still inside one stood alone.
        if (!readable && line.find('\n') != std::string::npos)
            findings.Add(number, "a line feed without a carriage return: the installer reads on to the next CR LF");
        if (line.size() >= scriptLineSize)
            findings.Add(number, "the line holds " + std::to_string(line.size()) +
                                     " bytes; the installer keeps only the whole characters of its first 511");
    }
}

void UseAsInstallerScript(const ScriptView &view)
{
    // No copy is made: changing or refilling the view can leave this pointer dangling.
    script.bytes = reinterpret_cast<unsigned char *>(const_cast<char *>(view.cp932.data()));
    script.length = static_cast<uint32_t>(view.cp932.size());
}
