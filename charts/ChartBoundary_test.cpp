/*
 * Checks the band limits, the settings read with no file and with a short one, the exact bytes
 * saved, and the clearing of outline records. Tests that build a CChartBoundary declare
 * PrivateFolders first, because the constructor reads the settings file at once and must find the
 * test's own drive.
 */
#include "charts/ChartBoundary.h"

#include "charts/CatalogueTestCharts.h"
#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

struct PrivateFolders : charttest::PrivateDrive {
    // The settings group "Chart Boundary" is stored under this name, with an underscore for the
    // space.
    std::string SettingsFile() const { return GetMySettingsFolder() + "Chart_Boundary.INI"; }
};

}  // namespace

TEST(ChartBoundary, ScaleNumbersFallIntoTheirBands)
{
    // Each limit is tried on both sides, such as 50001 and 50000; zero, a negative number and
    // INT32_MAX show that the outer bands are open-ended.
    const struct {
        int scale;
        ChartScaleBand band;
    } cases[] = {{800000, kGeneralBand}, {799999, kOceanBand}, {300000, kOceanBand}, {299999, kCoastalBand},
                 {50001, kCoastalBand},  {50000, kPortBand},   {0, kPortBand},       {-7, kPortBand},
                 {INT32_MAX, kGeneralBand}};
    for (const auto& c : cases) EXPECT_EQ(GetScaleBand(c.scale), c.band) << c.scale;
}

TEST(ChartBoundary, WithoutASettingsFileTheOverlayIsOffAndEveryBandOnInItsColour)
{
    PrivateFolders folders;
    CChartBoundary boundary;
    EXPECT_EQ(boundary.m_showRaster, 0);
    EXPECT_EQ(boundary.m_showS57, 0);
    EXPECT_EQ(boundary.m_thick, 0);
    EXPECT_EQ(boundary.m_label, 0);
    const uint32_t colours[4] = {33023, 65280, 255, 16711680};  // orange, green, red, blue
    for (int band = 0; band < 4; ++band) {
        EXPECT_EQ(boundary.m_bands[band].use, 1) << band;
        EXPECT_EQ(boundary.m_bands[band].colour, colours[band]) << band;
    }
    // 25000 is below the 50000 limit, so this must be the port band's colour.
    EXPECT_EQ(boundary.GetBandSettings(25000).colour, 16711680u);
    EXPECT_EQ(boundary.m_firstFont.face, "Tahoma");
    EXPECT_EQ(boundary.m_thirdFont.height, 10);
}

TEST(ChartBoundary, AFileHoldingOnlyTheFlagsLeavesEveryBandOffInRed)
{
    PrivateFolders folders;
    // The file opens, so the constructor doesn't use the default band colours; each of the eight
    // absent band lines yields the fallback given to its read, false or 255.
    ASSERT_TRUE(quorl::test::WriteFileBytes(folders.SettingsFile(),
                                            "Show Raster = 1\r\nShow S57 = 0\r\nThick = 1\r\nLabel = 1\r\n"));
    CChartBoundary boundary;
    EXPECT_EQ(boundary.m_showRaster, 1);
    EXPECT_EQ(boundary.m_thick, 1);
    EXPECT_EQ(boundary.m_label, 1);
    for (int band = 0; band < 4; ++band) {
        EXPECT_EQ(boundary.m_bands[band].use, 0) << band;
        EXPECT_EQ(boundary.m_bands[band].colour, 255u) << band;
    }
}

TEST(ChartBoundary, SettingsAreWrittenInTheirLineOrderAndReadBack)
{
    PrivateFolders folders;
    {
        CChartBoundary boundary;
        boundary.m_showRaster = 1;
        boundary.m_label = 1;
        boundary.m_bands[kOceanBand] = {0, 0x123456};
        ASSERT_TRUE(boundary.SaveSettings());
    }
    // The whole file is compared, so key spelling, line order and CR LF ends all count. Colours
    // are decimal: 0x123456 becomes 1193046.
    EXPECT_EQ(quorl::test::ReadFileBytes(folders.SettingsFile()),
              "Show Raster = 1\r\nShow S57 = 0\r\nThick = 0\r\nLabel = 1\r\n"
              "Use General Boundary = 1\r\nGeneral Boundary Colour = 33023\r\n"
              "Use Ocean Boundary = 0\r\nOcean Boundary Colour = 1193046\r\n"
              "Use Coastal Boundary = 1\r\nCoastal Boundary Colour = 255\r\n"
              "Use Port Boundary = 1\r\nPort Boundary Colour = 16711680\r\n");
    CChartBoundary again;
    EXPECT_EQ(again.m_showRaster, 1);
    EXPECT_EQ(again.m_bands[kOceanBand].use, 0);
    EXPECT_EQ(again.m_bands[kOceanBand].colour, 0x123456u);
    // 400000 lies between 300000 and 799999, so the lookup by scale reaches the ocean band changed
    // above.
    EXPECT_EQ(again.GetBandSettings(400000).colour, 0x123456u);
}

TEST(ChartBoundary, InvertingShowRasterTwiceWritesTheSameFileTwice)
{
    PrivateFolders folders;
    CChartBoundary boundary;
    ASSERT_TRUE(boundary.SaveSettings());
    const std::string before = quorl::test::ReadFileBytes(folders.SettingsFile());
    boundary.m_showRaster = !boundary.m_showRaster;
    ASSERT_TRUE(boundary.SaveSettings());
    // Shows that the second save really replaced the file; without this, the last comparison would
    // also pass if saving changed nothing.
    EXPECT_NE(quorl::test::ReadFileBytes(folders.SettingsFile()), before);
    boundary.m_showRaster = !boundary.m_showRaster;
    ASSERT_TRUE(boundary.SaveSettings());
    EXPECT_EQ(quorl::test::ReadFileBytes(folders.SettingsFile()), before);
}

TEST(ChartBoundary, OutlineRecordsAreOwnedAndRemoved)
{
    PrivateFolders folders;
    CChartBoundary boundary;
    auto record = std::make_unique<ChartBoarderDef>();
    record->text = "1234-2";
    record->polygons.push_back(CPointArray{{1, 2}, {3, 4}, {5, 6}});
    // The list owns the record from here and `record` is null; RemoveAll then frees it together
    // with its polygons.
    boundary.m_records.push_back(std::move(record));
    boundary.RemoveAll();
    EXPECT_TRUE(boundary.m_records.empty());
}
