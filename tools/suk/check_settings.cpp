// The settings of the catalogue: each there once, at the start of its line, with a value
// of its kind and range.
#include <stdlib.h>

#include "config/path_core.h"
#include "config/script_core.h"
#include "tools/suk/catalogue.h"
#include "tools/suk/checks.h"
#include "tools/suk/script_text.h"

// "N" for a whole-number value the installer reads as atoi does.
static std::string ReadAs(const std::string &value)
{
    return "the installer reads " + std::to_string(ReadDecimal(value.c_str()));
}

// The range is tested only for a plain number, so a value gets one finding at most. For a value
// that is not plain, the message shows what the installer makes of it.
static void CheckNumber(Findings &findings, int line, const Setting &setting, const std::string &value,
                        long long lowest, long long highest, const std::string &range)
{
    long long number = 0;
    const std::string shown = std::string(setting.key) + Shown(value);
    if (!PlainNumber(value, number))
        findings.Add(line, shown + " is no plain number (" + ReadAs(value) + ")");
    else if (number < lowest || number > highest)
        findings.Add(line, shown + " is out of range: " + range);
}

// "red,green,blue": three numbers 0 to 255, white space allowed before each.
static void CheckBrush(Findings &findings, int line, const std::string &value)
{
    if (value.empty()) {
        findings.Add(line, "BRUSH= is empty: the installer makes no background brush at all");
        return;
    }
    const char *at = value.c_str();
    const char *names[3] = {"red", "green", "blue"};
    for (int i = 0; i < 3; ++i) {
        // strtol would skip these blanks itself, but then the sign test below would look at a
        // blank and let " -5" through.
        while (*at == ' ' || *at == '\t')
            ++at;
        char *end = nullptr;
        const long component = strtol(at, &end, 10);
        // end == at means that strtol found no digits. The signs are refused separately because
        // strtol accepts them.
        if (end == at || *at == '-' || *at == '+') {
            findings.Add(line, "BRUSH=" + Shown(value) + " must be red,green,blue: three numbers 0 to 255");
            return;
        }
        // For example 300 is reported with 300 & 0xFF = 44. A number too large for a long comes
        // back from strtol as LONG_MAX and so is caught here too.
        if (component > 255) {
            findings.Add(line, "BRUSH=" + Shown(value) + ": " + names[i] + " " + std::to_string(component) +
                                   " is over 255 (the installer keeps its low 8 bits, " +
                                   std::to_string(component & 0xFF) + ")");
            return;
        }
        at = end;
        // The comma is read only after red and green; after blue the pointer stays put for the
        // test of what is left. "1 ,2,3" fails here, as a blank is allowed before a number but not
        // after it.
        if (i < 2 && *at++ != ',') {
            findings.Add(line, "BRUSH=" + Shown(value) + " must be red,green,blue: three numbers 0 to 255");
            return;
        }
    }
    // Even a single blank after blue counts as more.
    if (*at != '\0')
        findings.Add(line, "BRUSH=" + Shown(value) + " holds more than red,green,blue");
}

static void CheckDiscFile(const CheckContext &context, Findings &findings, int line,
                          const Setting &setting, const std::string &value)
{
    // An empty path is accepted without a finding; whether the key itself is there is tested in
    // CheckSettings.
    if (value.empty())
        return;
    const std::string shown = std::string(setting.key) + Shown(value);
    // Handles rooted paths in this check's own words, so CheckScriptPath below is left with paths
    // that climb out or name a device.
    if (ScriptPathRooted(value) || FindCharacter(value, '/') != std::string::npos) {
        findings.Add(line, shown + " must be a path relative to the source folder, with \"\\\"");
        return;
    }
    if (!CheckScriptPath(findings, line, std::string("the path of ") + setting.key, value, "the source folder",
                         "the installer says so when its button is pressed and starts nothing"))
        return;
    char path[roomyPathSize];
    // The length needs only the assumed source folder, so it is checked even when there is no disc
    // tree to search.
    JoinPath(path, context.places.sourceDir, value.c_str());
    CheckFits(findings, line, "the path", path, 511, 512, context.places.DiscAssumption());
    if (context.source == nullptr)
        return;
    // Two different failures: null means that nothing in the tree has this path, while a node may
    // still turn out to be a folder.
    const DiscNode *node = FindDiscItem(*context.source, value);
    if (node == nullptr)
        findings.Add(line, shown + ": the file is not in the disc's source folder");
    else if (node->folder)
        findings.Add(line, shown + " names a folder, not a file");
}

static void CheckValue(const CheckContext &context, Findings &findings, int line, const Setting &setting)
{
    char value[scriptLineSize];
    // Reads through the core's reader, so the value checked is the one the installer gets, even
    // where the key first occurs inside another line.
    GetScriptString(setting.key, value);
    const std::string text = value;
    switch (setting.kind) {
    case settingFlag:
        CheckNumber(findings, line, setting, text, 0, 1, "0 or 1");
        break;
    case settingDirectX:
        CheckNumber(findings, line, setting, text, 0, 25,
                    "0 (none) or a DirectX version up to 25, the last the ranks name");
        break;
    case settingBrush:
        CheckBrush(findings, line, text);
        break;
    case settingText:
        if (text.empty())
            findings.Add(line, std::string(setting.key) + " is empty");
        break;
    case settingDiscFile:
        CheckDiscFile(context, findings, line, setting, text);
        break;
    case settingNumber:
        // The upper bound is the largest 32-bit signed integer.
        CheckNumber(findings, line, setting, text, 0, 2147483647, "0 to 2147483647");
        break;
    }
}

void CheckSettings(const CheckContext &context, Findings &findings)
{
    for (const Setting &setting : settings) {
        // Finds the key anywhere in the text, while LineBeginningWith below wants it at the start
        // of a line; the two answers differ when an earlier line holds the key inside it.
        const int foundOn = FoundOnLine(context, setting.key);
        if (foundOn == 0) {
            // The counts check says what the tree gives for the counts and sizes.
            if (setting.required && !(setting.kind == settingNumber && context.source != nullptr))
                findings.Add(0, std::string(setting.key) + " is missing");
            continue;
        }
        const int first = context.view.LineBeginningWith(setting.key);
        // Also true when no line begins with the key, as first is then 0 and foundOn is not.
        if (first != foundOn)
            findings.Add(foundOn, std::string(setting.key) + " first occurs inside this line " +
                                      Quoted(context.view.lines[foundOn - 1]) +
                                      ": the installer reads its value from here");
        // The search for a repeat starts on the line after the first, and only the next such line
        // is reported, however many follow.
        const int second = first == 0 ? 0 : context.view.LineBeginningWith(setting.key, first + 1);
        if (second != 0)
            findings.Add(second, std::string(setting.key) + " again (first on line " + std::to_string(first) +
                                     "): the installer reads only the first");
        CheckValue(context, findings, foundOn, setting);
    }
}
