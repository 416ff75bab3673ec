// The game's entry in the system's list of programs against Wine's registry: it is deleted
// only when it starts the installed uninstaller of the folder being uninstalled, and read as
// ours only when it starts the uninstaller of the folder it names.
#include "uninstall/list_entry_removal.h"

#include "config/install_config.h"
#include "tests/bench/bench.h"
#include "tests/bench/install_effects.h"

#include <gtest/gtest.h>

#include <string.h>

#include <string>

namespace {

using std::string;

// A registry key name cannot hold a backslash, so the entry's key carries this text with each
// backslash as %5C. The tests write under the spelt-out key and give the code only this location,
// so a changed encoding makes them fail.
const char location[] = "2SOFTWARE\\Puruemonaka\\Brimvale-InstallDir";
const char entryKey[] =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\2SOFTWARE%5CPuruemonaka%5CBrimvale-InstallDir";

struct EntryCase {
    const char *name;
    const char *installFolder;  // the folder being uninstalled
    // A null here or in entryFolder leaves that value out of the registry altogether, which is not
    // the same as an empty string.
    const char *command;        // the entry's UninstallString; null: none
    const char *entryFolder;    // its InstallLocation; null: none
    bool deleted;               // by DeleteUninstallEntry
    EntryFinding finding;       // by ReadOwnEntry
};

// The two results are judged against different folders: deletion compares the command with
// installFolder, reading compares it with entryFolder. So they can differ: a command in
// C:\Backup\Brim with that same entryFolder reads as entryOurs, yet stays when C:\Games\Brim is
// uninstalled.
const EntryCase entryCases[] = {
    {"as the installation writes it", "C:\\Games\\ソフト", "\"C:\\Games\\ソフト\\AN\\uninstall1.exe\"",
     "C:\\Games\\ソフト", true, entryOurs},
    {"in other letters' case", "c:\\games\\brim", "\"C:\\GAMES\\BRIM\\an\\UNINSTALL1.EXE\"", "C:\\Games\\Brim", true,
     entryOurs},
    {"at a drive root", "I:\\", "\"I:\\AN\\uninstall1.exe\"", "I:\\", true, entryOurs},
    {"another program's", "C:\\Games\\Brim", "\"C:\\Other\\unins.exe\"", "C:\\Other", false, entryNotOurs},
    {"another installation's uninstaller", "C:\\Games\\Brim", "\"C:\\Backup\\Brim\\AN\\uninstall1.exe\"",
     "C:\\Backup\\Brim", false, entryOurs},
    {"its command not quoted", "C:\\Games\\Brim", "C:\\Games\\Brim\\AN\\uninstall1.exe", "C:\\Games\\Brim", false,
     entryNotOurs},
    {"its command with an argument", "C:\\Games\\Brim", "\"C:\\Games\\Brim\\AN\\uninstall1.exe\" /x",
     "C:\\Games\\Brim", false, entryNotOurs},
    {"its folder another than its command's", "C:\\Games\\Brim", "\"C:\\Games\\Brim\\AN\\uninstall1.exe\"",
     "C:\\Other", true, entryNotOurs},
    {"without a folder", "C:\\Games\\Brim", "\"C:\\Games\\Brim\\AN\\uninstall1.exe\"", nullptr, true, entryNotOurs},
    {"without a command: a mark alone", "C:\\Games\\Brim", nullptr, "C:\\Games\\Brim", false, entryNotOurs},
};

TEST(UninstallEntry, IsDeletedAndTakenAsOursOnlyWhenItStartsTheRightUninstaller)
{
    SetConfigText(config.registryLocation, location);
    for (const EntryCase &c : entryCases) {
        SCOPED_TRACE(c.name);
        // A row that expects no deletion leaves its key behind, and its values would leak into a
        // following row that has a null. The result is ignored because the key may be absent.
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, entryKey);
        ASSERT_TRUE(SetRegistryString(HKEY_LOCAL_MACHINE, entryKey, "DisplayName", "ブリムベイル"));
        if (c.command) {
            ASSERT_TRUE(SetRegistryString(HKEY_LOCAL_MACHINE, entryKey, "UninstallString", c.command));
        }
        if (c.entryFolder) {
            ASSERT_TRUE(SetRegistryString(HKEY_LOCAL_MACHINE, entryKey, "InstallLocation", c.entryFolder));
        }

        char folder[512];
        // The filler shows that ReadOwnEntry ends the text itself, also when it gives back an
        // empty one.
        memset(folder, 'x', sizeof folder);
        EXPECT_EQ(c.finding, ReadOwnEntry(folder, sizeof folder));
        // The folder is made a string only for entryOurs, since entryFolder may be null otherwise;
        // a row that expects entryOurs must therefore name one.
        EXPECT_EQ(c.finding == entryOurs ? string(c.entryFolder) : string(), folder);

        // Set only after the read, which thus runs while installRoot still holds an earlier
        // folder: the finding must come from the entry alone.
        SetConfigText(config.installRoot, c.installFolder);
        DeleteUninstallEntry();
        EXPECT_EQ(!c.deleted, RegistryKeyExists(HKEY_LOCAL_MACHINE, entryKey));
    }
    // The last row keeps its entry, so the key has to be removed here.
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, entryKey);
}

TEST(UninstallEntry, AMissingEntryIsNeitherFoundNorMade)
{
    SetConfigText(config.registryLocation, location);
    SetConfigText(config.installRoot, "C:\\Games\\Brim");
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, entryKey);
    char folder[512];
    // The buffer starts uninitialised, so the comparison below relies on ReadOwnEntry writing an
    // empty string for a missing entry too.
    EXPECT_EQ(entryMissing, ReadOwnEntry(folder, sizeof folder));
    EXPECT_STREQ("", folder);
    DeleteUninstallEntry();
    EXPECT_FALSE(RegistryKeyExists(HKEY_LOCAL_MACHINE, entryKey));
}

// Another program's entry named as a crafted location would name it: it stays.
TEST(UninstallEntry, AnotherProgramsEntryUnderTheNameOfALocationStays)
{
    const char other[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\OtherGame";
    ASSERT_TRUE(SetRegistryString(HKEY_LOCAL_MACHINE, other, "UninstallString", "\"C:\\Other\\unins.exe\""));
    ASSERT_TRUE(SetRegistryString(HKEY_LOCAL_MACHINE, other, "InstallLocation", "C:\\Other"));
    // Without a backslash the location is already the key's name, so it leads straight to the
    // other program's entry.
    SetConfigText(config.registryLocation, "OtherGame");
    SetConfigText(config.installRoot, "C:\\Games\\Brim");
    char folder[512];
    EXPECT_EQ(entryNotOurs, ReadOwnEntry(folder, sizeof folder));
    DeleteUninstallEntry();
    EXPECT_TRUE(RegistryKeyExists(HKEY_LOCAL_MACHINE, other));
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, other);
}

}  // namespace
