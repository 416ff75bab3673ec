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

// Takes the next piece of the input up to a zero byte (or its end).
static std::string Piece(const uint8_t *&data, size_t &size)
{
    std::string piece;
    while (size > 0 && *data != 0) {
        piece.push_back(static_cast<char>(*data));
        ++data;
        --size;
    }
    if (size > 0) {
        ++data;
        --size;
    }
    return piece;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const bool minimum = size > 0 && (data[0] & 1);
    std::string fields[3];
    for (std::string &field : fields)
        field = Piece(data, size);
    registryKeyList.clear();
    std::string keys = Piece(data, size);
    for (size_t start = 0; start <= keys.size();) {
        size_t end = keys.find(';', start);
        if (end == std::string::npos)
            end = keys.size();
        RememberRegistryKey(keys.substr(start, end - start).c_str());
        start = end + 1;
    }
    for (size_t i = 0; i < registryKeyList.size(); ++i) {
        Check(!registryKeyList[i].empty());
        for (size_t j = i + 1; j < registryKeyList.size(); ++j)
            Check(registryKeyList[i].find(registryKeyList[j]) == std::string::npos);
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
    EncodeSukText(&bytes[0], bytes.size());
    Check(bytes.compare(0, text.size(), text) == 0);
    Check(bytes.find_first_not_of('\0', text.size()) == std::string::npos);

    FreeSukFile(&script);
    registryKeyList.clear();
    return 0;
}
