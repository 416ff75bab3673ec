// The deletion engine: the worker that deletes the installed files under the keep rules
// (uninstall/file_removal.h), and the closing removals run as the progress dialog ends
// (uninstall/closing_removals.h). The record files, the installed uninstaller, the list
// entry and the install-path value go last of all, so that a run stopped at any point leaves
// an installation that the next run removes.
#pragma once

#include "uninstall/closing_removals.h"
#include "uninstall/file_removal.h"
