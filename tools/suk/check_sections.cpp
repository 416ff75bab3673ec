// The layout of the sections: each tag opens a section once and closes it once, no section
// opens inside another, and every line outside the sections is a setting of the catalogue.
#include <map>
#include <set>

#include "config/script_core.h"
#include "tools/suk/catalogue.h"
#include "tools/suk/checks.h"
#include "tools/suk/script_text.h"

// The installer finds a tag wherever it first occurs, also inside a line.
static void CheckFirstOccurrences(const CheckContext &context, Findings &findings)
{
    // Searches the raw text and not the lines, so it also sees tags that the walk in
    // LayOutSections, which looks at line beginnings, passes over.
    for (const char *tag : sectionTags) {
        int32_t cursor = 0;
        if (!FindInScript(cursor, tag, false))
            continue;
        // The search leaves the cursor just past the tag, so the tag's length is taken off to get
        // the offset where it begins.
        const size_t at = static_cast<size_t>(cursor) - KeyLength(tag);
        const int line = context.view.LineAt(at);
        // Line numbers count from 1 and the vectors from 0, hence the - 1. A tag that begins its
        // line has the same offset as the line.
        if (context.view.starts[line - 1] != at)
            findings.Add(line, std::string(tag) + " first occurs inside this line " +
                                   Quoted(context.view.lines[line - 1]) +
                                   ": the installer's section begins here");
    }
}

// A line outside every section.
static void CheckOutsideLine(Findings &findings, int number, const std::string &line)
{
    if (line.empty() || SettingBeginning(line) != nullptr)
        return;
    // Tested before the "=" below, so a line that looks like a tag and also holds "=" is reported
    // as a tag.
    if (LooksLikeTag(line)) {
        findings.Add(number, "an unknown section tag " + Quoted(line));
        return;
    }
    const size_t equals = FindCharacter(line, '=');
    if (equals != std::string::npos)
        findings.Add(number, "an unknown setting " + Quoted(line.substr(0, equals + 1)) +
                                 ": the installer never reads it");
    else
        findings.Add(number, "a line outside every section, which the installer never reads: " + Quoted(line));
}

// A single pass with at most one open section, held in openTag. A tag line closes that section,
// stands inside it, or shows that it was left open; with none open, it starts a section or is a
// repeat.
void LayOutSections(const ScriptView &view, Findings &findings, std::map<std::string, SectionLines> &laidOut)
{
    laidOut.clear();
    const char *openTag = nullptr;
    int openedOn = 0;
    std::map<std::string, int> closedOn;
    std::set<std::string> openedInside;  // tags opened inside another section
    for (size_t i = HeadLineCount(view); i < view.lines.size(); ++i) {
        const std::string &line = view.lines[i];
        const int number = static_cast<int>(i + 1);
        const char *tag = TagBeginning(line);
        if (openTag != nullptr) {
            // Compares pointers, not text, so TagBeginning must return the same pointer each time
            // it meets the same tag.
            if (tag == openTag) {
                closedOn[openTag] = number;
                laidOut[openTag].closed = number;
                openTag = nullptr;
                continue;
            }
            if (tag == nullptr)
                continue;
            // Looks ahead to tell a nested tag from a forgotten closing tag: if the open tag
            // begins some later line, the section does close there.
            if (view.LineBeginningWith(openTag, number + 1) != 0) {
                // The section closes later: this tag stands inside it.
                if (openedInside.erase(tag) == 0) {
                    openedInside.insert(tag);
                    findings.Add(number, std::string(tag) + " opened inside " + openTag + " (opened on line " +
                                             std::to_string(openedOn) + "): the installer reads this line as an entry of " +
                                             openTag);
                }
                continue;
            }
            findings.Add(openedOn, std::string(openTag) + " is not closed before " + tag + " on line " +
                                       std::to_string(number) + ": the installer reads every line to the end of the script as an entry of " +
                                       openTag);
            closedOn[openTag] = number;
            laidOut[openTag].closed = number;
            // There is no continue here: the same line goes on below as a tag outside any section
            // and can open its own.
            openTag = nullptr;
        }
        if (tag == nullptr) {
            CheckOutsideLine(findings, number, line);
            continue;
        }
        if (openedInside.erase(tag) != 0)
            continue;  // the closing line of a section opened inside another
        auto closed = closedOn.find(tag);
        // A repeated section is not opened, so both its tag lines are reported and the lines
        // between them are checked as lines outside every section.
        if (closed != closedOn.end()) {
            findings.Add(number, std::string(tag) + " again after its section closed on line " +
                                     std::to_string(closed->second) + ": the installer reads only the first " + tag +
                                     " section");
            continue;
        }
        if (line != tag)
            findings.Add(number, "text after the tag " + std::string(tag) +
                                     ": a tag line holds the tag alone (the installer's first entry would begin inside this line)");
        openTag = tag;
        openedOn = number;
        // The end is provisional, one past the last line, and is replaced when a closing tag or
        // the next section's tag turns up.
        laidOut.emplace(tag, SectionLines{number, static_cast<int>(view.lines.size()) + 1});
    }
    if (openTag != nullptr)
        findings.Add(openedOn, std::string(openTag) + " is not closed: the section runs to the end of the script");
}

void CheckSectionLayout(const CheckContext &context, Findings &findings)
{
    CheckFirstOccurrences(context, findings);
    // Only the findings matter here; this map is dropped on return, and ReadSection uses the one
    // in the context.
    std::map<std::string, SectionLines> laidOut;
    LayOutSections(context.view, findings, laidOut);
}
