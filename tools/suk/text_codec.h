// The text side of the suk tool: one line at a time between UTF-8 (the repository's
// sources) and code page 932 (what the system reads). The platform converts; nothing here
// holds a code table.
#pragma once
#include <string>

// UTF-8 to CP932. False when the line is not UTF-8 or holds a character that CP932
// cannot hold exactly; `problem` then says which.
bool Utf8LineToCp932(const std::string &line, std::string &cp932, std::string &problem);

// CP932 to UTF-8. False, with `problem`, when the bytes are no CP932 text.
bool Cp932LineToUtf8(const std::string &line, std::string &utf8, std::string &problem);
