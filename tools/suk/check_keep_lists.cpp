// The uninstall's lists: <CHAR_FILE> extensions, each with its dot, and <SAVE_DATA> files,
// each relative to the install folder.
#include "common/places_core.h"
#include "config/cp932_core.h"
#include "tools/suk/checks.h"
#include "tools/suk/script_text.h"

static void CheckExtensions(const CheckContext &context, Findings &findings)
{
    std::vector<SectionEntry> entries;
    if (!ReadSection(context, "<CHAR_FILE>", entries))
        return;
    for (const SectionEntry &entry : entries) {
        const std::string &text = entry.text;
        if (IsTagInside(entry))
            continue;
        // The uninstall passes over such a line, but it is still a slip of the script: the
        // files it was written for stay behind, and read as an extension it would match, and
        // delete, every file name with a dot.
        if (text.empty() || text == ".")
            findings.Add(entry.line, std::string(text.empty() ? "an empty extension" : "the extension \".\"") +
                                         " names no extension: the uninstall skips the line and removes"
                                         " nothing by it (as an extension it would match every file name"
                                         " with a dot); write the extension meant, or remove the line");
        else if (text[0] != '.')
            findings.Add(entry.line, "the extension " + Quoted(text) +
                                         " has no leading dot: it never matches (write ." + Shown(text) + ")");
    }
}

static void CheckSaveFiles(const CheckContext &context, Findings &findings)
{
    std::vector<SectionEntry> entries;
    if (!ReadSection(context, "<SAVE_DATA>", entries))
        return;
    const AssumedPlaces &places = context.places;
    for (const SectionEntry &entry : entries) {
        const std::string &text = entry.text;
        if (IsTagInside(entry))
            continue;
        if (text.empty()) {
            findings.Add(entry.line, "an empty save-data line names no file");
            continue;
        }
        if (LooksAbsolute(text)) {
            findings.Add(entry.line, "the save data " + Quoted(text) + " must be relative to the install folder");
            continue;
        }
        if (FindCharacter(text, '/') != std::string::npos) {
            findings.Add(entry.line, "the save data " + Quoted(text) + " uses \"/\"; the installer's paths use \"\\\"");
            continue;
        }
        const DiscNode *node = context.source ? FindDiscItem(*context.source, text) : nullptr;
        if (EndsInBackslash(text.c_str()) || (node != nullptr && node->folder)) {
            findings.Add(entry.line, "the save data " + Quoted(text) +
                                         " names a folder: a line keeps one file, never what a folder holds");
            continue;
        }
        char path[roomyPathSize];
        FormatInstallItem(path, sizeof path, places.installRoot, places.gameFolder, text.c_str());
        CheckFits(findings, entry.line, "the save data's path", path, 511, 512, places.InstallAssumption());
    }
}

void CheckKeepLists(const CheckContext &context, Findings &findings)
{
    CheckExtensions(context, findings);
    CheckSaveFiles(context, findings);
}
