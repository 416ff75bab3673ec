/*
 * Makes file-system faults by running the bench's host scripts on Unix paths worked out from
 * Windows ones. The three Put functions choose what is mirrored and where it shows, then share
 * MountFaultFs, which gives back the source, mount point and control file. Later calls steer a
 * mount through that control file. D:'s first folder and label are kept in state shared by the
 * file, so that MountsOfTest can put the mapping back before it unmounts.
 */
#include "tests/bench/fault_mounts.h"

#include "platform/wide_files.h"

#include "tests/bench/bench.h"
#include "tests/bench/host.h"
#include "tests/bench/uidriver.h"

#include <gtest/gtest.h>

// D:'s own folder on the host and its label while the disc is behind faultfs: the mapping
// goes back to it before the mounts go.
static std::string discFolderBefore;
static std::string discLabelBefore;

MountsOfTest::~MountsOfTest()
{
    // Empty unless PutDiscBehindFaultFs got its mount, so a test that left D: alone has its
    // mapping untouched.
    if (!discFolderBefore.empty())
        MapDriveTo('D', discFolderBefore, discLabelBefore);
    discFolderBefore.clear();
    const std::string prefix = PrefixOnHost();
    if (!prefix.empty())
        RunOnHost({BenchScript("faults"), "unmount-below", prefix});
}

FileFault HoldAfter(const char *operation, unsigned passing, const std::string &pattern)
{
    // HoldAfter("read", 2, p) gives the error "hold:2": two matching files pass and the third
    // waits.
    return {operation, "hold:" + std::to_string(passing), pattern};
}

// A faultfs mount of `source` at `mountPoint`, either of them (when empty) and the control
// file numbered in the prefix.
static FaultMount MountFaultFs(const std::string &source, const std::string &mountPoint, const FileFault &fault,
                               bool *ok)
{
    // Counted up for each mount, so one process never reuses a control file: the first mount gets
    // faults/1.on, the second faults/2.on, and a default source or mirror takes the same number.
    static int mounts = 0;
    const std::string faults = PrefixOnHost() + "/faults/" + std::to_string(++mounts);
    FaultMount mount{source.empty() ? faults + ".source" : source, mountPoint.empty() ? faults + ".mirror" : mountPoint,
                     faults + ".on"};
    *ok = RunOnHost({BenchScript("faults"), "faultfs", mount.source, mount.mountPoint, mount.control, fault.operation,
                     fault.error, fault.pattern}) == 0;
    return mount;
}

FaultMount PutDiscBehindFaultFs(const FileFault &fault, bool *ok)
{
    // Read before the mapping changes, because mapping D: to the mirror has to give the label
    // again.
    wchar_t label[MAX_PATH] = {};
    if (!GetVolumeInformationW(L"D:\\", label, ARRAYSIZE(label), nullptr, nullptr, nullptr, nullptr, 0)) {
        ADD_FAILURE() << "drive D: gives no label (error " << GetLastError() << ")";
        *ok = false;
        return {};
    }
    std::string folder;
    if (RunOnHost({"/bin/readlink", "-f", PrefixOnHost() + "/dosdevices/d:"}, &folder) != 0 || folder.empty()) {
        *ok = false;
        return {};
    }
    folder.pop_back();  // the line's end
    FaultMount mount = MountFaultFs(folder, "", fault, ok);
    // Only the first successful mount is remembered. On a second call the link already leads to a
    // mirror, and saving that would make the destructor map D: to a folder it is about to unmount.
    if (*ok && discFolderBefore.empty()) {
        discFolderBefore = folder;
        discLabelBefore = Cp932Marked(label);
    }
    *ok = *ok && MapDriveTo('D', mount.mountPoint, Cp932Marked(label));
    return mount;
}

FaultMount PutFolderBehindFaultFs(const std::string &folder, const FileFault &fault, bool *ok)
{
    if (!MakeFolders(folder)) {
        ADD_FAILURE() << "could not make " << Utf8(folder);
        *ok = false;
        return {};
    }
    // Asked for only after MakeFolders, since UnixPath needs a folder that exists.
    const std::string mountPoint = UnixPath(folder);
    if (mountPoint.empty()) {
        ADD_FAILURE() << "no Unix path for " << Utf8(folder);
        *ok = false;
        return {};
    }
    return MountFaultFs("", mountPoint, fault, ok);
}

