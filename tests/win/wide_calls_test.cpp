// The program's CP932 names and texts through the platform's wide calls, on a system of any
// code page: this test is built without the program's manifest, so the process keeps the
// system's own code page, and what the program hands over is read back with the wide calls
// as UTF-16. Files, listings, platform paths, the registry and the list entry, message
// boxes, shell links and the shell's file operation.
#include "common/file_probes.h"
#include "common/list_entry.h"
#include "common/places_core.h"
#include "common/shell_files.h"
#include "common/shell_links.h"
#include "common/tree_walk.h"
#include "common/tree_walk_handles.h"
#include "platform/text_boundary.h"
#include "platform/wide_files.h"
#include "platform/wide_registry.h"
#include "platform/wide_windows.h"
#include "tests/bench/uidriver.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>

#include <string.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using std::string;
using std::wstring;

template <typename Case, typename = decltype(Case::what)>
std::ostream &operator<<(std::ostream &out, const Case &c)
{
    // The unnamed template parameter exists only for types with a `what` member, so the operator
    // drops out of the choice for every other type.
    return out << c.what;
}

const string top = "C:\\WideCalls";

// Any failure to read the attributes counts as not there.
bool ExistsWide(const wstring &path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Removes a folder and all in it by its wide name (nothing when it is not there).
void RemoveTree(const wstring &path)
{
    // The shell's operation reports an error for a missing path, which would fail the ASSERT below
    // on a first run.
    if (!ExistsWide(path))
        return;
    wstring list = path;
    // pFrom is a list that ends with an empty name, so it needs two zeros: this one and the one
    // c_str() adds.
    list.push_back(L'\0');
    SHFILEOPSTRUCTW operation = {};
    operation.wFunc = FO_DELETE;
    operation.pFrom = list.c_str();
    // Without this flag a question or progress window could wait for a user who is not there.
    operation.fFlags = FOF_NO_UI;
    ASSERT_EQ(0, SHFileOperationW(&operation));
    // The operation's return value alone is not relied on; the tree has to be really gone.
    ASSERT_FALSE(ExistsWide(path));
}

// A fresh, empty folder of the test.
string FreshFolder(const string &name)
{
    const string folder = top + "\\" + name;
    RemoveTree(WideOfCp932(folder));
    // CreateDirectoryW makes one level only, so the top comes first. Its result is ignored because
    // the folder usually exists already.
    CreateDirectoryW(WideOfCp932(top).c_str(), nullptr);
    // This call fails on a folder that exists, so its success also shows that the old one was
    // removed.
    EXPECT_TRUE(CreateDirectoryW(WideOfCp932(folder).c_str(), nullptr)) << GetLastError();
    return folder;
}

// Creates the file without the program's own calls, so a test of listing or deleting does not
// depend on the program's way of creating. It holds one byte.
void MakeFileWide(const wstring &path)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file) << GetLastError();
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(file, "x", 1, &written, nullptr));
    CloseHandle(file);
}

// The names of a disc's Japanese files, each in CP932 (as the script holds them) and as the
// platform must spell it.
struct JapaneseName {
    const char *what;
    // The bytes handed to the program's calls.
    const char *cp932;
    // Written out by hand and not converted from `cp932`, so an error in the conversion shows up
    // as a difference.
    const wchar_t *wide;
};

// The first character of 表示名 is the bytes 0x95 0x5C, and 0x5C is also the backslash: code that
// looks for separators byte by byte would cut the name in two. Half-width katakana take one byte
// each, the other characters two.
const JapaneseName japaneseNames[] = {
    {"kanji, one with the backslash's byte as its trail", "表示名", L"\u8868\u793A\u540D"},
    {"half-width katakana", "ｶﾀｶﾅ", L"\uFF76\uFF80\uFF76\uFF85"},
    {"circled one", "①番", L"\u2460\u756A"},
    // Code page 932 reads 0x8160 as the fullwidth tilde.
    {"the tilde of 0x8160", "\x81\x60", L"\uFF5E"},
};

