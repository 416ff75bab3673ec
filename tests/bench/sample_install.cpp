/*
 * Builds variants of the sample disc on D: and checks what an install of it left behind. The
 * expectations are worked out from the disc itself: DiscScriptLines decodes the setup script,
 * Section cuts out one tagged part, and ExpectedFiles applies the exclusions to the data folder.
 * The Expect functions compare those results with the installed files, the records in the AN
 * folder, the registry, the shell links and the first program started. They read D: at the time of
 * the check, so the disc of the install must still be there.
 */
#include "tests/bench/sample_install.h"

#include "platform/text_boundary.h"

#include "tests/bench/bench.h"
#include "tests/bench/install_effects.h"
#include "tests/bench/standin_log.h"
#include "tests/bench/uidriver.h"
#include "tests/bench/uninstall_flow.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>

const char sampleInstallFolder[] = "C:\\Program Files\\ぷるえもなか\\Brimvale";
const char sampleInstallKey[] = "SOFTWARE\\Puruemonaka\\Brimvale";

std::string ShellFolder(int id)
{
    wchar_t path[MAX_PATH] = {};
    std::string cp932;
    // The path is converted only when the shell gave one. A failure is recorded without ending the
    // test, so the caller goes on with whatever the string then holds, which is empty when the
    // shell call failed.
    if (FAILED(SHGetFolderPathW(nullptr, id, nullptr, 0, path)) || Cp932FromWide(path, cp932) != TextConversion::Done)
        ADD_FAILURE() << "no shell folder " << id << " in CP932: " << Utf8(std::wstring(path));
    return cp932;
}

