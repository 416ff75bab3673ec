// The processes that the system lists. Plain Win32 without the C++ library: the stand-ins
// link it too and stay small.
#pragma once
#include <windows.h>
#include <tlhelp32.h>

// Calls `visit` with each process entry in turn, and `context`, while it returns true;
// false when the system gives no list.
bool VisitProcesses(bool (*visit)(const PROCESSENTRY32 &entry, void *context), void *context);
