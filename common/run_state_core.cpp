/*
 * Holds the run's shared values at their start settings. The current file's path and size form a
 * pair that is reached only through SetCurrentFile and GetCurrentFile under one lock; the share
 * copied is a separate atomic.
 */
#include "common/run_state_core.h"

#include "config/buffer_sizes_core.h"
#include "config/cp932_core.h"

#include <mutex>
#include <string.h>

int mode = modeInstall;
int timerRunning = 0;
bool dialogResult = false;
int32_t chosenInstallType = installTypeNone;
uint8_t keepSaveData = 0;
std::atomic<int32_t> totalFiles{0};
std::atomic<int32_t> filesDone{0};
std::atomic<uint8_t> captionIndex{0};
std::atomic<uint8_t> stopBackdrop{0};
std::atomic<uint8_t> outsideClose{0};
WorkerTicket fileTicket{};
WorkerTicket backdropTicket{};

std::atomic<int32_t> currentFileShare{-1};

static char currentFile[pathBufferSize];
static uint64_t currentFileBytes = 0;
static std::mutex currentFileLock;

void SetCurrentFile(const char *path, uint64_t sourceBytes)
{
    // Held until the function returns, so a reader never sees one file's path with another's size.
    std::lock_guard<std::mutex> hold(currentFileLock);
    memset(currentFile, 0, sizeof currentFile);
    CutCp932(currentFile, sizeof currentFile, path, strlen(path));
    currentFileBytes = sourceBytes;
    currentFileShare = -1;
}

void GetCurrentFile(char *out, size_t size, uint64_t *sourceBytes)
{
    // With no room for even a terminator, nothing is written, not even sourceBytes.
    if (size == 0)
        return;
    std::lock_guard<std::mutex> hold(currentFileLock);
    memset(out, 0, size);
    CutCp932(out, size, currentFile, strlen(currentFile));
    if (sourceBytes)
        *sourceBytes = currentFileBytes;
}
