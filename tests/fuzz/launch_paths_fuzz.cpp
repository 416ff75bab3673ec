// The menu's paths over arbitrary install paths and game names: each is formatted exactly
// when it fits the buffer (never cut), stays inside the buffer with its zero, and gives back
// its parts: the install path, the one separator the rule asks for, and the name. Each
// buffer is a block of exactly its size, so a write past it is a crash.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <string>

#include "common/places_core.h"
#include "config/path_core.h"
#include "menu/launch_paths_core.h"
#include "tests/fuzz/fuzz_check.h"

// Formats with `format` into a block of `size` bytes and checks the result against the text
// it should be: formatted when it fits, else all zeros.
template <typename Formatter>
static void CheckPath(size_t size, const std::string &expected, Formatter format)
{
    char *out = static_cast<char *>(malloc(size ? size : 1));
    memset(out, 'x', size);
    const bool formatted = format(out, size);
    Check(formatted == (expected.size() < size));
    if (formatted) {
        Check(memchr(out, '\0', size) != nullptr);
        Check(expected == out);
    } else {
        for (size_t i = 0; i < size; ++i)
            Check(out[i] == '\0');
    }
    free(out);
}

// Input: two bytes of buffer size (up to 1024), then the install path, a zero, the game's
// name.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const size_t bufferSize = (data[0] | data[1] << 8) % 1025;
    const std::string rest(reinterpret_cast<const char *>(data + 2), size - 2);
    const size_t split = rest.find('\0');
    // The install path comes from a 512-byte buffer: at most 511 bytes.
    const std::string installPath = rest.substr(0, std::min<size_t>(split, 511)).c_str();
    const std::string gameExe = split == std::string::npos ? "" : rest.substr(split + 1).c_str();

    // The separator goes in exactly when the install path does not already end in a
    // backslash of its own; either way the parts come back out of the path.
    const bool needsSeparator = NeedsSeparator(installPath.c_str());
    if (!needsSeparator)
        Check(!installPath.empty() && installPath.back() == '\\');
    bool singleByte = true;
    for (char c : installPath)
        singleByte = singleByte && static_cast<unsigned char>(c) < 0x80;
    if (singleByte && !installPath.empty() && installPath.back() == '\\')
        Check(!needsSeparator);
    const std::string separator = needsSeparator ? "\\" : "";
    const std::string executable = installPath + separator + gameExe + ".exe";
    Check(executable.compare(0, installPath.size(), installPath) == 0);
    Check(executable.substr(installPath.size() + separator.size(), gameExe.size()) == gameExe);
    CheckPath(bufferSize, executable, [&](char *out, size_t room) {
        return FormatInstalledExecutable(out, room, installPath.c_str(), gameExe.c_str());
    });
    // The working folder and the record folder always take a backslash of their own.
    CheckPath(bufferSize, installPath + "\\prg",
              [&](char *out, size_t room) { return FormatGameWorkingFolder(out, room, installPath.c_str()); });
    CheckPath(bufferSize, installPath + "\\AN",
              [&](char *out, size_t room) { return FormatRecordFolder(out, room, installPath.c_str()); });
    CheckPath(bufferSize, installPath + separator + "AN\\uninstall1.exe",
              [&](char *out, size_t room) { return FormatUninstallerPath(out, room, installPath.c_str()); });
    return 0;
}
