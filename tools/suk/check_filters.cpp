// The install-type filters <FULL> and <MINIMUM>: entries that exclude what the disc maker
// did not mean, or nothing at all.
#include "config/cp932_core.h"
#include "tools/suk/checks.h"
#include "tools/suk/script_text.h"

// Tests the entries of one filter for form first and then, if the source folder is known, against
// the disc's items. An entry gets one finding at most, because each fault ends its turn.
static void CheckFilter(const CheckContext &context, Findings &findings, const char *tag, const char *type)
{
    std::vector<SectionEntry> entries;
    if (!ReadSection(context, tag, entries))
        return;
    std::vector<std::string> items;
    // The items are listed once, before the loop, since every entry is compared with the same
    // list.
    if (context.source != nullptr)
        ListItemPaths(*context.source, "", items);
    for (const SectionEntry &entry : entries) {
        const std::string &text = entry.text;
        // An entry excludes the items whose paths begin with it, and every path begins with the
        // empty text.
        if (text.empty()) {
            findings.Add(entry.line, std::string("an empty entry of ") + tag + " excludes every item: a " + type +
                                         " install copies nothing");
            continue;
        }
        if (IsTagInside(entry))
            continue;  // a tag inside the section: the layout check says so
        if (FindCharacter(text, '/') != std::string::npos) {
            findings.Add(entry.line, "the entry " + Quoted(text) + " uses \"/\"; item paths use \"\\\"");
            continue;
        }
        // A plain comparison is enough for the first byte: in code page 932 a backslash value can
        // be the second byte of a character, but not at the start of the text.
        if (text[0] == '\\') {
            findings.Add(entry.line, "the entry " + Quoted(text) +
                                         " begins with \"\\\"; item paths are relative to the source folder");
            continue;
        }
        if (context.source == nullptr)
            continue;
        bool matches = false;
        // The comparison covers only the entry's length, so "voice" matches "Voice\a.dat" and also
        // "voices.dat".
        for (const std::string &item : items)
            matches = matches || Cp932PrefixEqualsIgnoreCase(item.c_str(), text.c_str(), text.size());
        if (!matches)
            findings.Add(entry.line, "the entry " + Quoted(text) + " of " + tag +
                                         " excludes nothing in the disc's source folder");
    }
}

void CheckInstallFilters(const CheckContext &context, Findings &findings)
{
    CheckFilter(context, findings, "<FULL>", "full");
    CheckFilter(context, findings, "<MINIMUM>", "minimum");
}
