/*
 * Checks when the backdrop moves to its next picture, where a picture is placed, and how the
 * picture lists are read from the script. DecideSlide only returns a decision: its caller keeps
 * the picture index and the step between calls, a role that ChangePoints plays here. The list
 * readers take a tag and its length but no script, so each of their tests constructs a
 * ScriptFixture with the text first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backdrop/slideshow_core.h"
#include "tests/core/script_fixture.h"

namespace {

// Runs the due test as the drawing thread does, pass by pass, while the file count moves
// from 0 to `total`, and gives the count at which each picture change happened.
std::vector<int32_t> ChangePoints(int32_t total, uint8_t pictures)
{
    std::vector<int32_t> points;
    // DecideSlide fills this in through the reference, so it has to outlive the single pass. For
    // 100 files and 4 pictures it becomes 100 / 3 cut to 33, and changes fall at 33, 66 and 99.
    double step = 0.0;
    uint16_t index = 1;
    // The total itself is included because a change can fall on the last file, as with two
    // pictures and 10 files.
    for (int32_t done = 0; done <= total; ++done) {
        // Several passes may run at one count: a due picture changes once per pass.
        for (int pass = 0; pass < 10; ++pass) {
            SlideDecision decision = DecideSlide(total, done, pictures, index, step);
            // The index stops at pictures + 1, the mark of a finished list. Without a list it
            // starts there (1 < 0 + 1 is false), so no change can be recorded.
            if (decision == slideAdvance && index < pictures + 1) {
                ++index;
                points.push_back(done);
            } else if (decision == slideFinish) {
                index = static_cast<uint16_t>(pictures + 1);
            }
        }
    }
    return points;
}

TEST(DecideSlide, PicturesFollowTheFileCount)
{
    const struct {
        const char *name;
        int32_t total;
        uint8_t pictures;
        std::vector<int32_t> changes;
    } cases[] = {
        {"four pictures, 100 files: step 33", 100, 4, {33, 66, 99}},
        {"two pictures: the second at the end", 10, 2, {10}},
        {"one picture never changes", 100, 1, {}},
        {"no list", 100, 0, {}},
        // Step 0: every pass from the first file on advances, until the last picture.
        {"more pictures than files", 2, 5, {1, 1, 1, 1}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.changes, ChangePoints(c.total, c.pictures));
    }
}

TEST(DecideSlide, NothingIsDueBeforeTheWorkStartsOrWithoutATotal)
{
    double step = 0.0;
    EXPECT_EQ(slideKeep, DecideSlide(100, 0, 4, 1, step));
    EXPECT_EQ(slideKeep, DecideSlide(0, 50, 4, 1, step));
    EXPECT_EQ(0.0, step) << "the step is computed only once the work runs";
    // A count of 32 is one short of the first change, yet this call already stores the step.
    EXPECT_EQ(slideKeep, DecideSlide(100, 32, 4, 1, step));
    EXPECT_EQ(33.0, step);
}

TEST(DecideSlide, TheLastPictureFinishesTheListAndAFinishedListStays)
{
    double step = 0.0;
    EXPECT_EQ(slideFinish, DecideSlide(100, 99, 4, 4, step));
    // pictureCount + 1: finished; with step 33 nothing is due any more.
    EXPECT_EQ(slideKeep, DecideSlide(100, 100, 4, 5, step));
}

TEST(DecideSlide, AHugeStepDoesNotOverflow)
{
    double step = 0.0;
    const int32_t most = 2147483647;
    // Two pictures make the step the whole total, so one file short keeps the picture and the last
    // file advances it.
    EXPECT_EQ(slideKeep, DecideSlide(most, most - 1, 2, 1, step));
    EXPECT_EQ(slideAdvance, DecideSlide(most, most, 2, 1, step));
    // A finished list of two (index 3): the due count 3 * step lies beyond 32 bits and
    // must not wrap into a negative number that every count passes.
    EXPECT_EQ(slideKeep, DecideSlide(most, most, 2, 3, step));
}

TEST(CentredOrigin, HalvesTruncateTowardZero)
{
    // Each size is halved before the subtraction: 1024 and 101 give 512 - 50 = 462, while halving
    // the difference 923 would give 461. A picture larger than the screen gets a negative origin.
    const struct {
        int32_t screen, picture, origin;
    } cases[] = {
        {1024, 1000, 12}, {768, 800, -16}, {1024, 1024, 0},
        {1024, 101, 462},  // 512 - 50
        {768, 1, 384}, {1023, 1000, 11}, {100, 301, -100},  // 50 - 150
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.origin, CentredOrigin(c.screen, c.picture)) << c.screen << " " << c.picture;
}

// The same tag opens and closes a list.
std::string Section(const std::string &tag, const std::vector<std::string> &entries)
{
    std::string text = tag + "\r\n";
    for (const std::string &entry : entries)
        text += entry + "\r\n";
    return text + tag + "\r\n";
}

TEST(ReadPictureList, CountsTheEntriesAndKeepsTheFirst)
{
    const struct {
        const char *name;
        std::string script;
        bool found;
        uint8_t count;
        const char *first;
    } cases[] = {
        {"absent", "title\r\n<ANINSUT_BMP>\r\nx.bmp\r\n<ANINSUT_BMP>\r\n", false, 0, ""},
        {"three", "head\r\n" + Section("<INSUT_BMP>", {"pic\\a.bmp", "b.bmp", "c.bmp"}) + "END=1\r\n",
         true, 3, "pic\\a.bmp"},
        {"no entry", Section("<INSUT_BMP>", {}), true, 0, ""},
        {"empty first entry", Section("<INSUT_BMP>", {"", "b.bmp"}), true, 2, ""},
        {"unclosed at the end of the script", "<INSUT_BMP>\r\na.bmp\r\nb.bmp", true, 2, "a.bmp"},
        {"the tag inside another line is found too", "X<INSUT_BMP>\r\na.bmp\r\n<INSUT_BMP>\r\n",
         true, 1, "a.bmp"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptFixture fixture(c.script);
        // Both outputs start with wrong values, so the absent case also proves that a failed
        // search resets them.
        char first[512] = "garbage";
        uint8_t count = 99;
        EXPECT_EQ(c.found, ReadPictureList("<INSUT_BMP>", 11, first, count));
        EXPECT_EQ(c.count, count);
        EXPECT_STREQ(c.first, first);
    }
}

TEST(ReadPictureList, EntriesPastThe255thAreIgnored)
{
    std::vector<std::string> entries;
    for (int i = 1; i <= 300; ++i)
        entries.push_back("p" + std::to_string(i) + ".bmp");
    ScriptFixture fixture(Section("<INSUT_BMP>", entries));
    char first[512];
    uint8_t count = 0;
    ASSERT_TRUE(ReadPictureList("<INSUT_BMP>", 11, first, count));
    // The count is a single byte: 300 entries counted without a cap would wrap to 44.
    EXPECT_EQ(255, count);
    char entry[512];
    ASSERT_TRUE(ReadPictureEntry("<INSUT_BMP>", 11, 255, entry));
    EXPECT_STREQ("p255.bmp", entry);
}

TEST(ReadPictureEntry, GivesTheNumberedLineOrNothingPastTheList)
{
    ScriptFixture fixture("A=1\r\n" + Section("<ANINSUT_BMP>", {"u1.bmp", "sub\\u2.bmp", "u3.bmp"}));
    const struct {
        uint32_t number;
        const char *entry;
    } cases[] = {{1, "u1.bmp"}, {2, "sub\\u2.bmp"}, {3, "u3.bmp"}, {4, ""}, {200, ""}};
    for (const auto &c : cases) {
        char entry[512] = "garbage";
        // The result tells whether the list exists, not whether the entry does: number 4 of three
        // still gives true, with an empty entry.
        EXPECT_TRUE(ReadPictureEntry("<ANINSUT_BMP>", 13, c.number, entry));
        EXPECT_STREQ(c.entry, entry) << c.number;
    }
    char entry[512] = "garbage";
    EXPECT_FALSE(ReadPictureEntry("<INSUT_BMP>", 11, 1, entry));
    EXPECT_STREQ("", entry);
}

}  // namespace
