#include "common/progress_core.h"

#include <string.h>

#include "config/cp932_core.h"
#include "config/format_core.h"
#include "common/progress_texts_core.h"
#include "common/run_state_core.h"
#include "resources/resource.h"

ProgressWatch progressWatch = {};

// Messages (the 100 ms ticks among them) that the dialog still takes once the work is
// complete, so that the full bar stands for a moment before the dialog goes.
static const int32_t finishMessagesBeforeEnd = 5;

float PercentPerFile(float total)
{
    return total == 0.0f ? 0.0f : 100.0f / total;
}

int32_t BarPosition(int32_t filesDone, float total, float percentPerFile, bool workDone, int32_t fileShare)
{
    if (total == 0.0f)
        return workDone ? 100 : 0;
    if (fileShare < 0)
        fileShare = 0;
    if (fileShare >= fileShareUnit)
        fileShare = fileShareUnit - 1;
    // Stored through volatiles so that the x87 unit of the 32-bit build rounds to single
    // precision, as the bar's arithmetic is defined; without a share the count is exact.
    volatile float files =
        static_cast<float>(filesDone) + static_cast<float>(fileShare) / static_cast<float>(fileShareUnit);
    volatile float product = files * percentPerFile;
    float position = product;
    if (!(position > 0.0f))  // also NaN
        return 0;
    if (position >= 100.0f)
        return 100;
    return static_cast<int32_t>(position);
}

int32_t FileShareOf(uint64_t targetBytes, uint64_t sourceBytes)
{
    if (sourceBytes == 0)
        return 0;
    if (targetBytes >= sourceBytes)
        return fileShareUnit - 1;
    return static_cast<int32_t>(static_cast<double>(targetBytes) / static_cast<double>(sourceBytes) * fileShareUnit);
}

bool FormatCopyLabel(const char *currentFile, char *out, size_t size)
{
    const char *name = currentFile[0] != '\0' ? currentFile : makingFoldersName;
    const char *fromBackslash = FindLastBackslash(name);
    return FormatFitting(out, size, copyLabelForm, fromBackslash ? fromBackslash : name);
}

bool FormatDeleteLabel(const char *currentFile, char *out, size_t size)
{
    if (currentFile[0] == '\0') {
        if (size > 0)
            memset(out, 0, size);
        return false;
    }
    const char *fromBackslash = FindLastBackslash(currentFile);
    return FormatFitting(out, size, deleteLabelForm, fromBackslash ? fromBackslash : currentFile);
}

int ProgressDialogId(bool pictureLoaded, uint8_t stretchBitmaps)
{
    return pictureLoaded && stretchBitmaps != 1 ? IDD_PROGRESS_PANEL : IDD_PROGRESS;
}

void BottomCentrePlacement(int32_t screenWidth, int32_t screenHeight, int32_t width, int32_t height, int32_t &left,
                           int32_t &top)
{
    left = screenWidth / 2 - width / 2;
    top = screenHeight - height - 20;
}

void ResetProgressWatch()
{
    progressWatch = ProgressWatch{};
}

bool ProgressCompletionStep()
{
    ProgressWatch &watch = progressWatch;
    if (watch.ended)
        return false;
    if (!watch.totalTaken) {
        watch.total = static_cast<float>(totalFiles.load());
        watch.totalTaken = true;
    }
    const bool workerDone = fileTicket.done.load() == 1;
    // Only a finished worker's count is corrected: while it runs, a write here could undo
    // one of its increments.
    if (workerDone)
        filesDone.store(totalFiles.load());
    if (workerDone || filesDone.load() == totalFiles.load())
        ++watch.finishCount;
    if (watch.finishCount >= finishMessagesBeforeEnd && workerDone) {
        watch.finishCount = 0;
        watch.ended = true;
        return true;
    }
    return false;
}
