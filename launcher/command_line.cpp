/*
 * Turns the process's own command line into a CommandLine. The platform splits it, the arguments
 * after the program's name become CP932 words, and ParseCommandLine judges them; a failure at one
 * of these steps comes back as text in `refusal`. LogCopyPath later makes the /log value of such a
 * result absolute.
 */
#include "launcher/command_line.h"

#include <windows.h>
#include <shellapi.h>

#include <vector>

#include "platform/run_log.h"
#include "platform/text_boundary.h"

bool ReadProgramCommandLine(CommandLine &out, std::string &refusal)
{
    out = CommandLine{};
    int count = 0;
    // The platform's own splitting: quotes, spaces inside them and backslashes before them.
    LPWSTR *arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!arguments) {
        refusal = "the command line could not be split: error " + std::to_string(GetLastError());
        return false;
    }
    std::vector<std::string> words;
    for (int at = 1; at < count; ++at) {
        std::string word;
        if (Cp932FromWide(arguments[at], word) != TextConversion::Done) {
            refusal = "argument " + std::to_string(at) + " holds text that CP932 cannot";
            LocalFree(arguments);
            return false;
        }
        words.push_back(word);
    }
    LocalFree(arguments);
    // The pointers are taken once `words` is complete: growing that vector could move its strings
    // and leave earlier pointers dangling.
    std::vector<const char *> texts;
    for (const std::string &word : words)
        texts.push_back(word.c_str());
    const CommandLineResult result = ParseCommandLine(texts.data(), texts.size(), out);
    if (result.fault == commandLineUnderstood)
        return true;
    // Index 0 is the first word after the program's name, so adding 1 gives the same numbering as
    // the conversion refusal above.
    refusal = std::string(CommandLineFaultText(result.fault)) + " (argument " + std::to_string(result.word + 1) + ")";
    return false;
}

std::wstring LogCopyPath(const CommandLine &line)
{
    std::wstring file;
    if (!line.logFile[0] || WideFromCp932(line.logFile, file) != TextConversion::Done)
        return std::wstring();
    const DWORD length = GetFullPathNameW(file.c_str(), 0, nullptr, nullptr);
    if (length == 0) {
        LogFailedCall("take the full path of the log's copy", line.logFile, GetLastError());
        return file;
    }
    std::wstring full(length, L'\0');
    const DWORD written = GetFullPathNameW(file.c_str(), length, &full[0], nullptr);
    // Success returns the length without the ending zero, so a result of `length` or more means
    // the path no longer fits.
    if (written == 0 || written >= length) {
        LogFailedCall("take the full path of the log's copy", line.logFile, GetLastError());
        return file;
    }
    full.resize(written);
    return full;
}
