// The Start-menu shortcuts of <SHORTCUT_F> and <SHORTCUT_M>, and the programs of <RUN>: lines
// the installer skips, targets and icons that the install does not bring, and paths too long
// for its buffers.
#include "config/format_core.h"
#include "common/places_core.h"
#include "install/shortcuts_core.h"
#include "tools/suk/checks.h"
#include "tools/suk/script_text.h"

// Each section is read into entries, and each entry goes through stages: its form, the installer's
// path rule, its presence in the install, and last the length of the paths it leads to. An entry
// that fails an early stage usually gets no later checks, so one slip does not draw a string of
// follow-on findings. The two shortcut sections share one routine, and <RUN> has its own because
// its entries are bare paths.
static const char lineRefusal[] = "the installer says so and makes no link of this line";

// `minimum` picks the one install type that has to bring the target and icon: false asks it of the
// full install alone, true of the minimum install alone.
static void CheckShortcutSection(const CheckContext &context, Findings &findings, const char *tag, bool minimum)
{
    std::vector<SectionEntry> entries;
    if (!ReadSection(context, tag, entries))
        return;
    const AssumedPlaces &places = context.places;
    char shortcutFolder[roomyPathSize], makerFolderPath[roomyPathSize], installFolder[roomyPathSize];
    // The single size passed here serves both output buffers, so they must be declared with the
    // same length.
    FormatStartMenuFolders(places.programsDir, places.startMenuFolder, shortcutFolder, makerFolderPath,
                          sizeof shortcutFolder);
    FormatInstallFolder(installFolder, sizeof installFolder, places.installRoot, places.gameFolder);
    for (const SectionEntry &entry : entries) {
        if (IsTagInside(entry))
            continue;  // a tag inside the section: the layout check says so
        ShortcutEntry shortcut;
        // A failed split does not say why, so the search for "=" tells the two causes apart: with
        // a "=" present, an overlong part is what remains.
        if (!SplitShortcutEntry(entry.text.c_str(), shortcut)) {
            findings.Add(entry.line, FindCharacter(entry.text, '=') == std::string::npos
                                         ? "the installer skips this shortcut line: it has no \"=\" before the link's name"
                                         : "the installer skips this shortcut line: a part is longer than its 512-byte buffers");
            continue;
        }
        // The split parts are joined again: "Docs" and "Manual.exe" become "Docs\Manual.exe",
        // relative to the install folder.
        const std::string target = shortcut.inSubfolder
                                       ? std::string(shortcut.firstPart) + "\\" + shortcut.secondPart
                                       : std::string(shortcut.firstPart);
        if (shortcut.linkName[0] == '\0') {
            findings.Add(entry.line, "the shortcut to " + Quoted(target) + " has no link name after \"=\"");
            continue;
        }
        // With false a backslash counts as bad too, so "Tools\Game" is reported. The line is not
        // dropped for this; the path checks below still run.
        const char bad = BadNameCharacter(shortcut.linkName, false);
        if (bad != 0)
            findings.Add(entry.line, "the link name " + Quoted(shortcut.linkName) + " holds \"" +
                                         std::string(1, bad) + "\", which a file name cannot hold");
        // The installer's rule refuses the whole line for any of its paths.
        const bool targetUsable =
            CheckScriptPath(findings, entry.line, "the shortcut's target", target, "the install folder", lineRefusal);
        // A rooted link name holds a character already reported above, so the short circuit spares
        // it a second finding.
        const bool nameUsable = ScriptPathRooted(shortcut.linkName) ||
                                CheckScriptPath(findings, entry.line, "the link name", shortcut.linkName,
                                                "the Start-menu folder", lineRefusal);
        const bool iconUsable = CheckScriptPath(findings, entry.line, "the shortcut's icon", shortcut.iconName,
                                                "the install folder", lineRefusal);
        // Tested only after all three calls, so a line with both a bad target and a bad icon gets
        // both findings in one run.
        if (!targetUsable || !nameUsable || !iconUsable)
            continue;
        CheckInstalledItem(context, findings, entry.line, "the shortcut's target", target, !minimum, minimum);
        // The icon is optional, and without one there is no item to look up.
        if (shortcut.iconName[0] != '\0')
            CheckInstalledItem(context, findings, entry.line, "the shortcut's icon", shortcut.iconName, !minimum, minimum);
        char targetPath[roomyPathSize], link[roomyPathSize];
        FormatFitting(targetPath, "%s\\%s", installFolder, target.c_str());
        CheckFits(findings, entry.line, "the shortcut's target", targetPath, 511, 512, places.InstallAssumption());
        FormatFitting(link, "%s\\%s.lnk", shortcutFolder, shortcut.linkName);
        // The link is measured in bytes and then in characters, as either limit can be the one
        // exceeded: 300 ASCII characters pass the 511-byte test but fail the 259-character one.
        CheckFits(findings, entry.line, "the link", link, 511, 512, places.MenuAssumption());
        CheckCharactersFit(findings, entry.line, "the link", link, 259, 260, places.MenuAssumption());
    }
}

static void CheckRunSection(const CheckContext &context, Findings &findings)
{
    std::vector<SectionEntry> entries;
    if (!ReadSection(context, "<RUN>", entries))
        return;
    const AssumedPlaces &places = context.places;
    for (const SectionEntry &entry : entries) {
        if (IsTagInside(entry))
            continue;
        if (entry.text.empty()) {
            findings.Add(entry.line, "an empty line in <RUN> starts the install folder itself");
            continue;
        }
        // Caught before the general path rule, so that a rooted program gets this one finding,
        // which also covers "/".
        if (ScriptPathRooted(entry.text) || FindCharacter(entry.text, '/') != std::string::npos) {
            findings.Add(entry.line, "the program " + Quoted(entry.text) +
                                         " must be a path relative to the install folder, with \"\\\"");
            continue;
        }
        if (!CheckScriptPath(findings, entry.line, "the program", entry.text, "the install folder",
                             "the installer says so and does not start it"))
            continue;
        // Started after every install: both install types must bring it.
        CheckInstalledItem(context, findings, entry.line, "the program to run", entry.text, true, true);
        char program[roomyPathSize];
        FormatInstallItem(program, sizeof program, places.installRoot, places.gameFolder, entry.text.c_str());
        CheckFits(findings, entry.line, "the program to run", program, 511, 512, places.InstallAssumption());
    }
}

void CheckShortcutLines(const CheckContext &context, Findings &findings)
{
    // A section the script lacks adds nothing and does not stop the other two.
    CheckShortcutSection(context, findings, "<SHORTCUT_F>", false);
    CheckShortcutSection(context, findings, "<SHORTCUT_M>", true);
    CheckRunSection(context, findings);
}
