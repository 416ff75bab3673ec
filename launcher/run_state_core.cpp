/*
 * Defines the run-time values shared across the launcher, each zero, false or empty before the
 * program's entry runs.
 */
#include "launcher/run_state.h"

int mode = 0;
int timerRunning = 0;
bool dialogResult = false;
int MenuChoice = 0;
int32_t fullInstall = 0;
int32_t minimumInstall = 0;
uint8_t keepSaveData = 0;
std::atomic<int32_t> totalFiles{0};
std::atomic<int32_t> filesDone{0};
std::atomic<uint8_t> captionIndex{0};
std::atomic<uint8_t> stopBackdrop{0};
WorkerTicket fileTicket{};
WorkerTicket backdropTicket{};
