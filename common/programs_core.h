// The program runner's test for what it starts as a process.
#pragma once

// True when the name ends in ".exe" in any case (".EXE", ".Exe"), as the file system
// reads a name.
bool NamesExecutable(const char *file);
