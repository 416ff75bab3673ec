// The seven head lines: there, in their places, and of the forms the installer uses them in.
#include <string.h>

#include "config/format_core.h"
#include "common/places_core.h"
#include "config/cp932_core.h"
#include "config/path_core.h"
#include "config/registry_location_core.h"
#include "menu/launch_paths_core.h"
#include "tools/suk/catalogue.h"
#include "tools/suk/checks.h"
#include "tools/suk/script_text.h"

// What the installer does with a head value that the script-path rule refuses.
static const char installRefusal[] = "the installer says so and installs nothing";
// Used for the desktop shortcut, where a refused value costs the link but not the installation.
static const char linkRefusal[] = "the installer says so and makes no such link";

// Indexed from 0 while head lines count from 1, so headNames[n] names the line that follows n good
// ones.
static const char *const headNames[7] = {
    "the game title",     "the source folder",  "the registry location", "the game folder",
    "the game's program", "the desktop shortcut", "the Start-menu folder",
};

// A name of one folder or file: no path separators, nothing the file system refuses; and,
// for the installer's rule, no ".." and no device. A separator or a drive in it is said above.
static void CheckName(Findings &findings, int line, const std::string &what, const std::string &name,
                      const char *folder, const char *refusal)
{
    if (!ScriptPathRooted(name))
        CheckScriptPath(findings, line, what, name, folder, refusal);
    // The false allows no subfolder, unlike the true in CheckGameProgram. A result of '?' can mean
    // a real question mark or a control character; the search for '?' in the name tells which, so
    // that the message does not quote a character that is not there.
    const char bad = BadNameCharacter(name, false);
    if (bad != 0)
        findings.Add(line, what + " " + Quoted(name) + " holds " +
                               (bad == '?' && FindCharacter(name, '?') == std::string::npos
                                    ? std::string("a control character")
                                    : "\"" + std::string(1, bad) + "\"") +
                               ", which a file or folder name cannot hold");
    else if (name == "." || name == ".." || EndsInDotOrSpace(name))
        findings.Add(line, what + " " + Quoted(name) + " ends in a dot or a space, which the file system drops");
}

// Stops at the first fault of form, so that only a relative path with backslashes reaches the
// length check and the lookup in the tree.
static void CheckSourceFolder(const CheckContext &context, Findings &findings, const std::string &line)
{
    if (line.empty()) {
        findings.Add(2, "the source folder is empty: the installer would copy the whole disc");
        return;
    }
    if (LooksAbsolute(line)) {
        findings.Add(2, "the source folder " + Quoted(line) + " must be relative to the disc's root");
        return;
    }
    if (FindCharacter(line, '/') != std::string::npos) {
        findings.Add(2, "the source folder " + Quoted(line) + " uses \"/\"; the installer's paths use \"\\\"");
        return;
    }
    const AssumedPlaces &places = context.places;
    char joined[roomyPathSize];
    JoinPath(joined, places.startDir, line.c_str());
    // The limit of 251 leaves five of the 256 bytes: one for the terminating zero and four for
    // what the search pattern adds to the folder.
    CheckFits(findings, 2, "the source folder", joined, 251, 256,
              "for the copy's search pattern " + places.DiscAssumption());
    // A source that was found needs no more checks. Otherwise the lookup is repeated to tell a
    // missing item from a file in the folder's place.
    if (context.tree == nullptr || context.source != nullptr)
        return;
    const DiscNode *node = FindDiscItem(*context.tree, line);
    if (node == nullptr)
        findings.Add(2, "the source folder " + Quoted(line) + " is not in the tree");
    else if (!node->folder)
        findings.Add(2, "the source folder " + Quoted(line) + " is a file, not a folder");
}

// Parses the line as the installer would and reports the first part that is wrong.
// "2SOFTWARE\Maker-Folder" has root 2, the key "SOFTWARE\Maker" and the value name "Folder".
static void CheckRegistryLocation(Findings &findings, const std::string &line)
{
    ParsedLocation parsed;
    ParseRegistryLocation('-', line.c_str(), parsed);
    // An index of -1 on a line with text means that it did not fit. This is tested before the root
    // digit so that an overlong line gets its own message; an empty line goes on to the next
    // branch.
    if (parsed.rootIndex == -1 && !line.empty())
        findings.Add(3, "the registry location is too long for the installer's 512-byte buffers");
    else if (line.empty() || !IsKnownRootIndex(parsed.rootIndex))
        findings.Add(3, "the registry location " + Quoted(line) +
                            " must begin with a root digit 0 to 6 (2 is HKEY_LOCAL_MACHINE)");
    else if (FindCharacter(line, '-') == std::string::npos)
        findings.Add(3, "the registry location " + Quoted(line) +
                            " has no \"-\" between the key and the value name");
    else if (parsed.subkey[0] == '\0')
        findings.Add(3, "the registry location " + Quoted(line) + " has no key between the root digit and \"-\"");
    else if (parsed.valueName[0] == '\0')
        findings.Add(3, "the registry location " + Quoted(line) + " has no value name after \"-\"");
}

