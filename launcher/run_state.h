// The run-time values that several parts of the launcher share. Each is written by one
// side and read by the other; the ones that cross threads are atomics read and written
// whole.
#pragma once
#include <atomic>
#include <stdint.h>

// The record handed to a worker thread and polled by the main thread.
struct WorkerTicket {
    std::atomic<int32_t> done;  // 0 while the worker runs; 1 as its very last action
    char folder[512];           // the copy target, or the folder to delete
    char sourceFolder[512];     // the copy source (copy worker only)
};

extern int mode;                        // frame loop: 0 steps the install machine, 1 the uninstall machine
extern int timerRunning;                // timer 1 of the main window runs
extern bool dialogResult;               // outcome of the last dialog wrapper
extern int MenuChoice;                  // identifier of the menu button that closed the launch menu
extern int32_t fullInstall;             // settings dialog: full install chosen
extern int32_t minimumInstall;          // settings dialog: minimum install chosen
extern uint8_t keepSaveData;            // uninstall settings: leave the save data
extern std::atomic<int32_t> totalFiles; // files the progress counts up to (declared by the script)
extern std::atomic<int32_t> filesDone;  // files handled by the file worker so far
extern std::atomic<uint8_t> captionIndex; // backdrop caption: 0 waiting, 1 install, 2 uninstall
extern std::atomic<uint8_t> stopBackdrop; // 1 ends the backdrop's drawing thread
extern WorkerTicket fileTicket;         // the copy or deletion worker's ticket
extern WorkerTicket backdropTicket;     // the drawing thread's ticket
