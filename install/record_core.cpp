#include "install/record_core.h"

#include <string.h>

#include <initializer_list>

#include "common/places_core.h"
#include "config/script_core.h"
#include "config/suk_core.h"

std::vector<std::string> registryKeyList;

void RememberRegistryKey(const char *text)
{
    if (text[0] == '\0')
        return;
    // A key text begins with its root digit, never a trail byte, so a byte search finds
    // it only at a character boundary.
    for (const std::string &entry : registryKeyList) {
        if (strstr(entry.c_str(), text) != nullptr)
            return;
    }
    registryKeyList.emplace_back(text);
}

// The uninstall data's lines end in two line feeds, the setup script's in CR LF.
static const char recordLineEnd[] = "\n\n";
static const char scriptLineEnd[] = "\r\n";

static void AppendLine(std::string &text, const std::string &line, const char *lineEnd = recordLineEnd)
{
    text += line;
    text += lineEnd;
}

static std::string Joined(const char *first, const char *second)
{
    return std::string(first) + "\\" + second;
}

// A place of the installation as a whole line: its buffer is made large enough for both
// parts, so that the line is never cut.
static std::string Place(bool (*format)(char *, size_t, const char *, const char *), const char *first,
                         const char *second)
{
    std::vector<char> out(strlen(first) + strlen(second) + 16);
    format(out.data(), out.size(), first, second);
    return out.data();
}

std::string BuildUninstallRecordText(const RecordInputs &inputs)
{
    std::string text;
    AppendLine(text, inputs.gameTitle);
    AppendLine(text, Place(FormatInstallFolderAlwaysJoined, inputs.installRoot, inputs.gameFolder));
    // The Start-menu folder as the record names it: without the maker's folder.
    AppendLine(text, Joined(inputs.programsDir, inputs.startMenuFolder));
    // The desktop link's line is written whole even without a desktop folder, when no link
    // was made: the uninstall reads the link's name from it, and finds no folder to act on.
    AppendLine(text, Joined(inputs.desktopDir, (std::string(inputs.shortcutName) + ".lnk").c_str()));
    AppendLine(text, inputs.gameWindowClass);
    AppendLine(text, "<REG>");
    if (inputs.registryKeys) {
        for (const std::string &key : *inputs.registryKeys)
            AppendLine(text, key);
    }
    AppendLine(text, "<REG>");
    AppendLine(text, "<TYPE>");
    AppendLine(text, inputs.minimumInstall ? "MINI" : "FULL");
    AppendKeepLists(text);
    return text;
}

// Appends the section's lines and its closing tag; false when the script lacks the tag.
static bool AppendSection(std::string &text, const char *tag, const char *lineEnd = recordLineEnd)
{
    const int32_t tagLength = static_cast<int32_t>(strlen(tag));
    int32_t cursor = 0;
    if (!FindInScript(cursor, tag, tagLength, true))
        return false;
    char line[scriptLineSize];
    int32_t lineLength = 0;
    while (cursor < static_cast<int32_t>(script.length)) {
        ReadScriptLine(cursor, line, lineLength);
        if (strncmp(line, tag, static_cast<size_t>(tagLength)) == 0)
            break;
        AppendLine(text, std::string(line, static_cast<size_t>(lineLength)), lineEnd);
    }
    AppendLine(text, tag, lineEnd);
    return true;
}

void AppendKeepLists(std::string &text)
{
    AppendLine(text, "<CHAR_FILE>");
    if (!AppendSection(text, "<CHAR_FILE>"))
        return;
    AppendLine(text, "<SAVE_DATA>");
    AppendSection(text, "<SAVE_DATA>");
}

std::string BuildUninstallerDataText(const char *registryLocation)
{
    std::string text;
    AppendLine(text, std::string("INSTALL_KEY=") + registryLocation, scriptLineEnd);
    for (const char *tag : {"<REG_F>", "<REG_M>"}) {
        AppendLine(text, tag, scriptLineEnd);
        if (!AppendSection(text, tag, scriptLineEnd))
            AppendLine(text, tag, scriptLineEnd);
    }
    int32_t cursor = 0;
    if (!FindInScript(cursor, "<CHAR_FILE>", true)) {
        std::string saves = "<SAVE_DATA>\r\n";
        if (AppendSection(saves, "<SAVE_DATA>", scriptLineEnd))
            text += saves;
    }
    return text;
}

std::string EncodeUninstallRecord(const std::string &text)
{
    std::string bytes = text;
    EncodeSukText(&bytes[0], bytes.size());
    // The zero fill, stored: the complement of a zero byte is 0xFF.
    if (bytes.size() < uninstallRecordSize)
        bytes.resize(uninstallRecordSize, static_cast<char>(0xFF));
    return bytes;
}
