/*
 * Checks the manual notices from three sides: the week arithmetic, the trip through the file and
 * the hit tests on a chart. The file tests build a list, save it or write raw lines, then compare
 * the notices, the messages and the bytes. The hit tests share a fixture whose chart fills its
 * view exactly, so outlines and mouse positions can both be given in window pixels.
 */
#include "charts/ManualNotices.h"

#include "charts/CatalogueTestCharts.h"
#include "charts/GeoTiffChart.h"
#include "foundation/DataFolders.h"
#include "foundation/DateTime.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using quorl::test::ReadFileBytes;
using quorl::test::WriteFileBytes;

// Gives every stored field except the reference position a value other than its default, so a
// field lost on the way through the file or left over by a reset shows up.
ManualNtmDef FullNotice()
{
    ManualNtmDef n;
    n.m_name = "Wreck, buoyed";  // the comma must survive
    n.m_week = 53;
    n.m_year = 2023;
    n.m_labelStyle = 3;
    n.m_colour = 0x00FF8040;
    n.m_symbol = 7;
    n.m_symbolSize = 6;
    n.m_fill = -2;
    // The line break must come back intact without splitting the notice into two lines of the
    // file.
    n.m_text = "Line one\r\nline two";
    n.m_showText = 1;
    // The third point lies just inside the limits of pi and half pi, so it also checks that
    // extreme positions are accepted.
    n.m_points = {{-0.0174, 0.8726}, {-0.0172, 0.8727}, {3.1415, -1.5707}};
    n.m_allCharts = 0;
    n.m_chartDisplayNumber = "2045";
    n.m_chartPanelSuffix = "B";
    return n;
}

TEST(NoticeWeek, FollowsTheSundayOfTheFirstWeek)
{
    struct Case {
        int day, year, week;
    };
    // 2017 began on a Sunday, 2022 on a Saturday; 2023 and leap 2012 reach week 53.
    const Case cases[] = {{1, 2017, 1},   {7, 2017, 1},   {8, 2017, 2},   {1, 2022, 0},  {2, 2022, 1},
                          {365, 2022, 52}, {1, 2023, 1},   {365, 2023, 53}, {366, 2012, 53}, {60, 2024, 8}};
    // For day 366 of 2012 the day before the year was a Saturday, 6, so (366 + 6) / 7 = 53. For
    // day 365 of 2022 it was a Friday, 5, and 370 / 7 is cut down to 52.
    for (const Case& c : cases) EXPECT_EQ(NoticeWeekNumber(c.day, c.year), c.week) << c.day << "/" << c.year;
}

TEST(ManualNotice, ResetGivesTheDefaultsAndThisWeek)
{
    // Starts from a filled notice, since a fresh one would pass most of these checks even if the
    // reset did nothing.
    ManualNtmDef n = FullNotice();
    ResetManualNtm(n);
    EXPECT_TRUE(n.m_name.empty());
    EXPECT_TRUE(n.m_points.empty());
    EXPECT_EQ(n.m_colour, 255u);
    EXPECT_EQ(n.m_symbol, 5);
    EXPECT_EQ(n.m_symbolSize, 2);
    EXPECT_EQ(n.m_fill, 5);
    EXPECT_EQ(n.m_labelStyle, 1);
    EXPECT_EQ(n.m_allCharts, 1);
    EXPECT_EQ(n.m_showText, 0);
    int year = 0;
    const int day = GetLocalDayOfYear(&year);
    EXPECT_EQ(n.m_year, year);
    EXPECT_EQ(n.m_week, NoticeWeekNumber(day, year));
}

