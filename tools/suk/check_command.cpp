/*
 * Runs the check command: reads the script and, if asked, the disc's tree, passes both through the
 * checks and prints the findings. RunCheck handles arguments, files and exit codes, while
 * CheckScript builds the context that the checks share and collects their findings and the true
 * counts. With --fix the corrected script is written and then checked again, so the output
 * describes the script as it stands afterwards.
 */
#include "tools/suk/check_command.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>

#include "config/script_core.h"
#include "config/suk_core.h"
#include "tools/suk/checks.h"
#include "tools/suk/counts.h"
#include "tools/suk/file_bytes.h"
#include "tools/suk/script_text.h"

namespace {

enum ExitCode { exitClean = 0, exitFindings = 1, exitUsage = 2, exitInput = 3, exitOutput = 4 };

// Returns the exit code so that a caller can print the help and leave in one statement.
int Usage()
{
    fprintf(stderr,
            "usage: suk check [--tree DIR] [--fix] SCRIPT\n"
            "  SCRIPT      Install.txt (readable UTF-8, named *.txt) or an encoded Install.suk\n"
            "  --tree DIR  the disc's tree (its root, where Install.suk lies): check the files\n"
            "              the script names, and the counts and sizes of both install types\n"
            "  --fix       with --tree and a readable script: write the true FULL_KAZU=,\n"
            "              MINI_KAZU=, FULL_SIZE= and MINI_SIZE= into it, nothing else\n"
            "One finding per line, SCRIPT:LINE: text (line 0: the whole script).\n");
    return exitUsage;
}

// Every check of the script (and of the tree, when there is one); the true counts too.
void CheckScript(const std::string &bytes, bool readable, const DiscNode *tree, Findings &findings,
                 std::vector<CountValue> &counts)
{
    ScriptView view;
    MakeScriptView(bytes, readable, view, findings);
    UseAsInstallerScript(view);
    CheckContext context(view);
    AssumePlaces(context.places);
    context.tree = tree;
    Findings layoutFindings;  // made again by the layout check
    LayOutSections(view, layoutFindings, context.laidOut);
    // The second line of the script names the source folder. If it is not found, context.source
    // stays null, and the checks that need the disc's items skip that part.
    if (tree != nullptr && !view.lines.empty()) {
        context.source = FindSourceFolder(*tree, view.lines.size() > 1 ? view.lines[1] : "");
        if (context.source != nullptr) {
            SelectInstall(*context.source, false, context.full);
            SelectInstall(*context.source, true, context.minimum);
        }
    }
    // Without converted text there is nothing to check, and what MakeScriptView reported stands
    // alone.
    if (!view.cp932.empty()) {
        CheckHead(context, findings);
        CheckSettings(context, findings);
        CheckSectionLayout(context, findings);
        CheckInstallFilters(context, findings);
        CheckRegistryLines(context, findings);
        CheckShortcutLines(context, findings);
        CheckPictureLists(context, findings);
        CheckKeepLists(context, findings);
        CheckCopiedTree(context, findings);
        CheckCounts(context, findings);
        if (context.source != nullptr)
            counts = TrueCounts(context);
    }
    // The shared script outlives this call but the local view does not, so it is emptied before
    // the view is destroyed.
    script.bytes = nullptr;
    script.length = 0;
    findings.Sort();
}

}  // namespace

int RunCheck(int argc, char **argv)
{
    const char *treePath = nullptr;
    const char *scriptPath = nullptr;
    bool fix = false;
    for (int i = 0; i < argc; ++i) {
        // A "--tree" without a directory after it matches no branch and ends in the usage text, as
        // does a second script path. A lone "-" is taken as a path.
        if (strcmp(argv[i], "--tree") == 0 && i + 1 < argc)
            treePath = argv[++i];
        else if (strcmp(argv[i], "--fix") == 0)
            fix = true;
        else if (scriptPath == nullptr && (argv[i][0] != '-' || argv[i][1] == '\0'))
            scriptPath = argv[i];
        else
            return Usage();
    }
    if (scriptPath == nullptr)
        return Usage();
    const bool readable = IsPlainTextName(scriptPath);
    // The true counts come from the disc's files, so there is nothing to write without a tree.
    if (fix && (treePath == nullptr || !readable)) {
        fprintf(stderr, "suk: --fix needs --tree and a readable script (*.txt)\n");
        return Usage();
    }
    std::string bytes;
    if (!ReadWhole(scriptPath, bytes)) {
        fprintf(stderr, "suk: %s: cannot read: %s\n", scriptPath, strerror(errno));
        return exitInput;
    }
    DiscNode tree;
    if (treePath != nullptr && !ReadDiscTree(treePath, tree)) {
        fprintf(stderr, "suk: %s: cannot read the tree: %s\n", treePath, strerror(errno));
        return exitInput;
    }
    // Null tells the checks that no tree was given, which differs from a tree with nothing in it:
    // only the latter makes named files missing.
    const DiscNode *treeRoot = treePath != nullptr ? &tree : nullptr;

    Findings findings;
    std::vector<CountValue> counts;
    CheckScript(bytes, readable, treeRoot, findings, counts);
    // If the counts cannot be corrected, the findings of the unchanged script are still printed
    // and decide the exit code.
    if (fix) {
        std::string fixed = bytes, problem;
        if (!WriteTrueCounts(counts, fixed, problem)) {
            fprintf(stderr, "suk: %s: cannot fix the counts: %s\n", scriptPath, problem.c_str());
        } else if (fixed != bytes) {
            // Writing is skipped when the text is already right, so the script is not touched
            // needlessly.
            if (!WriteWhole(scriptPath, fixed)) {
                fprintf(stderr, "suk: %s: cannot write: %s\n", scriptPath, strerror(errno));
                return exitOutput;
            }
            for (const CountValue &count : counts)
                if (count.line != 0 && ReadDecimal(count.declared.c_str()) != count.value)
                    fprintf(stderr, "suk: %s:%d: %s%lld (was %s)\n", scriptPath, count.line, count.key.c_str(),
                            static_cast<long long>(count.value), Shown(count.declared).c_str());
            // The old findings are dropped first; otherwise the corrected ones would be printed
            // too, and the rest twice.
            findings = Findings();
            CheckScript(fixed, readable, treeRoot, findings, counts);
        }
    }
    for (const Finding &finding : findings.list)
        printf("%s:%d: %s\n", scriptPath, finding.line, finding.text.c_str());
    // After a successful --fix this reflects the second check, so a script whose only faults were
    // its counts ends with 0.
    return findings.list.empty() ? exitClean : exitFindings;
}
