// The system's own data files (".suk") store every byte of their CP932 text as its
// bitwise complement: no header, no length field, byte i of the file is byte i of the text.
#pragma once
#include <stddef.h>
#include <stdint.h>

// A whole .suk file in memory, decoded. `bytes` holds exactly `length` bytes and is not
// NUL-terminated; the block is the SukFile's own (malloc) until FreeSukFile.
struct SukFile {
    unsigned char *bytes;
    uint32_t length;
};

extern SukFile script;         // "Install.suk", the setup script
extern SukFile copyList;       // "CP_Data.suk" of the uninstall record
extern SukFile uninstallData;  // "AN_Data.suk" of the uninstall record

// Complements `count` bytes of the buffer in place. The same operation encodes and decodes.
void EncodeSukText(void *buffer, size_t count);

// A file whose name ends in ".txt" (letters in any case) is read as plain text, unchanged.
bool IsPlainTextName(const char *path);

// Frees the block and empties the SukFile.
void FreeSukFile(SukFile *file);
