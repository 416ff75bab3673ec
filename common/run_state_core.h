// The run-time values that the launcher's parts share, and who touches them how.
//
// Main thread only (start-up, the frame loop, every step and dialog): mode, timerRunning,
// dialogResult, chosenInstallType, keepSaveData. A file worker reads keepSaveData and
// chosenInstallType, but only after the main thread set them and started it.
//
// Crossing threads, each an atomic read and written whole: totalFiles (set by the main
// thread before a worker starts; read by the worker's dialog and the drawing thread),
// filesDone (counted by the file worker, read by the progress dialog and the drawing
// thread), captionIndex and stopBackdrop (set by the main thread, read by the drawing
// thread), a ticket's done flag (set by its thread as its very last action, polled by the
// main thread), outsideClose (set by the main window's procedure, read by the copy worker
// before each file and by the main thread). The path of the file being copied is
// exchanged under a lock.
// A ticket's folders are written by the main thread before its thread starts.
#pragma once
#include <atomic>
#include <stddef.h>
#include <stdint.h>

#include "config/buffer_sizes_core.h"

// Which machine the frame loop steps.
enum RunMode { modeInstall = 0, modeUninstall = 1 };

// The record handed to a worker thread and polled by the main thread.
struct WorkerTicket {
    std::atomic<int32_t> done;          // 0 while the worker runs; 1 as its very last action
    char folder[pathBufferSize];        // the copy target, or the folder to delete
    char sourceFolder[pathBufferSize];  // the copy source (copy worker only)
};

extern int mode;           // a RunMode
extern int timerRunning;   // timer 1 of the main window runs
extern bool dialogResult;  // outcome of the last dialog wrapper
// The install type of the settings dialog's two buttons, neither until one is checked.
enum InstallType : int32_t { installTypeNone = 0, installTypeFull = 1, installTypeMinimum = 2 };
extern int32_t chosenInstallType;          // an InstallType
extern uint8_t keepSaveData;               // uninstall settings: leave the save data
extern std::atomic<int32_t> totalFiles;    // files the progress counts up to (declared by the script)
extern std::atomic<int32_t> filesDone;     // files handled by the file worker so far
extern std::atomic<uint8_t> captionIndex;  // backdrop caption: 0 waiting, 1 install, 2 uninstall
extern std::atomic<uint8_t> stopBackdrop;  // 1 ends the backdrop's drawing thread
// 1 once the main window was destroyed from outside (WM_CLOSE, "End task"): the program
// never destroys it itself. The copy stops at the next file and the install run is taken
// back; the uninstall run's deletion and closing removals still run to their end.
extern std::atomic<uint8_t> outsideClose;
extern WorkerTicket fileTicket;      // the copy or deletion worker's ticket
extern WorkerTicket backdropTicket;  // the drawing thread's ticket

// The target path of the file being copied and the size of its source, exchanged under a
// lock: the copy worker rewrites them while the progress dialog reads them. Empty (size 0)
// while a folder is being created.
void SetCurrentFile(const char *path, uint64_t sourceBytes = 0);
void GetCurrentFile(char *out, size_t size, uint64_t *sourceBytes = nullptr);

// The share of the current file's bytes copied so far, in 1/65536, as the platform's copy
// reports it; -1 while it has not reported any for this file (the progress dialog then
// measures the target itself). Reset by SetCurrentFile.
enum { fileShareUnit = 65536 };
extern std::atomic<int32_t> currentFileShare;
