#include "common/game_run_hold.h"

#include <string>

#include "common/common_texts.h"
#include "common/places_core.h"
#include "platform/run_log.h"
#include "config/buffer_sizes_core.h"
#include "config/format_core.h"
#include "platform/text_boundary.h"
#include "platform/wide_windows.h"

// The hold, and the sign of its kind beside it, once this process has taken them.
static HANDLE heldRun = nullptr;
static HANDLE heldKindSign = nullptr;

static const wchar_t *const kindSuffixes[] = {L" install", L" uninstall"};

// The mutex's name: the global namespace, so that a run of another session counts too, and
// the list entry's name, which no two games share and which holds no backslash.
static bool HoldName(const char *location, std::wstring &name)
{
    char entry[textFieldSize];
    std::wstring wideEntry;
    if (!FormatUninstallEntryName(entry, sizeof entry, location) ||
        WideFromCp932(entry, wideEntry) != TextConversion::Done)
        return false;
    name = L"Global\\" + wideEntry;
    return true;
}

// The kind of run that holds the game's hold, as the holder's sign says: another process's
// event named after the hold and the kind. False when neither sign is there.
static bool HolderKind(const std::wstring &name, GameRunKind &kind)
{
    for (GameRunKind candidate : {gameRunInstall, gameRunUninstall}) {
        HANDLE sign = OpenEventW(SYNCHRONIZE, FALSE, (name + kindSuffixes[candidate]).c_str());
        if (sign) {
            CloseHandle(sign);
            kind = candidate;
            return true;
        }
    }
    return false;
}

static void ShowAnotherRun(HWND owner, const char *gameTitle, bool kindKnown, GameRunKind kind)
{
    const char *running = !kindKnown                 ? anotherRunEitherKindName
                          : kind == gameRunUninstall ? anotherRunUninstallName
                                                     : anotherRunInstallName;
    char text[textFieldSize] = {};
    FormatCut(text, sizeof text, anotherRunHeldText, gameTitle, gameTitle[0] ? anotherRunTitleJoint : "", running,
              kindKnown ? running : "", kindKnown ? anotherRunKindJoint : "");
    MessageBoxCp932(owner, text, requestCaption, MB_OK);
}

bool RefusedByAnotherGameRun(HWND owner, const char *location, const char *gameTitle, GameRunKind kind)
{
    if (heldRun)
        return false;
    std::wstring name;
    if (!HoldName(location, name)) {
        LogFailure("name the game's run hold", location, "no list entry name for the location");
        return false;
    }
    HANDLE hold = CreateMutexW(nullptr, FALSE, name.c_str());
    // A hold that an elevated run of another session made may be one this run cannot open.
    if (!hold && GetLastError() == ERROR_ACCESS_DENIED) {
        ShowAnotherRun(owner, gameTitle, false, kind);
        return true;
    }
    if (!hold) {
        LogFailedCall("create the game's run hold", location, GetLastError());
        return false;
    }
    // Abandoned: a run that ended without letting it go (killed, a power cut) holds nothing.
    const DWORD waited = WaitForSingleObject(hold, 0);
    if (waited == WAIT_TIMEOUT) {
        GameRunKind holder = kind;
        const bool known = HolderKind(name, holder);
        CloseHandle(hold);
        ShowAnotherRun(owner, gameTitle, known, holder);
        return true;
    }
    if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
        LogFailedCall("take the game's run hold", location, GetLastError());
        CloseHandle(hold);
        return false;
    }
    heldRun = hold;
    // Only a sign for the other run's message: without it that message names both kinds.
    heldKindSign = CreateEventW(nullptr, TRUE, FALSE, (name + kindSuffixes[kind]).c_str());
    if (!heldKindSign)
        LogFailedCall("create the sign of the game's run", location, GetLastError());
    return false;
}
