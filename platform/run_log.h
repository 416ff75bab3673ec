// The log of a run: one file per run, for a support request to read, in the folder its
// starter names (common/run_log_place: the game's state folder's log folder when the state
// folder is there and trusted), otherwise in the temp folder.
// The file is <program>-<kind>-<yyyymmdd>-<hhmmss>.log (the program's own file name without
// its extension, the run's kind, its local start time; "-2" ... before ".log" when a run of
// the same second has the name already), so that its name is plain ASCII whatever the
// game's title. The text is UTF-8: the program's CP932 is converted with code page 932,
// never through the system code page, so that Japanese paths read the same on a machine of
// any locale. Each line is written and flushed as it comes, so a crash keeps what was
// written. The log never fails a run: a log that cannot be made or written is left out.
//
// Lines: the start (kind, program path, version of Windows), every failed platform call of
// the install and uninstall paths (the operation, the path or key, the platform's error code
// and its text), every message box that the platform did not show (its caption and text,
// the error) and the outcome. Any thread may write a line.
#pragma once
#include <windows.h>

#include <string>

// Starts the log of a run of `kind` ("menu", "install", "uninstall", "uninstaller") in
// `folder` (with its last backslash; "" for the temp folder) with its start line. An earlier
// run's log of this process that is still open is closed first.
void StartRunLogIn(const std::wstring &folder, const char *kind);

// Each log, once closed, is copied to `file` as well (a full path), replacing what is there:
// the file holds the last run's log. An empty `file` copies none.
void CopyRunLogsTo(const std::wstring &file);

// The run's outcome as its last line (CP932 text); the file is closed. Nothing without a log.
void EndRunLog(const char *outcome);

// A failed platform call: `operation` ("copy", "create folder", "set value"), the path or
// key it was about (CP932) and the platform's error with its text; `to`, when given, the
// second path of a copy or move.
void LogFailedCall(const char *operation, const char *path, DWORD error, const char *to = nullptr);

// A failure whose cause is no platform error code: `detail` says what was seen (CP932).
void LogFailure(const char *operation, const char *path, const char *detail);

// The open log's path in CP932, for a message; empty without a log, or when CP932 can spell
// neither the path nor its short name.
const char *RunLogPathCp932();

// True while a log is open; true with `folder` (with its backslash) when it is open there.
bool RunLogIsOpen();
bool RunLogIsIn(const std::wstring &folder);

// Moves the open log into `folder` (with its backslash) under its name, through its own
// handle: nothing else can open the file meanwhile, and a name that is taken there is never
// replaced. ERROR_SUCCESS, or the platform's error with the log where it was.
DWORD MoveRunLogTo(const std::wstring &folder);
