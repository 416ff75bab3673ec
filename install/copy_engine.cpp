#include "install/copy_engine.h"

#include <windows.h>
#include <objbase.h>
#include <shellapi.h>
#include <stdio.h>

#include <vector>

#include "common/file_probes.h"
#include "common/places_core.h"
#include "platform/run_log.h"
#include "common/run_state_core.h"
#include "common/shell_files.h"
#include "common/state_folder.h"
#include "common/tree_walk.h"
#include "common/tree_walk_core.h"
#include "config/format_core.h"
#include "config/install_config.h"
#include "config/path_core.h"
#include "config/script_core.h"
#include "platform/wide_files.h"
#include "install/copy_core.h"
#include "install/copy_faults.h"
#include "install/copy_list_writer.h"
#include "install/copy_stop.h"
#include "install/file_copy.h"
#include "install/run_rollback.h"

bool copyStopped = false;

bool CopyWasStopped()
{
    return copyStopped;
}

static bool RunStops()
{
    return copyStopped || outsideClose.load();
}

// Makes the target folder, or finds it there. False when the run stops here.
static bool MakeTargetFolder(const char *targetFolder, const char *item)
{
    for (;;) {
        SetCurrentFile("");
        if (CreateDirectoryCp932(targetFolder, nullptr)) {
            NoteMadeFolder(targetFolder);
            return true;
        }
        const DWORD error = GetLastError();
        if (error == ERROR_ALREADY_EXISTS && PathExists(targetFolder, true))
            return true;  // a folder that was there is not this run's
        LogFailedCall("create folder", targetFolder, error);
        if (!AskRetryAfterFault(item, DiagnoseWriteFailure(targetFolder, 0, error), false)) {
            copyStopped = true;
            return false;
        }
    }
}

// The entries of a source folder, asking the player while it cannot be listed. False when
// the run stops here.
static bool ListSourceFolder(const char *source, const char *shownName, std::vector<FoundEntry> &entries)
{
    for (;;) {
        DWORD error = 0;
        if (ListFolderEntries(source, searchPatternSize, entries, error))
            return true;
        LogFailedCall("list folder", source, error);
        if (outsideClose.load())
            return false;
        if (!AskRetryAfterFault(shownName, DiagnoseListFailure(error), false)) {
            copyStopped = true;
            return false;
        }
    }
}

void CopyTree(const char *source, const char *target, const char *itemPath)
{
    std::vector<FoundEntry> entries;
    if (!ListSourceFolder(source, itemPath ? itemPath : source, entries))
        return;
    for (const FoundEntry &entry : entries) {
        // After an outside close or a cancelled fault the walk stops before its next item.
        if (RunStops())
            return;
        const char *name = entry.name;
        const bool isFolder = (entry.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (isFolder ? IsSkippedFolderName(name) : IsSkippedFileName(name))
            continue;
        char item[pathBufferSize];
        if (!FormatItemPath(itemPath, name, item, sizeof item) ||
            !IncludeInInstall(item, chosenInstallType == installTypeMinimum))
            continue;
        if (!isFolder) {
            CopyOneFile(source, target, entry, item);
            continue;
        }
        // A refused folder is never entered; one whose paths do not fit is left out whole.
        char targetFolder[pathBufferSize];
        char sourceFolder[pathBufferSize];
        if (!FormatFitting(targetFolder, "%s\\%s", target, name) || !JoinPath(sourceFolder, source, name))
            continue;
        if (MakeTargetFolder(targetFolder, item))
            CopyTree(sourceFolder, targetFolder, item);
    }
}

unsigned __stdcall CopyWorker(void *ticketPointer)
{
    // The shell's file operation wants COM on this thread (left initialised to the end).
    const HRESULT com = CoInitialize(nullptr);
    if (FAILED(com))
        LogFailedCall("initialise COM", "the copy worker", static_cast<DWORD>(com));
    WorkerTicket *ticket = static_cast<WorkerTicket *>(ticketPointer);
    filesDone = 0;
    copyStopped = false;
    SetCurrentFile("");

    // Without a copy list nothing is copied: an uninstall could never find the files.
    char folder[pathBufferSize];
    if (!FormatInstallFolder(folder, sizeof folder, config.installRoot, config.gameFolder) || !StartCopyList(folder))
        copyStopped = true;
    if (!copyStopped)
        CopyTree(ticket->sourceFolder, ticket->folder, nullptr);

    // Only a walk that copied every file of its type ends the list.
    if (!RunStops())
        EndCopyList();
    // A run that stopped still lists what it copied, for a file that its take-back could
    // not remove; a list whose write failed is not asked about again.
    WritePendingCopyLines();
    CloseCopyList();
    ticket->done = 1;
    return 0;
}

void BitmapCopyRound()
{
    // The rounds work in the state folder, which only administrators write: a link there
    // cannot lead them out, and a stop leaves their copy where the state folder's removal
    // takes it. Without a trusted state folder there is no round.
    DWORD error = ERROR_SUCCESS;
    char folder[pathBufferSize];
    char source[pathBufferSize];
    char into[pathBufferSize];
    char copied[pathBufferSize];
    if (CheckStateFolder(error) != stateFolderTrusted || !StateFolderOfGame(folder, sizeof folder) ||
        !JoinShellPath(source, config.sourceDir, "Install_1.bmp") || !FormatShellPath(into, "%s", folder) ||
        !JoinPath(copied, folder, "Install_1.bmp"))
        return;
    // A copy that a stop left there is a round's own: it goes before the next.
    SetFileAttributesCp932(copied, FILE_ATTRIBUTE_NORMAL);
    DeleteFileCp932(copied);
    const int result = ShellCopy(source, into, FOF_NOERRORUI | FOF_SILENT);  // a round that fails leaves nothing
    if (result != 0) {
        char detail[64];
        snprintf(detail, sizeof detail, "the shell's file operation gave %d", result);
        LogFailure("copy the bitmap round", source, detail);
    }
    SetFileAttributesCp932(copied, FILE_ATTRIBUTE_NORMAL);
    DeleteFileCp932(copied);
}
