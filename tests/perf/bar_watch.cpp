/*
 * Turns the samples of one copy, taken in time order, into times without movement. CopyEnd sets
 * where counting stops, and LongestGap measures between two times, once for the whole copy and
 * once for each run of equal labels.
 */
#include "tests/perf/bar_watch.h"

#include <algorithm>

double CopyEnd(const BarWatch &watch)
{
    for (const BarSample &sample : watch.samples)
        if (sample.position >= watch.full)
            return sample.seconds;
    if (watch.closed > 0)
        return watch.closed;
    return watch.samples.empty() ? 0 : watch.samples.back().seconds;
}

// The longest gap between `from`, the bar's moves seen after it and before `to`, and `to`.
static double LongestGap(const BarWatch &watch, double from, double to)
{
    double longest = 0;
    double since = from;
    for (size_t i = 1; i < watch.samples.size(); ++i) {
        const BarSample &sample = watch.samples[i];
        if (sample.seconds <= from || sample.seconds >= to)
            continue;
        if (sample.position != watch.samples[i - 1].position) {
            longest = std::max(longest, sample.seconds - since);
            since = sample.seconds;
        }
    }
    // The stretch after the last move counts too: from 0 to 10 with moves at 2 and 5, the gaps are
    // 2, 3 and 5, so the result is 5.
    return std::max(longest, to - since);
}

double LongestStillSpell(const BarWatch &watch)
{
    if (watch.samples.empty())
        return 0;
    return LongestGap(watch, watch.samples.front().seconds, CopyEnd(watch));
}

std::vector<FileSpell> StillSpellsByFile(const BarWatch &watch)
{
    std::vector<FileSpell> files;
    const double end = CopyEnd(watch);
    size_t first = 0;
    while (first < watch.samples.size() && watch.samples[first].seconds < end) {
        size_t next = first + 1;
        // Only neighbouring samples are joined, so a label that comes back after another one gets
        // a second entry.
        while (next < watch.samples.size() && watch.samples[next].label == watch.samples[first].label)
            ++next;
        const double from = watch.samples[first].seconds;
        const double to = next < watch.samples.size() ? std::min(watch.samples[next].seconds, end) : end;
        files.push_back({watch.samples[first].label, to - from, LongestGap(watch, from, to)});
        first = next;
    }
    return files;
}
