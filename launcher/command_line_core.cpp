/*
 * Parses the words in one pass, then checks them together. ParseCommandLine splits each word at
 * its first '=', looks the name up in wordRules, and lets TakeWord store its meaning in `out`.
 * Whether an option suits the run is settled after the pass, so options may stand before the run
 * they belong to. Refusals go through Refuse, which wipes what earlier words had stored.
 */
#include "launcher/command_line_core.h"

#include <string.h>

// ASCII letters only fold: a CP932 trail byte is never a letter here, since only the names
// of words and their fixed values are compared this way.
static char FoldAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// `text` need not end at `length`, as a name is followed by '=' and its value. `word` is not
// folded, so names and fixed values in this file must be written in lower case.
static bool SameWord(const char *text, size_t length, const char *word)
{
    if (strlen(word) != length)
        return false;
    for (size_t at = 0; at < length; ++at)
        if (FoldAscii(text[at]) != word[at])
            return false;
    return true;
}

// Copies a value that names a path: not empty, fitting its buffer whole.
static bool TakePath(const char *value, char *out)
{
    // The longest path taken is pathBufferSize - 1 bytes, because the copy includes the ending
    // zero.
    const size_t length = strlen(value);
    if (length == 0 || length >= pathBufferSize)
        return false;
    memcpy(out, value, length + 1);
    return true;
}

// The values index wordRules and the `seen` arrays, so their order must match the table's.
// wordUnknown equals wordCount, one past the end, and must be ruled out before indexing.
enum WordName {
    wordInstall,
    wordUninstall,
    wordRepair,
    wordType,
    wordDir,
    wordDesktop,
    wordKeepSave,
    wordQuiet,
    wordLog,
    wordCount,
    wordUnknown = wordCount
};

struct WordRule {
    const char *name;
    bool takesValue;
};

static const WordRule wordRules[wordCount] = {
    {"install", false}, {"uninstall", false}, {"repair", false}, {"type", true}, {"dir", true},
    {"desktop", true},  {"keepsave", false},  {"quiet", false},  {"log", true},
};

static WordName NameOf(const char *text, size_t length)
{
    for (int name = 0; name < wordCount; ++name)
        if (SameWord(text, length, wordRules[name].name))
            return static_cast<WordName>(name);
    return wordUnknown;
}

// Whether the run takes the option.
static bool RunTakes(CommandLineRun run, WordName name)
{
    // /quiet, /log and the run words themselves fall to the default and suit whichever run was
    // chosen.
    switch (name) {
    case wordType:
    case wordDir:
    case wordDesktop:
        return run == commandInstall;
    case wordKeepSave:
        return run == commandUninstall;
    default:
        return true;
    }
}

// Stores one word's meaning; false for a value the word does not take.
static bool TakeWord(WordName name, const char *value, CommandLine &out)
{
    // `value` is null for words that take none; the caller has already matched it against
    // takesValue, so the cases that read it have one.
    const size_t length = value ? strlen(value) : 0;
    switch (name) {
    case wordInstall:
        out.run = commandInstall;
        return true;
    case wordUninstall:
        out.run = commandUninstall;
        return true;
    case wordRepair:
        out.run = commandRepair;
        return true;
    case wordType:
        // An unlisted value such as /type=big leaves typeUnset, which the return below turns into
        // a refusal.
        out.type = SameWord(value, length, "full")      ? typeFull
                   : SameWord(value, length, "minimum") ? typeMinimum
                                                        : typeUnset;
        return out.type != typeUnset;
    case wordDesktop:
        out.desktop = SameWord(value, length, "yes")  ? choiceYes
                      : SameWord(value, length, "no") ? choiceNo
                                                      : choiceUnset;
        return out.desktop != choiceUnset;
    case wordDir:
        return TakePath(value, out.folder);
    case wordLog:
        return TakePath(value, out.logFile);
    case wordKeepSave:
        out.keepSaves = true;
        return true;
    case wordQuiet:
        out.quiet = true;
        return true;
    default:
        return false;
    }
}

static CommandLineResult Refuse(CommandLineFault fault, size_t word, CommandLine &out)
{
    out = CommandLine{};
    return {fault, word};
}

CommandLineResult ParseCommandLine(const char *const *words, size_t count, CommandLine &out)
{
    out = CommandLine{};
    bool seen[wordCount] = {};
    size_t seenAt[wordCount] = {};
    bool runSeen = false;
    for (size_t at = 0; at < count; ++at) {
        const char *word = words[at];
        // An empty word stops here too, before anything past its ending zero is read.
        if (word[0] != '/' && word[0] != '-')
            return Refuse(commandLineUnknownWord, at, out);
        // The first '=' divides the word, so a value may hold more: /dir=C:\a=b gives the name
        // "dir" and the value "C:\a=b".
        const char *equals = strchr(word + 1, '=');
        const size_t length = equals ? static_cast<size_t>(equals - word - 1) : strlen(word + 1);
        const WordName name = NameOf(word + 1, length);
        if (name == wordUnknown)
            return Refuse(commandLineUnknownWord, at, out);
        // Refuses both /type without a value and /quiet=1. An empty value, as in /dir=, passes
        // here and is refused by TakeWord.
        if (wordRules[name].takesValue != (equals != nullptr))
            return Refuse(commandLineBadValue, at, out);
        const bool isRun = name == wordInstall || name == wordUninstall || name == wordRepair;
        // The three runs exclude one another: /install /repair is refused at index 1, though
        // neither word is repeated.
        if (seen[name] || (isRun && runSeen))
            return Refuse(commandLineRepeated, at, out);
        seen[name] = true;
        seenAt[name] = at;
        runSeen = runSeen || isRun;
        if (!TakeWord(name, equals ? equals + 1 : nullptr, out))
            return Refuse(commandLineBadValue, at, out);
    }
    // No words at all is understood and leaves commandNone.
    if (count > 0 && out.run == commandNone)
        return Refuse(commandLineNoRun, 0, out);
    // Goes in WordName order, not the order typed: /keepsave /dir=X /repair reports /dir at index
    // 1, although /keepsave at index 0 does not suit a repair either.
    for (int name = 0; name < wordCount; ++name)
        if (seen[name] && !RunTakes(out.run, static_cast<WordName>(name)))
            return Refuse(commandLineNotForRun, seenAt[name], out);
    return {commandLineUnderstood, 0};
}

const char *CommandLineFaultText(CommandLineFault fault)
{
    switch (fault) {
    case commandLineUnderstood:
        return "understood";
    case commandLineUnknownWord:
        return "an unknown argument";
    case commandLineRepeated:
        return "an argument given twice";
    case commandLineBadValue:
        return "an argument's value is missing, unknown or too long";
    case commandLineNoRun:
        return "no /install, /uninstall or /repair";
    case commandLineNotForRun:
        return "an argument that the run does not take";
    }
    return "refused";
}
