// The DirectX setup stand-in and the probes, against Wine's real registry and version.
#include "dsetup/dsetup.h"
#include "launcher/probes.h"
#include "tests/bench/bench.h"

#include <gtest/gtest.h>

// Writes version strings into the registry, then reads them back through DirectXSetupGetVersion
// and QueryDirectXRank. The registry value is shared state that no test restores, so each DirectX
// test sets it before querying. The OS probe at the end stands apart and needs no setup.
static const char directXKey[] = "SOFTWARE\\Microsoft\\DirectX";

// Null deletes the value instead of writing one. The delete's result is ignored, so an already
// absent value is fine, but the key itself must exist. Callers wrap this in
// ASSERT_NO_FATAL_FAILURE because a failed ASSERT here returns only from this helper.
static void SetDirectXVersion(const char *text)
{
    if (text) {
        ASSERT_TRUE(SetRegistryString(HKEY_LOCAL_MACHINE, directXKey, "Version", text));
    } else {
        HKEY key;
        ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_LOCAL_MACHINE, directXKey, 0, KEY_ALL_ACCESS, &key));
        RegDeleteValueA(key, "Version");
        RegCloseKey(key);
    }
}

TEST(DirectXSetupStandIn, ReportsTheRegistryVersionAndTheProbeRanksIt)
{
    // The first field goes into the high word and the second into the low word, so 4.09 gives
    // 0x40009; the fourth becomes the revision. From 4.05 to 4.15 the rank is the second field
    // minus 3: 9 gives 6.
    const struct { const char *version; DWORD word; DWORD revision; uint8_t rank; } cases[] = {
        {"4.05.00.0155", 0x40005, 155, 2},
        {"4.06.00.0318", 0x40006, 318, 3},
        {"4.07.00.0700", 0x40007, 700, 4},
        {"4.08.01.0881", 0x40008, 881, 5},
        {"4.09.00.0904", 0x40009, 904, 6},
        {"4.10.00.0000", 0x4000A, 0, 7},
        {"4.11.00.0000", 0x4000B, 0, 8},
        {"4.12.00.0000", 0x4000C, 0, 9},
        {"4.13.00.0000", 0x4000D, 0, 10},
        {"4.14.00.0000", 0x4000E, 0, 11},
        {"4.15.00.0000", 0x4000F, 0, 12},
        {"4.03.00.1096", 0x40003, 1096, 0},  // DirectX 3: known to the library, not to the table
        {"0.00.00.0000", 0, 0, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.version);
        ASSERT_NO_FATAL_FAILURE(SetDirectXVersion(c.version));
        // Filler values that no case expects, so a call that reports success without writing is
        // caught.
        DWORD word = 0xDEAD, revision = 0xBEEF;
        EXPECT_EQ(1, DirectXSetupGetVersion(&word, &revision));
        EXPECT_EQ(c.word, word);
        EXPECT_EQ(c.revision, revision);
        EXPECT_EQ(c.rank, QueryDirectXRank());
    }
}

TEST(DirectXSetupStandIn, MissingOrMalformedVersionWritesNothing)
{
    const char *const bad[] = {nullptr, "", "4.09", "4.09.00", "four.09.00.0904", "4.09.00.0904x", "4..00.0904"};
    for (const char *text : bad) {
        SCOPED_TRACE(text ? text : "(no value)");
        ASSERT_NO_FATAL_FAILURE(SetDirectXVersion(text));
        DWORD word = 0xDEAD, revision = 0xBEEF;
        EXPECT_EQ(0, DirectXSetupGetVersion(&word, &revision));
        EXPECT_EQ(0xDEADu, word);
        EXPECT_EQ(0xBEEFu, revision);
        EXPECT_EQ(0, QueryDirectXRank());  // a failed query ranks below every need
    }
}

TEST(DirectXSetupStandIn, RevisionPointerMayBeNull)
{
    ASSERT_NO_FATAL_FAILURE(SetDirectXVersion("4.09.00.0904"));
    DWORD word = 0;
    EXPECT_EQ(1, DirectXSetupGetVersion(&word, nullptr));
    EXPECT_EQ(0x40009u, word);
}

TEST(OsProbe, WineReportsWindowsSeven)
{
    // Platform 2, version 6.1: class 7, the NT family.
    EXPECT_EQ(7, QueryOsClass());
}
