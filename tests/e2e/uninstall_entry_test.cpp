// Whose entry in the system's list of programs, and which folder, the uninstalls of the real
// programs act on after a real installation. Another program's entry under the name the game's
// entry takes, or under the name a record's crafted INSTALL_KEY= makes, survives both
// uninstalls. With a disc whose install-path value lives under HKEY_CURRENT_USER, where any
// program of the user may write it, that value pointed at a record planted beside another
// program's files deletes nothing there, nor anything of the installation. Each case installs
// in a prefix of its own.
#include "resources/resource.h"
#include "tests/bench/case_table.h"
#include "tests/bench/install_effects.h"
#include "tests/bench/install_flow.h"
#include "tests/bench/launch_flow.h"
#include "tests/bench/own_disc.h"
#include "tests/bench/uidriver.h"
#include "tests/bench/uninstall_flow.h"
#include "tests/bench/uninstaller_flow.h"

#include <gtest/gtest.h>

#include <stdio.h>

#include <set>
#include <string>
#include <vector>

namespace {

using std::set;
using std::string;

const char refusal[] = "アンインストール情報が一致しないため、アンインストールを中止しました。\n";

// Drives the uninstall program to its end: it stops before its settings with the refusal
// that names the folder it was asked to remove.
void ExpectRefused(Started &program, const string &folder)
{
    bool settingsShown = false;
    const std::vector<ShownBox> boxes = UninstallToTheEnd(program, &settingsShown);
    for (const ShownBox &box : boxes)
        printf("shown: %s / %s\n", Utf8(box.caption).c_str(), Utf8(box.text).c_str());
    EXPECT_FALSE(settingsShown) << "the uninstall went on to its settings";
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ("エラー", boxes.back().caption);
    EXPECT_EQ(Utf8(refusal + folder), Utf8(boxes.back().text));
}

// The record file's text, and the file written back from a text (the complement coding is
// its own inverse).
string ReadRecordText(const string &path)
{
    return DecodeSukBytes(ReadFileBytes(path));
}

bool WriteRecordText(const string &path, const string &text)
{
    return WriteFileBytes(path, DecodeSukBytes(text));
}

// Every occurrence of `from` in the text replaced by `to`.
string Replaced(string text, const string &from, const string &to)
{
    for (size_t at = text.find(from); at != string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// --- Another program's entry in the list -------------------------------------------------

enum class Host { launcher, installedUninstaller };

struct EntryCase {
    const char *name;
    Host host;
};

const EntryCase entryCases[] = {
    {"the launcher's uninstall, another program's entry under the game's entry name", Host::launcher},
    {"the installed uninstaller, its record's INSTALL_KEY= making another program's entry name",
     Host::installedUninstaller},
};

const char otherCommand[] = "\"C:\\Other\\unins.exe\"";

void RunEntryCase(const EntryCase &c)
{
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(InstallSampleDisc(false));
    const string folder = sampleInstallFolder;
    Started program;
    MenuRun run;
    if (c.host == Host::launcher) {
        // Another program took the name: its values in the game's entry.
        ASSERT_TRUE(SetRegistryString(HKEY_LOCAL_MACHINE, sampleUninstallEntry, "DisplayName", "Other Game"));
        ASSERT_TRUE(SetRegistryString(HKEY_LOCAL_MACHINE, sampleUninstallEntry, "UninstallString", otherCommand));
        ASSERT_TRUE(SetRegistryString(HKEY_LOCAL_MACHINE, sampleUninstallEntry, "InstallLocation", "C:\\Other"));
        // The menu's "インストール" with the game installed runs the launcher's own uninstall.
        ASSERT_TRUE(EnterInstallMode(run));
        program = run.launcher;
    } else {
        PutOtherUninstallEntry();
        const string data = folder + "\\AN\\UN_Data.suk";
        const string text = ReadRecordText(data);
        const string key = "INSTALL_KEY=2SOFTWARE\\Puruemonaka\\Brimvale-InstallDir";
        ASSERT_NE(string::npos, text.find(key)) << Utf8(text);
        ASSERT_TRUE(WriteRecordText(data, Replaced(text, key, "INSTALL_KEY=OtherGame")));
        program = StartInstalledUninstaller(sampleUninstaller);
    }
    ASSERT_TRUE(program.process);
    const set<string> installed = FilesBelow(folder);
    ASSERT_NO_FATAL_FAILURE(ExpectRefused(program, folder));
    EXPECT_EQ(installed, FilesBelow(folder)) << "nothing of the installation deleted";
    EXPECT_TRUE(RegistryKeyExists(HKEY_LOCAL_MACHINE, sampleInstallKey));
    string command;
    if (c.host == Host::launcher) {
        EXPECT_TRUE(ReadRegistryString(HKEY_LOCAL_MACHINE, sampleUninstallEntry, "UninstallString", &command));
        EXPECT_EQ(otherCommand, command) << "the other program's entry";
    } else {
        ExpectOtherUninstallEntryKept();
        EXPECT_TRUE(ReadRegistryString(HKEY_LOCAL_MACHINE, sampleUninstallEntry, "UninstallString", &command))
            << "the game's own entry";
    }
}

TEST(UninstallEntry, TheLaunchersUninstallLeavesAnotherProgramsEntryUnderTheGamesName)
{
    RunEntryCase(RowNamed(entryCases, "the launcher's uninstall, another program's entry under the game's entry name"));
}

TEST(UninstallEntry, TheInstalledUninstallerLeavesTheEntryACraftedRecordNames)
{
    RunEntryCase(RowNamed(entryCases,
                          "the installed uninstaller, its record's INSTALL_KEY= making another program's entry name"));
}

// --- An install-path value under HKEY_CURRENT_USER pointed at a planted record -----------

// Another program's folder that every program of the user may write, its files, and where
// the game's value lives on this disc.
const string planted = "C:\\users\\Public\\Other Program";
const FileTable othersFiles = {
    {"Other.exe", "another program"},
    {"Other.dll", "its library"},
    {"data\\other.dat", "its data"},
};
const char userKey[] = "Software\\Puruemonaka\\Brimvale";
const char userValueEntry[] =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\1Software%5CPuruemonaka%5CBrimvale-InstallDir";

struct PlantedCase {
    const char *name;
    bool installed;           // the game stays installed in its own folder
    bool uninstallerPlanted;  // a copy of the real installed uninstaller beside the record
    bool valueForgotten;      // the install-path value is gone afterwards
};

const PlantedCase plantedCases[] = {
    {"the game installed, its value pointed at a planted record", true, false, false},
    {"the game uninstalled, its value set again to a planted record", false, false, true},
    {"the game installed, its value pointed at a planted record and uninstaller", true, true, false},
};

// A disc whose script keeps the install-path value under HKEY_CURRENT_USER.
OwnDisc UserValueDisc()
{
    OwnDisc disc;
    disc.script.installPathLocation = "1Software\\Puruemonaka\\Brimvale-InstallDir";
    const string machineLine = "2SOFTWARE\\Puruemonaka\\Brimvale-InstallDir=%Dir\n";
    const string userLine = "1Software\\Puruemonaka\\Brimvale-InstallDir=%Dir\n";
    disc.script.fullRegistry = Replaced(disc.script.fullRegistry, machineLine, userLine);
    disc.script.minimumRegistry = Replaced(disc.script.minimumRegistry, machineLine, userLine);
    return disc;
}

// What an unelevated program plants beside the other program's files: the installation's
// record made over to that folder (its second line names it), with a copy list of the other
// program's files, and, when asked, the real installed uninstaller.
void PlantRecord(const string &recordCopy, const string &installFolder, bool withUninstaller)
{
    ASSERT_TRUE(MakeFolders(planted + "\\AN"));
    for (const char *name : {"AN_Data.suk", "UN_Data.suk"}) {
        const string text = ReadRecordText(recordCopy + "\\" + name);
        ASSERT_FALSE(text.empty()) << name;
        ASSERT_TRUE(WriteRecordText(planted + "\\AN\\" + name, Replaced(text, installFolder, planted))) << name;
    }
    std::vector<string> listed;
    for (const auto &file : othersFiles)
        listed.push_back(file.first);
    ASSERT_TRUE(WriteRecordText(planted + "\\AN\\CP_Data.suk", CopyListOf(planted, listed)));
    if (withUninstaller) {
        ASSERT_TRUE(CopyFileA((BenchBinDir() + "\\uninstall1.exe").c_str(), (planted + "\\AN\\uninstall1.exe").c_str(),
                              FALSE));
    }
}

void RunPlantedCase(const PlantedCase &c)
{
    SCOPED_TRACE(c.name);
    const OwnDisc disc = UserValueDisc();
    ASSERT_TRUE(PutOwnDisc(disc));
    const InstallOutcome outcome = InstallOwnDisc();
    ASSERT_TRUE(outcome.ended && outcome.unexpected.empty()) << outcome.Describe();
    const string folder = OwnInstallFolder(disc.script);
    string value;
    ASSERT_TRUE(ReadRegistryString(HKEY_CURRENT_USER, userKey, "InstallDir", &value));
    ASSERT_EQ(folder, value) << "the value lives under HKEY_CURRENT_USER";
    ASSERT_TRUE(RegistryKeyExists(HKEY_LOCAL_MACHINE, userValueEntry)) << "the game's entry";
    const string recordCopy = "C:\\record-copy";
    ASSERT_TRUE(CopyTree(folder + "\\AN", recordCopy));
    if (!c.installed) {
        ASSERT_TRUE(UninstallWithMode(deleteCompletely));
        ASSERT_FALSE(RegistryKeyExists(HKEY_LOCAL_MACHINE, userValueEntry));
        // The next start deletes the uninstalled game's values once more (a power cut may have
        // lost their deletion) and forgets it; the planting comes after.
        ASSERT_NO_FATAL_FAILURE(ExpectMenuOffersInstallation());
    }
    PutOtherUninstallEntry();
    ASSERT_TRUE(PutFiles(planted, othersFiles));
    ASSERT_NO_FATAL_FAILURE(PlantRecord(recordCopy, folder, c.uninstallerPlanted));
    // As an unelevated program may: the game's value now names the planted folder.
    ASSERT_TRUE(SetRegistryString(HKEY_CURRENT_USER, userKey, "InstallDir", planted));
    const FileTable plantedBefore = FilesWithBytes(planted);
    const FileTable installedBefore = FilesWithBytes(folder);

    MenuRun run = OpenLaunchMenu();
    ASSERT_TRUE(run.menu);
    ASSERT_TRUE(ControlVisible(run.menu, IDC_MENU_UNINSTALL)) << "the value makes the game look installed";
    // The menu starts no uninstaller that the entry does not name, whatever the planted folder
    // holds: the launcher's own uninstall answers.
    PressButton(run.menu, IDC_MENU_UNINSTALL);
    Started &program = run.launcher;
    ASSERT_TRUE(program.process);
    ASSERT_NO_FATAL_FAILURE(ExpectRefused(program, planted));
    EXPECT_EQ(plantedBefore, FilesWithBytes(planted)) << "nothing deleted in the planted folder";
    EXPECT_EQ(installedBefore, FilesWithBytes(folder)) << "nothing of the installation deleted";
    EXPECT_EQ(c.installed, RegistryKeyExists(HKEY_LOCAL_MACHINE, userValueEntry));
    EXPECT_EQ(c.installed, RegistryKeyExists(HKEY_LOCAL_MACHINE, sampleInstallKey)) << "the installation's values";
    EXPECT_EQ(!c.valueForgotten, RegistryValueExists(HKEY_CURRENT_USER, userKey, "InstallDir"));
    ExpectOtherUninstallEntryKept();
}

TEST(UserInstallPath, APlantedRecordBesideTheInstallationDeletesNothing)
{
    RunPlantedCase(RowNamed(plantedCases, "the game installed, its value pointed at a planted record"));
}

TEST(UserInstallPath, APlantedRecordAfterTheUninstallDeletesNothingAndIsForgotten)
{
    RunPlantedCase(RowNamed(plantedCases, "the game uninstalled, its value set again to a planted record"));
}

TEST(UserInstallPath, APlantedRecordWithACopyOfTheUninstallerDeletesNothing)
{
    RunPlantedCase(RowNamed(plantedCases, "the game installed, its value pointed at a planted record and uninstaller"));
}

}  // namespace
