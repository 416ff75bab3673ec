/*
 * Reads back from two decoded buffers what is needed to write an installation's registry values
 * again. The install type that ReadRecordedInstallation finds tells RecordedRegistryLines which
 * section to take. Both work on memory alone and report a failure only through their result.
 */
#include "install/recorded_values_core.h"

#include <string.h>

#include "common/record_reader_core.h"
#include "config/buffer_sizes_core.h"
#include "config/script_core.h"

bool ReadRecordedInstallation(const SukFile &uninstallData, char *installFolder, bool &minimum)
{
    memset(installFolder, 0, pathBufferSize);
    minimum = false;
    int32_t position = 0;
    char line[recordLineSize];
    int32_t lineLength = 0;
    // Line 1 is the title; line 2 the install folder.
    if (!ReadRecordLine(uninstallData, position, line, lineLength) ||
        !ReadRecordLine(uninstallData, position, line, lineLength) || lineLength <= 0 ||
        strlen(line) != static_cast<size_t>(lineLength))
        return false;
    // The line buffer is read into again for the type, so the folder waits here; `installFolder`
    // stays empty until the type is accepted.
    char folder[recordLineSize];
    memcpy(folder, line, sizeof folder);
    position = 0;
    if (FindRecordSection(uninstallData, position, "<TYPE>") < 0 ||
        !ReadRecordLine(uninstallData, position, line, lineLength) || lineLength != 4)
        return false;
    if (memcmp(line, "MINI", 4) == 0)
        minimum = true;
    else if (memcmp(line, "FULL", 4) != 0)
        return false;
    // The whole local buffer is copied, so `installFolder` needs room for recordLineSize bytes as
    // well as for the pathBufferSize cleared above.
    memcpy(installFolder, folder, sizeof folder);
    return true;
}

std::vector<std::string> RecordedRegistryLines(const SukFile &uninstallerData, bool minimum)
{
    const char *tag = minimum ? "<REG_M>" : "<REG_F>";
    const size_t tagLength = strlen(tag);
    std::vector<std::string> lines;
    const char *text = reinterpret_cast<const char *>(uninstallerData.bytes);
    const size_t length = uninstallerData.length;
    bool inside = false;
    for (size_t at = 0; at < length;) {
        const char *end = static_cast<const char *>(memchr(text + at, '\n', length - at));
        size_t next = end ? static_cast<size_t>(end - text) + 1 : length;
        size_t lineEnd = end ? static_cast<size_t>(end - text) : length;
        // With "ab\r\n" at 0 the line feed is at 3: the next line starts at 4 and the text ends at
        // 2.
        if (lineEnd > at && text[lineEnd - 1] == '\r')
            --lineEnd;
        const std::string line(text + at, lineEnd - at);
        at = next;
        // The same tag opens and closes the section; without a second one the lines run to the end
        // of the data.
        if (line.size() == tagLength && line.compare(0, tagLength, tag) == 0) {
            if (inside)
                break;
            inside = true;
            continue;
        }
        if (inside && !line.empty() && line.size() < scriptLineSize && line.find('\0') == std::string::npos)
            lines.push_back(line);
    }
    return inside ? lines : std::vector<std::string>{};
}
