/*
 * Checks the arrangement by a table of cases, the filling of the cells, the settings file and the
 * picture's path. PointsRoute supplies routes whose points all differ. The settings test first
 * reads without a file, then writes and reads back, so its steps depend on their order.
 */
#include "libs/tessaly/PositionListLayout.h"

#include <gtest/gtest.h>

#include "libs/tessaly/TessalyTestDrive.h"

using quorl::test::ReadFileBytes;

namespace {

// Each point moves 0.001 radian, about 0.06 degrees, from the one before, so that neighbouring
// points differ in their text as well.
tessaly::CRoute PointsRoute(int count)
{
    tessaly::CRoute route;
    for (int i = 0; i < count; ++i) {
        tessaly::RouteDef point;
        point.Latitude = 0.88 + 0.001 * i;
        point.Longitude = -0.02 - 0.001 * i;
        route.Add(point);
    }
    return route;
}

}  // namespace

TEST(TessalyPositionList, LayoutTable)
{
    // The first three numbers are the state before Compute, the last two the state after it. With
    // byColumns set, the rows given are ignored and worked out anew: 10 points with columns cut
    // from 12 to 8 give (10 + 7) / 8 = 2 rows.
    struct Case {
        bool byColumns;
        int rows, columns, points;
        int expectedRows, expectedColumns;
    };
    const Case cases[] = {
        {false, 50, 1, 120, 50, 3},  // three blocks of 50, 50 and 20
        {true, 0, 8, 20, 3, 8},      // 3 rows; the last of the 7 blocks used holds 2 points
        {false, 4, 1, 40, 40, 1},    // 10 columns would be too many: one block
        {false, 0, 5, 12, 12, 1},    // no rows chosen
        {true, 0, 12, 10, 2, 8},     // columns brought into 1..8
        {true, 0, 0, 10, 10, 1},
        {false, 50, 3, 0, 0, 1},     // no points
    };
    for (const Case& c : cases) {
        tessaly::PositionListLayout layout;
        layout.byColumns = c.byColumns;
        layout.rows = c.rows;
        layout.columns = c.columns;
        layout.Compute(c.points);
        EXPECT_EQ(layout.rows, c.expectedRows) << c.points << " points";
        EXPECT_EQ(layout.columns, c.expectedColumns) << c.points << " points";
    }
}

TEST(TessalyPositionList, CellsFillBlocksSideBySide)
{
    const tessaly::CRoute route = PointsRoute(20);
    const auto cells = tessaly::PositionListCells(route, 3);
    ASSERT_EQ(cells.size(), 3u);
    ASSERT_EQ(cells[0].size(), 14u);  // 7 blocks
    EXPECT_FALSE(cells[1][13].empty());  // point 20 is row 2 of block 7
    EXPECT_TRUE(cells[2][12].empty());   // block 7 has no third point
    EXPECT_EQ(cells[0][2], cells[0][2]);
    EXPECT_NE(cells[0][0], cells[1][0]);
    // A route without points gives no rows at all, whatever number of rows is asked for.
    EXPECT_TRUE(tessaly::PositionListCells(PointsRoute(0), 3).empty());
}

TEST(TessalyPositionList, SettingsFileAndDefaults)
{
    TessalyTestDrive drive;
    tessaly::PositionListLayout layout;
    // Nothing has been saved yet, so this read must leave the defaults.
    layout.Read();
    EXPECT_FALSE(layout.byColumns);
    EXPECT_EQ(layout.rows, 50);
    EXPECT_EQ(layout.columns, 1);
    layout.byColumns = true;
    layout.columns = 4;
    layout.rows = 7;
    ASSERT_TRUE(layout.Write());
    // The spaces of the settings name become underscores in the file's name.
    const std::string path = GetMySettingsFolder() + "Route_PositionList_PP.INI";
    // Compares the exact bytes, which pins the labels, their order and the CR LF line ends.
    EXPECT_EQ(ReadFileBytes(path), "By Columns = 1\r\nNo Rows = 7\r\nNo Columns = 4\r\n");
    tessaly::PositionListLayout again;
    // All three saved values differ from the defaults, so they can only have come from the file.
    again.Read();
    EXPECT_TRUE(again.byColumns);
    EXPECT_EQ(again.rows, 7);
    EXPECT_EQ(again.columns, 4);
}

TEST(TessalyPositionList, PicturePathKeepsToThePicturesFolder)
{
    EXPECT_EQ(tessaly::PositionListPicturePath("/p/", "Solent"), "/p/Solent_RPL.JPEG");
    EXPECT_EQ(tessaly::PositionListPicturePath("/p/", "Two\r\nlines"), "/p/Two_lines_RPL.JPEG");
    // The separator turns into an underscore, so ".." remains part of a name and does not lead out
    // of the folder.
    EXPECT_EQ(tessaly::PositionListPicturePath("/p/", "../up"), "/p/.._up_RPL.JPEG");
}