// Each fault of form ends the check, so the path is built and looked up only for a name that the
// installer could use.
static void CheckGameProgram(const CheckContext &context, Findings &findings, const std::string &line)
{
    if (line.empty()) {
        findings.Add(5, "the game's program is empty");
        return;
    }
    // The size test keeps the subtraction inside the line. The installer adds ".exe" itself, so
    // "game.exe" would become "game.exe.exe".
    if (line.size() >= 4 && Cp932EqualsIgnoreCase(line.c_str() + line.size() - 4, ".exe")) {
        findings.Add(5, "the game's program " + Quoted(line) +
                            " is named with \".exe\"; the installer adds it (" + Shown(line) + ".exe)");
        return;
    }
    if (ScriptPathRooted(line)) {
        findings.Add(5, "the game's program " + Quoted(line) + " must be relative to the game folder");
        return;
    }
    // A false result means that the finding has already been added.
    if (!CheckScriptPath(findings, 5, "the game's program", line, "the game folder", installRefusal))
        return;
    // "bin\game" has one backslash and passes; "bin\win\game" has two and is refused.
    if (CountCharacter(line, '\\') > 1) {
        findings.Add(5, "the game's program " + Quoted(line) + " may name one subfolder only");
        return;
    }
    const char bad = BadNameCharacter(line, true);
    if (bad != 0) {
        findings.Add(5, "the game's program " + Quoted(line) + " holds \"" + std::string(1, bad) +
                            "\", which a file name cannot hold");
        return;
    }
    const AssumedPlaces &places = context.places;
    char installFolder[roomyPathSize], program[roomyPathSize];
    FormatInstallFolder(installFolder, sizeof installFolder, places.installRoot, places.gameFolder);
    FormatInstalledExecutable(program, sizeof program, installFolder, line.c_str());
    CheckFits(findings, 5, "the installed program", program, 511, 512, places.InstallAssumption());
    // The extension is added here because the script's line lacks it and the file on the disc has
    // it.
    CheckInstalledItem(context, findings, 5, "the game's program", line + ".exe", true, true);
}

// Works on the name and icon already split into context.places, not on the line itself. A bad name
// does not end the check, so the link's length and the icon are reported as well.
static void CheckShortcutLine(const CheckContext &context, Findings &findings)
{
    const AssumedPlaces &places = context.places;
    const std::string name = places.shortcutName;
    if (name.empty()) {
        findings.Add(6, "the desktop shortcut has no name before \"-\"");
        return;
    }
    CheckName(findings, 6, "the desktop shortcut's name", name, "the desktop", linkRefusal);
    char link[roomyPathSize];
    FormatDesktopLink(link, sizeof link, places.desktopDir, name.c_str());
    // This limit counts characters, not bytes: 259 and the terminating zero fill the 260.
    CheckCharactersFit(findings, 6, "the desktop link", link, 259, 260,
                       "(assuming the desktop " + Shown(places.desktopDir) + ")");
    // The icon is optional. It is looked up among the installed items only if its path passes the
    // script-path rule, so a refused path gives no second finding.
    if (places.shortcutIcon[0] != '\0' &&
        CheckScriptPath(findings, 6, "the desktop shortcut's icon", places.shortcutIcon, "the install folder",
                        linkRefusal))
        CheckInstalledItem(context, findings, 6, "the desktop shortcut's icon", places.shortcutIcon, true, true);
}

// Counts the lines before the first tag or setting, up to 7. If the seventh line is
// "BMP_STRETCH=1", the result is 6.
size_t HeadLineCount(const ScriptView &view)
{
    size_t count = 0;
    while (count < 7 && count < view.lines.size() && TagBeginning(view.lines[count]) == nullptr &&
           SettingBeginning(view.lines[count]) == nullptr)
        ++count;
    return count;
}

void CheckHead(const CheckContext &context, Findings &findings)
{
    const std::vector<std::string> &lines = context.view.lines;
    // A head line that is a setting or a tag: a head line above it is missing, and the
    // lines from it on are no head lines.
    const size_t headLines = HeadLineCount(context.view);
    // Tells a script that is too short from a head cut off by a later part. Only the second case
    // may quote lines[headLines], since in the first that index is past the end.
    if (headLines < 7 && headLines >= lines.size())
        findings.Add(0, "the script ends before head line " + std::to_string(headLines + 1) + " (" +
                            headNames[headLines] + ")");
    else if (headLines < 7)
        findings.Add(static_cast<int>(headLines + 1),
                     "head line " + std::to_string(headLines + 1) + " (" + headNames[headLines] + ") is " +
                         Quoted(lines[headLines]) + ", which belongs after the head: a head line is missing");
    // Takes the line number counted from 1 and guards each access to lines[number - 1] below. If a
    // line is missing from the middle of the head, those after it have moved up and are judged by
    // their new places.
    auto has = [&](size_t number) { return number <= headLines; };
    if (has(1) && lines[0].empty())
        findings.Add(1, "the game title is empty");
    if (has(2))
        CheckSourceFolder(context, findings, lines[1]);
    if (has(3))
        CheckRegistryLocation(findings, lines[2]);
    // An empty game folder is allowed, so only its name check is skipped; the length of the
    // install folder is still tested below.
    if (has(4) && !lines[3].empty())
        CheckName(findings, 4, "the game folder", lines[3], "the install root", installRefusal);
    if (has(4)) {
        char installFolder[roomyPathSize];
        FormatInstallFolder(installFolder, sizeof installFolder, context.places.installRoot, lines[3].c_str());
        CheckFits(findings, 4, "the install folder", installFolder, 511, 512,
                  "(assuming the install root " + Shown(context.places.installRoot) + ")");
    }
    if (has(5))
        CheckGameProgram(context, findings, lines[4]);
    if (has(6))
        CheckShortcutLine(context, findings);
    // An empty Start-menu folder is accepted without a finding.
    if (has(7) && !lines[6].empty())
        CheckName(findings, 7, "the Start-menu folder", lines[6], "the maker's Start-menu folder",
                  "the installer says so and makes no Start-menu link");
}
