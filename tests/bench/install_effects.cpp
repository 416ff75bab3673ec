/*
 * Reads back what an installation wrote, in forms a test can compare. VisitBelow is the walk under
 * FilesBelow and FoldersBelow, and TreeBelow joins those two with the files' bytes. Names go
 * through Cp932Marked, so one that CP932 cannot spell still shows up in a comparison. Records are
 * decoded by DecodeSukBytes and split by RecordLines, while CopyListOf builds the expected text.
 * ReadShellLink loads a link through the shell's own object.
 */
#include "tests/bench/install_effects.h"

#include "platform/text_boundary.h"
#include "platform/wide_files.h"

#include "tests/bench/shell_link_files.h"
#include "tests/bench/bench.h"
#include "tests/bench/uidriver.h"

#include <gtest/gtest.h>
#include <objbase.h>
#include <shlobj.h>

std::string DecodeSukBytes(const std::string &stored)
{
    std::string text = stored;
    // Complementing is its own inverse: 'A' (0x41) is stored as 0xBE and comes back as 0x41, so
    // this also turns plain text into stored bytes.
    for (char &c : text)
        c = static_cast<char>(~static_cast<unsigned char>(c));
    return text;
}

std::vector<std::string> RecordLines(const std::string &text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // The search goes on just behind each pair: "a\n\n\n\nb\n\nc" gives "a", "" and "b". Empty
    // lines are kept, and "c" is dropped because no pair closes it.
    for (size_t end; (end = text.find("\n\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

void VisitBelow(const std::string &root,
                const std::function<void(const std::string &, DWORD attributes)> &visit,
                bool followLinks, const std::string &relative)
{
    const std::string folder = relative.empty() ? root : root + "\\" + relative;
    std::wstring pattern;
    if (WideFromCp932((folder + "\\*").c_str(), pattern) != TextConversion::Done) {
        ADD_FAILURE() << "no CP932 text: " << Utf8(folder);
        return;
    }
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileW(pattern.c_str(), &entry);
    // A folder that is missing or cannot be listed gives no entries and no failure, so a test that
    // expects files has to check for them.
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        // A name that CP932 cannot spell (a program's mistake) is kept, marked, so that a
        // test that looks for the right name fails with the name that is there.
        const std::string name = Cp932Marked(entry.cFileName);
        // Entering "." or ".." would lead the walk back to the same folder or above the root.
        if (name == "." || name == "..")
            continue;
        const std::string path = relative.empty() ? name : relative + "\\" + name;
        // The visit comes before the descent, so a folder is reported ahead of what it holds.
        visit(path, entry.dwFileAttributes);
        const bool link = (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        // A link to a folder may point back up the tree; by default it is not entered, which keeps
        // the walk from going round in circles.
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && (followLinks || !link))
            VisitBelow(root, visit, followLinks, path);
    } while (FindNextFileW(search, &entry));
    FindClose(search);
}

std::set<std::string> FilesBelow(const std::string &root)
{
    std::set<std::string> files;
    VisitBelow(root, [&](const std::string &path, DWORD attributes) {
        if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
            files.insert(path);
    });
    return files;
}

std::set<std::string> FoldersBelow(const std::string &root)
{
    std::set<std::string> folders;
    VisitBelow(root, [&](const std::string &path, DWORD attributes) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY)
            folders.insert(path);
    });
    return folders;
}

Tree TreeBelow(const std::string &top)
{
    Tree tree;
    // FilesBelow gives a sorted set, so the vector's order does not depend on the order of the
    // directory listing, and two trees can be compared with ==.
    for (const std::string &file : FilesBelow(top))
        tree.files.push_back({file, ReadFileBytes(top + "\\" + file)});
    tree.folders = FoldersBelow(top);
    return tree;
}

std::string Describe(const Tree &tree)
{
    std::string text = std::to_string(tree.files.size()) + " files:";
    // Only the first eight names are shown, to keep the message short; the count before them is of
    // all files.
    for (size_t i = 0; i < tree.files.size() && i < 8; ++i)
        text += " " + Utf8(tree.files[i].first);
    text += "; folders:";
    for (const std::string &name : tree.folders)
        text += " " + Utf8(name);
    return text;
}

LinkContents ReadShellLink(const std::string &linkPath)
{
    // `ok` starts false and is set only at the end of the callback, so a link that cannot be
    // loaded gives empty contents with `ok` false.
    LinkContents contents;
    UseWideShellLink(linkPath, [&](IShellLinkW &link, IPersistFile &file, const wchar_t *widePath) {
        if (FAILED(file.Load(widePath, STGM_READ)))
            return false;
        // Read as Unicode; a character CP932 cannot hold shows marked (see Cp932Marked).
        wchar_t text[MAX_PATH * 2] = {};
        WIN32_FIND_DATAW data;
        // The target as the shell opens it: from the link's item list, which holds UTF-16
        // names (Wine keeps the raw path in the system code page only), else the raw path
        // as it was stored (SLGP_RAWPATH: not resolved again).
        PIDLIST_ABSOLUTE items = nullptr;
        const bool listed = link.GetIDList(&items) == S_OK && items && SHGetPathFromIDListW(items, text);
        // Freed whether or not the path could be read from it; CoTaskMemFree accepts null.
        CoTaskMemFree(items);
        if (listed || SUCCEEDED(link.GetPath(text, ARRAYSIZE(text), &data, SLGP_RAWPATH)))
            contents.target = Cp932Marked(text);
        // Emptied before each getter, so that one which succeeds without writing gives "" and not
        // the text of the getter before it.
        text[0] = L'\0';
        if (SUCCEEDED(link.GetWorkingDirectory(text, ARRAYSIZE(text))))
            contents.workingFolder = Cp932Marked(text);
        text[0] = L'\0';
        if (SUCCEEDED(link.GetIconLocation(text, ARRAYSIZE(text), &contents.iconIndex)))
            contents.iconPath = Cp932Marked(text);
        contents.ok = true;
        return true;
    });
    return contents;
}

DWORD AttributesOf(const std::string &path)
{
    return GetFileAttributesCp932(path.c_str());
}

std::string CopyListOf(const std::string &folder, const std::vector<std::string> &files)
{
    std::string list;
    // For folder "D:\x" and the file "a" the list is "D:\x\a\n\n<END>\n\n". The files keep the
    // caller's order, and with no files only the end mark is left.
    for (const std::string &file : files)
        list += folder + "\\" + file + "\n\n";
    return list + "<END>\n\n";
}