// Holds no state of its own; each run gets one entry of japaneseNames.
class JapaneseFileTest : public ::testing::TestWithParam<JapaneseName> {};

// A folder and a file of the name made, probed, listed, moved, given an attribute and
// deleted: each step seen by the wide calls under the name's own UTF-16.
TEST_P(JapaneseFileTest, IsMadeListedMovedAndDeletedUnderItsOwnName)
{
    const JapaneseName &c = GetParam();
    const string parent = FreshFolder("files");
    const string folder = parent + "\\" + c.cp932;
    // Only the parent goes through WideOfCp932; the name under test comes from the table.
    const wstring wideFolder = WideOfCp932(parent) + L"\\" + c.wide;
    ASSERT_TRUE(CreateDirectoryCp932(folder.c_str(), nullptr)) << GetLastError();
    EXPECT_TRUE(ExistsWide(wideFolder));
    EXPECT_TRUE(PathExists(folder.c_str(), true));

    const string file = folder + "\\" + c.cp932 + ".txt";
    const wstring wideFile = wideFolder + L"\\" + c.wide + L".txt";
    HANDLE made = CreateFileCp932(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, made) << GetLastError();
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(made, "abc", 3, &written, nullptr));
    // The file was opened with share mode 0, so while this handle is open neither another open nor
    // the move below could succeed.
    CloseHandle(made);
    EXPECT_TRUE(ExistsWide(wideFile));
    EXPECT_TRUE(PathExists(file.c_str(), false));
    EXPECT_TRUE(FileExists(file.c_str()));
    uint64_t size = 0;
    EXPECT_TRUE(FileSizeAt(file.c_str(), size));
    EXPECT_EQ(3u, size);

    std::vector<FoundEntry> entries;
    DWORD error = 0;
    EXPECT_TRUE(ListFolderEntries(folder.c_str(), 512, entries, error)) << error;
    std::vector<string> names;
    for (const FoundEntry &entry : entries)
        names.push_back(entry.name);
    // The comparison includes order and count: the dot entries are passed on by the listing and
    // come first, and nothing else may appear beside the one file.
    EXPECT_EQ((std::vector<string>{".", "..", string(c.cp932) + ".txt"}), names);

    const string moved = folder + "\\" + c.cp932 + "2.txt";
    const wstring wideMoved = wideFolder + L"\\" + c.wide + L"2.txt";
    // The move stays within the folder, so only the name changes: the old wide name has to be gone
    // and the new one there.
    ASSERT_TRUE(MoveFileExCp932(file.c_str(), moved.c_str(), 0)) << GetLastError();
    EXPECT_FALSE(ExistsWide(wideFile));
    EXPECT_TRUE(ExistsWide(wideMoved));

    ASSERT_TRUE(SetFileAttributesCp932(moved.c_str(), FILE_ATTRIBUTE_READONLY)) << GetLastError();
    EXPECT_TRUE(GetFileAttributesW(wideMoved.c_str()) & FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(GetFileAttributesCp932(moved.c_str()) & FILE_ATTRIBUTE_READONLY);
    // Windows refuses to delete a read-only file, so the attribute is taken back before the
    // deletion.
    ASSERT_TRUE(SetFileAttributesCp932(moved.c_str(), FILE_ATTRIBUTE_NORMAL));
    ASSERT_TRUE(DeleteFileCp932(moved.c_str())) << GetLastError();
    EXPECT_FALSE(ExistsWide(wideMoved));

    // Possible only now that the one file in the folder has been deleted.
    EXPECT_TRUE(RemoveEmptyFolder(folder.c_str())) << GetLastError();
    EXPECT_FALSE(ExistsWide(wideFolder));
}

// Each table entry becomes a test of its own; a name added to the table is covered without further
// code.
INSTANTIATE_TEST_SUITE_P(Names, JapaneseFileTest, ::testing::ValuesIn(japaneseNames));

