// The setup script as the checks see it: the installer's CP932 text with CR LF line ends
// (made from a readable UTF-8 script, or decoded from an encoded one), its lines, and the
// global `script` of the core pointed at it, so that the installer's own readers answer.
#pragma once
#include <stddef.h>

#include <string>
#include <vector>

#include "tools/suk/findings.h"

struct ScriptView {
    std::string cp932;               // the installer's text
    std::vector<std::string> lines;  // split at CR LF only, as the installer splits
    std::vector<size_t> starts;      // the offset of each line
    bool readable = false;           // made from a readable UTF-8 script

    // The 1-based line that holds the byte at `offset` (past the end: the last line + 1).
    int LineAt(size_t offset) const;
    // The 1-based line that begins with `text`, from line `from` on; 0 when none does.
    int LineBeginningWith(const std::string &text, int from = 1) const;
};

// Makes the view from the bytes of a script file: a readable script (`readable`) is UTF-8
// with LF line ends (CR LF taken as well); any other is the complemented CP932 of the disc.
// Text problems become findings: a character that CP932 cannot hold (shown as "?" in the
// view), bytes that are no text, line ends the installer does not see, lines it cuts.
void MakeScriptView(const std::string &bytes, bool readable, ScriptView &view, Findings &findings);

// Points the core's `script` at the view's text (the view must outlive its use).
void UseAsInstallerScript(const ScriptView &view);
