// What the uninstall takes as its own, over arbitrary texts: a link target inside the
// install folder, a record that belongs, a save line's normal form and the save-folder
// rule. The input is split at its first two zero bytes into three texts.
#include <stdint.h>
#include <string.h>

#include <string>

#include "config/cp932_core.h"
#include "tests/core/record_fixture.h"
#include "tests/core/script_fixture.h"
#include "tests/fuzz/fuzz_input.h"
#include "uninstall/keep_rules_core.h"
#include "common/recorded_removals_core.h"

static void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// True when a "/" stands in the text as a character of its own (not as the second byte of
// a lead byte's pair, which a malformed text may hold).
static bool HasSlashCharacter(const char *text)
{
    for (const char *p = text; *p != '\0'; p += IsCp932LeadByte(static_cast<unsigned char>(*p)) && p[1] ? 2 : 1) {
        if (*p == '/')
            return true;
    }
    return false;
}

// Three texts of a few hundred bytes each reach every rule (a save line of 511 bytes, a
// record line past its buffer); longer inputs only make each question slower.
enum { maxInputSize = 1024 };

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > maxInputSize)
        size = maxInputSize;
    const std::string first = TakeText(data, size);
    const std::string second = TakeText(data, size);
    const std::string third = TakeText(data, size);

    // A target inside the folder begins with the folder: never shorter than it.
    if (LinkTargetIsInside(first.c_str(), second.c_str()))
        Check(first.size() > second.size() || (!second.empty() && first.size() == second.size() &&
                                                EndsInBackslash(second.c_str())));
    // A path that may be walked holds a backslash of its own before its end.
    if (IsRemovableInstallPath(first.c_str()))
        Check(IsWellFormedCp932(first.c_str()) && FindFirstBackslash(first.c_str()) != nullptr);

    // The record: title, folder, then whatever follows.
    SukFile data2 = {nullptr, 0};
    {
        LoadedRecord record(data2, third);
        if (RecordBelongs(data2, first.c_str(), second.c_str()))
            Check(third.compare(0, first.size(), first) == 0 && IsRemovableInstallPath(second.c_str()));
    }

    // The normal form: no "/" of its own, never longer, and a second pass changes nothing.
    char normal[512];
    if (NormaliseSaveLine(first.c_str(), normal, sizeof normal)) {
        Check(strlen(normal) <= first.size());
        Check(!HasSlashCharacter(normal));
        char again[512];
        Check(NormaliseSaveLine(normal, again, sizeof again) && strcmp(normal, again) == 0);
    }

    // The save rules over a script whose <SAVE_DATA> section is the third text's lines.
    ScriptFixture script("<SAVE_DATA>\r\n" + third + "\r\n<SAVE_DATA>\r\n");
    IsSaveDataFile(first.c_str(), second.c_str());
    IsInSaveDataFolder(first.c_str(), second.c_str());
    return 0;
}