// CP932 has no Hangul, so this name has no spelling the program could hold.
const wchar_t hangulName[] = L"\uAC8C\uC784.txt";

// A folder holding an ASCII, a Japanese and a Hangul name.
string MixedFolder()
{
    const string folder = FreshFolder("mixed");
    MakeFileWide(WideOfCp932(folder) + L"\\a.txt");
    MakeFileWide(WideOfCp932(folder) + L"\\\u8868\u793A.txt");
    MakeFileWide(WideOfCp932(folder) + L"\\" + hangulName);
    return folder;
}

// The listing returns false with an error code and still fills in the entries it could name. A
// caller therefore must not take the entries for the whole folder without looking at the result.
TEST(Listing, AHangulNameIsLeftOutAndReportedWhileTheOthersAreListed)
{
    const string folder = MixedFolder();
    std::vector<FoundEntry> entries;
    DWORD error = 0;
    EXPECT_FALSE(ListFolderEntries(folder.c_str(), 512, entries, error));
    EXPECT_EQ(static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION), error);
    std::vector<string> names;
    for (const FoundEntry &entry : entries) {
        EXPECT_TRUE(entry.nameSpelled);
        names.push_back(entry.name);
    }
    EXPECT_EQ((std::vector<string>{".", "..", "a.txt", "表示.txt"}), names);

    // The search itself gives the Hangul entry, unnamed.
    FoundEntry entry;
    // The first entry arrives together with the search handle, so the loop looks at an entry
    // before it asks for the next.
    HANDLE search = FindFirstFileCp932((folder + "\\*").c_str(), entry);
    ASSERT_NE(INVALID_HANDLE_VALUE, search);
    int unspelled = 0;
    do {
        if (!entry.nameSpelled) {
            ++unspelled;
            EXPECT_STREQ("", entry.name);
        }
    } while (FindNextFileCp932(search, entry));
    FindClose(search);
    EXPECT_EQ(1, unspelled);
}

// Unlike ListFolderEntries, this listing succeeds with a Hangul name present: the entry is kept
// under its wide name and its CP932 name stays empty. An empty narrowName therefore means that the
// name cannot be spelled.
TEST(Listing, AHeldFolderNamesItsEntriesInCp932AndLeavesAHangulOneUnnamed)
{
    const string folder = MixedFolder();
    HANDLE held = OpenWalkTop(folder.c_str());
    ASSERT_NE(INVALID_HANDLE_VALUE, held) << GetLastError();
    std::vector<HeldEntry> entries;
    DWORD error = 0;
    EXPECT_TRUE(ListHeldFolder(held, entries, error)) << error;
    // The entries are used after this point, so they must not depend on the open folder.
    CloseHandle(held);
    const struct {
        const wchar_t *name;
        const char *narrow;
    } expected[] = {
        {L"a.txt", "a.txt"},
        {L"\u8868\u793A.txt", "表示.txt"},
        {hangulName, ""},
    };
    // Three files were made and three entries are expected, so this listing leaves out the dot
    // entries.
    ASSERT_EQ(3u, entries.size());
    for (const auto &e : expected) {
        SCOPED_TRACE(e.narrow);
        // Counting the matches makes the check independent of the listing's order. With three
        // entries in total and each expected name found once, nothing extra can hide.
        int found = 0;
        for (const HeldEntry &entry : entries) {
            if (entry.name == e.name) {
                ++found;
                EXPECT_EQ(e.narrow, entry.narrowName);
            }
        }
        EXPECT_EQ(1, found);
    }
}

