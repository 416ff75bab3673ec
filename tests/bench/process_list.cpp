/*
 * Walks one snapshot of the processes, handing over entries until the visitor returns false; such
 * an early stop still counts as success.
 */
#include "tests/bench/process_list.h"

bool VisitProcesses(bool (*visit)(const PROCESSENTRY32 &entry, void *context), void *context)
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return false;
    PROCESSENTRY32 entry = {};
    // Process32First fails unless dwSize is set beforehand.
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more && visit(entry, context);
         more = Process32Next(snapshot, &entry)) {
    }
    CloseHandle(snapshot);
    return true;
}
