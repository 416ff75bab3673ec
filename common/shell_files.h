// The shell's file operations as the launcher uses them: one path in, one path out, the
// path lists ended by their second zero byte.
#pragma once
#include <windows.h>

// Copies `from` to `to` with the shell, with the given FOF_ flags and the main window as
// owner of its questions and messages. Paths that leave no room for the list's second zero
// byte are not copied (a cut one would name another file: ERROR_FILENAME_EXCED_RANGE), nor
// are paths holding a wildcard (ERROR_INVALID_NAME) or no CP932 text
// (ERROR_NO_UNICODE_TRANSLATION).
// Gives the operation's result (0 when it reports success) and, in `aborted`, whether the
// user stopped it at one of its questions.
int ShellCopy(const char *from, const char *to, FILEOP_FLAGS flags, bool *aborted = nullptr);

// Deletes the file or folder at the path with the shell's simple progress window and no
// confirmation; nothing when nothing is there, or when the path holds a wildcard (the last
// error ERROR_INVALID_NAME) or is no CP932 text. Gives the operation's aborted flag.
int ShellDelete(const char *path);
