// The uninstall data's text over arbitrary scripts, folder names and registry keys: the
// text is whole lines, the file is at least the block's size and decodes back to the text
// and its zero fill, and the key list never holds a key that an earlier one contains.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "config/suk_core.h"
#include "install/record_core.h"

static void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// Inputs are cut here (the runners also pass it as -max_len): room for a field or a script
// line past a 512-byte buffer, while the per-byte work of text, encoding and key list,
// about three times the input, stays small.
enum { maxInputSize = 1024 };

// At most this many keys are fed to the list: enough for every way a key can stand in
// another and for a list well past five entries, while the list's pairwise searches (in
// RememberRegistryKey and in the check below) stay short.
enum { maxKeys = 32 };

// Takes the next piece of the input up to a zero byte (or its end), in one copy.
static std::string Piece(const uint8_t *&data, size_t &size)
{
    if (size == 0)
        return std::string();
    const uint8_t *zero = static_cast<const uint8_t *>(memchr(data, 0, size));
    const size_t length = zero != nullptr ? static_cast<size_t>(zero - data) : size;
    std::string piece(reinterpret_cast<const char *>(data), length);
    const size_t used = zero != nullptr ? length + 1 : length;
    data += used;
    size -= used;
    return piece;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > maxInputSize)
        size = maxInputSize;
    const bool minimum = size > 0 && (data[0] & 1);
    std::string fields[3];
    for (std::string &field : fields)
        field = Piece(data, size);
    registryKeyList.clear();
    std::string keys = Piece(data, size);
    for (size_t start = 0, fed = 0; start <= keys.size() && fed < maxKeys; ++fed) {
        size_t end = keys.find(';', start);
        if (end == std::string::npos)
            end = keys.size();
        RememberRegistryKey(keys.substr(start, end - start).c_str());
        start = end + 1;
    }
    // Every pair of the list, walked over its array (no accessor call per comparison).
    const std::string *const recorded = registryKeyList.data();
    const size_t recordedCount = registryKeyList.size();
    for (size_t i = 0; i < recordedCount; ++i) {
        Check(!recorded[i].empty());
        for (size_t j = i + 1; j < recordedCount; ++j)
            Check(recorded[i].find(recorded[j]) == std::string::npos);
    }

    script.bytes = static_cast<unsigned char *>(malloc(size > 0 ? size : 1));
    if (size > 0)
        memcpy(script.bytes, data, size);
    script.length = static_cast<uint32_t>(size);

    RecordInputs inputs = {};
    inputs.gameTitle = fields[0].c_str();
    inputs.installRoot = fields[1].c_str();
    inputs.gameFolder = fields[2].c_str();
    inputs.programsDir = fields[1].c_str();
    inputs.startMenuFolder = fields[2].c_str();
    inputs.desktopDir = fields[0].c_str();
    inputs.shortcutName = fields[2].c_str();
    inputs.gameWindowClass = fields[0].c_str();
    inputs.minimumInstall = minimum;
    inputs.registryKeys = &registryKeyList;
    const std::string text = BuildUninstallRecordText(inputs);

    Check(text.size() >= 2 && text.compare(text.size() - 2, 2, "\n\n") == 0);
    Check(text.compare(0, fields[0].size() + 2, fields[0] + "\n\n") == 0);
    Check(text.find(minimum ? "<TYPE>\n\nMINI\n\n<CHAR_FILE>\n\n" : "<TYPE>\n\nFULL\n\n<CHAR_FILE>\n\n") !=
          std::string::npos);

    std::string bytes = EncodeUninstallRecord(text);
    Check(bytes.size() == (text.size() > uninstallRecordSize ? text.size() : size_t{uninstallRecordSize}));
    // Decoded, the file is the text and then zeros; stored, each zero is its complement 0xFF.
    EncodeSukText(&bytes[0], text.size());
    Check(bytes.compare(0, text.size(), text) == 0);
    static const std::string storedFill(uninstallRecordSize, static_cast<char>(0xFF));
    Check(memcmp(bytes.data() + text.size(), storedFill.data(), bytes.size() - text.size()) == 0);

    FreeSukFile(&script);
    registryKeyList.clear();
    return 0;
}
