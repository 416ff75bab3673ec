// The media paths over arbitrary bytes: the drive list walked within its buffer gives back
// the list (a round trip), the marker path is formatted whenever it fits and never cut, and
// the label test reads no further than the display name's zero. Each text sits in a block of
// exactly its own size, so a read or write past it is a crash.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/media_core.h"
#include "tests/fuzz/fuzz_check.h"

// The first byte picks the marker buffer's size; the rest is the drive list.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t bufferSize = data[0];
    const std::vector<char> list(data + 1, data + size);

    // The walk: each root lies inside the list and ends in its zero; written out again,
    // roots and zeros, they are the list up to its empty root.
    std::string rewritten;
    size_t at = 0;
    while (const char *root = NextDriveRoot(list.data(), list.size(), &at)) {
        Check(root >= list.data() && root < list.data() + list.size());
        Check(at <= list.size() && list[at - 1] == '\0');
        const size_t length = strlen(root);
        Check(length > 0 && root + length == list.data() + at - 1);
        rewritten.append(root, length + 1);
    }
    Check(list.size() >= rewritten.size() && std::string(list.begin(), list.begin() + rewritten.size()) == rewritten);
    // The walk stopped at the end, at the empty root, or before a root without its zero.
    Check(rewritten.size() == list.size() || list[rewritten.size()] == '\0' ||
          !memchr(list.data() + rewritten.size(), '\0', list.size() - rewritten.size()));

    // The marker path of the list's first text as the root.
    const std::string root(list.begin(), std::find(list.begin(), list.end(), '\0'));
    const std::string expected = root + "VERSION.TXT";
    char *out = static_cast<char *>(malloc(bufferSize ? bufferSize : 1));
    const bool formatted = FormatMarkerPath(out, bufferSize, root.c_str());
    Check(formatted == (expected.size() < bufferSize));
    if (formatted)
        Check(expected == out);
    else
        for (size_t i = 0; i < bufferSize; ++i)
            Check(out[i] == '\0');
    free(out);

    // The label test: the first eight characters, read no further than the zero.
    char *name = static_cast<char *>(malloc(root.size() + 1));
    memcpy(name, root.c_str(), root.size() + 1);
    const bool matches = DisplayNameMatchesDisc(name);
    Check(matches == (root.size() >= 8 && (root.compare(0, 8, "BRIMVALE") == 0 || root.compare(0, 8, "Brimvale") == 0 ||
                                           root.compare(0, 8, "brimvale") == 0)));
    free(name);
    return 0;
}
