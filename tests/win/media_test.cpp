// The disc search over the bench's labelled drives (D: BRIMVALE, E: Brimvale, F: brimvale,
// G: BrimVale, H: BRIMVALE_DISC2, I: BRIM), answered through its real message boxes.
#include "launcher/startup.h"
#include "tests/bench/bench.h"
#include "tests/bench/message_boxes.h"

#include <gtest/gtest.h>

// Runs DetectMedia against sets of marker files on the labelled drives while a driver answers and
// records its message boxes. Each outcome is checked through the return value, the current
// directory and the recorded boxes. Marker files and the current directory outlive a single
// search, so both are reset before each one.
static const char failureText[] =
    "ブリムベイル Ver1.00 DVD-ROMを検出できませんでした。\n\n"
    "DVD-ROMが挿入されている場合はメディアを認識するまでお待ち\n"
    "頂き、もう一度外部インストーラーを実行して下さい。\n\n"
    "※DVD-ROM上の起動メニューが立ち上がった場合は「終了」\n"
    "　して下さい。";

struct Marker {
    char drive;
    int size;
};

// The std::string matters: a range-for over the bare literal would also visit its terminating
// null. Deleting an absent marker fails harmlessly. A drive added to the cases must be added here,
// or its marker carries over into the next case.
static void ClearMarkers()
{
    for (char letter : std::string("DEFGHI"))
        DeleteFileA((DriveRoot(letter) + "VERSION.TXT").c_str());
}

TEST(DetectMedia, AcceptsLabelledDrivesWithTheMarkerAndKeepsTheLastOne)
{
    // Labels count by their first eight characters, in three spellings: BRIMVALE_DISC2 on H:
    // passes, BRIM on I: is too short. Marker sizes 20 and 2048 pass; 0, 2 and 21 do not.
    const struct {
        const char *name;
        std::vector<Marker> markers;
        const char *current;  // the accepted root; null when none is accepted
    } cases[] = {
        {"BRIMVALE", {{'D', 20}}, "D:\\"},
        {"Brimvale", {{'E', 20}}, "E:\\"},
        {"brimvale", {{'F', 20}}, "F:\\"},
        {"longer label", {{'H', 20}}, "H:\\"},
        {"BrimVale is not a form", {{'G', 20}}, nullptr},
        {"label shorter than eight", {{'I', 20}}, nullptr},
        {"two discs: the later one", {{'D', 20}, {'H', 20}}, "H:\\"},
        {"a rejected later drive keeps the earlier", {{'D', 20}, {'G', 20}}, "D:\\"},
        {"2048-byte marker", {{'D', 2048}}, "D:\\"},
        {"21-byte marker", {{'D', 21}}, nullptr},
        {"2-byte marker", {{'D', 2}}, nullptr},
        {"no marker", {}, nullptr},
        {"empty marker", {{'D', 0}}, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ClearMarkers();
        for (const Marker &m : c.markers)
            ASSERT_TRUE(MakeDisc(m.drive, false, m.size));
        // A successful search leaves the accepted root current, so without this reset a following
        // rejected case would not end in C:\.
        SetCurrentDirectoryA("C:\\");

        bool found = false;
        std::vector<ShownBox> boxes;
        ASSERT_NO_FATAL_FAILURE(Drive([&] { found = DetectMedia(); }, AnswerEveryBox(boxes, IDOK)));

        char current[MAX_PATH] = {};
        GetCurrentDirectoryA(sizeof current, current);
        ASSERT_GE(boxes.size(), 1u);
        EXPECT_EQ("ドライブ選択", boxes[0].caption);
        EXPECT_EQ("「ブリムベイル Ver1.00」DVD-ROMをDVD-ROMドライブに挿入し、\n"
                  "メディアが認識したのを確認して「OK」ボタンを押して下さい。",
                  boxes[0].text);
        if (c.current) {
            EXPECT_TRUE(found);
            EXPECT_STREQ(c.current, current);
            EXPECT_EQ(1u, boxes.size()) << "a rejected drive is skipped without a message";
        } else {
            EXPECT_FALSE(found);
            EXPECT_STREQ("C:\\", current);
            ASSERT_EQ(2u, boxes.size());
            EXPECT_EQ("エラー", boxes[1].caption);
            EXPECT_EQ(failureText, boxes[1].text);
        }
    }
}

TEST(DetectMedia, CancelAtThePromptShowsNothingElse)
{
    ClearMarkers();
    // This disc would be accepted after OK, so the false result below comes from the Cancel
    // answer, not from a missing disc.
    ASSERT_TRUE(MakeDisc('D', false, 20));
    SetCurrentDirectoryA("C:\\");
    std::vector<ShownBox> boxes;
    ASSERT_NO_FATAL_FAILURE(Drive([] { EXPECT_FALSE(DetectMedia()); }, AnswerEveryBox(boxes, IDCANCEL)));
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("ドライブ選択", boxes[0].caption);
    char current[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof current, current);
    EXPECT_STREQ("C:\\", current);
}
