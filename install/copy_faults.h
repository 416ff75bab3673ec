// A fault of the copy or of a write of the installation: what caused it, and the player's
// answer (try again, or stop the run).
#pragma once
#include <windows.h>
#include <stdint.h>

#include "install/copy_faults_core.h"

// The cause of a failed copy of `source` to `target` (`error`: the platform's code, 0 when
// it reported success but the target is not the source's size). Asked after any partial
// target of this run is gone.
CopyFault DiagnoseCopyFailure(const char *source, const char *target, uint64_t sourceBytes, DWORD error);

// The cause of a source folder that cannot be listed to its end.
CopyFault DiagnoseListFailure(DWORD error);

// The cause of a failed write of `bytes` bytes at `path` (no disc is involved).
CopyFault DiagnoseWriteFailure(const char *path, uint64_t bytes, DWORD error);

// Shows the fault ("エラー", Retry and Cancel, owner the main window) for `name` (`writing`:
// a file the installation writes, else one it copies) and gives true when the player asks
// to try again. Before a copy is tried again the disc must be back in its drive: while it
// is not, the missing disc is shown instead. False after Cancel, and once the main window
// was closed from outside. A fault that trying again cannot mend is shown with OK alone,
// and gives false.
bool AskRetryAfterFault(const char *name, CopyFault fault, bool writing);
