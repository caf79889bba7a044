/*
 * Checks the chart furniture in two ways: the spacing, scale-bar and click functions against
 * tables of expected values, and the drawing functions by painting onto a fresh ground image and
 * reading its pixels back. The drawing tests end the painter in an inner scope before they look at
 * the image. Tests that need a chart take it from the DemoChart fixture. The display mode is a
 * global, so the scale-bar test puts it back to day before it asserts anything. The lengths across
 * the window are compared with a reference text file under the source folder.
 */
#include "chartview/ChartFurniture.h"

#include "charts/qt/DemoChartTestSupport.h"
#include "foundation/DisplayMode.h"
#include "platform/qt/Gdi.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cfloat>
#include <fstream>
#include <sstream>

namespace {

using chartviewtest::Ground;
using chartviewtest::kGround;

int Count(const QImage& image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour;
    return n;
}

using DemoChart = chartviewtest::DemoChartTest;

}  // namespace

TEST(GridSpacing, ByTheLatitudeRangeOfTheChart)
{
    // Spacings are listed in minutes of arc, hence the factor of 60 below. The limits 50.0 to 53.0
    // and 50.5 to 53.5 both span 3 degrees yet expect 15 and 20 minutes, so the result depends on
    // where the limits lie and not on the span alone.
    struct Case {
        double least, greatest, minutes;
    } cases[] = {
        {51.2, 51.9, 10},   {50.5, 53.5, 20},   {40, 70, 300},     {50.70, 50.80, 1},  {50.7, 50.95, 1},
        {50.7, 50.97, 10},  {51.9, 52.1, 1},    {51.9, 52.4, 10},  {50.0, 52.0, 10},   {50.0, 53.0, 15},
        {48.5, 53.5, 30},   {45, 60, 60},       {-80, 80, 600},    {-90, 90, 600},     {10.5, 11.0, 10},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(GridSpacingDegrees(c.least, c.greatest) * 60, c.minutes, 1e-9) << c.least << " to " << c.greatest;
}

TEST(ScaleBar, StepsAndTexts)
{
    // The bar has ten steps, so the total is ten times the step: 0.5 gives "5". A new step starts
    // just above a round number: 1001 miles takes steps of 100, while 1000 still takes 50. The
    // unit is singular for totals up to 1.
    struct Case {
        int miles;
        double step;
        const char* total;
        const char* unit;
    } cases[] = {
        {1200, 100, "1000", "Nautical Miles"}, {1001, 100, "1000", "Nautical Miles"}, {1000, 50, "500", "Nautical Miles"},
        {600, 50, "500", "Nautical Miles"},    {101, 10, "100", "Nautical Miles"},    {60, 5, "50", "Nautical Miles"},
        {11, 1, "10", "Nautical Miles"},       {7, 0.5, "5", "Nautical Miles"},       {3, 0.1, "1", "Nautical Mile"},
        {1, 0.1, "1", "Nautical Mile"},        {0, 0.01, "0.1", "Nautical Mile"},
    };
    for (const auto& c : cases) {
        const double step = ScaleBarStep(c.miles);
        EXPECT_DOUBLE_EQ(step, c.step) << c.miles;
        EXPECT_EQ(ScaleBarTotalText(step), c.total) << c.miles;
        EXPECT_EQ(ScaleBarUnitText(step), c.unit) << c.miles;
    }
}

TEST_F(DemoChart, GridLinesFollowTheirOptions)
{
    QImage off = Ground();
    {
        QPainter painter(&off);
        DrawGridLines(painter, false, true, chart);
    }
    EXPECT_EQ(off, Ground());

    // Measures the first black run along row 150. The row must lie between two horizontal grid
    // lines, or the run would follow such a line instead of crossing a vertical one.
    auto widthOfFirstVerticalLine = [&](bool thick) {
        QImage image = Ground();
        {
            QPainter painter(&image);
            DrawGridLines(painter, true, thick, chart);
        }
        EXPECT_GT(Count(image, qRgb(0, 0, 0)), 0);
        const int y = 150;
        int x = 0;
        while (x < 400 && image.pixel(x, y) != qRgb(0, 0, 0)) ++x;
        int width = 0;
        while (x + width < 400 && image.pixel(x + width, y) == qRgb(0, 0, 0)) ++width;
        return width;
    };
    EXPECT_EQ(widthOfFirstVerticalLine(false), 1);
    EXPECT_EQ(widthOfFirstVerticalLine(true), 2);
}

TEST_F(DemoChart, ScaleBarIsCentredAndStartsBlack)
{
    for (int mode : {kDisplayModeDay, kDisplayModeNight}) {
        CurrentDisplayMode = mode;
        QImage image = Ground();
        {
            QPainter painter(&image);
            DrawScaleBar(painter, chart, QRect(0, 0, 400, 300));
        }
        // Restored before the assertions, because a failing ASSERT leaves the test at once and
        // would hand night mode to later tests.
        CurrentDisplayMode = kDisplayModeDay;
        const int y = 300 - 53;
        int left = 0, right = 399;
        while (left < 400 && image.pixel(left, y) == kGround) ++left;
        while (right >= 0 && image.pixel(right, y) == kGround) --right;
        ASSERT_LT(left, right) << "mode " << mode;
        // For a bar centred on x = 200 the two ends add up to about 400.
        EXPECT_NEAR(left + right, 400, 4) << "centred";
        EXPECT_EQ(image.pixel(left + 3, y), qRgb(0, 0, 0)) << "first step black";
        CurrentDisplayMode = mode;
        // Colours here hold red in the low byte, so 0x00FFFF is yellow. DimColour takes no mode
        // argument, so the global is set again around the call.
        const QRgb dimmed = platform::qt::ToQColor(DimColour(0x00FFFF)).rgb();
        CurrentDisplayMode = kDisplayModeDay;
        // A step is 2/20 of the bar, so 3/20 is the middle of the second one: for a bar from 100
        // to 300 this samples 130, within 120 to 140.
        const int second = left + (right - left) * 3 / 20;
        EXPECT_EQ(image.pixel(second, y), dimmed) << "second step yellow in the mode's colour " << mode;
        EXPECT_EQ(image.pixel(200, 20), kGround) << "nothing away from the bottom";
    }
}

TEST(EdgeMarkers, OnlyTheFlaggedEdges)
{
    const QRect client(0, 0, 400, 300);
    const QRgb green = qRgb(0, 255, 0);
    struct Case {
        int flags;
        bool left, top, right, bottom;
    } cases[] = {{0, false, false, false, false}, {1, true, false, false, false}, {2, false, true, false, false},
                 {4, false, false, true, false},  {8, false, false, false, true},  {15, true, true, true, true},
                 {5, true, false, true, false}};
    for (const auto& c : cases) {
        QImage image = Ground();
        {
            QPainter painter(&image);
            DrawEdgeMarkers(painter, c.flags, client);
        }
        // The four samples lie 18 pixels in from the middle of each edge; 381 is 399 - 18 and 281
        // is 299 - 18.
        EXPECT_EQ(image.pixel(18, 150) == green, c.left) << c.flags;
        EXPECT_EQ(image.pixel(200, 18) == green, c.top) << c.flags;
        EXPECT_EQ(image.pixel(381, 150) == green, c.right) << c.flags;
        EXPECT_EQ(image.pixel(200, 281) == green, c.bottom) << c.flags;
        if (!c.flags) EXPECT_EQ(image, Ground());
    }
}

TEST(ScaleBar, LengthAgainstGeodSolveDistancesAcrossTheWindow)
{
    std::ifstream in(std::string(QUORL_SOURCE_DIR) + "/chartview/testdata/scale_bar_widths.txt");
    ASSERT_TRUE(in) << "reference table missing";
    constexpr double kRad = 0.017453292519943295;
    std::string line;
    int cases = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        double lat1, lon1, lat2, lon2, metres;
        int width;
        ASSERT_TRUE(fields >> lat1 >> lon1 >> lat2 >> lon2 >> width >> metres) << line;
        // The table gives latitude first and in degrees; the layout wants longitude first and in
        // radians.
        const double left[2] = {lon1 * kRad, lat1 * kRad}, right[2] = {lon2 * kRad, lat2 * kRad};
        const ScaleBarLayoutDef layout = ScaleBarLayout(left, right, width);
        ASSERT_TRUE(layout.valid) << line;
        EXPECT_NEAR(layout.metresAcross, metres, 0.05) << line;
        const int miles = static_cast<int>(metres / 1852);
        EXPECT_EQ(layout.miles, miles) << line;
        EXPECT_DOUBLE_EQ(layout.step, ScaleBarStep(miles)) << line;
        // Half the bar is five steps, turned into pixels. With 800 pixels across 111120 metres (60
        // miles, step 5) this is 800 / 111120 * 46300, about 333. The tolerance of one pixel
        // allows for the whole-number half-length.
        const double half = width / metres * 5 * layout.step * 1852;
        EXPECT_NEAR(layout.halfLength, half, 1.0) << line;
        EXPECT_LE(2 * layout.halfLength, width) << "the bar fits the window: " << line;
        ++cases;
    }
    // Keeps an emptied or shortened table from passing unnoticed.
    EXPECT_GE(cases, 7);
    const double off[2] = {DBL_MAX, DBL_MAX}, on[2] = {0, 0.9};
    EXPECT_FALSE(ScaleBarLayout(off, on, 800).valid) << "an end off the chart";
    EXPECT_FALSE(ScaleBarLayout(on, on, 800).valid) << "no distance across";
}

// A click opens the adjoining chart only inside a shown marker; the arrows are tried in the
// order left, right, top, bottom.
TEST(EdgeMarkers, ClicksHitOnlyShownArrows)
{
    const QRect client(0, 0, 400, 300);  // middle (200, 150)
    struct Case {
        QPoint click;
        int flags;
        std::vector<int> edges;
    };
    // The left arrow narrows away from its middle line: at x = 24 a click 15 pixels above the
    // middle hits and one 30 above misses. It also stops short of the edge, as x = 4 misses. Flags
    // 7 leave out the bottom arrow.
    const Case cases[] = {
        {{10, 150}, 1, {1}},    {{10, 150}, 4, {}},     {{24, 135}, 15, {1}},  {{24, 120}, 15, {}},
        {{390, 150}, 4, {4}},   {{200, 10}, 2, {2}},    {{200, 290}, 8, {8}},  {{200, 290}, 7, {}},
        {{200, 150}, 15, {}},   {{4, 150}, 1, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EdgeArrowsAt(c.click, c.flags, client), c.edges) << c.click.x() << "," << c.click.y() << " " << c.flags;
}
