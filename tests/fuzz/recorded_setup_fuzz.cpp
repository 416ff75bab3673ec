// The installed uninstaller's setup against the disc's script: for a script made of the
// input's lines, the keep rules and the registry values to delete give the same answers on
// the script that the uninstaller makes from the record (the uninstall data and its own
// data, as the installation writes them) as on the script itself. The script is one the
// record can hold: no line holds a line end or a tag of the sections the record carries.
#include <stdint.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "config/registry_location_core.h"
#include "config/script_core.h"
#include "install/record_core.h"
#include "tests/core/record_fixture.h"
#include "uninstall/keep_rules_core.h"
#include "uninstall/recorded_setup_core.h"
#include "common/recorded_removals_core.h"

static void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

static const size_t maxInputSize = 2048;
static const char installFolder[] = "C:\\P\\G";
static const char *const sectionTags[] = {"<CHAR_FILE>", "<SAVE_DATA>", "<REG_F>", "<REG_M>"};
static const char *const reservedTexts[] = {"<CHAR_FILE>", "<SAVE_DATA>", "<REG_F>", "<REG_M>", "<REG>",
                                            "<TYPE>",      "<END>",       "FULL_KAZU=", "MINI_KAZU=",
                                            "INSTALL_KEY="};

// What the uninstall asks of a script: for each path the three keep answers, and for each
// key the value names of both registry sections.
static std::string Answers(const std::vector<std::string> &paths, const std::vector<RegistryLine> &keys)
{
    std::string answers;
    for (const std::string &path : paths) {
        answers += static_cast<char>('0' + IsCharFile(path.c_str()) * 4 +
                                     IsSaveDataFile(path.c_str(), installFolder) * 2 +
                                     IsInSaveDataFolder(path.c_str(), installFolder));
    }
    for (const RegistryLine &key : keys) {
        for (const char *tag : {"<REG_F>", "<REG_M>"}) {
            answers += '|';
            int32_t cursor = 0;
            char valueName[512];
            if (FindInScript(cursor, tag, true)) {
                while (NextScriptValueOfKey(cursor, tag, key.rootIndex, key.key, valueName))
                    answers += std::string(valueName) + ",";
            }
        }
    }
    return answers;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    if (size > maxInputSize)
        size = maxInputSize;
    // The lines: split at line feeds, carriage returns dropped, lines holding a reserved text
    // left out. Each line's first byte chooses its section (or none).
    std::vector<std::string> sections[5];
    const std::string input(reinterpret_cast<const char *>(data) + 1, size - 1);
    for (size_t start = 0; start <= input.size();) {
        size_t end = input.find('\n', start);
        if (end == std::string::npos)
            end = input.size();
        std::string line = input.substr(start, end - start);
        start = end + 1;
        line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
        bool reserved = false;
        for (const char *text : reservedTexts)
            reserved = reserved || line.find(text) != std::string::npos;
        if (reserved || line.empty())
            continue;
        sections[static_cast<unsigned char>(line[0]) % 5].push_back(line.substr(1));
    }
    // The script: the sections that the first byte's bits keep, in its order, each closed by
    // its tag; the lines of no section between them.
    std::string disc;
    for (int s = 0; s < 4; ++s) {
        const int section = (s + data[0] / 16) % 4;
        if (!(data[0] & (1 << section)))
            continue;
        disc += std::string(sectionTags[section]) + "\r\n";
        for (const std::string &line : sections[section])
            disc += line + "\r\n";
        disc += std::string(sectionTags[section]) + "\r\n";
        for (const std::string &line : sections[4])
            disc += line + "\r\n";
    }

    std::vector<std::string> paths;
    for (int section = 0; section < 2; ++section) {
        for (const std::string &line : sections[section]) {
            paths.push_back(std::string(installFolder) + "\\" + line);
            paths.push_back(std::string(installFolder) + "\\x" + line);
            paths.push_back(std::string(installFolder) + "\\" + line + "\\f.dat");
        }
    }
    std::vector<RegistryLine> keys;
    for (int section = 2; section < 4; ++section) {
        for (const std::string &line : sections[section]) {
            RegistryLine parsed;
            if (SplitRegistryLine(line.substr(0, 511).c_str(), parsed))
                keys.push_back(parsed);
        }
    }

    std::string onDisc;
    std::string recordText;
    std::string dataText;
    {
        LoadedRecord loaded(script, disc);
        onDisc = Answers(paths, keys);
        RecordInputs inputs = SampleRecordInputs();
        inputs.minimumInstall = (data[0] & 1) != 0;
        recordText = BuildUninstallRecordText(inputs);
        dataText = BuildUninstallerDataText("2SOFTWARE\\P-Dir");
    }
    if (recordText.size() < uninstallRecordSize)
        recordText.resize(uninstallRecordSize, '\0');
    LoadedRecord record(uninstallData, recordText);
    LoadedRecord list(copyList, "<END>\n\n");
    SukFile uninstallerData = {nullptr, 0};
    LoadedRecord dataFile(uninstallerData, dataText);
    LoadedRecord made(script, BuildRecordedScript(uninstallerData, uninstallData, copyList));
    Check(onDisc == Answers(paths, keys));
    char location[scriptLineSize];
    GetScriptString("INSTALL_KEY=", location);
    Check(strcmp(location, "2SOFTWARE\\P-Dir") == 0);
    return 0;
}
