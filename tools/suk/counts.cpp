/*
 * Sets the four counts and sizes that the script declares against what the disc tree gives, and
 * patches the differing ones in the readable script. TrueCounts builds the list from the two
 * install selections in the check context, and WriteTrueCounts takes that list together with the
 * UTF-8 text. It first gathers all edits and applies them at the end, so a false return leaves the
 * text as it was.
 */
#include "tools/suk/counts.h"

#include <algorithm>

#include "config/script_core.h"

static CountValue Count(const CheckContext &context, const char *key, int64_t value, const std::string &meaning)
{
    // GetScriptString is given no script, so it reads the one the core points at now; that must be
    // the script the context describes.
    char declared[scriptLineSize];
    GetScriptString(key, declared);
    return {key, FoundOnLine(context, key), declared, value, meaning};
}

static std::string Files(int32_t count)
{
    return std::to_string(count) + (count == 1 ? " file" : " files");
}

static std::string SizeMeaning(const InstallSelection &selection, const char *type)
{
    // Megabytes rounds up: 1048577 bytes are given as 2 MB.
    return "the " + Files(selection.files) + " of a " + type + " install hold " + std::to_string(selection.bytes) +
           " bytes, " + std::to_string(selection.Megabytes()) + " MB rounded up";
}

std::vector<CountValue> TrueCounts(const CheckContext &context)
{
    const InstallSelection &full = context.full, &minimum = context.minimum;
    return {
        Count(context, "FULL_KAZU=", full.files, "a full install copies " + Files(full.files) + " of the tree"),
        Count(context, "MINI_KAZU=", minimum.files,
              "a minimum install copies " + Files(minimum.files) + " of the tree"),
        Count(context, "FULL_SIZE=", full.Megabytes(), SizeMeaning(full, "full")),
        Count(context, "MINI_SIZE=", minimum.Megabytes(), SizeMeaning(minimum, "minimum")),
    };
}

// A byte range of the unedited text and what replaces it.
struct Edit {
    size_t at, length;
    std::string text;
};

bool WriteTrueCounts(const std::vector<CountValue> &counts, std::string &utf8, std::string &problem)
{
    std::vector<size_t> starts = {0};
    for (size_t at = utf8.find('\n'); at != std::string::npos; at = utf8.find('\n', at + 1))
        starts.push_back(at + 1);
    std::vector<Edit> edits;
    for (const CountValue &count : counts) {
        const std::string value = std::to_string(count.value);
        // Compared as numbers, so a right value in another spelling stays as it is.
        if (count.line == 0 || ReadDecimal(count.declared.c_str()) == count.value)
            continue;
        if (static_cast<size_t>(count.line) > starts.size()) {
            problem = count.key + " lies past the end of the text";
            return false;
        }
        const size_t start = starts[count.line - 1];
        // The last line may have no line feed; find then gives npos, and min turns that into the
        // end of the text.
        const size_t end = std::min(utf8.find('\n', start), utf8.size());
        const size_t key = utf8.substr(start, end - start).find(count.key);
        if (key == std::string::npos) {
            problem = "line " + std::to_string(count.line) + " does not hold " + count.key + " as the installer reads it";
            return false;
        }
        // The number as atoi reads it: after white space, an optional sign and the digits.
        size_t number = start + key + count.key.size();
        while (number < end && (utf8[number] == ' ' || utf8[number] == '\t' || utf8[number] == '\v' ||
                                utf8[number] == '\f'))
            ++number;
        // With no digits the range is empty and the value is inserted. For " 12;x" and a true
        // count of 449 the range covers "12", giving " 449;x".
        size_t digits = number;
        if (digits < end && (utf8[digits] == '+' || utf8[digits] == '-'))
            ++digits;
        while (digits < end && utf8[digits] >= '0' && utf8[digits] <= '9')
            ++digits;
        edits.push_back({number, digits - number, value});
    }
    // Applied from the back, since a replacement of another length shifts everything behind it but
    // no offset before it.
    std::sort(edits.begin(), edits.end(), [](const Edit &a, const Edit &b) { return a.at > b.at; });
    for (const Edit &edit : edits)
        utf8.replace(edit.at, edit.length, edit.text);
    return true;
}
