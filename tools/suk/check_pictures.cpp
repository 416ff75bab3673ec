// The backdrop's picture lists <INSUT_BMP> and <ANINSUT_BMP>: entries that the backdrop
// cannot show, paths too long for its buffer, and files that are not BMPs it can load.
#include "backdrop/slideshow_core.h"
#include "config/path_core.h"
#include "tools/suk/bitmap_check.h"
#include "tools/suk/checks.h"
#include "tools/suk/file_bytes.h"
#include "tools/suk/script_text.h"

// Checks one picture list entry by entry: form, length of the path, presence in the tree and
// finally the file's contents. A later step runs only if the earlier ones leave something to look
// up.
static void CheckPictureList(const CheckContext &context, Findings &findings, const char *tag)
{
    std::vector<SectionEntry> entries;
    if (!ReadSection(context, tag, entries))
        return;
    // The first entry decides whether the backdrop shows anything, so without it the other entries
    // are not examined. With no entry to point at, the finding goes to the line of the tag.
    if (entries.empty() || entries[0].text.empty()) {
        findings.Add(entries.empty() ? context.view.LineBeginningWith(tag) : entries[0].line,
                     std::string(tag) + " has no first picture: the backdrop shows nothing at all");
        return;
    }
    // Points at the first picture beyond the limit, an index that exists only because the size is
    // larger. The loop below still checks the whole list.
    if (entries.size() > maxPictureEntries)
        findings.Add(entries[maxPictureEntries].line,
                     std::string(tag) + " holds more than 255 pictures; the backdrop shows the first 255");
    const AssumedPlaces &places = context.places;
    for (const SectionEntry &entry : entries) {
        const std::string &text = entry.text;
        if (IsTagInside(entry))
            continue;
        // Only a later entry can be empty here, since an empty first one has already ended the
        // check.
        if (text.empty()) {
            findings.Add(entry.line, "an empty picture line: the backdrop loads no picture there");
            continue;
        }
        if (LooksAbsolute(text) || FindCharacter(text, '/') != std::string::npos) {
            findings.Add(entry.line, "the picture " + Quoted(text) +
                                         " must be a path relative to the disc's root, with \"\\\"");
            continue;
        }
        char path[roomyPathSize];
        JoinPath(path, places.startDir, text.c_str());
        CheckFits(findings, entry.line, "the picture's path", path, 255, 256, places.DiscAssumption());
        // Without a tree, form and length are all that can be checked.
        if (context.tree == nullptr)
            continue;
        // Pictures are looked up from the disc's root, not from the source folder.
        const DiscNode *node = FindDiscItem(*context.tree, text);
        if (node == nullptr || node->folder) {
            findings.Add(entry.line, "the picture " + Quoted(text) +
                                         (node ? " is a folder" : " is not in the tree"));
            continue;
        }
        std::string bytes;
        // Opens the file by the tree node's own path; the path built above is an assumed place on
        // the installer's side and serves only to be measured.
        if (!ReadWhole(node->path.c_str(), bytes)) {
            findings.Add(entry.line, "the picture " + Quoted(text) + " cannot be read");
            continue;
        }
        // The whole file is needed, because BitmapProblem compares the extent of the pixels with
        // the file's size.
        const std::string problem = BitmapProblem(bytes);
        if (!problem.empty())
            findings.Add(entry.line, "the backdrop cannot load the picture " + Quoted(text) + ": " + problem);
    }
}

void CheckPictureLists(const CheckContext &context, Findings &findings)
{
    CheckPictureList(context, findings, "<INSUT_BMP>");
    CheckPictureList(context, findings, "<ANINSUT_BMP>");
}
