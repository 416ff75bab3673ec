// Puts a text into a SukFile (copyList, uninstallData, or one of the test's own) as
// ReadSukFile would: a block of exactly the text's length with nothing after it, so that
// AddressSanitizer sees any read past the end. The file is emptied again at the end.
#pragma once
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "config/suk_core.h"
#include "install/record_core.h"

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

// The uninstall data's inputs of a sample installation: the sample disc's game below
// C:\Program Files, its Start-menu folder and desktop link, a full install, the keys given.
inline RecordInputs SampleRecordInputs(const std::vector<std::string> *keys = nullptr)
{
    RecordInputs inputs = {};
    inputs.gameTitle = "ブリムベイル";
    inputs.installRoot = "C:\\Program Files\\ぷるえもなか";
    inputs.gameFolder = "Brimvale";
    inputs.programsDir = "C:\\Start\\Programs";
    inputs.startMenuFolder = "ブリムベイル";
    inputs.desktopDir = "C:\\Desktop";
    inputs.shortcutName = "ブリムベイル";
    inputs.gameWindowClass = "BrimvaleGameWindow";
    inputs.minimumInstall = false;
    inputs.registryKeys = keys;
    return inputs;
}
