// The stop of the copy after a fault: the player cancelled (or the copy list could not be
// made), so the walk stops before its next item, the list gets no end line, and the install
// machine takes the run back. Set by the walk, the per-file copy and the list's writing;
// cleared as the worker starts.
#pragma once

extern bool copyStopped;
