/*
 * Writes and reads back the command line that hands one process's work to another. Both directions
 * share the switch text and the handle check, so they agree on what is valid. The reader moves one
 * pointer past the program's name, the switch, two numbers and a quoted path, each step starting
 * where the last stopped. Only the text is judged here, not whether a handle is open.
 */
#include "uninstaller/phase_arguments_core.h"

#include <string.h>

#include "config/format_core.h"

static const char secondPhaseSwitch[] = "/second";

bool IsHandleNumber(uintptr_t number)
{
    // 2147483644 is the highest number that passes; 6 fails, not being a multiple of four.
    return number != 0 && number % 4 == 0 && number < 0x80000000u;
}

bool FormatSecondPhaseCommand(char *out, size_t size, const char *copyPath, uintptr_t firstProcess, uintptr_t ownFile,
                              const char *programPath)
{
    const size_t programLength = strlen(programPath);
    // The array's size counts the terminating zero, so a path of exactly that length is already
    // too long.
    if (strchr(copyPath, '"') != nullptr || strchr(programPath, '"') != nullptr || programLength == 0 ||
        programLength >= sizeof PhaseArguments::programPath || !IsHandleNumber(firstProcess) ||
        !IsHandleNumber(ownFile)) {
        if (size > 0)
            memset(out, 0, size);
        return false;
    }
    return FormatFitting(out, size, "\"%s\" %s %lu %lu \"%s\"", copyPath, secondPhaseSwitch,
                         static_cast<unsigned long>(firstProcess), static_cast<unsigned long>(ownFile), programPath);
}

static const char *SkipBlanks(const char *p)
{
    while (*p == ' ' || *p == '\t')
        ++p;
    return p;
}

// The command line after the program's own name.
static const char *ArgumentsOf(const char *commandLine)
{
    const char *p = commandLine;
    if (*p == '"') {
        p = strchr(p + 1, '"');
        // Without a closing quotation mark the whole line counts as the name, leaving no
        // arguments.
        p = p ? p + 1 : commandLine + strlen(commandLine);
    } else {
        while (*p != '\0' && *p != ' ' && *p != '\t')
            ++p;
    }
    return SkipBlanks(p);
}

// A handle number in decimal followed by a blank; false without one. The digits are read
// one by one, so that a number of any length is refused once it passes the bound rather
// than wrapping round to one that fits.
static bool ReadHandleNumber(const char *&p, uintptr_t &number)
{
    p = SkipBlanks(p);
    if (*p < '0' || *p > '9')
        return false;
    uint64_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + static_cast<uint64_t>(*p - '0');
        if (value >= 0x80000000u)
            return false;
    }
    if (*p != ' ' && *p != '\t')
        return false;
    number = static_cast<uintptr_t>(value);
    return IsHandleNumber(number);
}

bool ParsePhaseArguments(const char *commandLine, PhaseArguments &arguments)
{
    memset(&arguments, 0, sizeof arguments);
    const char *p = ArgumentsOf(commandLine);
    const size_t switchLength = sizeof secondPhaseSwitch - 1;
    // The blank is required, so "/secondary 4 8" is no second phase.
    if (strncmp(p, secondPhaseSwitch, switchLength) != 0 || (p[switchLength] != ' ' && p[switchLength] != '\t'))
        return true;
    p += switchLength;
    // Filled apart from the caller's structure, which stays zeroed if a later part fails.
    PhaseArguments read = {};
    read.secondPhase = true;
    if (!ReadHandleNumber(p, read.firstProcess) || !ReadHandleNumber(p, read.ownFile))
        return false;
    p = SkipBlanks(p);
    const char *close = *p == '"' ? strchr(p + 1, '"') : nullptr;
    // For "C:\a" the closing mark is 5 past the opening one, giving 4 characters.
    if (close == nullptr || close == p + 1 || *SkipBlanks(close + 1) != '\0' ||
        !FormatFitting(read.programPath, "%.*s", static_cast<int>(close - p - 1), p + 1))
        return false;
    arguments = read;
    return true;
}
