// What the copy of the tree needs beyond the script: names the installer can spell, and
// source and target paths that fit its buffers. Then the counts and sizes that the script
// declares against what the copy engine takes.
#include <map>

#include "config/format_core.h"
#include "common/places_core.h"
#include "common/tree_walk_core.h"
#include "config/path_core.h"
#include "config/script_core.h"
#include "tools/suk/checks.h"
#include "tools/suk/counts.h"
#include "tools/suk/script_text.h"

enum { mostPathFindings = 10 };  // per kind; the rest are counted

// Findings about items of the tree, each once, the first few in full.
struct TreeFindings {
    // The map sorts the findings by item path, so the report does not depend on the order in which
    // the items were visited.
    std::map<std::string, std::string> byItem;  // item path -> text
    // emplace leaves an existing entry alone: an item keeps its first text, even if it is found
    // again in the other install type or has a second fault of the same kind.
    void Add(const std::string &item, const std::string &text) { byItem.emplace(item, text); }
    void Report(Findings &findings)
    {
        // With 13 items, the first 10 are added in full and one more line says "... and 3 more
        // like these".
        size_t shown = 0;
        for (const auto &entry : byItem)
            if (shown++ < mostPathFindings)
                findings.Add(0, entry.second);
        if (byItem.size() > mostPathFindings)
            findings.Add(0, "... and " + std::to_string(byItem.size() - mostPathFindings) + " more like these");
    }
};

// Checks one install type's items and sorts the faults into names and paths. The caller passes the
// same two collections for both types, so an item that both install is reported once.
static void CheckSelection(const CheckContext &context, const InstallSelection &selection,
                           TreeFindings &names, TreeFindings &paths)
{
    const AssumedPlaces &places = context.places;
    char installFolder[roomyPathSize];
    FormatInstallFolder(installFolder, sizeof installFolder, places.installRoot, places.gameFolder);
    const std::string assumption = places.InstallAssumption() + " " + places.DiscAssumption();
    for (const std::string &item : selection.itemPathsTooLong)
        paths.Add(item, "the item " + Quoted(item) + " of the tree has a path longer than the copy's 512-byte buffer: it is not copied");
    // Builds the paths the installer would use for one item and measures them against its buffers.
    // The working buffers here are roomier, so that an overlong path can be measured at all.
    auto check = [&](const CopiedItem &copied, bool folder) {
        if (!copied.node->nameOk)
            names.Add(copied.itemPath, "the name of '" + copied.node->path +
                                           "' has characters that code page 932 cannot hold: the installer cannot copy it");
        char source[roomyPathSize], target[roomyPathSize], pattern[roomyPathSize];
        JoinPath(source, places.sourceDir, copied.itemPath.c_str());
        FormatFitting(target, "%s\\%s", installFolder, copied.itemPath.c_str());
        // CheckFits reports into a local list first, so that its texts can be filed under the
        // item's path and share the limit on path findings.
        Findings found;
        if (folder) {
            FormatSearchPattern(source, pattern, sizeof pattern);
            CheckFits(found, 0, "the folder's search pattern", pattern, searchPatternSize - 1,
                      searchPatternSize, places.DiscAssumption() + ": nothing in it is copied");
            // 511 bytes and the terminating zero fill the 512; the files below get one byte less
            // for their second zero.
            CheckFits(found, 0, "the target folder", target, 511, 512, assumption);
        } else {
            // The shell's path lists end in a second zero byte.
            CheckFits(found, 0, "the source file", source, 510, 512, assumption);
            CheckFits(found, 0, "the target file", target, 510, 512, assumption);
        }
        for (const Finding &finding : found.list)
            paths.Add(copied.itemPath, finding.text);
    };
    for (const CopiedItem &copied : selection.enteredFolders)
        check(copied, true);
    for (const CopiedItem &copied : selection.copiedFiles)
        check(copied, false);
}

void CheckCopiedTree(const CheckContext &context, Findings &findings)
{
    if (context.source == nullptr)
        return;
    TreeFindings names, paths;
    CheckSelection(context, context.full, names, paths);
    CheckSelection(context, context.minimum, names, paths);
    names.Report(findings);
    paths.Report(findings);
}

void CheckCounts(const CheckContext &context, Findings &findings)
{
    // Without the source folder there are no true counts, and comparing with zero would give false
    // findings.
    if (context.source == nullptr)
        return;
    for (const CountValue &count : TrueCounts(context)) {
        if (count.line == 0)
            findings.Add(0, count.key + " is missing; " + count.meaning);
        else if (ReadDecimal(count.declared.c_str()) != count.value)
            findings.Add(count.line, count.key + Shown(count.declared) + ", but " + count.meaning);
    }
}
