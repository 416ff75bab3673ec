// The shell's file operations as the launcher uses them: one path in, one path out, the
// path lists ended by their second zero byte.
#pragma once
#include <windows.h>

// Copies `from` to `to` with the shell, with the given FOF_ flags and the main window as
// owner of its questions and messages. Paths that leave no room for the list's second zero
// byte are not copied (a cut one would name another file: ERROR_FILENAME_EXCED_RANGE).
// Gives the operation's result (0 when it reports success) and, in `aborted`, whether the
// user stopped it at one of its questions.
int ShellCopy(const char *from, const char *to, FILEOP_FLAGS flags, bool *aborted = nullptr);

// Deletes what the path names (wildcards included) with the shell's simple progress window
// and no confirmation; nothing when nothing matches. Gives the operation's aborted flag.
int ShellDelete(const char *path);
