#include "common/media_core.h"

#include <gtest/gtest.h>

TEST(DiscLabel, FirstEightCharactersInOneOfThreeForms)
{
    const struct { const char *displayName; bool match; } cases[] = {
        {"BRIMVALE (D:)", true},
        {"Brimvale (E:)", true},
        {"brimvale (F:)", true},
        {"BRIMVALE_DISC2 (H:)", true},  // longer labels: only eight characters count
        {"BrimvaleXYZ", true},
        {"BRIMVALE", true},
        {"BrimVale (G:)", false},       // capitals at the first and fifth letter
        {"bRIMVALE (D:)", false},
        {"BRIMVAL", false},             // shorter than eight characters
        {"BRIM (I:)", false},
        {" (C:)", false},
        {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.match, DisplayNameMatchesDisc(c.displayName)) << c.displayName;
}

TEST(DiscMarker, SizeWrittenInDecimalBeginsWithTwenty)
{
    const struct { uint32_t size; bool accepted; } cases[] = {
        {20, true},   {200, true},  {209, true},  {2048, true}, {2099, true}, {20000000, true},
        {2, false},   {21, false},  {19, false},  {0, false},   {120, false}, {210, false},
        {0xFFFFFFFFu, false},  // a marker that does not open: "-1"
        {0xFFFFFFECu, false},  // -20 when read as signed
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.accepted, MarkerSizeAccepted(c.size)) << c.size;
}
