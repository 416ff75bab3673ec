// The backdrop's slide show as arithmetic and script reading: when the next picture is due,
// where a picture stands on the screen, and the entries of a picture list.
#pragma once
#include <stdint.h>

// A picture list holds at most this many entries; further lines are ignored, so that the
// 8-bit count never wraps.
enum { maxPictureEntries = 255 };

// What the due test asks the drawing thread to do.
enum SlideDecision {
    slideKeep,     // nothing changes
    slideFinish,   // the last picture shows: load it once more and finish the list
    slideAdvance,  // the next picture is due
};

// The due test over the progress counters. `pictureStep` (files per picture) is computed
// on first use as totalFiles / (pictureCount - 1), an integer division, and kept.
// `pictureIndex` is the 1-based number of the picture shown, pictureCount + 1 once the list
// is finished. Picture k gives way once k * step files are done.
SlideDecision DecideSlide(int32_t totalFiles, int32_t filesDone, uint8_t pictureCount, uint16_t pictureIndex,
                          double &pictureStep);

// Where a picture of `pictureSize` pixels starts when centred on `screenSize` pixels: each
// half an integer division that truncates toward zero; negative when the picture is larger.
int32_t CentredOrigin(int32_t screenSize, int32_t pictureSize);

// Looks the list's tag up from the start of the script. False when it is absent. Otherwise
// true, with the number of entries up to the closing tag (or the end of the script), at
// most maxPictureEntries, and the first entry line in `firstEntry` (a path buffer; empty when
// the section has no entry).
bool ReadPictureList(const char *tag, int32_t tagLength, char *firstEntry, uint8_t &count);

// Entry `number` (1-based) of the list into `entry` (a path buffer); empty when the closing tag
// comes first. False when the tag is absent.
bool ReadPictureEntry(const char *tag, int32_t tagLength, uint32_t number, char *entry);
