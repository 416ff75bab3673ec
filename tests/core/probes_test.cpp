#include "config/directx_core.h"
#include "launcher/probes_core.h"

#include <gtest/gtest.h>

struct OsCase {
    uint32_t platform, major, minor;
    uint8_t osClass;
    bool commonPrograms;
};

TEST(OsClass, FollowsPlatformAndVersion)
{
    const OsCase cases[] = {
        {0, 3, 10, 0, false},  // Win32s
        {1, 4, 0, 1, false},   // Windows 95
        {1, 4, 10, 2, false},  // Windows 98
        {1, 4, 90, 3, false},  // Windows Me
        {2, 4, 0, 4, true},    // NT 4.0
        {2, 5, 0, 6, true},    // 2000
        {2, 6, 0, 6, true},    // Vista: minor 0, major not 4
        {2, 5, 1, 7, true},    // XP
        {2, 6, 1, 7, true},    // 7 (what Wine reports)
        {2, 5, 2, 5, true},    // Server 2003
        {2, 6, 3, 5, true},    // 8.1
        {3, 10, 0, 0, false},  // an unknown platform
    };
    for (const OsCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.platform << " " << c.major << "." << c.minor);
        uint8_t osClass = ClassifyOsVersion(c.platform, c.major, c.minor);
        EXPECT_EQ(c.osClass, osClass);
        EXPECT_EQ(c.commonPrograms, UsesCommonProgramsFolder(osClass));
    }
}

TEST(DirectXRank, FollowsVersionWord)
{
    const struct { uint32_t word; uint8_t rank; } cases[] = {
        {0, 1},        {0x40003, 0},  {0x40004, 0},  {0x40005, 2}, {0x40006, 3},
        {0x40007, 4},  {0x40008, 5},  {0x40009, 6},  {0x4000A, 7}, {0x4000B, 8},
        {0x4000C, 9},  {0x4000D, 10}, {0x4000E, 11}, {0x4000F, 12}, {0x40010, 0},
        {0x50009, 0},  {9, 0},        {0xFFFFFFFF, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.rank, RankFromDirectXVersion(c.word)) << std::hex << c.word;
}

TEST(RequiredDirectX, MapsScriptValueToRankAndName)
{
    const struct { uint8_t value; uint8_t rank; const char *name; } cases[] = {
        {0, 0, "DirectX1"},   {1, 1, "DirectX1"},   {4, 1, "DirectX1"},   {5, 2, "DirectX5"},
        {8, 5, "DirectX8"},   {9, 6, "DirectX9"},   {15, 12, "DirectX15"},
        // past the table: rank = value - 3 up to DirectX25, then the last rank
        {16, 13, "DirectX16"}, {25, 22, "DirectX25"}, {26, 22, "DirectX25"}, {200, 22, "DirectX25"},
        {255, 22, "DirectX25"},  // a negative value's low byte
    };
    for (const auto &c : cases) {
        uint8_t rank = MapRequiredDirectX(c.value);
        EXPECT_EQ(c.rank, rank) << int(c.value);
        ASSERT_LT(rank, directXNameCount);
        EXPECT_STREQ(c.name, DirectXNames[rank]) << int(c.value);
    }
}

TEST(RequiredDirectX, MissingOnlyWhenAboveInstalled)
{
    // DirectX 3 reports rank 0: everything from "DIRECTX_Ver=" 1 up is missing.
    EXPECT_TRUE(DirectXMissing(MapRequiredDirectX(1), RankFromDirectXVersion(0x40003)));
    EXPECT_FALSE(DirectXMissing(MapRequiredDirectX(0), RankFromDirectXVersion(0x40003)));
    // A version word of 0 (rank 1) satisfies the values 1 to 4.
    EXPECT_FALSE(DirectXMissing(MapRequiredDirectX(4), RankFromDirectXVersion(0)));
    EXPECT_TRUE(DirectXMissing(MapRequiredDirectX(5), RankFromDirectXVersion(0)));
    // 9 on a DirectX 9 machine is enough; 10 is not.
    EXPECT_FALSE(DirectXMissing(MapRequiredDirectX(9), RankFromDirectXVersion(0x40009)));
    EXPECT_TRUE(DirectXMissing(MapRequiredDirectX(10), RankFromDirectXVersion(0x40009)));
}

TEST(DirectXNames, EveryRankHasAName)
{
    // Ranks 0 and 1 both stand for DirectX 1; from rank 2 (DirectX 5) on the name is rank + 3.
    ASSERT_EQ(23, directXNameCount);
    EXPECT_STREQ("DirectX1", DirectXNames[0]);
    EXPECT_STREQ("DirectX1", DirectXNames[1]);
    for (int rank = 2; rank < directXNameCount; ++rank)
        EXPECT_EQ("DirectX" + std::to_string(rank + 3), DirectXNames[rank]) << rank;
}