FaultMount PutTreeBehindFaultFs(const std::string &folder, const FileFault &fault, bool *ok)
{
    static int trees = 0;
    const std::string tree = UnixPath(folder);
    // The parent folder is made first, then the whole tree is renamed to the source (-T keeps mv
    // from putting it inside an existing folder), and an empty folder is made in its old place as
    // the mount point. The && chain stops at the first step that fails.
    const std::string source = PrefixOnHost() + "/faults/tree" + std::to_string(++trees);
    *ok = !tree.empty() && RunOnHost({"/bin/mkdir", "-p", PrefixOnHost() + "/faults"}) == 0 &&
          RunOnHost({"/bin/mv", "-T", tree, source}) == 0 && RunOnHost({"/bin/mkdir", tree}) == 0;
    if (!*ok) {
        ADD_FAILURE() << "could not move " << Utf8(folder) << " behind faultfs";
        return {};
    }
    return MountFaultFs(source, tree, fault, ok);
}

bool TakeTreeFromFaultFs(const FaultMount &mount)
{
    const std::string &tree = mount.mountPoint;
    // The order matters: the fault goes off, the mount goes, rmdir removes the bare mount point
    // (it refuses a folder that still holds files), and only then can the tree take its old name
    // again.
    return ClearFault(mount) && !tree.empty() && RunOnHost({BenchScript("faults"), "unmount-below", tree}) == 0 &&
           RunOnHost({"/bin/rmdir", tree}) == 0 && RunOnHost({"/bin/mv", "-T", mount.source, tree}) == 0;
}

bool ClearFault(const FaultMount &mount)
{
    const std::string control = WindowsPath(mount.control);
    // A control file that is already gone counts as success, so clearing twice does no harm.
    return DeleteFileCp932(control.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND;
}

bool SetFault(const FaultMount &mount)
{
    // Empty content is enough, as the file's presence is what switches the fault on.
    return WriteFileBytes(WindowsPath(mount.control), "");
}

bool HoldHasCome(const FaultMount &mount)
{
    return FileExistsAt(WindowsPath(mount.control + ".held"));
}

std::string WaitForHeldRead(const FaultMount &mount, DWORD timeoutMs)
{
    const std::string held = WindowsPath(mount.control + ".held");
    if (!WaitUntil([&] { return FileExistsAt(held); }, "a read that faultfs holds", timeoutMs))
        return "";
    std::string file = ReadFileBytes(held);
    // The line ends are cut so that the result compares equal to a plain relative path.
    while (!file.empty() && (file.back() == '\n'))
        file.pop_back();
    return file;
}

bool MountTmpfs(const std::string &folder, unsigned long long bytes)
{
    if (!MakeFolders(folder)) {
        ADD_FAILURE() << "could not make " << Utf8(folder);
        return false;
    }
    const std::string mountPoint = UnixPath(folder);
    return !mountPoint.empty() && RunOnHost({BenchScript("faults"), "tmpfs", mountPoint, std::to_string(bytes)}) == 0;
}

unsigned long long FreeBytesAt(const std::string &folder)
{
    ULARGE_INTEGER available = {};
    if (!GetDiskFreeSpaceExCp932(folder.c_str(), &available, nullptr, nullptr)) {
        ADD_FAILURE() << "no free space of " << Utf8(folder) << " (error " << GetLastError() << ")";
        return 0;
    }
    return available.QuadPart;
}

static std::string DriveLink(char letter)
{
    // The links in dosdevices have lower-case names, so 'D' leads to "d:".
    return PrefixOnHost() + "/dosdevices/" + static_cast<char>(tolower(letter)) + ":";
}

bool RemoveDriveMapping(char letter)
{
    // Without -r, rm takes away the link itself; the folder it points to keeps its files for a
    // later MapDriveTo.
    return RunOnHost({"/bin/rm", DriveLink(letter)}) == 0;
}

bool MapDriveTo(char letter, const std::string &hostFolder, const std::string &label)
{
    return RunOnHost({BenchScript("map-drive"), PrefixOnHost(), std::string(1, letter), hostFolder, label}) == 0;
}
