// User grid files and the "Projection" settings group.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "foundation/DataFolders.h"
#include "geodesy/Grid.h"
#include "geodesy/Spheroid.h"
#include "tests/support/TestSupport.h"

namespace {

using quorl::test::ScopedEnv;
using quorl::test::TempDir;
using quorl::test::WriteFileBytes;

// Gives each test an empty temporary directory as drive C, so the global data folder and the
// settings start without any files from the machine running the tests.
class GridFilesTest : public ::testing::Test {
protected:
    // Must be declared before c, whose initialiser takes its path. Members are destroyed in
    // reverse order, so the directory also outlives the variable that points to it.
    TempDir drive;
    ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    ScopedEnv d{"QUORL_DRIVE_D", nullptr};
    ScopedEnv e{"QUORL_DRIVE_E", nullptr};

    // Four label lines, then family, variant and the seven parameters, little-endian.
    static std::string Prj(const std::string& lines, int32_t family, int32_t variant, const double (&values)[7])
    {
        // The text must hold exactly four line feeds, because the reader takes the binary block to
        // start right after the fourth. The block is 2 * 4 + 7 * 8 = 64 bytes.
        std::string bytes = lines;
        // Bytes are written lowest first by shifting, so the result does not depend on the byte
        // order of the machine: 1 becomes 01 00 00 00.
        for (int32_t v : {family, variant})
            for (int i = 0; i < 4; ++i)
                bytes += static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
        for (double v : values) {
            const auto bits = std::bit_cast<uint64_t>(v);
            for (int i = 0; i < 8; ++i)
                bytes += static_cast<char>((bits >> (8 * i)) & 0xFF);
        }
        return bytes;
    }
    void Write(const std::string& folder, const std::string& name, const std::string& bytes)
    {
        // A failed ASSERT returns from this helper only. The test itself carries on, and its later
        // checks fail too.
        ASSERT_TRUE(WriteFileBytes(folder + name, bytes));
    }
};

constexpr double kDeg = 0.017453292519943;
// In file order: latitude, central meridian, false easting, false northing, scale and the two
// parallels, with the angles in radians.
const double kHarbourGrid[7] = {50 * kDeg, -4 * kDeg, 100000, 50000, 0.9999, 0, 0};

TEST_F(GridFilesTest, ReadsUserGridFiles)
{
    CSpheroid spheroid;
    CGrid grid;
    grid.SetSpheroid(&spheroid);
    Write(GetGlobalDataFolder(), "Harbour.PRJ", Prj("Harbour Grid\nLocal\nAiry 1830\nOSGB\n", 1, 0, kHarbourGrid));
    // Both labels are empty, which makes the reader fall back to the file title as grid label.
    Write(GetGlobalDataFolder(), "Untitled.PRJ", Prj("\n\nWGS 1984\n\n", 1, 0, kHarbourGrid));
    // The label lines take 17 bytes, so cutting at 40 leaves 23 of the 64 block bytes. The labels
    // are read and the refusal comes from the block.
    Write(GetGlobalDataFolder(), "Short.PRJ", Prj("Short\n\nWGS 1984\n\n", 1, 0, kHarbourGrid).substr(0, 40));
    // Complete in layout, so it is refused only at the ellipsoid lookup, the last check before the
    // grid is changed.
    Write(GetGlobalDataFolder(), "Lost.PRJ", Prj("Lost\n\nNo Such Ellipsoid\n\n", 1, 0, kHarbourGrid));

    // Only the title counts: the folder and extension are dropped, and the file is looked up in
    // the global data folder.
    ASSERT_TRUE(grid.ReadPrjFile("C:\\Somewhere\\Harbour.PRJ"));
    EXPECT_EQ(grid.m_FileTitle, "Harbour");
    EXPECT_EQ(grid.m_GridLabel, "Harbour Grid");
    EXPECT_EQ(grid.m_ZoneLabel, "Local");
    EXPECT_EQ(spheroid.m_tableIndex, 0u);
    EXPECT_EQ(grid.m_FalseEasting, 100000);
    double east = 0, north = 0;
    // The origin must map to the false easting and northing whatever the scale factor, so the
    // expected values need no projection formula.
    ASSERT_TRUE(grid.GeogToGrid(50 * kDeg, -4 * kDeg, &east, &north));
    EXPECT_NEAR(east, 100000, 1e-6);
    EXPECT_NEAR(north, 50000, 1e-6);

    ASSERT_TRUE(grid.ReadPrjFile("Untitled"));
    EXPECT_EQ(grid.m_GridLabel, "Untitled");
    EXPECT_EQ(CGrid::GetPrjFileType("Untitled.PRJ"), 1);

    // Missing, short, or on an ellipsoid that cannot be found: refused, and nothing changes,
    // neither the grid nor its ellipsoid.
    ASSERT_TRUE(grid.ReadPrjFile("Harbour"));
    const CGrid before = grid;
    // The spheroid is a separate object that the grid points to, so it needs its own copy for the
    // comparison.
    const CSpheroid spheroidBefore = spheroid;
    for (const char* name : {"Missing", "Short", "Lost"}) {
        EXPECT_FALSE(grid.ReadPrjFile(name)) << name;
        EXPECT_EQ(grid.m_FileTitle, "Harbour") << name;
        EXPECT_EQ(grid.m_GridLabel, before.m_GridLabel) << name;
        EXPECT_EQ(grid.m_ZoneLabel, before.m_ZoneLabel) << name;
        EXPECT_EQ(grid.m_ScaleFactor, before.m_ScaleFactor) << name;
        EXPECT_EQ(grid.m_FalseEasting, before.m_FalseEasting) << name;
        EXPECT_EQ(grid.m_LonOrigin, before.m_LonOrigin) << name;
        EXPECT_EQ(spheroid.GetName(), spheroidBefore.GetName()) << name;
        EXPECT_EQ(spheroid.m_a, spheroidBefore.m_a) << name;
        EXPECT_TRUE(spheroid.IsValid()) << name;
        // Converting again shows that the derived constants, not just the visible fields, survived
        // the refusal.
        ASSERT_TRUE(grid.GeogToGrid(50 * kDeg, -4 * kDeg, &east, &north)) << name;
        EXPECT_NEAR(east, 100000, 1e-6) << name;
    }
    EXPECT_EQ(CGrid::GetPrjFileType("Missing"), kFamilyUserFile);
    EXPECT_EQ(CGrid::GetPrjFileType(nullptr), kFamilyUserFile);
}

TEST_F(GridFilesTest, FindGridFallsBackToUserFiles)
{
    Write(GetGlobalDataFolder(), "Harbour.PRJ", Prj("Harbour Grid\nLocal\nAiry 1830\nOSGB\n", 1, 0, kHarbourGrid));
    CSpheroid spheroid;
    spheroid.SetSpheroid(0);
    CGrid grid;
    grid.SetSpheroid(&spheroid);
    // The labels differ from the file in case, and no catalogue row carries them, so the match has
    // to come from the user file.
    EXPECT_TRUE(grid.FindGrid("HARBOUR GRID", "local", kFamilyNationalGrid, 0));
    EXPECT_EQ(grid.m_FalseEasting, 100000);
    EXPECT_EQ(spheroid.m_tableIndex, 0u);
    // A user grid is no catalogue row: re-selection leaves it alone.
    spheroid.SetSpheroid(17);
    grid.Reselect();
    EXPECT_EQ(grid.m_GridLabel, "Harbour Grid");
    // Labels found nowhere: neutral parameters, the previous labels kept.
    grid.SetLabels("Nowhere", "Nothing");
    // With null labels the search uses those the grid already has, set just above.
    EXPECT_FALSE(grid.FindGrid(nullptr, nullptr, kFamilyNationalGrid, 0));
    EXPECT_EQ(grid.m_GridLabel, "Nowhere");
    EXPECT_EQ(grid.m_ScaleFactor, 1);
}

TEST_F(GridFilesTest, ProjectionSettings)
{
    CSpheroid spheroid;
    spheroid.SetSpheroid(3);
    CGrid grid;
    grid.SetSpheroid(&spheroid);
    // Starts from a grid and ellipsoid other than the defaults, so the values checked below can
    // only come from LoadSettings.
    ASSERT_TRUE(grid.SelectGrid(2, kFamilyNationalGrid, 0));
    // No group: UTM zone 31 north on the ellipsoid the "Spheroid" group gives (WGS 1984).
    EXPECT_TRUE(grid.LoadSettings());
    EXPECT_EQ(grid.m_Family, kFamilyUtm);
    EXPECT_EQ(grid.m_UtmZone, 31);
    EXPECT_EQ(grid.m_ZoneLabel, "North of Equator");
    EXPECT_EQ(spheroid.m_tableIndex, 26u);

    // What is saved is found again, by its labels.
    ASSERT_TRUE(spheroid.SetSpheroid(1));
    // Row 2 selects ellipsoid 1 itself, which agrees with the spheroid set above.
    ASSERT_TRUE(grid.SelectGrid(2, kFamilyNationalGrid, 0));
    ASSERT_TRUE(grid.SaveSettings("(To)"));
    // Grid and spheroid are saved by separate calls and need the same suffix, since loading the
    // grid also restores its spheroid.
    ASSERT_TRUE(spheroid.SaveSettings("(To)"));
    CSpheroid other;
    CGrid restored;
    restored.SetSpheroid(&other);
    EXPECT_TRUE(restored.LoadSettings("(To)"));
    EXPECT_EQ(restored.m_GridLabel, "Irish");
    EXPECT_EQ(restored.m_ZoneLabel, "National Grid");
    // Two rows are labelled "Irish", so finding number 2 again depends on the zone label as well.
    EXPECT_EQ(restored.m_Number, 2);
    EXPECT_EQ(other.m_tableIndex, 1u);
}

}  // namespace
