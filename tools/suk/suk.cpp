// suk: the disc makers' tool for the system's .suk files.
//   suk encode [--text] IN OUT   store IN as a .suk file (every byte complemented)
//   suk decode [--text] IN OUT   give back the plain bytes of the .suk file IN
//   suk check [--tree DIR] [--fix] SCRIPT   what the installer would make of a setup
//                                script (see check_command.h)
// With --text, encode first turns UTF-8 text with LF line ends (CR LF is taken as well)
// into code page 932 with CR LF, and decode turns CP932 with CR LF back into UTF-8 with
// LF. Without it both are the byte-exact complement.
// Exit codes of encode and decode: 0 done, 1 text that cannot be converted, 2 usage, 3 input
// not readable, 4 output not writable. Nothing is written when the input cannot be converted.
#include <errno.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "config/suk_core.h"
#include "tools/suk/check_command.h"
#include "tools/suk/file_bytes.h"
#include "tools/suk/text_codec.h"

namespace {

enum ExitCode { exitDone = 0, exitText = 1, exitUsage = 2, exitInput = 3, exitOutput = 4 };

int Usage()
{
    fprintf(stderr,
            "usage: suk encode [--text] IN OUT\n"
            "       suk decode [--text] IN OUT\n"
            "       suk check [--tree DIR] [--fix] SCRIPT\n"
            "  --text  encode: UTF-8 with LF line ends becomes CP932 with CR LF first\n"
            "          decode: CP932 with CR LF becomes UTF-8 with LF afterwards\n");
    return exitUsage;
}

// UTF-8 lines ended by LF (or CR LF) into CP932 lines ended by CR LF. A last line without
// a line end keeps having none.
bool TextToCp932(const std::string &utf8, std::string &cp932, const char *inPath)
{
    cp932.clear();
    return ForEachReadableLine(utf8, [&](int lineNumber, const std::string &line, bool ended) {
        std::string converted, problem;
        if (!Utf8LineToCp932(line, converted, problem)) {
            fprintf(stderr, "suk: %s: line %d: %s\n", inPath, lineNumber, problem.c_str());
            return false;
        }
        cp932 += converted;
        if (ended)
            cp932 += "\r\n";
        return true;
    });
}

// CP932 lines ended by CR LF into UTF-8 lines ended by LF.
bool TextToUtf8(const std::string &cp932, std::string &utf8, const char *inPath)
{
    utf8.clear();
    size_t start = 0;
    for (int lineNumber = 1; start < cp932.size(); ++lineNumber) {
        size_t end = cp932.find("\r\n", start);
        bool ended = end != std::string::npos;
        std::string converted, problem;
        if (!Cp932LineToUtf8(cp932.substr(start, ended ? end - start : std::string::npos),
                             converted, problem)) {
            fprintf(stderr, "suk: %s: line %d: %s\n", inPath, lineNumber, problem.c_str());
            return false;
        }
        utf8 += converted;
        if (ended)
            utf8 += "\n";
        start = ended ? end + 2 : cp932.size();
    }
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc >= 2 && strcmp(argv[1], "check") == 0)
        return RunCheck(argc - 2, argv + 2);
    bool text = false;
    const char *words[3] = {nullptr, nullptr, nullptr};
    int wordCount = 0;
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--text") == 0)
            text = true;
        else if (wordCount < 3 && (argv[i][0] != '-' || argv[i][1] == '\0'))
            words[wordCount++] = argv[i];
        else
            return Usage();
    }
    if (wordCount != 3)
        return Usage();
    bool encode = strcmp(words[0], "encode") == 0;
    if (!encode && strcmp(words[0], "decode") != 0)
        return Usage();
    const char *inPath = words[1];
    const char *outPath = words[2];

    std::string bytes;
    if (!ReadWhole(inPath, bytes)) {
        fprintf(stderr, "suk: %s: cannot read: %s\n", inPath, strerror(errno));
        return exitInput;
    }
    std::string result;
    if (encode) {
        if (text && !TextToCp932(bytes, result, inPath))
            return exitText;
        if (!text)
            result = bytes;
        EncodeSukText(&result[0], result.size());
    } else {
        EncodeSukText(&bytes[0], bytes.size());
        if (text && !TextToUtf8(bytes, result, inPath))
            return exitText;
        if (!text)
            result = bytes;
    }
    if (!WriteWhole(outPath, result)) {
        fprintf(stderr, "suk: %s: cannot write: %s\n", outPath, strerror(errno));
        return exitOutput;
    }
    return exitDone;
}
