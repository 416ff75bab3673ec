// The POSIX listing of a folder.
#include "tools/suk/disc_folder.h"

#include <dirent.h>
#include <string.h>
#include <sys/stat.h>

#include "tools/suk/text_codec.h"

bool ListFolder(const std::string &path, std::vector<FolderEntry> &entries)
{
    entries.clear();
    DIR *folder = opendir(path.c_str());
    if (folder == nullptr)
        return false;
    // readdir promises no order, so the entries come as the file system gives them.
    while (dirent *entry = readdir(folder)) {
        if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0)
            continue;
        FolderEntry item;
        item.name = entry->d_name;
        struct stat status;
        // stat follows links: a link to a folder counts as a folder, and a dangling link fails
        // here and is left out.
        if (stat(EntryPath(path, item.name).c_str(), &status) != 0 ||
            (!S_ISDIR(status.st_mode) && !S_ISREG(status.st_mode)))
            continue;
        item.folder = S_ISDIR(status.st_mode);
        item.size = item.folder ? 0 : static_cast<uint64_t>(status.st_size);
        std::string problem;
        item.cp932Ok = Utf8LineToCp932(item.name, item.cp932, problem);
        // The unconverted name stands in, so the entry stays in the list, marked by cp932Ok.
        if (!item.cp932Ok)
            item.cp932 = item.name;
        entries.push_back(item);
    }
    closedir(folder);
    return true;
}

std::string EntryPath(const std::string &folder, const std::string &name)
{
    // An empty folder gives the bare name, not a path from the root.
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}
