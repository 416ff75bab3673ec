// limited-run PROGRAM [ARGS...]
// Runs a Windows program on the limited token linked to this process's elevated one (the
// token a user's unelevated programs have), waits for it and ends with its exit code: the
// bench's way to run a test, and what it starts, unelevated. Exit status 120 when the
// program cannot be started that way (a message on stderr says why).
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

static int Refuse(const char *step)
{
    fprintf(stderr, "limited-run: %s failed (error %lu)\n", step, GetLastError());
    return 120;
}

int main(int argc, char **argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: limited-run PROGRAM [ARGS...]\n");
        return 120;
    }
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (strchr(argv[i], '"')) {
            fprintf(stderr, "limited-run: an argument with a quote is not passed on: %s\n", argv[i]);
            return 120;
        }
        commandLine += (i > 1 ? " \"" : "\"") + std::string(argv[i]) + "\"";
    }
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return Refuse("OpenProcessToken");
    TOKEN_LINKED_TOKEN linked = {};
    DWORD written = 0;
    BOOL read = GetTokenInformation(token, TokenLinkedToken, &linked, sizeof linked, &written);
    CloseHandle(token);
    if (!read)
        return Refuse("reading the linked token");
    TOKEN_ELEVATION elevation = {};
    if (!GetTokenInformation(linked.LinkedToken, TokenElevation, &elevation, sizeof elevation, &written) ||
        elevation.TokenIsElevated) {
        CloseHandle(linked.LinkedToken);
        return Refuse("finding a limited linked token");
    }
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started = {};
    BOOL made = CreateProcessAsUserA(linked.LinkedToken, nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0,
                                     nullptr, nullptr, &startup, &started);
    CloseHandle(linked.LinkedToken);
    if (!made)
        return Refuse("CreateProcessAsUserA");
    CloseHandle(started.hThread);
    DWORD exitCode = 120;
    if (WaitForSingleObject(started.hProcess, INFINITE) != WAIT_OBJECT_0 ||
        !GetExitCodeProcess(started.hProcess, &exitCode))
        exitCode = static_cast<DWORD>(Refuse("waiting for the program"));
    CloseHandle(started.hProcess);
    return static_cast<int>(exitCode);
}
