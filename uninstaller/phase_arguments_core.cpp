#include "uninstaller/phase_arguments_core.h"

#include <stdlib.h>
#include <string.h>

#include "config/format_core.h"

static const char secondPhaseSwitch[] = "/second";

bool FormatSecondPhaseCommand(char *out, size_t size, const char *copyPath, uintptr_t firstProcess,
                              uintptr_t ownFile, const char *programPath)
{
    if (strchr(copyPath, '"') != nullptr || strchr(programPath, '"') != nullptr) {
        if (size > 0)
            memset(out, 0, size);
        return false;
    }
    return FormatFitting(out, size, "\"%s\" %s %lu %lu \"%s\"", copyPath, secondPhaseSwitch,
                         static_cast<unsigned long>(firstProcess), static_cast<unsigned long>(ownFile),
                         programPath);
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
        p = p ? p + 1 : commandLine + strlen(commandLine);
    } else {
        while (*p != '\0' && *p != ' ' && *p != '\t')
            ++p;
    }
    return SkipBlanks(p);
}

// A decimal number followed by a blank; false without one.
static bool ReadNumber(const char *&p, uintptr_t &number)
{
    p = SkipBlanks(p);
    if (*p < '0' || *p > '9')
        return false;
    char *end = nullptr;
    const unsigned long value = strtoul(p, &end, 10);
    if (end == p || (*end != ' ' && *end != '\t'))
        return false;
    number = static_cast<uintptr_t>(value);
    p = end;
    return true;
}

bool ParsePhaseArguments(const char *commandLine, PhaseArguments &arguments)
{
    memset(&arguments, 0, sizeof arguments);
    const char *p = ArgumentsOf(commandLine);
    const size_t switchLength = sizeof secondPhaseSwitch - 1;
    if (strncmp(p, secondPhaseSwitch, switchLength) != 0 || (p[switchLength] != ' ' && p[switchLength] != '\t'))
        return true;
    p += switchLength;
    PhaseArguments read = {};
    read.secondPhase = true;
    if (!ReadNumber(p, read.firstProcess) || !ReadNumber(p, read.ownFile))
        return false;
    p = SkipBlanks(p);
    const char *close = *p == '"' ? strchr(p + 1, '"') : nullptr;
    if (close == nullptr || close == p + 1 || *SkipBlanks(close + 1) != '\0' ||
        !FormatFitting(read.programPath, sizeof read.programPath, "%.*s", static_cast<int>(close - p - 1), p + 1))
        return false;
    arguments = read;
    return true;
}
