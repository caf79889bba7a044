#include "controls/ListRules.h"

#include "controls/TestSettingsDrive.h"
#include "foundation/ConfigFile.h"

#include <gtest/gtest.h>

TEST(ListRules, ColourSchemes)
{
    ListSchemeColours c;
    ASSERT_TRUE(ListColourScheme(0, true, c));
    EXPECT_EQ(c.listBackground, 0xFFFFFFu);
    EXPECT_EQ(c.headerText, 0x555555u);
    ASSERT_TRUE(ListColourScheme(2, false, c));
    EXPECT_EQ(c.listBackground, 0xCCFFCCu);
    EXPECT_EQ(c.headerBackground, 0x008000u);
    ASSERT_TRUE(ListColourScheme(6, true, c));
    EXPECT_EQ(c.listText, 0x008080u);
    EXPECT_EQ(c.headerBackground, 0x004040u);
    EXPECT_FALSE(ListColourScheme(7, false, c));
    EXPECT_FALSE(ListColourScheme(-1, false, c));
}

TEST(ListRules, CellColoursInOrderOfPrecedence)
{
    ListCellState s;
    s.listBackground = 0xD6D6D6;
    s.alternateRowColour = 0x123456;
    s.row = 3;
    EXPECT_EQ(ListCellColour(s).background, 0x123456u);  // odd row
    s.row = 2;
    EXPECT_EQ(ListCellColour(s).background, 0xD6D6D6u);
    // The highlighted row ignores the alternate colour.
    s.row = 3;
    s.isHighlighted = true;
    s.highlightBackground = 0x00FFFF;
    s.highlightText = 0x0000FF;
    EXPECT_EQ(ListCellColour(s).background, 0x00FFFFu);
    EXPECT_EQ(ListCellColour(s).text, 0x0000FFu);
    // Rows by item data: dark greys take white text; 0 is the list background.
    s.isHighlighted = false;
    s.rowsByItemData = true;
    s.itemData = 0x808080;
    EXPECT_EQ(ListCellColour(s).text, 0xFFFFFFu);
    s.itemData = 0;
    EXPECT_EQ(ListCellColour(s).background, 0xD6D6D6u);
    // Image 1 rows.
    s.rowsByItemData = false;
    s.image = 1;
    s.image1RowColour = 0x00FF00;
    EXPECT_EQ(ListCellColour(s).background, 0x00FF00u);
    // Column colours come first; data equal to the column index is no colour.
    s.columnColours = true;
    s.column = 2;
    s.columnData = 2;
    EXPECT_EQ(ListCellColour(s).background, 0xD6D6D6u);
    s.columnData = 0xFF0000;
    EXPECT_EQ(ListCellColour(s).background, 0xFF0000u);
}

TEST(ListRules, SortColumnAndComparisons)
{
    ListSortState first;
    first.SetSortColumn(0);
    EXPECT_TRUE(first.ascending);  // the first click on column 0 sorts ascending
    ListSortState other;
    other.SetSortColumn(3);
    EXPECT_EQ(other.column, 3);
    EXPECT_FALSE(other.ascending);  // on any other column descending
    other.SetSortColumn(3);
    EXPECT_TRUE(other.ascending);

    EXPECT_EQ(CompareListTexts("Alpha", "Bravo", true), -1);
    EXPECT_EQ(CompareListTexts("Alpha", "Bravo", false), 1);
    EXPECT_EQ(CompareListTexts("alpha", "Alpha", true), 1);  // case-sensitive
    EXPECT_EQ(CompareListNumbers(2.5, 2.5, true), 0);
    EXPECT_EQ(CompareListNumbers(10, 9, true), 1);
    // Southern latitudes come before northern ones, whatever the text order says.
    EXPECT_EQ(CompareListAngles("10\xB0 00'.000S", "05\xB0 00'.000N", 5, true), -1);
    EXPECT_EQ(CompareListAngles("001\xB0 00'.000W", "000\xB0 30'.000E", 6, true), -1);
    EXPECT_EQ(CompareListAngles("179\xB0 00'.000E", "001\xB0 00'.000E", 6, false), -1);
}

TEST(ListRules, TitleWidthOfSeveralLines)
{
    EXPECT_EQ(ListTitleWidth("Name", 80), 80);
    EXPECT_EQ(ListTitleWidth("Speed\nKnot", 90), (5 * 90 + 2) / 9);
}

TEST(ListRules, ColumnStateGroupHasOneLinePerColumn)
{
    TestSettingsDrive drive;
    ASSERT_TRUE(WriteListColumnState(1234, 5));
    CConfigFile file;
    ASSERT_TRUE(file.OpenForRead("List Control 1234 Column State"));
    std::vector<std::string> lines;
    std::string line;
    while (file.ReadString(line))
        lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"1 = 0", "2 = 0", "3 = 0", "4 = 0", "5 = 0"}));
}

TEST(ListRules, EraseStripsBelowTheRows)
{
    ListCellState s;
    s.listBackground = 0xD6D6D6;
    ListEraseLayout layout;
    layout.clientWidth = 300;
    layout.clientHeight = 100;
    layout.columnLefts = {-20, 80, 180};  // scrolled 20 pixels sideways
    layout.columnWidths = {100, 100, 100};
    layout.columnData = {0x0000FF, 1, 0x00FF00};
    layout.rowHeight = 20;
    layout.firstRowTop = -30;  // scrolled down one and a half rows

    // Plain list: only the background.
    EXPECT_EQ(ListEraseStrips(s, layout), (std::vector<ListStrip>{{0, 0, 300, 100, 0xD6D6D6}}));

    // Column colours: full-height strips; data equal to the column index is no colour and the
    // last column keeps the background.
    s.columnColours = true;
    s.alternateRowColour = 0x123456;
    EXPECT_EQ(ListEraseStrips(s, layout),
              (std::vector<ListStrip>{{0, 0, 300, 100, 0xD6D6D6}, {-20, 0, 100, 100, 0x0000FF}}));

    // Alternate rows: odd rows from the first visible one down to the client's bottom
    // (row 1 from -10, row 3 from 30, row 5 from 70).
    s.columnColours = false;
    EXPECT_EQ(ListEraseStrips(s, layout), (std::vector<ListStrip>{{0, 0, 300, 100, 0xD6D6D6},
                                                                  {0, -10, 300, 20, 0x123456},
                                                                  {0, 30, 300, 20, 0x123456},
                                                                  {0, 70, 300, 20, 0x123456}}));

    // Nothing to paint in an empty client area; a zero row height gives only the background.
    layout.rowHeight = 0;
    EXPECT_EQ(ListEraseStrips(s, layout).size(), 1u);
    layout.clientHeight = 0;
    EXPECT_TRUE(ListEraseStrips(s, layout).empty());
}
