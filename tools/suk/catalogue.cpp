/*
 * Holds the tables of the script's tags and settings and finds the entry that a line begins with.
 * The lookups compare bytes exactly, so case counts, and they ignore what follows the tag or key.
 * What they return points into these static tables, so callers must not free it.
 */
#include "tools/suk/catalogue.h"

const char *const sectionTags[sectionTagCount] = {
    "<FULL>",      "<MINIMUM>", "<REG_F>",     "<REG_M>",       "<SHORTCUT_F>",
    "<SHORTCUT_M>", "<RUN>",    "<INSUT_BMP>", "<ANINSUT_BMP>", "<CHAR_FILE>",
    "<SAVE_DATA>",
};

const Setting settings[catalogueSettingCount] = {
    {"BMP_STRETCH=", settingFlag, true},      {"DIRECTX_Ver=", settingDirectX, true},
    {"MOZI_HYOU=", settingFlag, true},        {"BRUSH=", settingBrush, true},
    {"CASE_NAME=", settingText, true},        {"OP_MOVE_DIR=", settingDiscFile, false},
    {"DIRECTX-EXE=", settingDiscFile, false}, {"FULL_SIZE=", settingNumber, true},
    {"MINI_SIZE=", settingNumber, true},       {"FULL_KAZU=", settingNumber, true},
    {"MINI_KAZU=", settingNumber, true},
};

const char *TagBeginning(const std::string &line)
{
    // No tag is the beginning of another, so the order of the table does not affect the result. A
    // line shorter than the tag compares unequal.
    for (const char *tag : sectionTags)
        if (line.compare(0, std::string(tag).size(), tag) == 0)
            return tag;
    return nullptr;
}

const Setting *SettingBeginning(const std::string &line)
{
    for (const Setting &setting : settings)
        if (line.compare(0, std::string(setting.key).size(), setting.key) == 0)
            return &setting;
    return nullptr;
}

bool LooksLikeTag(const std::string &line)
{
    // The size test keeps front and back off an empty line and refuses a lone "<"; "<>" passes.
    return line.size() >= 2 && line.front() == '<' && line.back() == '>';
}
