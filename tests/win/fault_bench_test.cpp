// The test bench's faults of the file system happen for real under Wine, as the copy-fault
// tests of the real program take them to: a disc file behind faultfs that cannot be opened
// or read, writes that fail with the error asked for, a read held until it is let go, a
// tmpfs that fills, the disc's drive mapping taken away and put back, and nothing left
// mounted once a test is through.
#include "tests/bench/bench.h"
#include "tests/bench/fault_mounts.h"
#include "tests/bench/uidriver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

using std::string;

// Reads a whole file: true only when it opens and every read succeeds.
bool ReadWhole(const string &path, string *bytes, DWORD *error)
{
    // Emptied before the open, so a file that cannot be opened leaves no bytes of an earlier call.
    // The first test relies on it: its string still holds all of good.dat when bad.dat is tried.
    bytes->clear();
    *error = 0;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        *error = GetLastError();
        return false;
    }
    char buffer[65536];
    DWORD got = 0;
    bool ok = true;
    // At the end of the file ReadFile succeeds with got at 0, so the loop ends with ok true; a
    // failed read ends it with ok false. The 200000 bytes of a test file take three full buffers
    // of 65536, one of 3392 and a last empty read.
    while ((ok = ReadFile(file, buffer, sizeof buffer, &got, nullptr) != 0) && got > 0)
        bytes->append(buffer, got);
    // Taken before CloseHandle, which may change the thread's last error.
    if (!ok)
        *error = GetLastError();
    CloseHandle(file);
    return ok;
}

// Writes the bytes into a new file: true only when all of them are written.
bool WriteWhole(const string &path, const string &bytes, DWORD *error)
{
    *error = 0;
    // CREATE_ALWAYS empties a file that is already there, so a test can write the same path again
    // after a failed try.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        *error = GetLastError();
        return false;
    }
    DWORD written = 0;
    const bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) != 0;
    if (!ok)
        *error = GetLastError();
    CloseHandle(file);
    // A write can succeed and still be short. That gives false as well, but with the error left at
    // 0.
    return ok && written == bytes.size();
}

// Longer than the 65536-byte buffer of ReadWhole, so a whole read takes several calls. The two
// files differ in their letter, so one cannot pass for the other.
const string badBytes(200000, 'b');
const string goodBytes(200000, 'g');

// A disc on D: with two files, behind faultfs with the fault on the first.
FaultMount DiscWithBadFile(const char *operation, bool *ok)
{
    *ok = MakeDisc('D', false) && MakeFolders("D:\\data") && WriteFileBytes("D:\\data\\bad.dat", badBytes) &&
          WriteFileBytes("D:\\data\\good.dat", goodBytes);
    // Without a disc there is nothing to mount: the mount returned is empty, and callers must
    // check ok before they use it.
    if (!*ok)
        return {};
    // The fault names its file from the disc's root with forward slashes: data/bad.dat is
    // D:\data\bad.dat.
    return PutDiscBehindFaultFs({operation, "EIO", "data/bad.dat"}, ok);
}

TEST(FaultBench, ADiscFileThatCannotBeOpenedOrReadReadsAgainOnceCleared)
{
    // With "open" the file cannot be opened at all; with "read" it opens and the first ReadFile
    // fails. ReadWhole gives false and an error for both.
    for (const char *operation : {"open", "read"}) {
        SCOPED_TRACE(operation);
        // Declared inside the loop, so the mounts of the "open" round are gone before the "read"
        // round makes its disc.
        MountsOfTest mounts;
        bool ok = false;
        const FaultMount disc = DiscWithBadFile(operation, &ok);
        ASSERT_TRUE(ok);
        char label[64] = {};
        ASSERT_TRUE(GetVolumeInformationA("D:\\", label, sizeof label, nullptr, nullptr, nullptr, nullptr, 0));
        EXPECT_STREQ("BRIMVALE", label) << "the mirror keeps the disc's label";

        string bytes;
        DWORD error = 0;
        EXPECT_TRUE(ReadWhole("D:\\data\\good.dat", &bytes, &error)) << "error " << error;
        EXPECT_EQ(goodBytes, bytes);
        EXPECT_FALSE(ReadWhole("D:\\data\\bad.dat", &bytes, &error));
        EXPECT_NE(0u, error);
        EXPECT_TRUE(bytes.empty()) << bytes.size() << " bytes came through";
        if (string(operation) == "read") {
            EXPECT_TRUE(FileExistsAt("D:\\data\\bad.dat")) << "the file is there, only its bytes fail";
        }

        // The fault is switched off and on through the same mount, with no new mount and no new
        // disc in between.
        ASSERT_TRUE(ClearFault(disc));
        EXPECT_TRUE(ReadWhole("D:\\data\\bad.dat", &bytes, &error)) << "error " << error;
        EXPECT_EQ(badBytes, bytes);
        ASSERT_TRUE(SetFault(disc));
        EXPECT_FALSE(ReadWhole("D:\\data\\bad.dat", &bytes, &error)) << "the fault is on again";
    }
}