TEST(ManualNoticeFile, RoundTripsEveryFieldThroughTheProgramFolder)
{
    charttest::PrivateDrive drive;
    {
        // This list ends with the block, so the one made later can get its notices only from the
        // file.
        CManualNtmList list;
        EXPECT_TRUE(list.empty());
        list.push_back(std::make_unique<ManualNtmDef>(FullNotice()));
        auto point = std::make_unique<ManualNtmDef>();
        point->m_name = "NTM:2";
        point->m_latitude = 0.5;
        point->m_longitude = -3.14159;
        list.push_back(std::move(point));
        // FullNotice leaves the reference position at 0, 0. Without this step the file would hold
        // those zeros, Read would replace them by the mean, and the byte comparison at the end
        // would fail.
        ASSERT_TRUE(list.ComputeCentre(0));
        ASSERT_TRUE(list.Save());
    }
    const std::string path = GetNoticesToMarinersFolder() + "Manual.NTM";
    const std::string bytes = ReadFileBytes(path);
    // Eleven characters: nine of the version line, then CR and LF.
    ASSERT_EQ(bytes.substr(0, 11), "Version:2\r\n");
    // Empty text and chart number still take up a field each, and the line stops at the point
    // count 0 because there is no suffix. The longitude shows the sixteen decimals written for
    // -3.14159.
    EXPECT_NE(bytes.find("\r\nNTM:2, 1, 0, 0, 0.5000000000000000, -3.1415899999999999, 255, 2, 5, 5, , 0, 1, , 0\r\n"),
              std::string::npos)
        << bytes;

    CManualNtmList back;
    ASSERT_EQ(back.size(), 2u);
    const ManualNtmDef& a = *back[0];
    const ManualNtmDef want = FullNotice();
    EXPECT_EQ(a.m_name, want.m_name);
    EXPECT_EQ(a.m_week, 53);
    EXPECT_EQ(a.m_year, 2023);
    EXPECT_EQ(a.m_labelStyle, 3);
    EXPECT_EQ(a.m_colour, want.m_colour);
    EXPECT_EQ(a.m_symbol, 7);
    EXPECT_EQ(a.m_symbolSize, 6);
    EXPECT_EQ(a.m_fill, -2);
    EXPECT_EQ(a.m_text, want.m_text);
    EXPECT_EQ(a.m_showText, 1);
    EXPECT_EQ(a.m_allCharts, 0);
    EXPECT_EQ(a.m_chartDisplayNumber, "2045");
    EXPECT_EQ(a.m_chartPanelSuffix, "B");  // kept, so the notice stays on its own panel
    ASSERT_EQ(a.m_points.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(a.m_points[i].x, want.m_points[i].x);
        EXPECT_DOUBLE_EQ(a.m_points[i].y, want.m_points[i].y);
    }
    // The reference position is the mean of the points.
    EXPECT_NEAR(a.m_longitude, (-0.0174 - 0.0172 + 3.1415) / 3, 1e-15);
    EXPECT_NEAR(a.m_latitude, (0.8726 + 0.8727 - 1.5707) / 3, 1e-15);
    EXPECT_DOUBLE_EQ(back[1]->m_longitude, -3.14159);
    EXPECT_TRUE(back[1]->m_chartPanelSuffix.empty());
    // Reading and writing again must give the same bytes, so repeated saves do not alter the file.
    EXPECT_EQ(back.FileBytes(), bytes);
    EXPECT_TRUE(back.TakeProblems().empty());
}

TEST(ManualNoticeFile, ReadsLinesOfEarlierVersionsAndKeepsWhatItCannotRead)
{
    quorl::test::TempDir dir;
    const std::string path = dir.folder() + "Manual.NTM";
    // No version line: no week and year. Then a versioned line; a pair that would end within the
    // last two characters is not read; an unreadable line; a blank line; a line too short.
    const std::string broken = "Broken,1,9,2020,,,255,2,5,5,,0,1,,0";
    // Old has the 13 leading fields of version 0 and then one pair. Broken has all 15 fields but
    // neither a position nor points, so it passes the field count and fails the last check of
    // ReadNoticeLine. Short fails the field count at once.
    ASSERT_TRUE(WriteFileBytes(path, "Old,2,0.5,0.25,65280,1,3,-1,text,1,7,1234,1,0.5,0.25\r\n"
                                     "version:2\r\n"
                                     "New,1,12,2021,0.1,0.2,255,2,5,5,,0,0,99,2,0.3,0.4,12\r\n" +
                                         broken + "\r\n\r\nShort,1,2\r\n"));
    CManualNtmList list(path);
    // The constructor that takes a path does not read, so the test must.
    list.Read();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->m_name, "Old");
    EXPECT_EQ(list[0]->m_week, 0);
    EXPECT_EQ(list[0]->m_year, 0);
    EXPECT_EQ(list[0]->m_allCharts, 1);  // 7 is neither 0 nor 1
    EXPECT_EQ(list[0]->m_showText, 1);
    EXPECT_EQ(list[0]->m_fill, -1);
    EXPECT_EQ(list[0]->m_chartDisplayNumber, "1234");
    ASSERT_EQ(list[0]->m_points.size(), 1u);
    EXPECT_EQ(list[1]->m_week, 12);
    EXPECT_EQ(list[1]->m_year, 2021);
    EXPECT_EQ(list[1]->m_allCharts, 0);
    // New counts two points. After 0.3 and 0.4 only two characters remain, so the loop stops at
    // one point, and the leftover is not taken as a suffix either.
    ASSERT_EQ(list[1]->m_points.size(), 1u);  // "12" is left unread
    EXPECT_TRUE(list[1]->m_chartPanelSuffix.empty());

    const auto problems = list.TakeProblems();
    // Three messages for two rejected lines: the notice short of a point is reported although it
    // stays in the list. The blank fifth line gives no message but is counted, which makes Short
    // the sixth.
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(problems[0].find(path + ", line 3: the notice holds fewer points"), std::string::npos);
    EXPECT_NE(problems[1].find(path + ", line 4: the notice cannot be read"), std::string::npos);
    EXPECT_NE(problems[2].find(path + ", line 6:"), std::string::npos);

    // Saving writes the unreadable lines back unchanged after the notices.
    ASSERT_TRUE(list.Save());
    const std::string saved = ReadFileBytes(path);
    // The two kept lines now follow each other directly, because Read drops the blank line that
    // stood between them.
    EXPECT_NE(saved.find("\r\n" + broken + "\r\nShort,1,2\r\n"), std::string::npos) << saved;
}

