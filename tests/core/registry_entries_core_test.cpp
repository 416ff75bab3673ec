/*
 * Checks the two text steps behind registry entries: SplitRegistryLine cuts a line into root
 * digit, key, value name and value, and ExpandValueTokens puts the install and source folders into
 * a value. Both report unusable input by returning false, and the tests also look at the outputs
 * after a failure, which must be empty and not left over. The functions run on local buffers, so
 * no registry is touched.
 */
#include <gtest/gtest.h>

#include <string>

#include "install/registry_entries_core.h"

namespace {

TEST(SplitRegistryLine, SeparatesAtTheFirstDashAndTheFirstEqualsSign)
{
    // The equals sign is looked for only after the dash: in "2K=x-N=v" the first "=" stays in the
    // key "K=x" and the second ends the name "N". A second dash before the equals sign belongs to
    // the value name, as in "2K-N-M=v".
    const struct {
        const char *line;
        int32_t root;
        const char *key, *valueName, *value;
    } cases[] = {
        {"2SOFTWARE\\Puruemonaka\\Brimvale-InstallDir=%Dir", 2, "SOFTWARE\\Puruemonaka\\Brimvale",
         "InstallDir", "%Dir"},
        {"1Software\\X-Range=a-b=c", 1, "Software\\X", "Range", "a-b=c"},
        {"0.bvs-=BrimvaleSave", 0, ".bvs", "", "BrimvaleSave"},
        {"6K-N=", 6, "K", "N", ""},
        {"2K-N-M=v", 2, "K", "N-M", "v"},
        {"2K=x-N=v", 2, "K=x", "N", "v"},
        {"2SOFTWARE\\ソフト-表=能", 2, "SOFTWARE\\ソフト", "表", "能"},
        {"2K-N=line\nfeed", 2, "K", "N", "line\nfeed"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        RegistryLine parsed;
        ASSERT_TRUE(SplitRegistryLine(c.line, parsed));
        EXPECT_EQ(parsed.rootIndex, c.root);
        EXPECT_STREQ(parsed.key, c.key);
        EXPECT_STREQ(parsed.valueName, c.valueName);
        EXPECT_STREQ(parsed.value, c.value);
    }
}

TEST(SplitRegistryLine, SkipsLinesWithoutARootDigitADashOrAnEqualsSign)
{
    // "7" lies just above the highest root digit and "/" just below "0", so both ends of the range
    // are tried.
    for (const char *line : {"", "7SOFTWARE\\X-N=v", "/SOFTWARE\\X-N=v", "ASOFTWARE-N=v",
                             "ソSOFTWARE-N=v", "2SOFTWARE\\X=v", "2SOFTWARE\\X-N", "2"}) {
        SCOPED_TRACE(line);
        RegistryLine parsed;
        EXPECT_FALSE(SplitRegistryLine(line, parsed));
        EXPECT_EQ(parsed.rootIndex, -1);
        EXPECT_STREQ(parsed.key, "");
        EXPECT_STREQ(parsed.value, "");
    }
}

TEST(ExpandValueTokens, ReplacesTheCaseSensitiveTokensAnywhere)
{
    const char folder[] = "C:\\Program Files\\ぷるえもなか\\Brimvale";
    const char source[] = "D:\\data";
    // Tokens may touch, as in "%CD%Dir", and a "%" that begins no full token is copied as it
    // stands.
    const struct {
        const char *value, *expanded;
    } cases[] = {
        {"%Dir", folder},
        {"%Dir\\save", "C:\\Program Files\\ぷるえもなか\\Brimvale\\save"},
        {"%CD%Dir", "D:\\dataC:\\Program Files\\ぷるえもなか\\Brimvale"},
        {"x%CDy%CD", "xD:\\datayD:\\data"},
        {"%dir %cd %DIR", "%dir %cd %DIR"},
        {"%Di %C 100%", "%Di %C 100%"},
        {"", ""},
        {"表%Dir", "表C:\\Program Files\\ぷるえもなか\\Brimvale"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        char expanded[512];
        ASSERT_TRUE(ExpandValueTokens(c.value, folder, source, expanded, sizeof expanded));
        EXPECT_STREQ(expanded, c.expanded);
    }
}

TEST(ExpandValueTokens, AValueThatDoesNotFitIsNotCut)
{
    // Two folders make 400 bytes and fit in 512 with the terminator; three make 600, so the call
    // fails and empties the output instead of leaving a shortened path.
    const std::string folder(200, 'f');
    char expanded[512];
    EXPECT_TRUE(ExpandValueTokens("%Dir%Dir", folder.c_str(), "", expanded, sizeof expanded));
    EXPECT_FALSE(ExpandValueTokens("%Dir%Dir%Dir", folder.c_str(), "", expanded, sizeof expanded));
    EXPECT_STREQ(expanded, "");
    // Without a usable install folder only values without "%Dir" can be written.
    EXPECT_FALSE(ExpandValueTokens("%Dir", nullptr, "D:\\", expanded, sizeof expanded));
    EXPECT_TRUE(ExpandValueTokens("%CD", nullptr, "D:\\", expanded, sizeof expanded));
    EXPECT_STREQ(expanded, "D:\\");
}

}  // namespace
