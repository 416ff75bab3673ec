#include "uninstall/recorded_setup_core.h"

#include <stdio.h>
#include <string.h>

#include "common/record_reader_core.h"
#include "config/cp932_core.h"
#include "config/format_core.h"
#include "config/path_core.h"

bool ReadRecordedPlaces(const SukFile &data, RecordedPlaces &places)
{
    memset(&places, 0, sizeof places);
    char lines[5][recordLineSize];
    int32_t position = 0;
    for (char *line : lines) {
        int32_t length = 0;
        if (position >= static_cast<int64_t>(data.length) || !ReadRecordLine(data, position, line, length) ||
            static_cast<size_t>(length) != strlen(line)) {
            memset(&places, 0, sizeof places);
            return false;
        }
    }
    char installParent[pathBufferSize];
    char shortcutFile[pathBufferSize];
    bool read = FormatFitting(places.gameTitle, "%s", lines[0]) &&
                SplitAtLastBackslash(lines[1], installParent, sizeof installParent, places.gameFolder,
                                     sizeof places.gameFolder) &&
                SplitAtLastBackslash(lines[2], places.programsDir, sizeof places.programsDir, places.startMenuFolder,
                                     sizeof places.startMenuFolder) &&
                SplitAtLastBackslash(lines[3], places.desktopDir, sizeof places.desktopDir, shortcutFile,
                                     sizeof shortcutFile) &&
                FormatFitting(places.gameWindowClass, "%s", lines[4]);
    // The link's name without its ".lnk"; "." is never a trail byte.
    const size_t length = strlen(shortcutFile);
    read = read && length >= 4 && Cp932EqualsIgnoreCase(shortcutFile + length - 4, ".lnk") &&
           FormatFitting(places.shortcutName, "%.*s", static_cast<int>(length - 4), shortcutFile);
    if (!read)
        memset(&places, 0, sizeof places);
    return read;
}

int32_t CountCopyListLines(const SukFile &copyList)
{
    int32_t count = 0;
    int32_t position = 0;
    char line[recordLineSize];
    int32_t lineLength = 0;
    while (position < static_cast<int64_t>(copyList.length) && !RecordHasAt(copyList, position, "<END>")) {
        ReadCopyListLine(copyList, position, line, lineLength);
        ++count;
    }
    return count;
}

// Where the text ends: the zero fill after it is no line (a zero byte inside a line is).
static int64_t TextEnd(const SukFile &data)
{
    int64_t end = data.length;
    while (end > 0 && data.bytes[end - 1] == 0)
        --end;
    return end;
}

// Reads the record lines from `position` up to one that begins with the tag (passed over),
// the zero fill or the data's end, each appended to `text` as a script line.
static void AppendRecordedLines(std::string &text, const SukFile &data, int32_t &position, const char *tag)
{
    char line[recordLineSize];
    int32_t lineLength = 0;
    const int64_t end = TextEnd(data);
    while (position < end) {
        const bool closing = RecordHasAt(data, position, tag);
        ReadRecordLine(data, position, line, lineLength);
        if (closing)
            return;
        text.append(line, static_cast<size_t>(lineLength));
        text += "\r\n";
    }
}

// The record's keep lists as script sections: after "<TYPE>", the "<CHAR_FILE>" lines up to
// the closing tag, then, right after it, the "<SAVE_DATA>" lines. The save list comes first,
// so that a search from the script's start finds each section's own opening tag (a line of
// the extension list may hold the save list's tag).
static std::string RecordedKeepSections(const SukFile &data)
{
    std::string extensions;
    std::string saves;
    int32_t position = 0;
    if (FindRecordSection(data, position, "<TYPE>") < 0 || FindRecordSection(data, position, "<CHAR_FILE>") < 0)
        return {};
    AppendRecordedLines(extensions, data, position, "<CHAR_FILE>");
    std::string sections;
    if (RecordHasAt(data, position, "<SAVE_DATA>")) {
        char line[recordLineSize];
        int32_t lineLength = 0;
        ReadRecordLine(data, position, line, lineLength);
        AppendRecordedLines(saves, data, position, "<SAVE_DATA>");
        sections += "<SAVE_DATA>\r\n" + saves + "<SAVE_DATA>\r\n";
    }
    sections += "<CHAR_FILE>\r\n" + extensions + "<CHAR_FILE>\r\n";
    return sections;
}

std::string BuildRecordedScript(const SukFile &uninstallerData, const SukFile &uninstallData, const SukFile &copyList)
{
    std::string text = RecordedKeepSections(uninstallData);
    char counts[64];
    const int32_t files = CountCopyListLines(copyList);
    snprintf(counts, sizeof counts, "FULL_KAZU=%d\r\nMINI_KAZU=%d\r\n", static_cast<int>(files),
             static_cast<int>(files));
    text += counts;
    if (uninstallerData.bytes != nullptr)
        text.append(reinterpret_cast<const char *>(uninstallerData.bytes), uninstallerData.length);
    return text;
}

bool ReadRecordedInstallKey(const SukFile &uninstallerData, char *out, size_t size)
{
    static const char key[] = "INSTALL_KEY=";
    const std::string text(reinterpret_cast<const char *>(uninstallerData.bytes), uninstallerData.length);
    if (size > 0)
        memset(out, 0, size);
    // The key begins the data or a line of it.
    size_t at = text.rfind(key, 0) == 0 ? 0 : text.find(std::string("\n") + key);
    if (at == std::string::npos)
        return false;
    at += text[at] == '\n' ? sizeof key : sizeof key - 1;
    const size_t end = text.find_first_of("\r\n", at);
    const std::string location = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (location.empty() || location.find('\0') != std::string::npos || location.size() >= size)
        return false;
    memcpy(out, location.data(), location.size());
    return true;
}
