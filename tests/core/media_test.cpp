/*
 * Checks how a disc is recognised by its display name and by the size of a marker file, how the
 * marker's path is built, and how a drive list is split into roots. Each test runs a table of
 * inputs with the result expected for each. Many rows sit just beside a limit, so a rule one
 * character too loose or too strict fails.
 */
#include "common/media_core.h"

#include <gtest/gtest.h>
#include <string.h>

#include <string>
#include <vector>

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

// The number is judged as text, not by value: 209 begins with "20" and passes, 210 begins with
// "21", and 120 has those digits too late.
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

TEST(DiscMarker, PathIsTheRootAndTheFileNameOrNothing)
{
    const struct { const char *root; size_t size; const char *path; } cases[] = {
        {"D:\\", 512, "D:\\VERSION.TXT"},
        {"D:\\", 15, "D:\\VERSION.TXT"},  // 14 characters and the zero: just fits
        {"D:\\", 14, ""},                 // one byte short: nothing, never a cut path
        {"\\\\server\\share\\", 512, "\\\\server\\share\\VERSION.TXT"},
        {"", 512, "VERSION.TXT"},
    };
    for (const auto &c : cases) {
        char out[512];
        // Filled with x first, so an empty result proves that the function wrote the ending zero
        // itself, even when it fails.
        memset(out, 'x', sizeof out);
        EXPECT_EQ(c.path[0] != '\0', FormatMarkerPath(out, c.size, c.root)) << c.root << " " << c.size;
        EXPECT_STREQ(c.path, out) << c.root << " " << c.size;
    }
}

// The roots of a drive list, walked within its buffer.
static std::vector<std::string> Roots(const std::string &list)
{
    std::vector<std::string> roots;
    // NextDriveRoot moves this offset on with each root, so it starts at 0 and is kept between
    // calls.
    size_t at = 0;
    while (const char *root = NextDriveRoot(list.data(), list.size(), &at))
        roots.push_back(root);
    return roots;
}

TEST(DriveList, RootsUpToTheEmptyOneAndNeverPastTheBuffer)
{
    using List = std::vector<std::string>;
    const struct { const char *name; std::string list; List roots; } cases[] = {
        {"three drives", std::string("A:\\\0C:\\\0D:\\\0\0", 13), List{"A:\\", "C:\\", "D:\\"}},
        {"the empty list", std::string("\0", 1), List{}},
        {"no bytes at all", std::string(), List{}},
        {"what follows the empty root is not read", std::string("C:\\\0\0D:\\\0", 9), List{"C:\\"}},
        {"a last root without its zero is left out", std::string("C:\\\0D:\\", 7), List{"C:\\"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.roots, Roots(c.list)) << c.name;
}
