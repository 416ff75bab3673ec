// The second phase's command line over arbitrary texts: whatever it reads is a whole second
// phase that, written again, reads back the same; and what the first process writes from
// arbitrary paths and numbers reads back as written, or is not written at all.
#include <stdint.h>
#include <string.h>

#include <string>

#include "tests/fuzz/fuzz_input.h"
#include "uninstaller/phase_arguments_core.h"

static void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// Past the program path's 512 bytes and the command buffer's 1200, with room for both
// paths; longer inputs only make each run slower.
enum { maxInputSize = 2048 };

static uintptr_t Number(const std::string &bytes, size_t at)
{
    uint32_t value = 0;
    for (size_t i = 0; i < 4 && at + i < bytes.size(); ++i)
        value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

static void ExpectSame(const PhaseArguments &first, const PhaseArguments &second)
{
    Check(first.secondPhase == second.secondPhase && first.firstProcess == second.firstProcess &&
          first.ownFile == second.ownFile && strcmp(first.programPath, second.programPath) == 0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > maxInputSize)
        size = maxInputSize;
    const std::string commandLine = TakeText(data, size);

    // Read: either no second phase (every field empty) or one that is written back whole.
    PhaseArguments read;
    memset(&read, 'x', sizeof read);
    const bool readable = ParsePhaseArguments(commandLine.c_str(), read);
    if (!readable || !read.secondPhase) {
        Check(!read.secondPhase && read.firstProcess == 0 && read.ownFile == 0 && read.programPath[0] == '\0');
    } else {
        Check(IsHandleNumber(read.firstProcess) && IsHandleNumber(read.ownFile));
        Check(read.programPath[0] != '\0' && strchr(read.programPath, '"') == nullptr);
        char again[1200];
        Check(FormatSecondPhaseCommand(again, sizeof again, "C:\\Windows\\Temp\\x\\un1copy.exe", read.firstProcess,
                                       read.ownFile, read.programPath));
        PhaseArguments reread;
        Check(ParsePhaseArguments(again, reread));
        ExpectSame(read, reread);
    }

    // Write: the rest of the input as the copy's path, the installed program's path and
    // the bytes of the two numbers (zeros included).
    const std::string copyPath = TakeText(data, size);
    const std::string programPath = TakeText(data, size);
    const std::string numbers(reinterpret_cast<const char *>(data), size);
    char command[1200];
    memset(command, 'x', sizeof command);
    if (!FormatSecondPhaseCommand(command, sizeof command, copyPath.c_str(), Number(numbers, 0),
                                  Number(numbers, 4), programPath.c_str())) {
        Check(command[0] == '\0');
        return 0;
    }
    PhaseArguments written;
    Check(ParsePhaseArguments(command, written));
    Check(written.secondPhase && written.firstProcess == Number(numbers, 0) && written.ownFile == Number(numbers, 4));
    Check(programPath == written.programPath);
    return 0;
}
