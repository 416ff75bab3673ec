// The record read-back and the keep rules over arbitrary bytes. The input is cut at 0xFF
// bytes into the setup script, the copy list, the uninstall data and a file path. Every
// read must stay inside its file and its 512-byte buffer, every walk must end, and the
// copy list's first line must be found as a copied file.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "config/suk_core.h"
#include "common/record_reader_core.h"
#include "common/places_core.h"
#include "common/run_state_core.h"
#include "uninstall/keep_rules_core.h"
#include "common/recorded_removals_core.h"

static void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

static void Load(SukFile &file, const std::string &bytes)
{
    file.bytes = static_cast<unsigned char *>(malloc(bytes.empty() ? 1 : bytes.size()));
    if (!bytes.empty())
        memcpy(file.bytes, bytes.data(), bytes.size());
    file.length = static_cast<uint32_t>(bytes.size());
}

static void ReadEveryLine(const SukFile &file, bool copyListLines)
{
    int32_t position = 0;
    while (position < static_cast<int32_t>(file.length)) {
        char line[recordLineSize];
        int32_t length = -1;
        int32_t before = position;
        if (copyListLines)
            ReadCopyListLine(file, position, line, length);
        else
            ReadRecordLine(file, position, line, length);
        Check(length >= 0 && length < recordLineSize && line[length] == '\0');
        Check(position > before && position <= static_cast<int32_t>(file.length));
    }
}

static void WalkRecordedKeys()
{
    int32_t position = 0;
    if (FindRecordSection(uninstallData, position, "<REG>", 5) < 0) {
        Check(position == static_cast<int32_t>(uninstallData.length));
        return;
    }
    RecordedKey key;
    bool usable = false;
    int32_t before = position;
    while (NextRecordedKey(uninstallData, position, key, usable)) {
        Check(position > before && position <= static_cast<int32_t>(uninstallData.length));
        before = position;
        if (!usable)
            continue;
        Check(key.rootIndex >= 0 && key.rootIndex <= 6 && key.parent[0] != '\0');
        size_t length = strlen(key.subkeyPath);
        while (CutLastKeyComponent(key.subkeyPath)) {
            Check(key.subkeyPath[0] != '\0' && strlen(key.subkeyPath) < length);
            length = strlen(key.subkeyPath);
        }
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The first three 0xFF bytes end the first three parts; the fourth takes the rest. Each
    // part is copied in one piece.
    std::vector<std::string> parts(4);
    size_t part = 0;
    size_t at = 0;
    while (part < 3 && at < size) {
        const void *cut = memchr(data + at, 0xFF, size - at);
        if (cut == nullptr)
            break;
        const size_t length = static_cast<size_t>(static_cast<const uint8_t *>(cut) - (data + at));
        parts[part++].assign(reinterpret_cast<const char *>(data + at), length);
        at += length + 1;
    }
    parts[part].assign(reinterpret_cast<const char *>(data + at), size - at);
    Load(script, parts[0]);
    Load(copyList, parts[1]);
    Load(uninstallData, parts[2]);

    ReadEveryLine(copyList, true);
    ReadEveryLine(uninstallData, false);
    WalkRecordedKeys();
    RecordedFullInstall(uninstallData);

    std::string path(parts[3].c_str());
    if (path.size() > 511)
        path.resize(511);
    const char *root = path.size() > 3 ? "C:\\G" : "D:\\";
    for (uint8_t mode = 0; mode <= 1; ++mode) {
        keepSaveData = mode;
        ShouldKeepFile(path.c_str(), root);
    }
    keepSaveData = 0;

    // The first line of the list, when it is a plain path before "<END>", is a copied file.
    int32_t position = 0;
    char line[recordLineSize];
    int32_t length = 0;
    if (!RecordHasAt(copyList, 0, "<END>", 5) && ReadCopyListLine(copyList, position, line, length) &&
        length > 0 && strlen(line) == static_cast<size_t>(length))
        Check(IsCopiedFile(line));

    char shortcuts[512], maker[512], out[260];
    FormatStartMenuFoldersToRemove(root, path.c_str(), shortcuts, maker, sizeof shortcuts);
    FormatDesktopLinkToRemove(shortcuts, sizeof shortcuts, root, path.c_str());
    FormatRecordFilePath(out, sizeof out, path.c_str(), "CP_Data.suk");

    FreeSukFile(&script);
    FreeSukFile(&copyList);
    FreeSukFile(&uninstallData);
    return 0;
}