// A platform path that CP932 cannot spell is given by its short name, which names the same
// folder; one it can spell is given as it is.
TEST(PlatformPath, IsItselfOrItsShortName)
{
    FreshFolder("paths");
    const struct {
        const char *what;
        const wchar_t *path;
        // Whether the path comes back unchanged; when false, another name for the same folder is
        // expected.
        bool itself;
    } cases[] = {
        {"japanese folder", L"C:\\WideCalls\\paths\\\u8868\u793A\u540D\uFF76\u2460", true},
        {"hangul folder", L"C:\\WideCalls\\paths\\\uAC8C\uC784\uD3F4\uB354", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(CreateDirectoryW(c.path, nullptr)) << GetLastError();
        // A character takes up to two bytes in CP932, so the buffer has twice MAX_PATH.
        char path[MAX_PATH * 2];
        ASSERT_EQ(TextConversion::Done, Cp932PathFromPlatform(c.path, path, sizeof path));
        const wstring back = WideOfCp932(path);
        // For the Hangul folder the way back must give a different text, since the original cannot
        // survive CP932.
        EXPECT_EQ(c.itself, back == c.path);
        EXPECT_TRUE(GetFileAttributesCp932(path) & FILE_ATTRIBUTE_DIRECTORY);
        wchar_t longPath[MAX_PATH] = {};
        ASSERT_NE(0u, GetLongPathNameW(back.c_str(), longPath, MAX_PATH)) << GetLastError();
        // Expanding the short name has to lead back to the original path, which shows that both
        // name the same folder.
        EXPECT_EQ(wstring(c.path), longPath);
    }
}

const char registryTop[] = "Software\\WideCalls";

// The value as the platform holds it, read with the wide call.
wstring StoredText(const wstring &key, const wchar_t *name)
{
    wchar_t text[256] = {};
    // The size is in bytes and leaves out the last character: 255 of 256 characters, or 510 bytes.
    // That last one stays zero from the initialiser, so the text is terminated in any case.
    DWORD size = sizeof text - sizeof text[0];
    DWORD type = 0;
    EXPECT_EQ(ERROR_SUCCESS, RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name, RRF_RT_REG_SZ, &type, text, &size));
    return text;
}

TEST(Registry, AJapaneseTextIsStoredAsItsUnicodeAndReadBackInCp932)
{
    // Clears what an interrupted earlier run may have left.
    RegDeleteTreeW(HKEY_CURRENT_USER, WideOfCp932(registryTop).c_str());
    // The key name begins with 表, whose second byte is the backslash's, directly after a real
    // separator. A split by bytes would create a different key.
    const string keyPath = string(registryTop) + "\\表示名ｶﾀｶﾅ";
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExCp932(HKEY_CURRENT_USER, keyPath.c_str(), 0, KEY_ALL_ACCESS, nullptr,
                                                 &key, nullptr));
    const string text = "ｶﾀｶﾅ①\x81\x60表示";
    // The size counts CP932 bytes with the closing zero: four katakana at one byte and four
    // characters at two make 12, so 13 is passed.
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueExCp932(key, "名前", REG_SZ, reinterpret_cast<const BYTE *>(text.c_str()),
                                                static_cast<DWORD>(text.size() + 1)));
    EXPECT_EQ(L"\uFF76\uFF80\uFF76\uFF85\u2460\uFF5E\u8868\u793A",
              StoredText(L"Software\\WideCalls\\\u8868\u793A\u540D\uFF76\uFF80\uFF76\uFF85", L"\u540D\u524D"));

    char back[64] = {};
    DWORD size = sizeof back;
    DWORD type = 0;
    EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExCp932(key, "名前", &type, reinterpret_cast<BYTE *>(back), &size));
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), type);
    EXPECT_EQ(text, back);
    // The size comes back in CP932 bytes as well, 13 here, and not as the 18 bytes of the stored
    // UTF-16 text.
    EXPECT_EQ(text.size() + 1, size);

    const wstring hangul = L"\uAC8C\uC784";
    // Written with the wide call, since the text cannot be expressed in CP932.
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueExW(key, L"hangul", 0, REG_SZ, reinterpret_cast<const BYTE *>(hangul.c_str()),
                                            static_cast<DWORD>((hangul.size() + 1) * sizeof(wchar_t))));
    memset(back, '#', sizeof back);
    // The previous query set `size` to the length it returned, so the full buffer size is given
    // again.
    size = sizeof back;
    // A text that cannot be spelled is an error to the caller, not a text with substitute
    // characters.
    EXPECT_EQ(ERROR_NO_UNICODE_TRANSLATION,
              RegQueryValueExCp932(key, "hangul", nullptr, reinterpret_cast<BYTE *>(back), &size));
    RegCloseKey(key);
    RegDeleteTreeW(HKEY_CURRENT_USER, WideOfCp932(registryTop).c_str());
}

