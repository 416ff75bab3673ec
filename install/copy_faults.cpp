#include "install/copy_faults.h"

#include <stdio.h>
#include <string.h>

#include <vector>

#include "common/common_texts.h"
#include "common/disc_probe.h"
#include "platform/run_log.h"
#include "common/run_state_core.h"
#include "config/install_config.h"
#include "platform/step_result.h"
#include "install/destination.h"
#include "install/install_texts.h"
#include "platform/wide_files.h"
#include "platform/wide_windows.h"

// Whether the whole file reads without an error: a sector the disc cannot read shows here
// even where the platform's copy reported success with a short target.
static StepResult ReadWholeSource(const char *source)
{
    HANDLE file = CreateFileCp932(source, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return StepFailed("read the disc file", GetLastError());
    std::vector<char> buffer(1 << 16);
    DWORD got = 0;
    bool ok = true;
    while ((ok = ReadFile(file, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr) != 0) && got > 0) {
    }
    const StepResult read = ok ? StepDone() : StepFailed("read the disc file", GetLastError());
    CloseHandle(file);
    return read;
}

// Whether the disc file reads whole; a read that fails is logged with its cause.
static bool SourceReadable(const char *source)
{
    const StepResult read = ReadWholeSource(source);
    if (!read.done)
        LogFailedCall(read.operation, source, read.error);
    return read.done;
}

CopyFault DiagnoseCopyFailure(const char *source, const char *target, uint64_t sourceBytes, DWORD error)
{
    CopyFailureFacts facts = {};
    facts.discPresent = DiscIsPresent(config.startDir);
    facts.error = error;
    facts.sourceReadable = facts.discPresent && SourceReadable(source);
    facts.destinationHasRoom = DestinationFreeBytes(target) >= static_cast<double>(sourceBytes);
    return ClassifyCopyFailure(facts);
}

CopyFault DiagnoseListFailure(DWORD error)
{
    return ClassifyCopyFailure(CopyFailureFacts{DiscIsPresent(config.startDir), error, false, true});
}

CopyFault DiagnoseWriteFailure(const char *path, uint64_t bytes, DWORD error)
{
    return ClassifyWriteFailure(error, DestinationFreeBytes(path) >= static_cast<double>(bytes));
}

// The fault's message ends with a line that names the run's log, where it fits.
static void AppendLogLine(char *text, size_t size)
{
    const char *log = RunLogPathCp932();
    const size_t used = strlen(text);
    if (log[0] != '\0')
        snprintf(text + used, size - used, faultLogLineFormat, log);
    if (strlen(text) + 1 >= size)
        text[used] = '\0';  // cut: the message stays as it was
}

bool AskRetryAfterFault(const char *name, CopyFault fault, bool writing)
{
    for (;;) {
        char text[2048];
        if (!FormatCopyFaultText(name, fault, writing, text, sizeof text))
            FormatCopyFaultText("", fault, writing, text, sizeof text);
        AppendLogLine(text, sizeof text);
        if (outsideClose.load())
            return false;
        // A fault that trying again cannot mend offers no retry: the run stops.
        if (!CopyFaultCanRetry(fault)) {
            MessageBoxCp932(config.mainWindow, text, errorCaption, MB_OK | MB_ICONERROR);
            return false;
        }
        const int answer = MessageBoxCp932(config.mainWindow, text, errorCaption, MB_RETRYCANCEL | MB_ICONERROR);
        if (answer != IDRETRY || outsideClose.load())
            return false;
        if (writing || DiscIsPresent(config.startDir))
            return true;
        fault = copyFaultDiscMissing;
    }
}
