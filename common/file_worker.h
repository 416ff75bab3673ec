// The run's file worker (the copy of an installation, the deletion of an uninstallation):
// one thread per run with fileTicket, and whether one was started.
#pragma once
#include <windows.h>

// A file worker was started this run (main thread only). Until then fileTicket.done says
// nothing: no thread would ever set it.
extern bool fileWorkerStarted;

// Clears fileTicket.done and starts `worker` on a new thread with fileTicket (the ticket's
// paths are filled in before). False when no thread could be had.
bool StartFileWorker(unsigned(__stdcall *worker)(void *));

// Waits until the started file worker has set fileTicket.done, for at most `timeoutMs`
// (INFINITE: however long it takes). True when no worker runs any more, or none was
// started.
bool WaitForFileWorker(DWORD timeoutMs);
