// Starting outside programs: a process without waiting, and the runner that starts an
// executable or opens any other file with the shell.
#pragma once

// Starts the program without a command line, inherited handles or creation flags, with the
// launcher's environment and the fill-attribute start-up record; does not wait. `directory`
// null: the launcher's own current folder.
void StartProcess(const char *program, const char *directory);

// Starts an ".exe" as a process, opens anything else with the shell; `directory` is the
// child's working folder. A start that fails is logged; the run goes on.
void RunProgram(const char *file, const char *directory);
