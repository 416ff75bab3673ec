/*
 * Starts the worker thread and waits for it by polling the ticket's done flag, since the thread's
 * handle is not kept.
 */
#include "common/file_worker.h"

#include "common/run_state_core.h"

#include <process.h>

bool fileWorkerStarted = false;

bool StartFileWorker(unsigned(__stdcall *worker)(void *))
{
    // Cleared before the thread exists: afterwards it could wipe out the mark of a worker that
    // finished quickly.
    fileTicket.done = 0;
    uintptr_t thread = _beginthreadex(nullptr, 0, worker, &fileTicket, 0, nullptr);
    if (!thread)
        return false;
    fileWorkerStarted = true;
    CloseHandle(reinterpret_cast<HANDLE>(thread));
    return true;
}

bool WaitForFileWorker(DWORD timeoutMs)
{
    if (!fileWorkerStarted)
        return true;
    const DWORD start = GetTickCount();
    while (fileTicket.done.load() != 1) {
        // The unsigned difference stays right when the tick count wraps.
        if (timeoutMs != INFINITE && GetTickCount() - start >= timeoutMs)
            return false;
        Sleep(10);
    }
    return true;
}
