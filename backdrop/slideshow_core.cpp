/*
 * Decides from the file counters when the backdrop's picture changes, and reads picture lists out
 * of the script. The counters and pictureStep are the caller's. Both readers start again at the
 * top of the script, so no cursor outlives a call.
 */
#include "backdrop/slideshow_core.h"

#include "config/script_core.h"

#include <stdio.h>

SlideDecision DecideSlide(int32_t totalFiles, int32_t filesDone, uint8_t pictureCount, uint16_t pictureIndex,
                          double &pictureStep)
{
    if (totalFiles == 0 || filesDone == 0)
        return slideKeep;
    if (pictureCount <= 1)
        return slideKeep;
    // 100 files and 5 pictures give 100 / 4 = 25: picture 1 gives way at 25 files, picture 4 at
    // 100. With fewer files than pictureCount - 1 the step is 0, and each test advances until the
    // last picture.
    if (pictureStep == 0.0)
        pictureStep = static_cast<double>(totalFiles / (pictureCount - 1));
    if (pictureIndex == pictureCount)
        return slideFinish;
    // In 64 bits: a huge declared file count times the index must not overflow.
    int64_t due = static_cast<int64_t>(pictureStep) * pictureIndex;
    return filesDone >= due ? slideAdvance : slideKeep;
}

int32_t CentredOrigin(int32_t screenSize, int32_t pictureSize)
{
    // Screen 600 and picture 801 give 300 - 400 = -100.
    return screenSize / 2 - pictureSize / 2;
}

bool ReadPictureList(const char *tag, int32_t tagLength, char *firstEntry, uint8_t &count)
{
    count = 0;
    firstEntry[0] = '\0';
    int32_t cursor = 0;
    if (!FindInScript(cursor, tag, tagLength, true))
        return false;
    char line[scriptLineSize];
    while (count < maxPictureEntries && NextSectionEntry(line, cursor, tag, tagLength)) {
        if (count == 0)
            snprintf(firstEntry, scriptLineSize, "%s", line);
        ++count;
    }
    return true;
}

bool ReadPictureEntry(const char *tag, int32_t tagLength, uint32_t number, char *entry)
{
    entry[0] = '\0';
    int32_t cursor = 0;
    if (!FindInScript(cursor, tag, tagLength, true))
        return false;
    for (uint32_t line = 1; line <= number; ++line) {
        if (!NextSectionEntry(entry, cursor, tag, tagLength))
            return true;  // closed before that entry: it stays empty
    }
    return true;
}
