// The desktop shell of the prefix (explorer.exe under Wine), ended as any program of the
// user may end it: what an elevated launcher meets when no shell window is there to take
// its starts.
#pragma once

// Ends every explorer.exe process and waits until each has gone. Gives how many were
// ended; the test fails when one could not be opened, ended or waited for.
int EndDesktopShell();
