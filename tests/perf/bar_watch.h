// The progress bar as the bench saw it during one copy: its position and the label that
// names the file in progress, looked at every few tens of milliseconds, and the spells in
// which the bar stood still.
#pragma once
#include <string>
#include <vector>

struct BarSample {
    double seconds = 0;  // since the press that started the copy
    int position = 0;    // the bar's position
    std::string label;   // the dialog's "..\nameをコピー中"
};

struct BarWatch {
    std::vector<BarSample> samples;
    int full = 100;     // the top of the bar's range
    double closed = 0;  // when the progress dialog was seen gone (0: not seen)
};

// One file's time in the dialog: from the first sample whose label named it to the first
// that named another (or the copy's end), and the longest time within it without a move.
struct FileSpell {
    std::string label;
    double seconds = 0;
    double longestStill = 0;
};

// When the copy ended as the bar shows it: the first sample with the bar full, else the
// dialog's close, else the last sample.
double CopyEnd(const BarWatch &watch);

// The longest time the bar stood still between the first sample and the copy's end.
double LongestStillSpell(const BarWatch &watch);

// The same, file by file, in the order the label named them.
std::vector<FileSpell> StillSpellsByFile(const BarWatch &watch);
