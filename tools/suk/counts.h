// The four counts and sizes of the script as the tree gives them, for the check and for
// `suk check --fix`, which writes them into a readable script.
#pragma once
#include <stdint.h>

#include <string>
#include <vector>

#include "tools/suk/checks.h"

struct CountValue {
    std::string key;       // "FULL_KAZU=", "MINI_KAZU=", "FULL_SIZE=", "MINI_SIZE="
    int line;              // where the installer reads it; 0 when absent
    std::string declared;  // the value there
    int64_t value;         // what the tree gives
    std::string meaning;   // "a full install copies 449 files of the tree"
};

// Needs the source folder in the tree (context.source).
std::vector<CountValue> TrueCounts(const CheckContext &context);

// Writes the true values into the readable script `utf8` in place, where the installer
// reads another number: on each such line only that number changes (white space before it and anything
// after it stay). False, with `problem`, when a line cannot be changed that way.
bool WriteTrueCounts(const std::vector<CountValue> &counts, std::string &utf8, std::string &problem);
