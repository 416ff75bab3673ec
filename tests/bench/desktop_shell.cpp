/*
 * Ends the running explorer.exe processes: it lists the process ids, picks by name without regard
 * to case, ends each match and waits for it to go, counting only those whose end was seen.
 */
#include "tests/bench/desktop_shell.h"

#include "tests/bench/process_list.h"
#include "tests/bench/standin_log.h"

#include <gtest/gtest.h>
#include <string.h>
#include <windows.h>

#include <vector>

int EndDesktopShell()
{
    // The ids are gathered first, so no process is ended while the visit is still walking the
    // list.
    std::vector<DWORD> ids;
    VisitProcesses(
        [](const PROCESSENTRY32 &entry, void *context) {
            static_cast<std::vector<DWORD> *>(context)->push_back(entry.th32ProcessID);
            return true;
        },
        &ids);
    int ended = 0;
    for (DWORD id : ids) {
        if (_stricmp(ProcessName(id).c_str(), "explorer.exe") != 0)
            continue;
        // SYNCHRONIZE is asked for because the wait below needs it; PROCESS_TERMINATE alone covers
        // only the ending.
        HANDLE shell = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id);
        if (!shell) {
            ADD_FAILURE() << "the shell's process " << id << " cannot be opened: error " << GetLastError();
            continue;
        }
        // A wait for the end the test itself caused: bounded, and a failure when it does not come.
        const DWORD endMs = 15000;
        if (!TerminateProcess(shell, 1))
            ADD_FAILURE() << "the shell's process " << id << " cannot be ended: error " << GetLastError();
        else if (WaitForSingleObject(shell, endMs) != WAIT_OBJECT_0)
            ADD_FAILURE() << "the shell's process " << id << " did not end";
        else
            ++ended;
        CloseHandle(shell);
    }
    return ended;
}
