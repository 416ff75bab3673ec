// What `suk check` reports: one finding per line of the script (line 0: the whole file).
#pragma once
#include <algorithm>
#include <string>
#include <vector>

struct Finding {
    int line;
    std::string text;  // UTF-8, for the disc maker
};

struct Findings {
    std::vector<Finding> list;
    void Add(int line, const std::string &text) { list.push_back({line, text}); }
    // In line order; findings of one line keep the order in which they were made.
    void Sort()
    {
        std::stable_sort(list.begin(), list.end(),
                         [](const Finding &a, const Finding &b) { return a.line < b.line; });
    }
};