// The list entry of an installation, written as the platform holds it, read by the program.
TEST(ListEntry, IsOursOnlyWhenItsFolderHasACp932Spelling)
{
    const struct {
        const char *what;
        const wchar_t *folder;
        // What ReadEntryOf has to conclude from the entry.
        EntryFinding finding;
        // The folder text the caller has to find in its buffer; empty when the entry is not ours.
        const char *read;
    } cases[] = {
        {"japanese folder", L"C:\\\u30B2\u30FC\u30E0\\\u8868\u793A\uFF76\u2460", entryOurs, "C:\\ゲーム\\表示ｶ①"},
        {"hangul folder", L"C:\\\uAC8C\uC784", entryNotOurs, ""},
    };
    const char location[] = "表示名ｶﾀｶﾅ";
    char entryKey[512];
    ASSERT_TRUE(FormatUninstallEntryKey(entryKey, sizeof entryKey, location));
    const wstring key = WideOfCp932(entryKey);
    // The part of the path below the install folder; each case puts its own folder in front.
    const wstring uninstaller = L"\\" + WideOfCp932(recordFolderName) + L"\\" + WideOfCp932(uninstallerFileName);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, key.c_str());
        // Both values are built from the same folder, so whether that folder can be spelled is the
        // only difference between the cases.
        const wstring values[][2] = {
            {L"UninstallString", L"\"" + wstring(c.folder) + uninstaller + L"\""},
            {L"InstallLocation", c.folder},
        };
        for (const auto &value : values) {
            ASSERT_EQ(ERROR_SUCCESS, RegSetKeyValueW(HKEY_LOCAL_MACHINE, key.c_str(), value[0].c_str(), REG_SZ,
                                                     value[1].c_str(),
                                                     static_cast<DWORD>((value[1].size() + 1) * sizeof(wchar_t))));
        }
        char folder[512];
        // With the buffer full of #, the empty result of the Hangul case proves that the function
        // cleared it and did not just leave it alone.
        memset(folder, '#', sizeof folder);
        EXPECT_EQ(c.finding, ReadEntryOf(location, folder, sizeof folder));
        EXPECT_STREQ(c.read, folder);
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, key.c_str());
    }
}

// Shared between the test and the box's thread. It lives on the test's stack, so the test has to
// wait for the thread before it returns. `answer` is written when the box closes and read only
// after that wait.
struct BoxShown {
    const char *text;
    const char *caption;
    int answer = 0;
};

// A message box does not return until it is answered, so it runs on a thread of its own while the
// test inspects it.
DWORD WINAPI ShowBox(void *parameter)
{
    auto *box = static_cast<BoxShown *>(parameter);
    box->answer = MessageBoxCp932(nullptr, box->text, box->caption, MB_OK);
    return 0;
}

