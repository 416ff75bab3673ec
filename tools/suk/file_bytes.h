// Whole files in and out, for the suk tool's commands.
#pragma once
#include <string>

// The whole file; false (errno set) when it cannot be opened or read.
bool ReadWhole(const char *path, std::string &bytes);

// Writes the whole file; false when it cannot, and then no cut file is left behind.
bool WriteWhole(const char *path, const std::string &bytes);
