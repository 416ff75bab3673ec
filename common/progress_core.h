// The progress dialog's arithmetic, its label and its completion rule.
#pragma once
#include <stddef.h>
#include <stdint.h>

// 100 / total in single precision; 0 for a total of 0, whose per-file step would be
// infinite.
float PercentPerFile(float total);

// The bar's position (range 0 to 100) for `filesDone` files and the share of the file in
// progress (`fileShare` in 1/fileShareUnit; below 0 counts as none, and it never makes a
// whole file): (filesDone + share) × percentPerFile in single precision, truncated (so
// totals such as 97 and 99 end at 99), kept within the range. With a total of 0 the bar
// stands at 0 until the work is done, then at 100.
int32_t BarPosition(int32_t filesDone, float total, float percentPerFile, bool workDone, int32_t fileShare = 0);

// The share of a file copied, in 1/fileShareUnit, from the bytes that stand at the target
// and the source's size: below one whole file, 0 for an empty source.
int32_t FileShareOf(uint64_t targetBytes, uint64_t sourceBytes);

// The label's buffer: the longest path's last part and the few words around it.
enum { progressLabelSize = 600 };

// The label of control 1013: "..%sをコピー中" with the part of `currentFile` from its last
// backslash on, the backslash included (the whole text when it has none); an empty name
// reads "\\フォルダを作成中". False, with `out` empty, when the label does not fit.
bool FormatCopyLabel(const char *currentFile, char *out, size_t size);

// The label of control 1013 during an uninstall: "..%sを削除中" with the part of
// `currentFile` from its last backslash on (the whole text when it has none). False, with
// `out` empty, when there is no file yet or the label does not fit.
bool FormatDeleteLabel(const char *currentFile, char *out, size_t size);

// The dialog resource: IDD_PROGRESS_PANEL (111, a panel without a title bar, so that a
// picture behind it is not covered by a frame) over a backdrop picture unless the pictures
// are stretched (stretchBitmaps 1); IDD_PROGRESS (107, with its title bar) otherwise.
int ProgressDialogId(bool pictureLoaded, uint8_t stretchBitmaps);

// The top left corner that puts a dialog of the size at the bottom centre of the screen,
// 20 pixels above its bottom edge.
void BottomCentrePlacement(int32_t screenWidth, int32_t screenHeight, int32_t width, int32_t height, int32_t &left,
                           int32_t &top);

// What the dialog procedure keeps between messages, for one showing of the dialog.
struct ProgressWatch {
    bool totalTaken;       // the total was taken at the showing's first message
    float total;           // totalFiles as a number
    float percentPerFile;  // computed at initialisation
    int32_t finishCount;   // messages seen since the work was found complete
    bool ended;            // the dialog was ended; later messages change nothing
};
extern ProgressWatch progressWatch;

// Starts a showing afresh.
void ResetProgressWatch();

// The test that every message runs first (reads totalFiles, filesDone, fileTicket.done).
// The work counts as complete when filesDone reached totalFiles or the worker is done; a
// done worker also corrects filesDone to totalFiles. True, once, when the dialog is to end
// now: five messages after completion was first seen and never before the worker is done,
// so that nothing after the dialog can overtake the worker.
bool ProgressCompletionStep();
