// Why a file of the installation could not be copied or written, and the message that says
// so in the player's words.
#pragma once
#include <stddef.h>
#include <stdint.h>

enum CopyFault {
    copyFaultNone,
    copyFaultDiscUnreadable,   // the disc gives an error where the file lies
    copyFaultDestinationFull,  // the destination's volume has no room for it
    copyFaultAccessDenied,     // the destination refuses the write
    copyFaultDiscMissing,      // the disc is not in its drive any more
    copyFaultWriteFailed,      // any other failure to write at the destination
    copyFaultNameUnusable,     // a name that CP932 cannot hold: no path of the program names it
};

// What the copy engine finds out after a failed copy.
struct CopyFailureFacts {
    bool discPresent;         // the run's disc is in its drive (label and marker)
    uint32_t error;           // the platform's error code; 0 when it reported success
    bool sourceReadable;      // the whole source file reads without an error
    bool destinationHasRoom;  // the destination's free space holds the file
};

// The cause, in this order: the disc gone; the platform's code for a full volume or a
// refused access; a source that does not read; a full destination; anything else is a
// failure to write.
CopyFault ClassifyCopyFailure(const CopyFailureFacts &facts);

// The cause of a failed write of the installation's own files (the copy list and the
// uninstall record), which need no disc.
CopyFault ClassifyWriteFailure(uint32_t error, bool destinationHasRoom);

// False for a fault that trying again can never mend (a name that CP932 cannot hold).
bool CopyFaultCanRetry(CopyFault fault);

// The cause's line of the message.
const char *CopyFaultCause(CopyFault fault);

// The message for a file that could not be copied (`writing` false: `name` is its path below
// the disc's source folder) or written (`writing` true: its path below the install folder).
// A fault that cannot be mended offers only to stop. False, `out` empty, when it does not fit.
bool FormatCopyFaultText(const char *name, CopyFault fault, bool writing, char *out, size_t size);

// The message that ends a run that was stopped and taken back.
extern const char copyStoppedCaption[];
extern const char copyStoppedText[];
extern const char copyStoppedAtRestartText[];  // a file the run copied was in use: it goes at the next start
extern const char copyStoppedPartlyText[];     // a file the run copied could not be removed