std::vector<std::string> DiscScriptLines()
{
    std::string text = DecodeSukBytes(ReadFileBytes("D:\\Install.suk"));
    std::vector<std::string> lines;
    size_t at = 0;
    for (size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(text.substr(at, end - at));
    // Text after the last line ending still counts as a line: "A\r\nB" and "A\r\nB\r\n" both give
    // A and B. WriteDiscScript ends each line, so reading and writing back adds an ending that was
    // absent.
    if (at < text.size())
        lines.push_back(text.substr(at));
    return lines;
}

void WriteDiscScript(const std::vector<std::string> &lines)
{
    std::string text;
    for (const std::string &line : lines)
        text += line + "\r\n";
    // The same DecodeSukBytes call serves both directions here: it turns stored bytes into text
    // when reading and text into stored bytes when writing.
    ASSERT_TRUE(WriteFileBytes("D:\\Install.suk", DecodeSukBytes(text)));
}

std::vector<std::string> Section(const std::vector<std::string> &lines, const std::string &tag)
{
    std::vector<std::string> entries;
    auto begin = std::find(lines.begin(), lines.end(), tag);
    // A section is opened and closed by the same tag, so the search starts one line after the
    // first. The opening line must equal the tag, while the closing one need only begin with it.
    // The lines "<REG_F>", "a", "b", "<REG_F>" give a and b; an absent tag gives an empty list,
    // and an unclosed section runs to the last line.
    for (auto it = begin == lines.end() ? begin : begin + 1; it != lines.end() && it->rfind(tag, 0) != 0; ++it)
        entries.push_back(*it);
    return entries;
}

// The files of the disc's data folder that an install of the type takes: no folder with a
// dot on the way, no file whose name begins with a dot, nothing that an entry of the
// type's section begins.
std::set<std::string> ExpectedFiles(bool minimum)
{
    std::vector<std::string> exclusions = Section(DiscScriptLines(), minimum ? "<MINIMUM>" : "<FULL>");
    std::set<std::string> expected;
    for (const std::string &path : FilesBelow("D:\\data")) {
        // For "prg\system.dat" the backslash is at 3, so folders is "prg" and name is
        // "system.dat". The dot test on folders covers the whole way down, so "a.b\c\d.txt" is
        // left out too.
        size_t last = LastBackslash(path);
        std::string folders = last == std::string::npos ? "" : path.substr(0, last);
        std::string name = last == std::string::npos ? path : path.substr(last + 1);
        if (folders.find('.') != std::string::npos || name[0] == '.')
            continue;
        bool excluded = false;
        // An entry is a plain prefix without regard to case, not a whole folder or file name:
        // "sub\b" leaves out both "sub\bgm.dat" and "SUB\big\x.dat". An empty entry would leave
        // out every file.
        for (const std::string &entry : exclusions)
            excluded = excluded || Lower(path).rfind(Lower(entry), 0) == 0;
        if (!excluded)
            expected.insert(path);
    }
    return expected;
}

int DeclaredCount(const char *key)
{
    // The key is passed with its "=", so that atoi starts at the digits. A missing line gives -1,
    // which no number of files can equal; a line without digits gives 0.
    for (const std::string &line : DiscScriptLines())
        if (line.rfind(key, 0) == 0)
            return atoi(line.c_str() + strlen(key));
    return -1;
}

// Raises the count that `key` declares in the decoded script by `more` (the declared counts
// follow the files added to the tree, so the progress means what it says). Gives the new
// count, or -1 when the script has no such line.
static int RaiseDeclaredCount(std::string &text, const std::string &key, int more)
{
    // The line ending in front ties the key to the start of a line; a key on the script's very
    // first line is therefore not found.
    size_t at = text.find("\r\n" + key);
    if (at == std::string::npos)
        return -1;
    // The 2 steps over the "\r\n" that was searched for along with the key. With "FULL_KAZU=12"
    // and 30 more, the "12" is replaced by "42", and the text may grow by a digit. When the line
    // is the last and has no ending, the huge length is cut to the rest of the text.
    at += 2 + key.size();
    size_t end = text.find("\r\n", at);
    const int raised = atoi(text.substr(at, end - at).c_str()) + more;
    text.replace(at, end - at, std::to_string(raised));
    return raised;
}

int MakeLargeDisc(int bulkFolders, int bulkFilesPerFolder)
{
    if (!MakeDisc('D', true)) {
        ADD_FAILURE() << "the sample disc could not be put on D:";
        return 0;
    }
    const int added = bulkFolders * bulkFilesPerFolder;
    for (int f = 0; f < bulkFolders; ++f) {
        char sub[64];
        snprintf(sub, sizeof sub, "D:\\data\\bulk\\%02d", f);
        if (!MakeFolders(sub)) {
            ADD_FAILURE() << "no folder " << sub;
            return 0;
        }
        for (int i = 0; i < bulkFilesPerFolder; ++i) {
            char path[96];
            // The number runs on across the folders, so that no two files share a name: with 100
            // files per folder, file 5 of folder 2 is "bulk\02\item0205.dat". The content holds
            // the path and so differs from file to file as well.
            snprintf(path, sizeof path, "%s\\item%04d.dat", sub, f * bulkFilesPerFolder + i);
            if (!WriteFileBytes(path, std::string("bulk item ") + path + "\r\n")) {
                ADD_FAILURE() << "could not write " << path;
                return 0;
            }
        }
    }
    std::string text = DecodeSukBytes(ReadFileBytes("D:\\Install.suk"));
    // The bulk files count for both install types, so both numbers rise by the same amount in the
    // one decoded text. It is written back only after both were found; otherwise the script on D:
    // keeps its old counts.
    const int fullCount = RaiseDeclaredCount(text, "FULL_KAZU=", added);
    if (fullCount < 0 || RaiseDeclaredCount(text, "MINI_KAZU=", added) < 0 ||
        !WriteFileBytes("D:\\Install.suk", DecodeSukBytes(text))) {
        ADD_FAILURE() << "the script's declared counts could not be raised";
        return 0;
    }
    return fullCount;
}

bool InstallPathIsThere()
{
    std::string value;
    return ReadRegistryString(HKEY_LOCAL_MACHINE, sampleInstallKey, "InstallDir", &value);
}

std::string RegistryValue(HKEY root, const char *key, const char *name)
{
    std::string value;
    EXPECT_TRUE(ReadRegistryString(root, key, name, &value)) << key << "\\" << name;
    return value;
}

void ExpectLink(const std::string &link, const std::string &target, const std::string &workingFolder,
                const std::string &icon)
{
    SCOPED_TRACE(Utf8(link));
    LinkContents contents = ReadShellLink(link);
    // This ends only ExpectLink, not its caller, which is why ExpectShortcuts wraps the calls in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(contents.ok);
    EXPECT_EQ(Utf8(target), Utf8(contents.target));
    EXPECT_TRUE(FileExistsAt(contents.target)) << "the link's target exists";
    EXPECT_EQ(Utf8(workingFolder), Utf8(contents.workingFolder));
    EXPECT_EQ(Utf8(icon), Utf8(contents.iconPath));
}

void ExpectInstalledTree(const std::string &folder, bool minimum, bool declaredAsCopied,
                         const std::set<std::string> &usersFiles)
{
    const std::set<std::string> expected = ExpectedFiles(minimum);
    if (declaredAsCopied) {
        EXPECT_EQ(static_cast<int>(expected.size()), DeclaredCount(minimum ? "MINI_KAZU=" : "FULL_KAZU="))
            << "the disc's declared count is what the filter selects";
    }
    std::set<std::string> installed = FilesBelow(folder);
    // The installer's own records are not on the disc. Erasing each one must give 1, which proves
    // that it was there, and leaves a set that can be compared whole with the expected one, so
    // that a surplus file fails as well as a missing one.
    EXPECT_EQ(1u, installed.erase("AN\\CP_Data.suk"));
    EXPECT_EQ(1u, installed.erase("AN\\AN_Data.suk"));
    EXPECT_EQ(1u, installed.erase("AN\\UN_Data.suk"));
    for (const std::string &file : usersFiles)
        EXPECT_EQ(1u, installed.erase(file)) << "the user's own " << Utf8(file);
    EXPECT_EQ(expected, installed);
    // Each with the disc's bytes: a copy that met a fault may leave an empty or short file.
    for (const std::string &path : expected) {
        // The flag tells a file that could not be read from one that is truly empty, as both would
        // give an empty string.
        bool readable = false;
        const std::string installedBytes = ReadFileBytes(folder + "\\" + path, &readable);
        EXPECT_TRUE(readable && installedBytes == ReadFileBytes("D:\\data\\" + path))
            << Utf8(path) << ": " << installedBytes.size() << " bytes not the disc's";
    }
    EXPECT_FALSE(FileExistsAt(folder + "\\..\\Install_1.bmp")) << "the bitmap rounds leave nothing";

    // A file that is read-only on the disc is writable once installed.
    EXPECT_NE(0u, AttributesOf("D:\\data\\prg\\system.dat") & FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(0u, AttributesOf(folder + "\\prg\\system.dat") & FILE_ATTRIBUTE_READONLY);

    std::string list = DecodeSukBytes(ReadFileBytes(folder + "\\AN\\CP_Data.suk"));
    std::vector<std::string> lines = RecordLines(list);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ("<END>", lines.back());
    // Each line counts with its two-byte ending, so "<END>" adds 7. A sum equal to the file's size
    // rules out padding or a tail behind the last line.
    EXPECT_EQ(list.size(), [&] {
        size_t size = 0;
        for (const std::string &line : lines)
            size += line.size() + 2;
        return size;
    }()) << "nothing but lines";
    lines.pop_back();
    std::set<std::string> listed(lines.begin(), lines.end());
    // The set drops repeats, so equal sizes mean that no path is listed twice. The order of the
    // list is not checked.
    EXPECT_EQ(lines.size(), listed.size());
    std::set<std::string> expectedPaths;
    for (const std::string &path : expected)
        expectedPaths.insert(folder + "\\" + path);
    EXPECT_EQ(expectedPaths, listed);

    for (const std::string &path : {folder + "\\AN\\AN_Data.suk", folder + "\\AN\\CP_Data.suk",
                                    folder + "\\AN\\UN_Data.suk", folder + "\\AN"})
        EXPECT_NE(0u, AttributesOf(path) & FILE_ATTRIBUTE_HIDDEN) << Utf8(path);
}

void ExpectRecord(const std::string &folder, bool minimum)
{
    std::string stored = ReadFileBytes(folder + "\\AN\\AN_Data.suk");
    ASSERT_EQ(20047u, stored.size());
    std::string decoded = DecodeSukBytes(stored);
    std::string text = decoded.substr(0, decoded.find('\0'));
    // The file has its fixed size whatever the length of the text: the text ends at the first NUL,
    // and everything after it must be NUL as well.
    EXPECT_EQ(std::string::npos, decoded.find_first_not_of('\0', text.size()));
    std::vector<std::string> expected = {
        "ブリムベイル",
        folder,
        ShellFolder(CSIDL_COMMON_PROGRAMS) + "\\ブリムベイル",
        ShellFolder(CSIDL_DESKTOPDIRECTORY) + "\\ブリムベイル.lnk",
        "BrimvaleGameWindow",
        "<REG>",
        "2SOFTWARE\\Puruemonaka\\Brimvale",
        "1Software\\Puruemonaka\\Brimvale",
        "<REG>",
        "<TYPE>",
        minimum ? "MINI" : "FULL",
        "<CHAR_FILE>"};
    for (const std::string &line : Section(DiscScriptLines(), "<CHAR_FILE>"))
        expected.push_back(line);
    expected.push_back("<CHAR_FILE>");
    expected.push_back("<SAVE_DATA>");
    for (const std::string &line : Section(DiscScriptLines(), "<SAVE_DATA>"))
        expected.push_back(line);
    expected.push_back("<SAVE_DATA>");
    std::vector<std::string> lines = RecordLines(text);
    // This must be fatal, since the loop below uses one index for both lists.
    ASSERT_EQ(expected.size(), lines.size());
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(Utf8(expected[i]), Utf8(lines[i])) << "line " << i + 1;

    // The installed uninstaller's data: the install-path value's location and both registry
    // sections of the script, as script lines.
    std::string expectedData = "INSTALL_KEY=2SOFTWARE\\Puruemonaka\\Brimvale-InstallDir\r\n";
    // Both sections are expected whichever type was installed, so `minimum` plays no part here.
    for (const char *tag : {"<REG_F>", "<REG_M>"}) {
        expectedData += std::string(tag) + "\r\n";
        for (const std::string &line : Section(DiscScriptLines(), tag))
            expectedData += line + "\r\n";
        expectedData += std::string(tag) + "\r\n";
    }
    EXPECT_EQ(Utf8(expectedData), Utf8(DecodeSukBytes(ReadFileBytes(folder + "\\AN\\UN_Data.suk"))));
}

void ExpectRegistry(const std::string &folder, bool minimum)
{
    EXPECT_EQ(Utf8(folder), Utf8(RegistryValue(HKEY_LOCAL_MACHINE, sampleInstallKey, "InstallDir")));
    EXPECT_EQ("D:\\data", RegistryValue(HKEY_LOCAL_MACHINE, sampleInstallKey, "SourceDir"));
    EXPECT_EQ("1.00", RegistryValue(HKEY_LOCAL_MACHINE, sampleInstallKey, "Version"));
    EXPECT_EQ(minimum ? "MINI" : "FULL", RegistryValue(HKEY_LOCAL_MACHINE, sampleInstallKey, "InstallType"));
    EXPECT_EQ(Utf8(folder + "\\save"),
              Utf8(RegistryValue(HKEY_CURRENT_USER, "Software\\Puruemonaka\\Brimvale", "SaveFolder")));
    std::string stream;
    // Only the minimum install writes this value; after a full one it must be absent, not merely
    // empty.
    EXPECT_EQ(minimum, ReadRegistryString(HKEY_LOCAL_MACHINE, sampleInstallKey, "StreamFolder", &stream));
    if (minimum) {
        EXPECT_EQ("D:\\data", stream);
    }
}

void ExpectShortcuts(const std::string &folder, bool desktop)
{
    // The maker's name has a small ぇ here but a full-size え in sampleInstallFolder. They are two
    // different folder names and must not be made alike.
    const std::string menuFolder = ShellFolder(CSIDL_COMMON_PROGRAMS) + "\\ぷるぇもなか\\ブリムベイル";
    EXPECT_EQ((std::set<std::string>{"ブリムベイル.lnk", "はじめにお読みください.lnk", "アンインストール.lnk"}),
              FilesBelow(menuFolder));
    const std::string icon = folder + "\\Brimvale.ico";
    ASSERT_NO_FATAL_FAILURE(ExpectLink(menuFolder + "\\ブリムベイル.lnk", folder + "\\Brimvale.exe", folder, icon));
    ASSERT_NO_FATAL_FAILURE(ExpectLink(menuFolder + "\\はじめにお読みください.lnk", folder + "\\readme.txt", folder, ""));
    ASSERT_NO_FATAL_FAILURE(
        ExpectLink(menuFolder + "\\アンインストール.lnk", folder + "\\AN\\uninstall1.exe", folder + "\\AN", ""));
    const std::string desktopLink = ShellFolder(CSIDL_DESKTOPDIRECTORY) + "\\ブリムベイル.lnk";
    // Without the desktop choice the link must be absent, so a link left by an earlier install
    // fails this check.
    EXPECT_EQ(desktop, FileExistsAt(desktopLink));
    if (desktop) {
        ASSERT_NO_FATAL_FAILURE(ExpectLink(desktopLink, folder + "\\Brimvale.exe", folder, icon));
    }
}

void ExpectRunProgram(const std::string &folder, const std::string &standinLog)
{
    std::vector<StandinStart> starts = WaitForStandinStarts(standinLog, 1);
    ASSERT_EQ(1u, starts.size());
    EXPECT_EQ("firstrun", starts[0].name);
    EXPECT_TRUE(SameWindowsPath(folder + "\\tools\\firstrun.exe", starts[0].modulePath))
        << Utf8(starts[0].modulePath);
    // Both spellings of the folder are accepted, with and without the closing backslash.
    EXPECT_TRUE(SameWindowsPath(folder, starts[0].workingFolder) ||
                SameWindowsPath(folder + "\\", starts[0].workingFolder))
        << "started in the install folder, not in " << Utf8(starts[0].workingFolder);
}
