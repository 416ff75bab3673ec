// The program's command line, word by word after the platform has split it and its words were
// converted to CP932: which run it asks for and the answers it presets. A command line that
// is not wholly understood asks for nothing: it is refused before anything happens.
#pragma once
#include <stddef.h>

#include "config/buffer_sizes_core.h"

enum CommandLineRun {
    commandNone,       // no arguments: the launch menu, as without a command line
    commandInstall,    // /install
    commandUninstall,  // /uninstall
    commandRepair,     // /repair
};

enum CommandLineType { typeUnset, typeFull, typeMinimum };
enum CommandLineChoice { choiceUnset, choiceYes, choiceNo };

struct CommandLine {
    CommandLineRun run;
    CommandLineType type;          // /type=full|minimum
    CommandLineChoice desktop;     // /desktop=yes|no
    bool keepSaves;                // /keepsave
    bool quiet;                    // /quiet
    char folder[pathBufferSize];   // /dir=FOLDER, empty when not given
    char logFile[pathBufferSize];  // /log=FILE, empty when not given
};

// Why a command line was refused.
enum CommandLineFault {
    commandLineUnderstood,
    commandLineUnknownWord,  // no word of the command line's grammar
    commandLineRepeated,     // a word given twice, or two runs
    commandLineBadValue,     // a value that the word does not take, an empty one, one too long
    commandLineNoRun,        // options without /install, /uninstall or /repair
    commandLineNotForRun,    // an option that the run does not take (/keepsave with /install)
};

struct CommandLineResult {
    CommandLineFault fault;
    size_t word;  // the index of the word refused, when the fault is that word's
};

// Reads `count` words (the program's name left out). Words are ASCII-case-insensitive and
// begin with '/' or '-'; a value follows '='. On a refusal `out` asks for nothing.
CommandLineResult ParseCommandLine(const char *const *words, size_t count, CommandLine &out);

// The refusal in words for the log (ASCII).
const char *CommandLineFaultText(CommandLineFault fault);