TEST(ManualNoticeFile, AFailedSaveSaysSo)
{
    quorl::test::TempDir dir;
    // The parent folder does not exist, so the write itself fails. The expected message is the one
    // Save adds after that write, so the check ahead of it has to let a file that is not there
    // pass.
    CManualNtmList list(dir.folder() + "missing folder/Manual.NTM");
    list.push_back(std::make_unique<ManualNtmDef>(FullNotice()));
    EXPECT_FALSE(list.Save());
    const auto problems = list.TakeProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("could not be saved"), std::string::npos);
}

TEST(ManualNoticeList, ComputeCentreNeedsPointsAndAnIndexInside)
{
    // The path is never opened, as this test neither reads nor saves.
    CManualNtmList list(std::string("unused"));
    list.push_back(std::make_unique<ManualNtmDef>());
    list[0]->m_latitude = 0.3;
    EXPECT_FALSE(list.ComputeCentre(0));
    EXPECT_DOUBLE_EQ(list[0]->m_latitude, 0.3);
    // Index 1 equals the size of the list, the first value outside it.
    EXPECT_FALSE(list.ComputeCentre(1));
    EXPECT_FALSE(list.ComputeCentre(-1));
}

// A chart 300 x 200 pixels shown whole in a 300 x 200 view: window points are image points.
class NoticeHitTest : public ::testing::Test {
protected:
    // The view has the size of the chart and the scroll position is 0, 0, so no offset or scale
    // comes between window and image.
    void SetUp() override
    {
        const std::string path = dir.folder() + "chart.GTX";
        std::string error;
        ASSERT_TRUE(chartfile::WriteChartFile(path, charttest::PlacedChart("1234-2", 25000, 300, 200), &error)) << error;
        ASSERT_EQ(chart.Open(path), kChartSuccess);
        chart.SetViewRect({0, 0, 300, 200});
        POINT origin{0, 0};
        chart.SetScrollPosition(&origin);
        chart.FixScrollPosition();
    }
    // Turns a window pixel into a position in the order a notice keeps it, longitude in x and
    // latitude in y.
    tagXY At(int x, int y)
    {
        POINT p{x, y};
        double lonLat[2];
        EXPECT_EQ(chart.ScreenToGeo(&p, lonLat), 1);
        return {lonLat[0], lonLat[1]};
    }
    ManualNtmDef Notice(std::initializer_list<POINT> corners)
    {
        ManualNtmDef n;
        for (const POINT& p : corners) n.m_points.push_back(At(p.x, p.y));
        return n;
    }

    // Declared before the chart so that it is destroyed after it; the chart's file lies in this
    // folder.
    quorl::test::TempDir dir;
    CGeoTiffChart chart;
};

TEST_F(NoticeHitTest, FindsTheSegmentBesideThePointWithinTenPixels)
{
    // Segments are numbered from 1 in the order of the corners: top, right, bottom, and the
    // closing left side as 4.
    const ManualNtmDef square = Notice({{100, 50}, {200, 50}, {200, 150}, {100, 150}});
    // Near means a truncated distance of 10 pixels or less: 12 pixels away is never near.
    struct Case {
        POINT at;
        int segment;
    };
    // At (150, 140) the bottom side is exactly 10 pixels away and still counts. At (91, 100) the
    // left side is 9 away and gives 4, while at (88, 100) it is 12 away and gives -1.
    const Case cases[] = {
        {{150, 50}, 1},  {{150, 59}, 1}, {{150, 62}, -1}, {{205, 100}, 2}, {{150, 140}, 3},
        {{91, 100}, 4},  {{88, 100}, -1}, {{150, 100}, -1},
        {{250, 50}, -1},  // beyond the end of the top segment, on its line
    };
    for (const Case& c : cases) EXPECT_EQ(HitTestNoticeLine(c.at, square, chart), c.segment) << c.at.x << "," << c.at.y;

    // A single point has no segment, so even a hit right on it gives -1.
    const ManualNtmDef one = Notice({{100, 50}});
    EXPECT_EQ(HitTestNoticeLine({100, 50}, one, chart), -1);
    // Two points: the segment there and the closing segment back over it.
    const ManualNtmDef two = Notice({{100, 50}, {200, 50}});
    // Both segments cover the same pixels, and the lower number is expected.
    EXPECT_EQ(HitTestNoticeLine({150, 52}, two, chart), 1);
}

TEST_F(NoticeHitTest, AreaHoldsPointsInsideAndOnTheOutlineOnly)
{
    const ManualNtmDef square = Notice({{100, 50}, {200, 50}, {200, 150}, {100, 150}});
    EXPECT_TRUE(HitTestNoticeArea({150, 100}, square, chart));
    EXPECT_TRUE(HitTestNoticeArea({101, 51}, square, chart));
    // Two pixels outside the left side would be near enough for the line test, but the area test
    // has no such margin.
    EXPECT_FALSE(HitTestNoticeArea({98, 100}, square, chart));
    EXPECT_FALSE(HitTestNoticeArea({150, 152}, square, chart));
    const ManualNtmDef two = Notice({{100, 50}, {200, 150}});
    // The point lies halfway between the two corners, yet two points enclose no area.
    EXPECT_FALSE(HitTestNoticeArea({150, 100}, two, chart));
}

}  // namespace
