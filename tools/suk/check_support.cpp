// What several checks share: reading a section with lines, and the installed-item and
// path-length findings.
#include "tools/suk/checks.h"

#include <algorithm>

#include "common/tree_walk_core.h"
#include "config/script_core.h"
#include "config/script_paths_core.h"
#include "tools/suk/script_text.h"

// Turns the script's text into section entries with line numbers, and turns facts about an item or
// a path into findings. The section checks call ReadSection first, then pass each entry's paths to
// CheckScriptPath, and go on to CheckInstalledItem and the length checks only when the rule
// accepts them. The line numbers carried by the entries are what ties a finding to the script.
// ReadSection depends on context.laidOut being filled beforehand: for a tag missing from it,
// entries are kept wherever they lie.
bool ReadSection(const CheckContext &context, const char *tag, std::vector<SectionEntry> &entries)
{
    entries.clear();
    int32_t cursor = 0;
    if (!FindInScript(cursor, tag, true))
        return false;
    char line[scriptLineSize];
    while (true) {
        // Taken before the call, because NextSectionEntry moves the cursor past the entry and the
        // line number would then be that of the text after it.
        const int32_t before = cursor;
        if (!NextSectionEntry(line, cursor, tag))
            break;
        entries.push_back({context.view.LineAt(static_cast<size_t>(before)), line});
    }
    auto laidOut = context.laidOut.find(tag);
    if (laidOut != context.laidOut.end()) {
        const SectionLines lines = laidOut->second;
        // Keeps the lines strictly between the two ends: a section opened on 10 and closed on 14
        // keeps 11 to 13. In an unclosed section this drops what the reader took from the next
        // section onwards.
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [&](const SectionEntry &entry) {
                                         return entry.line <= lines.opened || entry.line >= lines.closed;
                                     }),
                      entries.end());
    }
    // True means that the tag was found, even if no entries are left.
    return true;
}

int FoundOnLine(const CheckContext &context, const char *text)
{
    int32_t cursor = 0;
    if (!FindInScript(cursor, text, false))
        return 0;
    // The cursor stands after the match: for a 6-byte tag at offset 120 it is 126, and 126 - 6
    // leads back to the line where the tag begins.
    return context.view.LineAt(static_cast<size_t>(cursor) - KeyLength(text));
}

// Why the copy engine leaves out an item that is in the tree.
static std::string LeftOutBecause(const std::string &item, bool minimum)
{
    const char *tag = minimum ? "<MINIMUM>" : "<FULL>";
    std::string prefix;
    std::string rest = item;
    // Tests the path from the top down, as an excluded folder takes everything below it along. For
    // "data\bgm\a.wav" the prefixes are "data", "data\bgm" and the whole path, and the first that
    // fails gives the reason.
    while (true) {
        const size_t separator = FindCharacter(rest, '\\');
        // With no separator left the count is npos, so the part is all of the rest.
        const std::string part = rest.substr(0, separator);
        const bool last = separator == std::string::npos;
        prefix = prefix.empty() ? part : prefix + "\\" + part;
        if (last ? IsSkippedFileName(part.c_str()) : IsSkippedFolderName(part.c_str()))
            return last ? "the copy skips files whose name begins with a dot"
                        : "the copy never enters a folder whose name holds a dot (" + Shown(part) + ")";
        if (!IncludeInInstall(prefix.c_str(), minimum))
            return std::string("an entry of ") + tag + " excludes " + Shown(prefix);
        // Reached when no name and no filter entry explains the omission. It also ends the loop,
        // as the last part returns in every case.
        if (last)
            return "its path does not fit the copy's buffers";
        rest = rest.substr(separator + 1);
    }
}

void CheckInstalledItem(const CheckContext &context, Findings &findings, int line,
                        const std::string &what, const std::string &item, bool full, bool minimum)
{
    // Without a source folder nothing can be looked up, so the item passes without a finding.
    if (context.source == nullptr)
        return;
    const DiscNode *node = FindDiscItem(*context.source, item);
    if (node == nullptr) {
        findings.Add(line, what + " " + Quoted(item) + " is not in the disc's source folder");
        return;
    }
    if (node->folder) {
        findings.Add(line, what + " " + Quoted(item) + " is a folder, not a file");
        return;
    }
    // The two install types are tested independently, so one item can bring two findings, each
    // with the reason from its own filter.
    if (full && !context.full.Copies(node))
        findings.Add(line, "a full install does not copy " + what + " " + Quoted(item) + ": " +
                               LeftOutBecause(item, false));
    if (minimum && !context.minimum.Copies(node))
        findings.Add(line, "a minimum install does not copy " + what + " " + Quoted(item) + ": " +
                               LeftOutBecause(item, true));
}

void CheckFits(Findings &findings, int line, const std::string &what, const std::string &path,
               size_t longest, size_t bufferSize, const std::string &assumption)
{
    // The size is in bytes without the terminating zero, which is why callers pass 511 for a
    // buffer of 512: a path of 511 bytes passes, one of 512 is reported.
    if (path.size() <= longest)
        return;
    findings.Add(line, what + " " + Quoted(path) + " is " + std::to_string(path.size()) +
                           " bytes long; the installer's " + std::to_string(bufferSize) +
                           "-byte buffer holds " + std::to_string(longest) + " " + assumption);
}

void CheckCharactersFit(Findings &findings, int line, const std::string &what,
                        const std::string &path, size_t longest, size_t bufferSize,
                        const std::string &assumption)
{
    // Counts a double-byte character once, so the result can be well below path.size().
    const size_t characters = CountCharacters(path);
    if (characters <= longest)
        return;
    findings.Add(line, what + " " + Quoted(path) + " is " + std::to_string(characters) +
                           " characters long; the installer's " + std::to_string(bufferSize) +
                           "-character buffer holds " + std::to_string(longest) + " " + assumption);
}

bool CheckScriptPath(Findings &findings, int line, const std::string &what, const std::string &path,
                     const std::string &folder, const std::string &refusal)
{
    const ScriptPathFault fault = FindScriptPathFault(path.c_str());
    size_t length = 0;
    const char *element = ScriptPathFaultElement(path.c_str(), fault, length);
    // Copies the element at fault, such as the ".." or the device name, so that the message can
    // quote it beside the whole path.
    const std::string part(element, length);
    const std::string shown = what + " " + Quoted(path);
    // There is no default: a new kind of fault would make the function return false without any
    // finding until it gets a case here.
    switch (fault) {
    case scriptPathSound:
        return true;
    case scriptPathRooted:
        findings.Add(line, shown + " names a drive or a root, not a path below " + folder + ": " + refusal);
        break;
    case scriptPathClimbs:
        findings.Add(line, shown + " climbs out of " + folder + " with " + Quoted(part) + ": " + refusal);
        break;
    case scriptPathDevice:
        findings.Add(line, shown + " names the device " + Quoted(part) + ": " + refusal);
        break;
    }
    return false;
}

bool ScriptPathRooted(const std::string &path)
{
    // Looks for one kind of fault only. False does not mean that the path is usable, so callers
    // still need CheckScriptPath for climbing paths and device names.
    return FindScriptPathFault(path.c_str()) == scriptPathRooted;
}
