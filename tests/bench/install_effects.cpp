#include "tests/bench/install_effects.h"

#include "common/shell_links.h"
#include "config/text_boundary.h"
#include "tests/bench/bench.h"
#include "tests/bench/uidriver.h"

#include <objbase.h>
#include <shlobj.h>

std::string DecodeSukBytes(const std::string &stored)
{
    std::string text = stored;
    for (char &c : text)
        c = static_cast<char>(~static_cast<unsigned char>(c));
    return text;
}

std::vector<std::string> RecordLines(const std::string &text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\n\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

void VisitBelow(const std::string &root,
                const std::function<void(const std::string &, const WIN32_FIND_DATAA &)> &visit,
                bool followLinks, const std::string &relative)
{
    const std::string folder = relative.empty() ? root : root + "\\" + relative;
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::string name = entry.cFileName;
        if (name == "." || name == "..")
            continue;
        const std::string path = relative.empty() ? name : relative + "\\" + name;
        visit(path, entry);
        const bool link = (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && (followLinks || !link))
            VisitBelow(root, visit, followLinks, path);
    } while (FindNextFileA(search, &entry));
    FindClose(search);
}

std::set<std::string> FilesBelow(const std::string &root)
{
    std::set<std::string> files;
    VisitBelow(root, [&](const std::string &path, const WIN32_FIND_DATAA &entry) {
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            files.insert(path);
    });
    return files;
}

std::set<std::string> FoldersBelow(const std::string &root)
{
    std::set<std::string> folders;
    VisitBelow(root, [&](const std::string &path, const WIN32_FIND_DATAA &entry) {
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            folders.insert(path);
    });
    return folders;
}

Tree TreeBelow(const std::string &top)
{
    Tree tree;
    for (const std::string &file : FilesBelow(top))
        tree.files.push_back({file, ReadFileBytes(top + "\\" + file)});
    tree.folders = FoldersBelow(top);
    return tree;
}

std::string Describe(const Tree &tree)
{
    std::string text = std::to_string(tree.files.size()) + " files:";
    for (size_t i = 0; i < tree.files.size() && i < 8; ++i)
        text += " " + Utf8(tree.files[i].first);
    text += "; folders:";
    for (const std::string &name : tree.folders)
        text += " " + Utf8(name);
    return text;
}

LinkContents ReadShellLink(const std::string &linkPath)
{
    LinkContents contents;
    UseShellLink(linkPath.c_str(), [&](IShellLinkW &link, IPersistFile &file, const WCHAR *widePath) {
        if (FAILED(file.Load(widePath, STGM_READ)))
            return false;
        char target[MAX_PATH * 2] = {};
        if (LinkPathCp932(link, target, sizeof target))
            contents.target = target;
        wchar_t text[MAX_PATH] = {};
        if (SUCCEEDED(link.GetWorkingDirectory(text, MAX_PATH)))
            Cp932FromWide(text, contents.workingFolder);
        text[0] = L'\0';
        if (SUCCEEDED(link.GetIconLocation(text, MAX_PATH, &contents.iconIndex)))
            Cp932FromWide(text, contents.iconPath);
        contents.ok = true;
        return true;
    });
    return contents;
}

DWORD AttributesOf(const std::string &path)
{
    return GetFileAttributesA(path.c_str());
}

std::string CopyListOf(const std::string &folder, const std::vector<std::string> &files)
{
    std::string list;
    for (const std::string &file : files)
        list += folder + "\\" + file + "\n\n";
    return list + "<END>\n\n";
}