struct WriteCase {
    const char *error;
    DWORD expected;  // what WriteFile reports; 0: any failure
};

TEST(FaultBench, AWriteFaultFailsTheWritesOfItsFileWithItsError)
{
    const WriteCase cases[] = {{"ENOSPC", ERROR_DISK_FULL}, {"EACCES", ERROR_ACCESS_DENIED}, {"EIO", 0}};
    for (const WriteCase &c : cases) {
        SCOPED_TRACE(c.error);
        MountsOfTest mounts;
        const string folder = string("C:\\written-") + c.error;
        bool ok = false;
        // The star stands for the folders above AN: game/AN/AN_Data.suk matches, while UN_Data.suk
        // beside it does not and must stay writable.
        const FaultMount mount = PutFolderBehindFaultFs(folder, {"write", c.error, "*/AN/AN_Data.suk"}, &ok);
        ASSERT_TRUE(ok);
        ASSERT_TRUE(MakeFolders(folder + "\\game\\AN"));
        DWORD error = 0;
        EXPECT_FALSE(WriteWhole(folder + "\\game\\AN\\AN_Data.suk", "the record", &error));
        // An expected value of 0 means that the exact code is left open; it must only differ from
        // 0, which WriteWhole leaves when no call failed.
        if (c.expected) {
            EXPECT_EQ(c.expected, error);
        } else {
            EXPECT_NE(0u, error);
        }
        const string other = folder + "\\game\\AN\\UN_Data.suk";
        EXPECT_TRUE(WriteWhole(other, "other data", &error)) << "error " << error;
        EXPECT_TRUE(SetFileAttributesA(other.c_str(), FILE_ATTRIBUTE_HIDDEN));
        EXPECT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN), GetFileAttributesA(other.c_str()) & FILE_ATTRIBUTE_HIDDEN)
            << "the mirror keeps Wine's DOS attributes";

        ASSERT_TRUE(ClearFault(mount));
        EXPECT_TRUE(WriteWhole(folder + "\\game\\AN\\AN_Data.suk", "the record", &error)) << "error " << error;
        EXPECT_EQ("the record", ReadFileBytes(folder + "\\game\\AN\\AN_Data.suk"));
    }
}

TEST(FaultBench, AHeldReadWaitsUntilTheFaultIsCleared)
{
    MountsOfTest mounts;
    bool ok = false;
    const FaultMount disc = DiscWithBadFile("read", &ok);
    ASSERT_TRUE(ok);
    // The inner mount's EIO has to be off, or the read let go by the outer mount would still fail
    // below it instead of giving the file's bytes.
    ASSERT_TRUE(ClearFault(disc));
    // A second mount with a hold: the first one's mount point is D:'s folder now.
    const FaultMount held = PutDiscBehindFaultFs({"read", "hold", "data/bad.dat"}, &ok);
    ASSERT_TRUE(ok);

    // Polled by this thread while the reader runs, hence atomic. The string and the error are
    // plain, so they may be looked at only after the join.
    std::atomic<bool> done{false};
    string bytes;
    DWORD error = 0;
    // Until the join only EXPECT may be used: an ASSERT that failed would return and destroy a
    // joinable thread, which ends the whole process.
    std::thread reader([&] {
        ReadWhole("D:\\data\\bad.dat", &bytes, &error);
        done = true;
    });
    // Shows that the read has reached the mount. Without this step, "not done" below could merely
    // mean that the thread had not started reading.
    EXPECT_EQ("data/bad.dat", WaitForHeldRead(held));
    EXPECT_TRUE(StillHoldsAfter(noChangeMs, [&] { return !done.load(); })) << "the read did not wait";
    // Must come before the join, which would otherwise wait for a read that nothing lets go.
    EXPECT_TRUE(ClearFault(held));
    reader.join();
    EXPECT_EQ(0u, error);
    EXPECT_EQ(badBytes, bytes);
}

