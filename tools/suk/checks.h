// The checks of `suk check`, each over one part of the script. They read the script through
// the core's reader (the core's `script` points at the view's text), so that what they
// report is what the installer does.
#pragma once
#include <stddef.h>

#include <map>
#include <string>
#include <vector>

#include "tools/suk/assumed_places.h"
#include "tools/suk/disc_tree.h"
#include "tools/suk/findings.h"
#include "tools/suk/script_view.h"

// Where a section stands in the script's layout: its tag line and the line that ends it
// (its closing tag, the next section's tag when it is not closed, or the line after the last).
struct SectionLines {
    int opened;
    int closed;
};

struct CheckContext {
    const ScriptView &view;
    AssumedPlaces places;
    const DiscNode *tree = nullptr;    // the disc's root folder; null without --tree
    const DiscNode *source = nullptr;  // the source folder in it; null when it is not there
    InstallSelection full, minimum;    // what each install type copies (with a source folder)
    std::map<std::string, SectionLines> laidOut;  // the first section of each tag

    explicit CheckContext(const ScriptView &scriptView) : view(scriptView) {}
};

void CheckHead(const CheckContext &context, Findings &findings);
// The head lines the script has: up to 7, fewer when a setting or a tag comes earlier.
size_t HeadLineCount(const ScriptView &view);
void CheckSettings(const CheckContext &context, Findings &findings);
void CheckSectionLayout(const CheckContext &context, Findings &findings);
// The walk of the layout check: its findings, and where each tag's first section stands.
void LayOutSections(const ScriptView &view, Findings &findings, std::map<std::string, SectionLines> &laidOut);
void CheckInstallFilters(const CheckContext &context, Findings &findings);  // <FULL>, <MINIMUM>
void CheckRegistryLines(const CheckContext &context, Findings &findings);
void CheckShortcutLines(const CheckContext &context, Findings &findings);   // and <RUN>
void CheckPictureLists(const CheckContext &context, Findings &findings);
void CheckKeepLists(const CheckContext &context, Findings &findings);       // <CHAR_FILE>, <SAVE_DATA>
void CheckCopiedTree(const CheckContext &context, Findings &findings);      // names and paths of the copy
void CheckCounts(const CheckContext &context, Findings &findings);          // counts and sizes

// One entry of a section, read as the installer reads it, with its line.
struct SectionEntry {
    int line;
    std::string text;
};

// The section's entries from the first occurrence of its tag; false when it is absent.
// Entries that lie outside the tag's section in the layout (a section that is not closed,
// or one that begins inside another line) are left to the layout check's finding.
bool ReadSection(const CheckContext &context, const char *tag, std::vector<SectionEntry> &entries);

// An entry that is a tag of its own: a section opened inside another, which the layout
// check reports; the entry checks pass over it.
inline bool IsTagInside(const SectionEntry &entry)
{
    return !entry.text.empty() && entry.text[0] == '<';
}

// The line where the installer finds a key or tag (its first occurrence anywhere in the
// text); 0 when it is absent.
int FoundOnLine(const CheckContext &context, const char *text);

// Checks an item that must be in the install folder after an install of the types given:
// in the disc's source folder, a file, and copied. `what` names it in the finding.
void CheckInstalledItem(const CheckContext &context, Findings &findings, int line,
                        const std::string &what, const std::string &item, bool full, bool minimum);

// Findings of the installer's own script-path rule: a path that names a drive or a root,
// climbs out of `folder` with "..", or names a device. `refusal` says what the installer
// then does. True when the rule lets the path be used.
bool CheckScriptPath(Findings &findings, int line, const std::string &what, const std::string &path,
                     const std::string &folder, const std::string &refusal);

// Whether the rule refuses the path as one with a drive or a root, for the checks that
// say so in their own words.
bool ScriptPathRooted(const std::string &path);

// Paths are formed by the core's own formatting into a buffer of this size, far larger
// than the installer's, and then measured against the installer's buffer.
enum { roomyPathSize = 4096 };

// A finding when a path is longer than the `longest` bytes that the installer's buffer of
// `bufferSize` bytes holds; `assumption` says which places were assumed.
void CheckFits(Findings &findings, int line, const std::string &what, const std::string &path,
               size_t longest, size_t bufferSize, const std::string &assumption);

// The same for a count of characters (a path that the installer converts to UTF-16).
void CheckCharactersFit(Findings &findings, int line, const std::string &what,
                        const std::string &path, size_t longest, size_t bufferSize,
                        const std::string &assumption);
