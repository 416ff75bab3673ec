// Puts a text into the global `script` as ReadSukFile would: a block of exactly the text's
// length with nothing after it, so that AddressSanitizer sees any read past the end.
#pragma once
#include <stdlib.h>
#include <string.h>

#include <string>

#include "config/suk_core.h"
#include "common/run_state_core.h"

struct ScriptFixture {
    explicit ScriptFixture(const std::string &text, int32_t minimum = 0)
    {
        Load(text);
        savedType = chosenInstallType;
        chosenInstallType = minimum ? installTypeMinimum : installTypeFull;
    }
    ~ScriptFixture()
    {
        FreeSukFile(&script);
        chosenInstallType = savedType;
    }
    void Load(const std::string &text)
    {
        FreeSukFile(&script);
        script.bytes = static_cast<unsigned char *>(malloc(text.empty() ? 1 : text.size()));
        if (!text.empty())
            memcpy(script.bytes, text.data(), text.size());
        script.length = static_cast<uint32_t>(text.size());
    }
    int32_t savedType;
};
