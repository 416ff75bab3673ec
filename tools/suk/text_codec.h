// The text side of the suk tool: one line at a time between UTF-8 (the repository's
// sources) and code page 932 (what the system reads). The platform converts; nothing here
// holds a code table.
#pragma once
#include <functional>
#include <string>

// UTF-8 to CP932. False when the line is not UTF-8 or holds a character that CP932
// cannot hold exactly; `problem` then says which.
bool Utf8LineToCp932(const std::string &line, std::string &cp932, std::string &problem);

// CP932 to UTF-8. False, with `problem`, when the bytes are no CP932 text.
bool Cp932LineToUtf8(const std::string &line, std::string &utf8, std::string &problem);

// The lines of a readable script (UTF-8, LF or CR LF, an optional byte-order mark), each
// without its line end, numbered from 1: `visit` learns whether a line end followed. Stops
// early, with false, when `visit` gives false.
inline bool ForEachReadableLine(const std::string &utf8,
                                const std::function<bool(int, const std::string &, bool)> &visit)
{
    size_t start = utf8.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    for (int lineNumber = 1; start < utf8.size(); ++lineNumber) {
        const size_t end = utf8.find('\n', start);
        const bool ended = end != std::string::npos;
        std::string line = utf8.substr(start, ended ? end - start : std::string::npos);
        if (ended && !line.empty() && line.back() == '\r')
            line.pop_back();
        if (!visit(lineNumber, line, ended))
            return false;
        start = ended ? end + 1 : utf8.size();
    }
    return true;
}
