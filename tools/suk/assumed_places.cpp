/*
 * Fills one set of buffers with fixed example paths and the script's head lines, and words those
 * assumptions for findings. AssumePlaces must run before the three text methods, which only read
 * its buffers.
 */
#include "tools/suk/assumed_places.h"

#include <string.h>

#include "config/format_core.h"
#include "common/places_core.h"
#include "config/config_core.h"
#include "tools/suk/script_text.h"

std::string AssumedPlaces::InstallAssumption() const
{
    // An empty install folder means the joined path did not fit, so the root is shown instead.
    return "(assuming the install folder " + Shown(installFolder[0] ? installFolder : installRoot) + ")";
}

std::string AssumedPlaces::DiscAssumption() const
{
    return "(assuming the disc is drive " + Shown(startDir) + ")";
}

std::string AssumedPlaces::MenuAssumption() const
{
    return "(assuming the Start menu's programs folder " + Shown(programsDir) + ")";
}

void AssumePlaces(AssumedPlaces &places)
{
    // Every member is a character array, so zeroing makes each one an empty string.
    memset(&places, 0, sizeof places);
    FormatFitting(places.startDir, "%s", "D:\\");
    ScriptHeadFields head = {places.gameTitle,    places.sourceDir,    places.registryLocation,
                             places.gameFolder,   places.gameExe,      places.shortcutName,
                             places.shortcutIcon, places.startMenuFolder};
    // The head must be read before the install folder is formed, which needs its game folder.
    ReadScriptHead(places.startDir, head);
    MakeInstallRoot("C:\\Program Files", places.installRoot, sizeof places.installRoot);
    FormatInstallFolder(places.installFolder, sizeof places.installFolder, places.installRoot,
                        places.gameFolder);
    FormatFitting(places.programsDir, "%s",
                  "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs");
    FormatFitting(places.desktopDir, "%s", "C:\\Users\\Public\\Desktop");
}
