/*
 * Tests the sketch plan search on real files in a temporary folder, and the folio titles on plain
 * strings.
 */
#include "chartview/ChartMenuChoices.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using quorl::test::TempDir;
using quorl::test::WriteFileBytes;

TEST(ChartMenuChoices, SketchPlansOfAChartByNumberBeforeItsPanelMark)
{
    TempDir dir;
    for (const char* name : {"2045A.SKP", "2045 Harbour.skp", "20451.SKP", "2046.SKP", "2045.BMP", "x2045.SKP"})
        ASSERT_TRUE(WriteFileBytes(dir.path() / name, "BM"));
    // A folder with a matching name and extension must not be listed.
    std::filesystem::create_directory(dir.path() / "2045 folder.SKP");
    // The order is by byte: space comes before "1", and "1" before "A".
    EXPECT_EQ(FindSketchPlans(dir.folder(), "2045_2"),
              (std::vector<std::string>{"2045 Harbour", "20451", "2045A"}));
    EXPECT_EQ(SketchPlanPath(dir.folder(), "2045A"), dir.folder() + "2045A.SKP");
    EXPECT_TRUE(FindSketchPlans(dir.folder() + "missing/", "2045").empty());
}

TEST(ChartMenuChoices, FolioChooserTitles)
{
    EXPECT_EQ(FolioChooserTitle("Chart Favourites"), "Select Chart from Chart Favourites");
    EXPECT_EQ(FolioChooserTitle("chart FAVOURITES"), "Select Chart from Chart Favourites");
    EXPECT_EQ(FolioChooserTitle("Solent"), "Select Chart from Solent Folio");
    // The folio name goes in as UTF-8 and comes out with the single byte F8.
    EXPECT_EQ(FolioChooserTitle("Troms\xC3\xB8"), "Select Chart from Troms\xF8 Folio");  // a file title, as it reads
}
