// The frame loop's release of the script and the record files: the drawing thread and the
// file worker read them, so they go only once every such thread that this run started has
// ended; a thread that has not ended in the bounded wait leaves them to the process's end,
// and without any thread nothing waits.
#include "backdrop/backdrop.h"
#include "common/file_worker.h"
#include "common/run_state_core.h"
#include "config/install_config.h"
#include "config/suk_core.h"
#include "launcher/main_window.h"
#include "tests/bench/uidriver.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include <atomic>
#include <thread>

namespace {

// A block as ReadSukFile leaves it.
void Load(SukFile &file, const char *text)
{
    FreeSukFile(&file);
    file.length = static_cast<uint32_t>(strlen(text));
    file.bytes = static_cast<unsigned char *>(malloc(file.length));
    memcpy(file.bytes, text, file.length);
}

struct Loaded {
    unsigned char *script, *copyList, *uninstallData;
};

Loaded LoadAll()
{
    config = InstallConfig{};
    Load(script, "ブリムベイル\r\ndata\r\n");
    Load(copyList, "C:\\Game\\a.dat\n\n<END>\n\n");
    Load(uninstallData, "ブリムベイル\n\nC:\\Game\n\n");
    return {script.bytes, copyList.bytes, uninstallData.bytes};
}

// Each thread: not started, started and still running, or started and ended.
enum ThreadState { notStarted, running, ended };

struct ReleaseCase {
    const char *name;
    ThreadState drawing;
    ThreadState worker;
    bool freed;  // the script and both record files go
};

// The started flags and done flags as threads in these states leave them.
void SetThreadStates(ThreadState drawing, ThreadState worker)
{
    backdropThreadStarted = drawing != notStarted;
    backdropTicket.done = drawing == ended ? 1 : 0;
    stopBackdrop = 0;
    fileWorkerStarted = worker != notStarted;
    // A worker that was never started has a ticket that nobody will ever set.
    fileTicket.done = worker == ended ? 1 : 0;
}

TEST(ReleaseResources, TheScriptAndTheRecordFilesGoOnlyOnceEveryThreadThatReadsThemHasEnded)
{
    const ReleaseCase cases[] = {
        {"no thread started", notStarted, notStarted, true},
        {"both ended", ended, ended, true},
        {"only a worker, ended", notStarted, ended, true},
        {"a worker still running", notStarted, running, false},
        {"a worker still running, the drawing ended", ended, running, false},
        {"the drawing still running, the worker ended", running, ended, false},
        {"the drawing still running, no worker", running, notStarted, false},
    };
    for (const ReleaseCase &c : cases) {
        SCOPED_TRACE(c.name);
        const Loaded before = LoadAll();
        SetThreadStates(c.drawing, c.worker);
        ReleaseResources();
        if (c.freed) {
            EXPECT_EQ(nullptr, script.bytes);
            EXPECT_EQ(nullptr, copyList.bytes);
            EXPECT_EQ(nullptr, uninstallData.bytes);
            EXPECT_EQ(0u, script.length);
        } else {
            EXPECT_EQ(before.script, script.bytes) << "the script is kept";
            EXPECT_EQ(before.copyList, copyList.bytes) << "the copy list is kept";
            EXPECT_EQ(before.uninstallData, uninstallData.bytes) << "the uninstall data is kept";
            if (script.bytes) {
                EXPECT_EQ(0, memcmp(script.bytes, "ブリムベイル", strlen("ブリムベイル"))) << "and still readable";
            }
        }
        if (c.drawing != notStarted) {
            EXPECT_EQ(1, stopBackdrop.load()) << "the drawing thread is asked to stop";
        }
    }
    fileWorkerStarted = false;
    backdropThreadStarted = false;
}

TEST(ReleaseResources, WithNoThreadStartedNothingWaits)
{
    LoadAll();
    // Both done flags stay 0: never to be set. A release that waited for either would end
    // its bounded wait with the thread counted as running, which keeps everything loaded.
    SetThreadStates(notStarted, notStarted);
    ReleaseResources();
    EXPECT_EQ(0, stopBackdrop.load()) << "a drawing thread that never started was asked to stop";
    EXPECT_EQ(nullptr, script.bytes);
    EXPECT_EQ(nullptr, copyList.bytes);
    EXPECT_EQ(nullptr, uninstallData.bytes);
}

TEST(ReleaseResources, AWorkerThatEndsDuringTheWaitLetsEverythingGo)
{
    const Loaded before = LoadAll();
    SetThreadStates(notStarted, running);
    std::atomic<bool> released{false};
    std::thread release([&] {
        ReleaseResources();
        released = true;
    });
    // The worker is held running: the release waits and keeps everything, whatever the
    // moment; only the worker's end lets it go on.
    EXPECT_TRUE(StillHoldsAfter(noChangeMs, [&] { return !released.load(); })) << "the release did not wait";
    EXPECT_EQ(before.script, script.bytes) << "the script went while the worker ran";
    EXPECT_EQ(before.copyList, copyList.bytes) << "the copy list went while the worker ran";
    fileTicket.done = 1;  // the worker's very last action
    release.join();
    EXPECT_EQ(nullptr, script.bytes);
    EXPECT_EQ(nullptr, copyList.bytes);
    EXPECT_EQ(nullptr, uninstallData.bytes);
    fileWorkerStarted = false;
}

}  // namespace
