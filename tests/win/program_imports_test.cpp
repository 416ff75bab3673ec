// What the built programs import at load time, read from their files: only Windows'
// KnownDLLs, which the loader takes from the system's own list and never from the folder
// a program runs from (a DLL of another name would be looked for there first), and for
// Install.exe the disc's own dsetup.dll besides. No C or C++ run-time DLL of the
// toolchain: those are linked in.
#include "tests/bench/bench.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using std::string;

// HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\KnownDLLs of Windows 10 and 11
// (the 32-bit programs' \KnownDlls32 holds the same names), lower case; and ntdll.dll,
// which the system maps into every process before any search.
const std::set<string> knownDlls = {
    "ntdll.dll",
    "advapi32.dll", "clbcatq.dll", "combase.dll",  "comdlg32.dll", "coml2.dll",    "difxapi.dll",
    "gdi32.dll",    "gdiplus.dll", "imagehlp.dll", "imm32.dll",    "kernel32.dll", "msctf.dll",
    "msvcrt.dll",   "normaliz.dll", "nsi.dll",     "ole32.dll",    "oleaut32.dll", "psapi.dll",
    "rpcrt4.dll",   "sechost.dll", "setupapi.dll", "shcore.dll",   "shell32.dll",  "shlwapi.dll",
    "user32.dll",   "wldap32.dll", "ws2_32.dll",
};

// The file offset of a relative virtual address, through the section that holds it; 0 when
// none does.
size_t FileOffset(const string &file, const IMAGE_NT_HEADERS32 &headers, size_t sectionsAt, DWORD rva)
{
    for (WORD i = 0; i < headers.FileHeader.NumberOfSections; ++i) {
        IMAGE_SECTION_HEADER section;
        const size_t at = sectionsAt + i * sizeof section;
        if (at + sizeof section > file.size())
            return 0;
        memcpy(&section, file.data() + at, sizeof section);
        if (rva >= section.VirtualAddress && rva < section.VirtualAddress + section.SizeOfRawData)
            return rva - section.VirtualAddress + section.PointerToRawData;
    }
    return 0;
}

// The names in the import directory of a 32-bit PE file, in their order; the test fails
// when the file is no such file.
std::vector<string> StaticImports(const string &path)
{
    std::vector<string> names;
    bool read = false;
    const string file = ReadFileBytes(path, &read);
    IMAGE_DOS_HEADER dos;
    if (!read || file.size() < sizeof dos) {
        ADD_FAILURE() << "cannot read " << path;
        return names;
    }
    memcpy(&dos, file.data(), sizeof dos);
    IMAGE_NT_HEADERS32 headers;
    const size_t headersAt = static_cast<size_t>(dos.e_lfanew);
    if (dos.e_magic != IMAGE_DOS_SIGNATURE || headersAt + sizeof headers > file.size()) {
        ADD_FAILURE() << path << " is no PE file";
        return names;
    }
    memcpy(&headers, file.data() + headersAt, sizeof headers);
    if (headers.Signature != IMAGE_NT_SIGNATURE || headers.OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR32_MAGIC) {
        ADD_FAILURE() << path << " is no 32-bit PE file";
        return names;
    }
    const size_t sectionsAt = headersAt + offsetof(IMAGE_NT_HEADERS32, OptionalHeader) +
                              headers.FileHeader.SizeOfOptionalHeader;
    const DWORD importsRva = headers.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
    size_t at = FileOffset(file, headers, sectionsAt, importsRva);
    if (at == 0) {
        ADD_FAILURE() << path << " has no import directory";
        return names;
    }
    for (IMAGE_IMPORT_DESCRIPTOR entry; at + sizeof entry <= file.size(); at += sizeof entry) {
        memcpy(&entry, file.data() + at, sizeof entry);
        if (entry.Name == 0)
            return names;
        const size_t nameAt = FileOffset(file, headers, sectionsAt, entry.Name);
        if (nameAt == 0) {
            ADD_FAILURE() << path << ": an import's name lies outside the sections";
            return names;
        }
        names.push_back(file.c_str() + nameAt);
    }
    ADD_FAILURE() << path << ": the import directory runs past the file's end";
    return names;
}

TEST(ProgramImports, AreKnownDllsOnlyBesideTheDiscsOwnLibrary)
{
    const struct {
        const char *program;
        std::set<string> besideKnownDlls;
    } cases[] = {
        {"Install.exe", {"dsetup.dll"}},
        {"uninstall1.exe", {}},
        {"dsetup.dll", {}},
    };
    for (const auto &c : cases) {
        const std::vector<string> imports = StaticImports(BenchBinDir() + "\\" + c.program);
        EXPECT_FALSE(imports.empty()) << c.program;
        for (const string &name : imports) {
            const string lower = Lower(name);
            EXPECT_TRUE(knownDlls.count(lower) || c.besideKnownDlls.count(lower))
                << c.program << " imports " << name << ", which is no KnownDLL";
        }
        for (const string &own : c.besideKnownDlls) {
            EXPECT_TRUE(std::any_of(imports.begin(), imports.end(), [&](const string &n) { return Lower(n) == own; }))
                << c.program << " binds to " << own << " at load time";
        }
    }
}

}  // namespace
