// Reading back, from a whole installation's record, what its registry values were written
// from: the install folder and type of the uninstall data, the registry lines of that type in
// the installed uninstaller's data.
#include "install/recorded_values_core.h"

#include "config/buffer_sizes_core.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using std::string;
using std::vector;
using namespace std::string_literals;

// The SukFile points into the string's own bytes and copies nothing, so the string must outlive it
// and keep its size. The length comes from size(), which counts a zero byte inside the text.
SukFile Of(string &text)
{
    return SukFile{reinterpret_cast<unsigned char *>(&text[0]), static_cast<uint32_t>(text.size())};
}

TEST(RecordedInstallation, GivesLineTwoAndTheType)
{
    // The zero byte case needs the s suffix: a plain literal would end at the zero, lose its type
    // and be refused for that instead.
    struct Case {
        const char *name;
        string record;
        bool read;
        const char *folder;
        bool minimum;
    } cases[] = {
        {"full", "T\n\nC:\\G\\ソフト表\n\nx\n\n<TYPE>\n\nFULL\n\n", true, "C:\\G\\ソフト表", false},
        {"minimum", "T\n\nC:\\G\n\n<REG>\n\n<REG>\n\n<TYPE>\n\nMINI\n\n", true, "C:\\G", true},
        {"no type", "T\n\nC:\\G\n\n", false, "", false},
        {"another type", "T\n\nC:\\G\n\n<TYPE>\n\nFULLER\n\n", false, "", false},
        {"no line two", "T\n\n", false, "", false},
        {"a zero byte in line two", "T\n\nC:\\G\0x\n\n<TYPE>\n\nFULL\n\n"s, false, "", false},
    };
    for (Case &c : cases) {
        SCOPED_TRACE(c.name);
        char folder[pathBufferSize];
        // Starts as the opposite of the expected type, so a read that succeeds without setting it
        // fails the check.
        bool minimum = !c.minimum;
        EXPECT_EQ(c.read, ReadRecordedInstallation(Of(c.record), folder, minimum));
        // The buffer is uninitialised, so a refused read has to empty it itself, even when line
        // two was good and only the type was missing.
        EXPECT_STREQ(c.folder, folder);
        if (c.read) {
            EXPECT_EQ(c.minimum, minimum);
        }
    }
    string cut = "T\n\n" + string(600, 'a') + "\n\n<TYPE>\n\nFULL\n\n";
    char folder[pathBufferSize];
    bool minimum = false;
    EXPECT_FALSE(ReadRecordedInstallation(Of(cut), folder, minimum)) << "a cut folder names another one";
}

TEST(RecordedRegistryLines, TakesTheTypesSectionOnly)
{
    // The INSTALL_KEY= line holds the same key text but stands outside both sections, so it must
    // not be returned. The <REG_M> line ends in a bare \n, which has to come off like \r\n.
    string data = "INSTALL_KEY=2SOFTWARE\\M\\G-InstallDir\r\n<REG_F>\r\n2SOFTWARE\\M\\G-InstallDir=%Dir\r\n"
                  "1Software\\M\\G-Save=%Dir\\save\r\n<REG_F>\r\n<REG_M>\r\n2SOFTWARE\\M\\G-Stream=%CD\n<REG_M>\r\n";
    EXPECT_EQ((vector<string>{"2SOFTWARE\\M\\G-InstallDir=%Dir", "1Software\\M\\G-Save=%Dir\\save"}),
              RecordedRegistryLines(Of(data), false));
    EXPECT_EQ((vector<string>{"2SOFTWARE\\M\\G-Stream=%CD"}), RecordedRegistryLines(Of(data), true));

    // A missing section gives an empty list, not the other type's lines.
    string withoutMinimum = "INSTALL_KEY=2X\\Y-Z\r\n<REG_F>\r\n2X\\Y-Z=%Dir\r\n<REG_F>\r\n";
    EXPECT_TRUE(RecordedRegistryLines(Of(withoutMinimum), true).empty());
    // The overlong line is dropped whole, and reading goes on with the line after it.
    string longLine = "<REG_F>\r\n2X\\Y-Z=" + string(600, 'v') + "\r\n2X\\Y-W=1\r\n<REG_F>\r\n";
    EXPECT_EQ((vector<string>{"2X\\Y-W=1"}), RecordedRegistryLines(Of(longLine), false)) << "never a cut line";
}

}  // namespace
