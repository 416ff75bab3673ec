// The registry lines of <REG_F> and <REG_M>: lines the installer would skip, value tokens
// it does not expand, values too long for its buffers, and the line that must record the
// install folder where head line 3 says.
#include "config/format_core.h"
#include "common/places_core.h"
#include "config/cp932_core.h"
#include "config/registry_location_core.h"
#include "install/registry_entries_core.h"
#include "tools/suk/checks.h"
#include "tools/suk/script_text.h"

// Why SplitRegistryLine refused a line.
static std::string SkippedBecause(const std::string &line)
{
    // The tests run in the order a line is read, and the first that fails gives the reason, so
    // each later test can rely on the earlier ones having passed.
    if (line.empty())
        return "the line is empty";
    // The cast keeps a byte of 0x80 or above from turning negative. "3" gives 3, while a letter
    // such as "A" gives 65 - 48 = 17, which is no root.
    const int root = static_cast<unsigned char>(line[0]) - '0';
    if (!IsKnownRootIndex(root))
        return "it does not begin with a root digit 0 to 6";
    const size_t dash = FindCharacter(line, '-');
    if (dash == std::string::npos)
        return "it has no \"-\" after the key";
    // Only the text after the first "-" is searched, so in "1Soft=A-B" the "=" stands too early to
    // count and the line gets this reason.
    if (FindCharacter(line.substr(dash + 1), '=') == std::string::npos)
        return "it has no \"=\" after the value name";
    // Reached by elimination: the digit, the "-" and the "=" are there, so length is the reason
    // left for the refusal.
    return "a field is longer than the installer's 512-byte buffers";
}

// "%" and a letter that do not begin %Dir or %CD, as the installer matches them.
static void CheckTokens(Findings &findings, int line, const std::string &value)
{
    // Visits each "%" that FindCharacter finds; one followed by a digit, a blank or the end of the
    // value brings no finding.
    for (size_t at = FindCharacter(value, '%'); at != std::string::npos;) {
        const std::string rest = value.substr(at);
        const bool letter = rest.size() > 1 && ((rest[1] >= 'A' && rest[1] <= 'Z') || (rest[1] >= 'a' && rest[1] <= 'z'));
        // The comparison is by prefix and by exact case: "%Directory" passes as %Dir, while "%dir"
        // is reported.
        if (letter && rest.compare(0, 4, "%Dir") != 0 && rest.compare(0, 3, "%CD") != 0) {
            // Measures the token for the message only. It takes in "%" as well as letters, so
            // "%TEMP%" is quoted whole, and it stops at 24 bytes.
            size_t end = 1;
            while (end < rest.size() && end < 24 &&
                   ((rest[end] >= 'A' && rest[end] <= 'Z') || (rest[end] >= 'a' && rest[end] <= 'z') ||
                    rest[end] == '%' || rest[end] == '_'))
                ++end;
            findings.Add(line, "the value token " + Quoted(rest.substr(0, end)) +
                                   " is written as it stands: the installer expands %Dir and %CD only, in that spelling");
        }
        // The search restarts one byte after this "%", so its result is relative to that byte. In
        // "%Dir\%X" it finds 4, and 0 + 1 + 4 = 5 is the next position.
        const size_t next = FindCharacter(value.substr(at + 1), '%');
        at = next == std::string::npos ? next : at + 1 + next;
    }
}

static void CheckRegistrySection(const CheckContext &context, Findings &findings, const char *tag,
                                 const char *type)
{
    const AssumedPlaces &places = context.places;
    ParsedLocation location;
    ParseRegistryLocation('-', places.registryLocation, location);
    std::vector<SectionEntry> entries;
    bool recordsInstallFolder = false;
    if (ReadSection(context, tag, entries)) {
        char installFolder[roomyPathSize];
        FormatInstallFolder(installFolder, sizeof installFolder, places.installRoot, places.gameFolder);
        for (const SectionEntry &entry : entries) {
            if (IsTagInside(entry))
                continue;  // a tag inside the section: the layout check says so
            RegistryLine parsed;
            if (!SplitRegistryLine(entry.text.c_str(), parsed)) {
                findings.Add(entry.line, "the installer skips this registry line: " + SkippedBecause(entry.text));
                continue;
            }
            CheckTokens(findings, entry.line, parsed.value);
            char expanded[roomyPathSize];
            // The length is judged after expansion, because a short "%Dir" in the script can
            // become a long folder path.
            ExpandValueTokens(parsed.value, installFolder, places.sourceDir, expanded, sizeof expanded);
            CheckFits(findings, entry.line, "the value", expanded, 511, 512,
                      places.InstallAssumption() + " " + places.DiscAssumption());
            // One matching line is enough, and later lines cannot undo it. Key and value name
            // match in any letter case, but the value must be exactly "%Dir": "%Dir\" does not
            // count.
            recordsInstallFolder = recordsInstallFolder ||
                                   (parsed.rootIndex == location.rootIndex &&
                                    Cp932EqualsIgnoreCase(parsed.key, location.subkey) &&
                                    Cp932EqualsIgnoreCase(parsed.valueName, location.valueName) &&
                                    std::string(parsed.value) == "%Dir");
        }
    }
    // With a malformed location no line could be expected to match, so the finding is held back.
    const bool locationWellFormed = IsKnownRootIndex(location.rootIndex) && location.subkey[0] != '\0' &&
                                    FindCharacter(places.registryLocation, '-') != std::string::npos;
    if (!recordsInstallFolder && locationWellFormed)
        findings.Add(3, std::string("no line of ") + tag + " writes %Dir to the registry location " +
                            Quoted(places.registryLocation) + ": after a " + type +
                            " install the launcher does not find the game");
}

void CheckRegistryLines(const CheckContext &context, Findings &findings)
{
    // Each install type is judged by its own section: a %Dir line in <REG_F> alone still leaves a
    // finding for <REG_M>.
    CheckRegistrySection(context, findings, "<REG_F>", "full");
    CheckRegistrySection(context, findings, "<REG_M>", "minimum");
}
