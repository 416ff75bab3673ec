// DLLs that another user plants where the programs run: the temp folder, where the
// installed uninstaller hands its run over, and the folder of a disc copied to the user's
// Downloads, from which Install.exe is started. Each bears the name of a system DLL that is
// no KnownDLL and that a run loads (the common controls, which the programs load
// themselves; uxtheme and version, which the system's DLLs load), and Wine is told to take
// a DLL file of that name before its own (native, then builtin), as Windows would. None may be loaded into
// either program: no marker, and the run goes on to its end.
#include "resources/resource.h"
#include "tests/bench/install_effects.h"
#include "tests/bench/launch_flow.h"
#include "tests/bench/sample_install.h"
#include "tests/bench/uidriver.h"
#include "tests/bench/uninstall_flow.h"
#include "tests/bench/uninstaller_flow.h"

#include <shlobj.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using std::string;

// The planted DLLs (tests/bench/planted), by the names a run asks for, each with one of
// the exports it is asked for.
struct Planted {
    const char *name;
    const char *anExport;
};
const Planted planted[] = {
    {"comctl32", "InitCommonControlsEx"},
    {"uxtheme", "OpenThemeData"},
};
// Where a planted DLL, once loaded, leaves its marker: "<its file name>.<process id>.txt".
const char markerFolder[] = "C:\\planted-markers";

void PlantDlls(const string &folder)
{
    for (const Planted &dll : planted) {
        const string from = BenchBinDir() + "\\planted\\" + dll.name + ".dll";
        const string to = folder + "\\" + dll.name + ".dll";
        ASSERT_TRUE(CopyFileA(from.c_str(), to.c_str(), FALSE)) << "planting " << to;
    }
}

// Programs started from now on take a DLL file of a planted name before Wine's own, as
// WINEDLLOVERRIDES=<name>=n,b would have it (Wine hands that variable to a child from its
// own start, not from the parent's changed environment; the prefix's DllOverrides key is
// read by every program as it starts).
void PreferDllFiles()
{
    for (const Planted &dll : planted)
        ASSERT_TRUE(SetRegistryString(HKEY_CURRENT_USER, "Software\\Wine\\DllOverrides", dll.name, "native,builtin"))
            << dll.name;
}

// The markers left so far, each with its text: the planted DLL's path and the program's.
std::vector<string> Markers()
{
    std::vector<string> markers;
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA((string(markerFolder) + "\\*.txt").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return markers;
    do
        markers.push_back(string(entry.cFileName) + ": " +
                          ReadFileBytes(string(markerFolder) + "\\" + entry.cFileName));
    while (FindNextFileA(search, &entry));
    FindClose(search);
    return markers;
}

void ExpectNoPlantedDllLoaded()
{
    for (const string &marker : Markers())
        ADD_FAILURE() << "a planted DLL was loaded: " << Utf8(marker);
}

string TempFolder()
{
    char temp[MAX_PATH] = {};
    const DWORD length = GetTempPathA(sizeof temp, temp);
    if (length == 0 || length >= sizeof temp)
        return {};
    string folder = temp;
    if (folder.back() == '\\')
        folder.pop_back();
    return folder;
}

// The fixture itself: a planted DLL that a program does load (the system's rundll32, told
// its path) leaves its marker, naming itself and that program, and its export ends the
// program.
TEST(PlantedDlls, EachLeavesItsMarkerWhenLoaded)
{
    const string folder = TempFolder();
    ASSERT_FALSE(folder.empty());
    ASSERT_NO_FATAL_FAILURE(PlantDlls(folder));
    ASSERT_NO_FATAL_FAILURE(PreferDllFiles());
    const string loader = "C:\\windows\\system32\\rundll32.exe";
    for (const Planted &dll : planted) {
        const string name = dll.name;
        const string path = folder + "\\" + name + ".dll";
        Started run = StartProgram(loader, "C:\\", path + "," + dll.anExport);
        ASSERT_TRUE(run.process) << name;
        const DWORD processId = run.processId;
        EXPECT_EQ(0xD11, WaitForExit(run)) << name << ": its export ends the program";
        const string marker = string(markerFolder) + "\\" + name + ".dll." + std::to_string(processId) + ".txt";
        bool found = false;
        const string text = ReadFileBytes(marker, &found);
        EXPECT_TRUE(found) << marker;
        EXPECT_EQ(path + "\r\n" + loader + "\r\n", text) << name;
    }
}

TEST(PlantedDlls, InTheTempFolderTheInstalledUninstallerLoadsNone)
{
    ASSERT_TRUE(InstallSampleDisc(false));
    const string folder = TempFolder();
    ASSERT_FALSE(folder.empty());
    ASSERT_NO_FATAL_FAILURE(PlantDlls(folder));
    ASSERT_NO_FATAL_FAILURE(PreferDllFiles());
    Started copy = StartInstalledUninstaller(sampleUninstaller);
    if (copy.process)
        UninstallThrough(copy, IDC_UNINSTALL_COMPLETE);  // a failure here is reported, the markers still are
    else
        ADD_FAILURE() << "the uninstaller handed its run to no copy";
    ExpectNoPlantedDllLoaded();
    EXPECT_FALSE(FolderExistsAt(sampleInstallFolder)) << "the uninstall went to its end";
    ExpectInstallationRemoved();
}

// The sample disc copied to the user's Downloads with the DLLs beside Install.exe, started
// there (the disc itself on D:): the launch menu, the settings, the copy behind the
// progress dialog and the closing question.
TEST(PlantedDlls, BesideInstallExeOnACopiedDiscTheInstallRunLoadsNone)
{
    ASSERT_TRUE(MakeDisc('D', true));
    const string copy = ShellFolder(CSIDL_PROFILE) + "\\Downloads\\BRIMVALE";
    ASSERT_TRUE(CopyTree(SampleDiscDir(), copy));
    ASSERT_NO_FATAL_FAILURE(PlantDlls(copy));
    ASSERT_NO_FATAL_FAILURE(PreferDllFiles());
    launcherFolder = copy;
    const long exitCode = RunDefaultInstall(false);
    launcherFolder.clear();
    ExpectNoPlantedDllLoaded();
    EXPECT_EQ(0, exitCode) << "the install run went to its end";
    ExpectInstalledTree(sampleInstallFolder, false);
}

}  // namespace
