#include "uninstaller/hand_over_log.h"

#include <string>
#include <vector>

#include "platform/run_log.h"

namespace {

struct NotedFailure {
    std::string operation;
    std::string path;
    std::string to;      // the second path of a copy; empty otherwise
    std::string detail;  // what was seen, for a failure without an error code
    DWORD error;
};

std::vector<NotedFailure> notedFailures;

}  // namespace

void NoteHandOverFailedCall(const char *operation, const char *path, DWORD error, const char *to)
{
    notedFailures.push_back({operation, path, to ? to : "", "", error});
}

void NoteHandOverFailure(const char *operation, const char *path, const char *detail)
{
    notedFailures.push_back({operation, path, "", detail, ERROR_SUCCESS});
}

void LogNotedHandOverFailures()
{
    for (const NotedFailure &failure : notedFailures) {
        if (!failure.detail.empty())
            LogFailure(failure.operation.c_str(), failure.path.c_str(), failure.detail.c_str());
        else
            LogFailedCall(failure.operation.c_str(), failure.path.c_str(), failure.error,
                          failure.to.empty() ? nullptr : failure.to.c_str());
    }
    notedFailures.clear();
}
