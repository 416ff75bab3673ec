/*
 * Feeds location texts to ParseRegistryLocation, with the separator as a parameter, and compares
 * the root number, subkey and value name that come out. The parser does not judge the first byte,
 * so a root number has to pass IsKnownRootIndex before it can be used. A part too long for its
 * buffer gives root -1, which that check refuses.
 */
#include <gtest/gtest.h>

#include <string>

#include "config/registry_location_core.h"

namespace {

struct LocationCase {
    const char *name;
    char separator;
    std::string location;
    int32_t rootIndex;
    const char *subkey;
    const char *valueName;
};
// GoogleTest prints a parameter through this function when a case fails; without it the struct
// would show up as raw bytes.
void PrintTo(const LocationCase &c, std::ostream *os) { *os << c.name; }

class RegistryLocation : public ::testing::TestWithParam<LocationCase> {};

TEST_P(RegistryLocation, Parses)
{
    const LocationCase &c = GetParam();
    ParsedLocation parsed;
    // The filler exposes a field that the parser leaves unwritten or without a terminator, above
    // all where an empty string is expected.
    memset(&parsed, 'x', sizeof parsed);
    ParseRegistryLocation(c.separator, c.location.c_str(), parsed);
    EXPECT_EQ(parsed.rootIndex, c.rootIndex);
    EXPECT_STREQ(parsed.subkey, c.subkey);
    EXPECT_STREQ(parsed.valueName, c.valueName);
}

// The root number is the first byte minus '0' even when that byte is no digit: "HKLM-x" gives 72 -
// 48 = 24, and the empty text gives 0 - 48 = -48 from its terminator.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegistryLocation,
    ::testing::Values(
        LocationCase{"currentUser", '-', "1Software\\Example\\Game-InstallDir", 1,
                     "Software\\Example\\Game", "InstallDir"},
        LocationCase{"onlyTheFirstDashSeparates", '-', "2Software\\Example-Path-2", 2,
                     "Software\\Example", "Path-2"},
        LocationCase{"emptySubkey", '-', "2-Software\\Example", 2, "", "Software\\Example"},
        LocationCase{"defaultValue", '-', "2Software\\Example", 2, "Software\\Example", ""},
        LocationCase{"sample", '-', "2SOFTWARE\\Puruemonaka\\Brimvale-InstallDir", 2,
                     "SOFTWARE\\Puruemonaka\\Brimvale", "InstallDir"},
        LocationCase{"digitOnly", '-', "6", 6, "", ""},
        LocationCase{"empty", '-', "", -'0', "", ""},
        LocationCase{"notADigit", '-', "HKLM-x", 'H' - '0', "KLM", "x"},
        LocationCase{"backslashSeparator", '\\', "2SOFTWARE\\A\\B", 2, "SOFTWARE", "A\\B"},
        // ソ is 83 5C: its trail byte is not a separator.
        LocationCase{"trailByteIsNoSeparator", '\\', "1ソフト\\Key", 1, "ソフト", "Key"},
        LocationCase{"japaneseKey", '-', "1Software\\ぷるえもなか-場所", 1,
                     "Software\\ぷるえもなか", "場所"}),
    [](const ::testing::TestParamInfo<LocationCase> &info) { return info.param.name; });

TEST(RegistryLocation, PartsThatDoNotFitSelectNoRoot)
{
    ParsedLocation parsed;
    // Each part has room for 511 bytes and a terminator: 512 bytes of subkey or of value name
    // fail, 511 of both pass.
    ParseRegistryLocation('-', ("2" + std::string(512, 'k') + "-v").c_str(), parsed);
    EXPECT_EQ(parsed.rootIndex, -1);
    EXPECT_STREQ(parsed.subkey, "");
    EXPECT_FALSE(IsKnownRootIndex(parsed.rootIndex));
    ParseRegistryLocation('-', ("2k-" + std::string(512, 'v')).c_str(), parsed);
    EXPECT_EQ(parsed.rootIndex, -1);
    ParseRegistryLocation('-', ("2" + std::string(511, 'k') + "-" + std::string(511, 'v')).c_str(),
                          parsed);
    EXPECT_EQ(parsed.rootIndex, 2);
    EXPECT_EQ(strlen(parsed.subkey), 511u);
    EXPECT_EQ(strlen(parsed.valueName), 511u);
}

TEST(RegistryLocation, KnownRootDigits)
{
    // -1 has to be refused because the parser uses it for a location that does not fit; 7 is the
    // first number above the range.
    for (int32_t i = -1; i <= 7; ++i)
        EXPECT_EQ(IsKnownRootIndex(i), i >= 0 && i <= 6) << i;
}

}  // namespace