TEST(FaultBench, ASmallTmpfsHasItsSizeAndFills)
{
    MountsOfTest mounts;
    const string folder = "C:\\Program Files\\小さな場所";
    ASSERT_TRUE(MountTmpfs(folder, 1 << 20));
    EXPECT_EQ(1u << 20, FreeBytesAt(folder));
    DWORD error = 0;
    // Half of the 1048576 bytes: 524288 are written and 524288 stay free, so the whole MB tried
    // next cannot fit.
    EXPECT_TRUE(WriteWhole(folder + "\\half.dat", string(1 << 19, 'h'), &error)) << "error " << error;
    EXPECT_EQ(1u << 19, FreeBytesAt(folder));
    EXPECT_FALSE(WriteWhole(folder + "\\more.dat", string(1 << 20, 'm'), &error)) << "a whole MB more fitted";
    // The failed write still created its file, which may hold the part that fitted. Both files
    // have to go before a whole MB fits exactly.
    ASSERT_TRUE(DeleteFileA((folder + "\\more.dat").c_str()));
    ASSERT_TRUE(DeleteFileA((folder + "\\half.dat").c_str()));
    EXPECT_TRUE(WriteWhole(folder + "\\more.dat", string(1 << 20, 'm'), &error)) << "error " << error;
}

TEST(FaultBench, TheDiscsDriveMappingGoesAndComesBack)
{
    MountsOfTest mounts;
    bool ok = false;
    const FaultMount disc = DiscWithBadFile("read", &ok);
    ASSERT_TRUE(ok);
    ASSERT_TRUE(RemoveDriveMapping('D'));
    EXPECT_FALSE(FileExistsAt("D:\\VERSION.TXT"));
    EXPECT_FALSE(FileExistsAt("D:\\data\\good.dat"));
    // Only the drive letter was taken away; the mount stayed, so its mount point can be mapped
    // again with the same label.
    ASSERT_TRUE(MapDriveTo('D', disc.mountPoint, "BRIMVALE"));
    EXPECT_TRUE(FileExistsAt("D:\\VERSION.TXT"));
    EXPECT_EQ(goodBytes, ReadFileBytes("D:\\data\\good.dat"));
}

TEST(FaultBench, NothingStaysMountedOnceTheTestIsThrough)
{
    const string tmpfs = "C:\\Program Files\\一時";
    const string mirrored = "C:\\mirrored";
    {
        // The inner block ends this object's life before the checks below, which look at the
        // folders with the mounts gone.
        MountsOfTest mounts;
        ASSERT_TRUE(MountTmpfs(tmpfs, 1 << 20));
        ASSERT_TRUE(WriteFileBytes(tmpfs + "\\in-tmpfs.dat", "x"));
        bool ok = false;
        // No file here has the name "nothing", so the fault never strikes and the write below goes
        // through the mirror.
        PutFolderBehindFaultFs(mirrored, {"write", "EIO", "nothing"}, &ok);
        ASSERT_TRUE(ok);
        ASSERT_TRUE(WriteFileBytes(mirrored + "\\in-mirror.dat", "x"));
    }
    EXPECT_TRUE(FolderExistsAt(tmpfs));
    EXPECT_FALSE(FileExistsAt(tmpfs + "\\in-tmpfs.dat")) << "the tmpfs is still mounted";
    // More than 1 GB free cannot come from a tmpfs of 1 MB; the check needs that much room on the
    // prefix's disk.
    EXPECT_LT(1ull << 30, FreeBytesAt(tmpfs)) << "the folder lies on the prefix's own disk again";
    EXPECT_TRUE(FolderExistsAt(mirrored));
    EXPECT_FALSE(FileExistsAt(mirrored + "\\in-mirror.dat")) << "faultfs is still mounted";
}

}  // namespace
