// The result of a step that calls the platform: done, or the operation that failed, as the
// log names it ("open registry key"), with the platform's error code. The one shape of the
// results that carry the platform's error; a caller that cannot go on logs it with
// LogFailedCall(result.operation, what, result.error).
#pragma once
#include <windows.h>

struct StepResult {
    bool done;
    const char *operation;  // "" when done
    DWORD error;            // ERROR_SUCCESS when done
};

inline StepResult StepDone()
{
    return StepResult{true, "", ERROR_SUCCESS};
}

// A failure keeps an error code even where the platform gave none.
inline StepResult StepFailed(const char *operation, DWORD error)
{
    return StepResult{false, operation, error == ERROR_SUCCESS ? static_cast<DWORD>(ERROR_GEN_FAILURE) : error};
}

// The step of a platform call that gave `error`: done for ERROR_SUCCESS.
inline StepResult StepOf(const char *operation, DWORD error)
{
    return error == ERROR_SUCCESS ? StepDone() : StepFailed(operation, error);
}
