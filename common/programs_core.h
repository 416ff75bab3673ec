// The program runner's test for what it starts as a process.
#pragma once

// True when the name ends in ".exe", compared exactly: ".EXE" is not one.
bool NamesExecutable(const char *file);