// For a window of the same process this sends a message to the window's thread, so it answers only
// while that thread handles messages. Longer texts are cut to 255 characters.
wstring TextOf(HWND window)
{
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

TEST(MessageBoxText, ItsTextsReadAsTheirUnicodeFromAnotherThread)
{
    BoxShown shown = {"表示名のｶﾀｶﾅ①\x81\x60を確認", "確認表"};
    HANDLE thread = CreateThread(nullptr, 0, ShowBox, &shown, 0, nullptr);
    ASSERT_NE(nullptr, thread);
    HWND box = nullptr;
    // The box appears some time after the thread starts. The condition also stores the handle it
    // finds; #32770 is the class of the platform's dialogs.
    ASSERT_TRUE(WaitUntil([&] { return (box = FindWindowCp932("#32770", shown.caption)) != nullptr; },
                          "the message box", 60000));
    // Its texts are set as it initialises: read them once its thread is back in its loop.
    ASSERT_TRUE(WaitForWindowIdle(box, 60000));
    // Finding the same window by the wide caption shows that the caption matches in both
    // spellings.
    EXPECT_EQ(box, FindWindowW(L"#32770", L"\u78BA\u8A8D\u8868"));
    EXPECT_EQ(L"\u78BA\u8A8D\u8868", TextOf(box));
    // 0xFFFF is the identifier of the item that holds the message's text.
    EXPECT_EQ(L"\u8868\u793A\u540D\u306E\uFF76\uFF80\uFF76\uFF85\u2460\uFF5E\u3092\u78BA\u8A8D",
              TextOf(GetDlgItem(box, 0xFFFF)));

    // The item's text set and read back through the program's calls.
    ASSERT_TRUE(SetDlgItemTextCp932(box, 0xFFFF, "ﾃｷｽﾄ表"));
    EXPECT_EQ(L"\uFF83\uFF77\uFF7D\uFF84\u8868", TextOf(GetDlgItem(box, 0xFFFF)));
    char text[64] = {};
    // The length counts bytes without the closing zero: four half-width katakana and one kanji
    // give 6, not 5.
    EXPECT_EQ(strlen("ﾃｷｽﾄ表"), GetDlgItemTextCp932(box, 0xFFFF, text, sizeof text));
    EXPECT_STREQ("ﾃｷｽﾄ表", text);

    // Stands for a click on OK. The box then closes, its thread stores the answer and ends, and
    // the wait below returns.
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    EXPECT_EQ(IDOK, shown.answer);
}

TEST(ShellLink, JapaneseTargetAndFolderAreWrittenAndReadBack)
{
    // The folder's name ends in 表, so the backslash's byte stands right before the real separator
    // in every path built from it.
    const string folder = FreshFolder("ゲーム表");
    const string target = folder + "\\ｶﾀｶﾅ①.exe";
    MakeFileWide(WideOfCp932(target));
    const string link = folder + "\\表示名.lnk";
    // The lambda's result becomes that of UseShellLink. The steps stop at the first failure, and
    // Save comes last because it writes what the earlier calls have set.
    ASSERT_TRUE(UseShellLink(link.c_str(), [&](IShellLinkW &shellLink, IPersistFile &file, const WCHAR *widePath) {
        return SUCCEEDED(SetLinkPathCp932(shellLink, target.c_str())) &&
               SUCCEEDED(SetLinkWorkingDirectoryCp932(shellLink, folder.c_str())) &&
               SUCCEEDED(file.Save(widePath, TRUE));
    }));
    const wstring wideFolder = L"C:\\WideCalls\\\u30B2\u30FC\u30E0\u8868";
    EXPECT_TRUE(ExistsWide(wideFolder + L"\\\u8868\u793A\u540D.lnk"));

    char read[MAX_PATH * 2] = {};
    // First the program's own way back to CP932; the block below then looks at the same link
    // without it.
    EXPECT_TRUE(ReadLinkTarget(link.c_str(), read, sizeof read));
    EXPECT_EQ(target, read);

    wstring wideTarget;
    wstring wideWorking;
    EXPECT_TRUE(UseShellLink(link.c_str(), [&](IShellLinkW &shellLink, IPersistFile &file, const WCHAR *widePath) {
        // The target as the link's item list holds it: Wine keeps the raw path of a link
        // file in the system code page only.
        wchar_t text[MAX_PATH] = {};
        PIDLIST_ABSOLUTE items = nullptr;
        // GetIDList answers S_FALSE, which counts as success, when the link has no list; comparing
        // with S_OK catches that as well.
        if (FAILED(file.Load(widePath, STGM_READ)) || shellLink.GetIDList(&items) != S_OK)
            return false;
        const bool named = SHGetPathFromIDListW(items, text);
        // The list belongs to the caller. It is freed before the result is looked at, so both ways
        // out release it.
        CoTaskMemFree(items);
        if (!named)
            return false;
        wideTarget = text;
        // `text` is used a second time; the target has already been copied into wideTarget.
        if (FAILED(shellLink.GetWorkingDirectory(text, MAX_PATH)))
            return false;
        wideWorking = text;
        return true;
    }));
    EXPECT_EQ(wideFolder + L"\\\uFF76\uFF80\uFF76\uFF85\u2460.exe", wideTarget);
    EXPECT_EQ(wideFolder, wideWorking);
}

TEST(ShellOperation, DeletesAndCopiesJapaneseNames)
{
    const string folder = FreshFolder("shell");
    const string doomed = folder + "\\消去表";
    const wstring wideDoomed = WideOfCp932(folder) + L"\\\u6D88\u53BB\u8868";
    ASSERT_TRUE(CreateDirectoryW(wideDoomed.c_str(), nullptr));
    MakeFileWide(wideDoomed + L"\\\u4E2D\u8EAB\uFF76.txt");

    const string copied = folder + "\\写し①.txt";
    // The copy has to come before the deletion, since its source lies in the folder that is about
    // to go.
    EXPECT_EQ(0, ShellCopy((doomed + "\\中身ｶ.txt").c_str(), copied.c_str(), FOF_NO_UI));
    EXPECT_TRUE(ExistsWide(WideOfCp932(folder) + L"\\\u5199\u3057\u2460.txt"));

    // The folder still holds a file, so this also covers deleting a folder with its contents.
    ShellDelete(doomed.c_str());
    EXPECT_FALSE(ExistsWide(wideDoomed));
}

// A wildcard never reaches the shell's operation: it would act on every name it matches.
TEST(ShellOperation, RefusesAPathWithAWildcard)
{
    const struct {
        const char *what;
        const char *name;
    } cases[] = {
        {"question mark", "ab?.txt"},
        {"asterisk", "ab*.txt"},
        {"asterisk after kanji", "表*"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const string folder = FreshFolder("wild");
        const wstring wideFolder = WideOfCp932(folder);
        // Each pattern has something to hit: ab?.txt and ab*.txt match both ab files, and 表*
        // matches the third. If a pattern reached the shell, files would go missing or be copied.
        const wstring standing[] = {wideFolder + L"\\ab1.txt", wideFolder + L"\\ab2.txt",
                                    wideFolder + L"\\\u8868.txt"};
        for (const wstring &path : standing)
            MakeFileWide(path);
        const string pattern = folder + "\\" + c.name;

        // Clears the thread's last error, so that the code read below must come from this
        // ShellDelete.
        SetLastError(ERROR_SUCCESS);
        // A refused deletion also returns 0, so the return value does not show the refusal; it has
        // to be read from the last error. ShellCopy differs: it returns the error code itself, and
        // 0 means success.
        EXPECT_EQ(0, ShellDelete(pattern.c_str()));
        EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_NAME), GetLastError());
        const string into = folder + "\\into";
        EXPECT_EQ(ERROR_INVALID_NAME, ShellCopy(pattern.c_str(), into.c_str(), FOF_NO_UI));
        // The source is an ordinary file here; a wildcard in the destination alone is enough for
        // the refusal.
        EXPECT_EQ(ERROR_INVALID_NAME, ShellCopy((folder + "\\ab1.txt").c_str(), (into + "\\" + c.name).c_str(), FOF_NO_UI));
        for (const wstring &path : standing)
            EXPECT_TRUE(ExistsWide(path));
        // Neither refused copy may have begun, so the destination folder was never made.
        EXPECT_FALSE(ExistsWide(WideOfCp932(into)));
    }
}

}  // namespace
