// The command line between the installed uninstaller and its temp copy: after the copy's
// own name, "/second FIRST OWN "PATH"", the handle of the first process (to wait for), the
// handle of the copy's own file (held for deletion on close), and the installed program's
// path. Handles are inherited, so their values mean the same in both processes.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "config/buffer_sizes_core.h"

struct PhaseArguments {
    bool secondPhase;        // the command line is the second phase's
    uintptr_t firstProcess;  // handle values as the first process wrote them
    uintptr_t ownFile;
    char programPath[pathBufferSize];  // the installed program (the record folder's uninstall1.exe)
};

// True for a number that can be a handle of a process: not zero, a multiple of four (the
// two low bits are no part of a handle), and below 2^31: the values from -1 on down are
// pseudo handles (-1 this process, -2 this thread, the next ones its tokens), never ones
// handed down.
bool IsHandleNumber(uintptr_t number);

// The second phase's command line for the copy at `copyPath`. False, `out` empty, when it does
// not fit, a path holds a quotation mark (it could not be quoted), the installed program's
// path is empty or longer than PhaseArguments holds, or a handle is no handle number: a
// command line that the copy would not read back is never written.
bool FormatSecondPhaseCommand(char *out, size_t size, const char *copyPath, uintptr_t firstProcess, uintptr_t ownFile,
                              const char *programPath);

// Reads a whole command line (the program's name first, quoted or not). True with
// `secondPhase` clear when the arguments are not the second phase's; true with it set and
// the fields filled for "/second", two handle numbers in decimal and a quoted path; false,
// every field empty, for a "/second" whose arguments are malformed, whose numbers are no
// handle numbers (too long to be one included), or whose path is empty or does not fit:
// such a command line does nothing.
bool ParsePhaseArguments(const char *commandLine, PhaseArguments &arguments);
