// Faults of the file system made for real below the program under test, in the test's own
// prefix, by tests/bench/faults as root: a folder behind the FUSE passthrough faultfs, which
// fails chosen operations on chosen files while its fault is on; a small tmpfs; a drive's
// mapping taken away and put back.
#pragma once
#include <windows.h>

#include "tests/bench/bench.h"
#include "tests/bench/host.h"

#include <string>

// Unmounts everything mounted below the test's prefix as it goes: at the end of the test,
// after a failure too. (wine-run and bench-setup's stop do it for a test that was killed.)
struct MountsOfTest {
    MountsOfTest() = default;
    MountsOfTest(const MountsOfTest &) = delete;
    MountsOfTest &operator=(const MountsOfTest &) = delete;
    ~MountsOfTest();
};

// What faultfs does to the files that `pattern` matches (fnmatch on the path below the
// mirrored folder, "/" between folders: "data/bulk/05/item0500.dat", "*/AN/AN_Data.suk").
struct FileFault {
    const char *operation;  // "open", "read", "write" or "readdir"
    std::string error;      // "EIO", "ENOSPC", "EACCES"; or "hold" (or "hold:N", HoldAfter): a read or a
                            // listing waits until cleared
    std::string pattern;
};

// The fault that lets `passing` files (or folders) that `pattern` matches go through the
// operation ("read" or "readdir") and holds the next one, whatever order the program meets
// them in: a walk held after a known number of its files.
FileFault HoldAfter(const char *operation, unsigned passing, const std::string &pattern);

// A faultfs mount: the mirrored folder and the mount point on the host, and the control
// file whose presence keeps the fault on.
struct FaultMount {
    std::string source;
    std::string mountPoint;
    std::string control;
};

// Puts drive D:'s folder behind faultfs with the fault on: D: is mapped to the mirror, with
// the same files and label. Call it once the disc is made and before the program starts.
// `ok` false (and the test failed) when it could not be done.
FaultMount PutDiscBehindFaultFs(const FileFault &fault, bool *ok);

// Mounts faultfs at `folder` (a Windows path, made when missing, that must be empty) with
// the fault on: what is written there lands in a folder of the prefix beside it.
FaultMount PutFolderBehindFaultFs(const std::string &folder, const FileFault &fault, bool *ok);

// Puts the tree at `folder` (a Windows path) behind faultfs with the fault on: its files move
// into the mirrored folder, which faultfs then shows at `folder`.
FaultMount PutTreeBehindFaultFs(const std::string &folder, const FileFault &fault, bool *ok);

// Unmounts the mount of PutTreeBehindFaultFs and moves the tree back to its folder, with what
// the program did to it (the fault is cleared first): for a test that restarts the machine,
// where no destructor of MountsOfTest runs.
bool TakeTreeFromFaultFs(const FaultMount &mount);

// The fault switched off (the control file removed) or on again.
bool ClearFault(const FaultMount &mount);
bool SetFault(const FaultMount &mount);

// Waits, bounded, until a read that the fault holds is waiting, and gives the file's path
// below the mirrored folder ("" after the time: the test failed).
std::string WaitForHeldRead(const FaultMount &mount, DWORD timeoutMs = 60000);

// True once a hold of the fault has come (it stays true after the fault is cleared).
bool HoldHasCome(const FaultMount &mount);

// Mounts a tmpfs of `bytes` at `folder` (a Windows path, made when missing, empty).
bool MountTmpfs(const std::string &folder, unsigned long long bytes);

// The free bytes that the volume of `folder` offers the caller.
unsigned long long FreeBytesAt(const std::string &folder);

// Removes drive `letter`'s mapping (the prefix's dosdevices link), as a disc taken out; and
// maps it to `hostFolder` with `label` (tests/bench/map-drive), as the disc put back.
bool RemoveDriveMapping(char letter);
bool MapDriveTo(char letter, const std::string &hostFolder, const std::string &label);
