/*
 * Turns what was learned about a failed copy or write into one fault, and that fault into the
 * Japanese text the player sees. ClassifyCopyFailure makes the decision for both kinds of failure;
 * the fault it gives then selects the cause line and whether a retry is offered. Nothing here
 * probes the disc or keeps state, so the caller gathers the facts first and shows the message
 * itself.
 */
#include "install/copy_faults_core.h"

#include "config/format_core.h"

// The platform's error codes that name the cause themselves.
enum {
    errorAccessDenied = 5,
    errorWriteProtect = 19,
    errorSharingViolation = 32,
    errorLockViolation = 33,
    errorHandleDiskFull = 39,
    errorDiskFull = 112,
    errorNoUnicodeTranslation = 1113,
    errorDiskQuotaExceeded = 1295,
};

// copyFaultNone here means only that the code does not settle the cause, as with 0 after a
// reported success; the caller then goes on to the probed facts.
static CopyFault FaultOfErrorCode(uint32_t error)
{
    switch (error) {
    case errorHandleDiskFull:
    case errorDiskFull:
    case errorDiskQuotaExceeded:
        return copyFaultDestinationFull;
    case errorAccessDenied:
    case errorWriteProtect:
    case errorSharingViolation:
    case errorLockViolation:
        return copyFaultAccessDenied;
    case errorNoUnicodeTranslation:
        return copyFaultNameUnusable;
    default:
        return copyFaultNone;
    }
}

CopyFault ClassifyCopyFailure(const CopyFailureFacts &facts)
{
    // Tested before the error code, so error 5 with the disc gone asks for the disc instead of
    // blaming the destination.
    if (!facts.discPresent)
        return copyFaultDiscMissing;
    const CopyFault named = FaultOfErrorCode(facts.error);
    if (named != copyFaultNone)
        return named;
    if (!facts.sourceReadable)
        return copyFaultDiscUnreadable;
    if (!facts.destinationHasRoom)
        return copyFaultDestinationFull;
    return copyFaultWriteFailed;
}

CopyFault ClassifyWriteFailure(uint32_t error, bool destinationHasRoom)
{
    // The two true values stand for the disc and the source, so neither disc fault can result:
    // error 112 gives copyFaultDestinationFull, and error 0 with room gives copyFaultWriteFailed.
    return ClassifyCopyFailure(CopyFailureFacts{true, error, true, destinationHasRoom});
}

bool CopyFaultCanRetry(CopyFault fault)
{
    return fault != copyFaultNameUnusable;
}

const char *CopyFaultCause(CopyFault fault)
{
    switch (fault) {
    case copyFaultNameUnusable:
        return "ファイル名またはフォルダ名に使用できない文字が含まれています。";
    case copyFaultDiscUnreadable:
        return "ディスクを読み込めませんでした。ディスクの汚れや傷を確かめてください。";
    case copyFaultDestinationFull:
        return "インストール先の空き容量が足りません。空き容量を増やしてください。";
    case copyFaultAccessDenied:
        return "インストール先への書き込みが拒否されました。";
    case copyFaultDiscMissing:
        return "DVD-ROMが見つかりません。DVD-ROMをドライブに入れてください。";
    case copyFaultWriteFailed:
    case copyFaultNone:
    default:
        return "インストール先に書き込めませんでした。";
    }
}

bool FormatCopyFaultText(const char *name, CopyFault fault, bool writing, char *out, size_t size)
{
    const char *format = writing ? "ファイル「%s」を書き込めませんでした。\n%s\n\n%s"
                                 : "ファイル「%s」をコピーできませんでした。\n%s\n\n%s";
    // This wording must match the buttons of AskRetryAfterFault, which shows OK alone under the
    // same CopyFaultCanRetry test.
    const char *answers = !CopyFaultCanRetry(fault) ? "「OK」でインストールを中止します。"
                          : writing ? "「再試行」でもう一度書き込みます。「キャンセル」でインストールを中止します。"
                                    : "「再試行」でもう一度コピーします。「キャンセル」でインストールを中止します。";
    return FormatFitting(out, size, format, name, CopyFaultCause(fault), answers);
}

const char copyStoppedCaption[] = "インストール中止";
const char copyStoppedText[] =
    "インストールを中止しました。\nコピーしたファイルは削除し、パソコンはインストール前の状態に戻しました。";
const char copyStoppedAtRestartText[] =
    "インストールを中止しました。\n使用中のファイルがあったため、コピーしたファイルの一部はパソコンの次回起動時に削除されます。";
const char copyStoppedPartlyText[] =
    "インストールを中止しました。\nコピーしたファイルの一部を削除できませんでした。インストール先のフォルダを確かめてください。";
