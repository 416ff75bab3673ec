// The copy list's index against its scan: for every path, the same answer. The input is a
// copy list; one of its lines, that line in other letter case and cut short, and the empty
// path are asked about. The index never holds more than twice the list, and 5 bytes for a
// last line that the list's end cuts off before its line feeds.
#include <stdint.h>
#include <string.h>

#include <string>

#include "tests/core/record_fixture.h"
#include "uninstall/keep_rules_core.h"

static void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

static void Ask(const std::string &path)
{
    const std::string text = path.c_str();  // a path ends at its first zero byte
    Check(IsCopiedFile(text.c_str()) == IsCopiedFileByScan(text.c_str()));
}

// Lists longer than this add lines, not new shapes of lines (a cut line needs 512 bytes),
// and every question scans the whole list: a few questions per list.
static const size_t maxInputSize = 640;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > maxInputSize)
        size = maxInputSize;
    const std::string list(reinterpret_cast<const char *>(data), size);
    LoadedRecord loaded(copyList, list);
    BuildCopyListIndex();
    Check(CopyListIndexBytes() <= 2 * static_cast<size_t>(copyList.length) + 5);
    Ask("");
    // One line of the list, chosen by the input's first byte, in three forms.
    size_t start = 0;
    for (int skip = size > 0 ? data[0] % 8 : 0; skip > 0; --skip) {
        const size_t next = list.find("\n\n", start);
        if (next == std::string::npos)
            break;
        start = next + 2;
    }
    size_t end = list.find("\n\n", start);
    const std::string line = list.substr(start, end == std::string::npos ? std::string::npos : end - start);
    Ask(line);
    std::string flipped = line;
    for (char &c : flipped)
        c = static_cast<char>(c ^ ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ? 0x20 : 0));
    Ask(flipped);
    Ask(line.substr(0, line.size() / 2));
    FreeCopyListIndex();
    return 0;
}
