// The setup script's vocabulary: the section tags and the settings of the catalogue.
#pragma once
#include <string>

enum { sectionTagCount = 11 };
extern const char *const sectionTags[sectionTagCount];

// How a setting's value is checked.
enum SettingKind {
    settingFlag,      // 0 or 1
    settingDirectX,   // a DirectX version the ranks know, 0 to 25
    settingBrush,     // red,green,blue, each 0 to 255
    settingText,      // any text but an empty one
    settingDiscFile,  // a file of the disc's source folder; optional
    settingNumber,    // a count or a size, 0 to 2147483647
};

struct Setting {
    const char *key;  // with its "="
    SettingKind kind;
    bool required;
};

enum { catalogueSettingCount = 11 };
extern const Setting settings[catalogueSettingCount];

// The tag a line begins with; null when it begins with none.
const char *TagBeginning(const std::string &line);

// The catalogue's setting a line begins with; null when it begins with none.
const Setting *SettingBeginning(const std::string &line);

// A line shaped like a tag, "<...>", whether the catalogue knows it or not.
bool LooksLikeTag(const std::string &line);
