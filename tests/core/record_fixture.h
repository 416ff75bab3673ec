// Puts a text into a SukFile (copyList, uninstallData, or one of the test's own) as
// ReadSukFile would: a block of exactly the text's length with nothing after it, so that
// AddressSanitizer sees any read past the end. The file is emptied again at the end.
#pragma once
#include <stdlib.h>
#include <string.h>

#include <string>

#include "config/suk_core.h"

struct LoadedRecord {
    LoadedRecord(SukFile &file, const std::string &text) : file(file)
    {
        FreeSukFile(&file);
        file.bytes = static_cast<unsigned char *>(malloc(text.empty() ? 1 : text.size()));
        if (!text.empty())
            memcpy(file.bytes, text.data(), text.size());
        file.length = static_cast<uint32_t>(text.size());
    }
    ~LoadedRecord() { FreeSukFile(&file); }
    LoadedRecord(const LoadedRecord &) = delete;
    LoadedRecord &operator=(const LoadedRecord &) = delete;
    SukFile &file;
};
