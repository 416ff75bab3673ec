/*
 * Tests the check that keeps paths from the script below their folder. FindScriptPathFault sorts a
 * path into sound, rooted, climbing or device, ScriptPathFaultElement points at the part that
 * caused it, FindRefusedPath applies the check to a list, and FormatScriptPathFault turns the
 * result into a message. The check works on the text alone, and elements are split at "\" and "/"
 * with double-byte characters kept whole.
 */
#include <gtest/gtest.h>

#include <string.h>

#include <set>
#include <string>

#include "config/script_paths_core.h"

namespace {

struct PathCase {
    const char *path;
    ScriptPathFault fault;
    const char *element;  // the element that makes the fault; null: the whole path
};

// A colon anywhere makes a path rooted, stream names included. An element of only dots and spaces
// with at least two dots climbs, and ".." is refused even in "tools\..", which would not leave the
// folder. A device is recognised by the name before the first dot, with spaces around it ignored:
// "Con .log" and " nul" are refused, while "COM10" and "LPT1x.txt" are sound because the whole
// name has to match.
const PathCase pathCases[] = {
    // Paths below their folder, CP932 names whose trail byte is 0x5C among them.
    {"", scriptPathSound, nullptr},
    {"Brimvale", scriptPathSound, nullptr},
    {"bin\\Brimvale.exe", scriptPathSound, nullptr},
    {"tools\\firstrun.exe", scriptPathSound, nullptr},
    {"movie\\opening.mpg", scriptPathSound, nullptr},
    {"ソフト\\表", scriptPathSound, nullptr},
    {"ソ..", scriptPathSound, nullptr},        // 83 5C 2E 2E: no ".." element
    {"表NUL", scriptPathSound, nullptr},       // 95 5C 4E 55 4C: no "NUL" element
    {"表\\COM1ソ", scriptPathSound, nullptr},
    {"ゲームソフト\\表示.exe", scriptPathSound, nullptr},
    {".\\setup.exe", scriptPathSound, nullptr},
    {"...x\\a", scriptPathSound, nullptr},
    {"console.exe", scriptPathSound, nullptr},
    {"NULL", scriptPathSound, nullptr},
    {"COM", scriptPathSound, nullptr},
    {"COM10", scriptPathSound, nullptr},
    {"LPT1x.txt", scriptPathSound, nullptr},
    {"CONIN", scriptPathSound, nullptr},
    {"aux_data\\nul_", scriptPathSound, nullptr},
    {"a\\\x83", scriptPathSound, nullptr},  // a lone lead byte at the end
    // A drive or a root.
    {"C:", scriptPathRooted, nullptr},
    {"C:\\BrimOut", scriptPathRooted, nullptr},
    {"c:BrimOut", scriptPathRooted, nullptr},
    {"\\BrimOut", scriptPathRooted, nullptr},
    {"\\\\server\\share\\x.exe", scriptPathRooted, nullptr},
    {"/BrimOut", scriptPathRooted, nullptr},
    {"data\\probe.exe:stream", scriptPathRooted, nullptr},
    {"表:x", scriptPathRooted, nullptr},
    // Climbing out.
    {"..", scriptPathClimbs, ".."},
    {"..\\..\\BrimOut", scriptPathClimbs, ".."},
    {"..\\..\\..\\lab\\probe.exe", scriptPathClimbs, ".."},
    {"tools\\..\\..\\probe.exe", scriptPathClimbs, ".."},
    {"tools/../probe.exe", scriptPathClimbs, ".."},
    {"tools\\..", scriptPathClimbs, ".."},
    {"...", scriptPathClimbs, "..."},
    {"a\\. .\\b", scriptPathClimbs, ". ."},
    {"a\\.. \\b", scriptPathClimbs, ".. "},
    {"ソ\\..\\x", scriptPathClimbs, ".."},
    {"表\\..", scriptPathClimbs, ".."},
    // Devices, in any element and case, with or without an extension.
    {"NUL", scriptPathDevice, "NUL"},
    {"nul", scriptPathDevice, "nul"},
    {"Con", scriptPathDevice, "Con"},
    {"PRN.txt", scriptPathDevice, "PRN.txt"},
    {"aux.dat.bak", scriptPathDevice, "aux.dat.bak"},
    {"COM1", scriptPathDevice, "COM1"},
    {"com9.log", scriptPathDevice, "com9.log"},
    {"LPT1", scriptPathDevice, "LPT1"},
    {"lpt0.exe", scriptPathDevice, "lpt0.exe"},
    {"CONIN$", scriptPathDevice, "CONIN$"},
    {"conout$.txt", scriptPathDevice, "conout$.txt"},
    {"movie\\CON.mpg", scriptPathDevice, "CON.mpg"},
    {"NUL\\probe.exe", scriptPathDevice, "NUL"},
    {"movie/nul", scriptPathDevice, "nul"},
    {"Con .log", scriptPathDevice, "Con .log"},
    {" nul", scriptPathDevice, " nul"},
    {"表\\NUL", scriptPathDevice, "NUL"},
    {"ソフト\\aux", scriptPathDevice, "aux"},
};

// The quotes keep the empty path and leading spaces visible in the test output.
void PrintTo(const PathCase &c, std::ostream *os) { *os << '"' << c.path << '"'; }

class ScriptPathTable : public ::testing::TestWithParam<PathCase> {};

TEST_P(ScriptPathTable, FindsTheFaultAndItsElement)
{
    const PathCase &c = GetParam();
    EXPECT_EQ(c.fault, FindScriptPathFault(c.path));
    size_t length = 0;
    const char *element = ScriptPathFaultElement(c.path, c.fault, length);
    // A null element in the table stands for the whole path, which is what a sound or rooted path
    // gives back. The result has no terminator of its own, so it is compared by its length.
    EXPECT_EQ(c.element != nullptr ? std::string(c.element) : std::string(c.path), std::string(element, length));
    // The element has to be a stretch of the path that was passed in, not a copy, so it stays
    // valid only as long as that path does.
    EXPECT_GE(element, c.path);
    EXPECT_LE(element + length, c.path + strlen(c.path));
}

INSTANTIATE_TEST_SUITE_P(Cases, ScriptPathTable, ::testing::ValuesIn(pathCases));

TEST(ScriptPathFault, TheFirstRefusedOfSeveralPathsIsTheOneSaid)
{
    const char *folder = "Brimvale";
    const char *climbing = "..\\BrimOut";
    const char *device = "bin\\NUL";
    const char *empty = "";
    // The order of the list decides, not the kind of fault: the same two bad paths appear in both
    // orders, and the earlier one is returned each time.
    const struct {
        std::initializer_list<const char *> paths;
        const char *refused;
        ScriptPathFault fault;
    } cases[] = {
        {{folder, empty}, nullptr, scriptPathSound},
        {{}, nullptr, scriptPathSound},
        {{folder, device, climbing}, device, scriptPathDevice},
        {{climbing, device}, climbing, scriptPathClimbs},
    };
    for (const auto &c : cases) {
        // Starting from a fault that no case expects shows that the function also writes the sound
        // result, even for an empty list.
        ScriptPathFault fault = scriptPathRooted;
        // This compares pointers, not text: the caller gets back the very pointer it put in the
        // list, or null when nothing is refused.
        EXPECT_EQ(c.refused, FindRefusedPath(c.paths, fault));
        EXPECT_EQ(c.fault, fault);
    }
}

TEST(ScriptPathFault, TheMessageNamesThePathWhyAndWhatIsNotDone)
{
    const struct {
        ScriptPathFault fault;
        const char *path;
        const char *consequence;
    } cases[] = {
        {scriptPathRooted, "C:\\BrimOut", scriptPathStopsInstall},
        {scriptPathClimbs, "..\\..\\..\\lab\\probe.exe", scriptPathSkipsProgram},
        {scriptPathDevice, "movie\\CON.mpg", scriptPathSkipsMovie},
    };
    // A set drops duplicates, so three entries at the end mean that no two faults share a reason.
    std::set<std::string> reasons;
    for (const auto &c : cases) {
        char text[1024];
        ASSERT_TRUE(FormatScriptPathFault(text, sizeof text, c.path, c.fault, c.consequence));
        const std::string message = text;
        EXPECT_EQ(0u, message.find(std::string("インストール情報のパス「") + c.path + "」は使用できません。\n"))
            << message;
        // The last match of the consequence has to start exactly its own length before the end, so
        // nothing may follow it, not even a line break.
        EXPECT_EQ(message.size() - strlen(c.consequence), message.rfind(c.consequence)) << message;
        // The line between says why, differently for each fault.
        const size_t first = message.find('\n');
        // The reason lies between the first and the last line break; the assertion below demands
        // at least one byte there before it is cut out.
        const size_t last = message.rfind('\n');
        ASSERT_LT(first + 1, last) << message;
        reasons.insert(message.substr(first + 1, last - first - 1));
    }
    EXPECT_EQ(3u, reasons.size());
}

TEST(ScriptPathFault, AMessageThatDoesNotFitIsCut)
{
    // On overflow the buffer is filled to 31 bytes and a terminator and false is returned, so the
    // caller still has the start of the message to show.
    char text[32];
    EXPECT_FALSE(FormatScriptPathFault(text, sizeof text, "..\\..\\BrimOut", scriptPathClimbs,
                                       scriptPathStopsInstall));
    EXPECT_EQ(sizeof text - 1, strlen(text));
}

}  // namespace
