/*
 * Writes small chart files into a temporary folder, opens them with CGeoTiffChart and compares the
 * fields, pixels, colours and reference points it holds with what was written. A test starts from
 * a Mercator recipe, changes or adds keys where its case needs them, and passes the file to Open.
 * The last test checks the conversions from double to pixel integer on their own, without a file.
 * An environment registered before main gives the tests their own drive folder, which has to exist
 * before a chart object looks for its grids.
 */
#include "charts/GeoTiffChart.h"

#include "charts/ChartNames.h"
#include "charts/ChartTestCharts.h"
#include "charts/PixelCoordinates.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <memory>
#include <cmath>

using chartfile::PixelKind;

namespace {

// Chart objects look for OSTN15 grids in MyData on the C: drive (creating the folder); every
// test of this program gets a private drive instead of the user's.
class PrivateDrive : public ::testing::Environment {
public:
    void SetUp() override
    {
        // The folder comes first because the variable is set to its path. TearDown goes the other
        // way round, so that QUORL_DRIVE_C does not name a deleted folder.
        root_ = std::make_unique<quorl::test::TempDir>();
        c_ = std::make_unique<quorl::test::ScopedEnv>("QUORL_DRIVE_C", root_->path().c_str());
    }
    void TearDown() override
    {
        c_.reset();
        root_.reset();
    }

private:
    std::unique_ptr<quorl::test::TempDir> root_;
    std::unique_ptr<quorl::test::ScopedEnv> c_;
};
// Runs during static initialisation, before the tests start. GoogleTest takes ownership of the
// environment, so nothing here deletes it.
[[maybe_unused]] ::testing::Environment* const privateDrive = ::testing::AddGlobalTestEnvironment(new PrivateDrive);

// Radians per degree, cut after 15 decimals. The cut is about 85 units in the last place and
// EXPECT_DOUBLE_EQ allows 4, so this must stay the same factor the chart converts with; a fuller
// value would fail the corner test.
constexpr double kDeg = 0.017453292519943;

// 50 N, 1 W on a world Mercator: where the test charts lie.
constexpr double kEasting = -111319.49079327357;
// The northing is on the ellipsoid; a spherical Mercator would put 50 N near 6446276.
constexpr double kNorthing = 6413524.594163640;

// Uses EXPECT because ASSERT cannot leave a function that returns a value; after a failed write
// the test goes on with the path. The name is appended directly, so folder() has to end in a
// separator.
std::string Write(const quorl::test::TempDir& dir, const std::string& name, const chartfile::ChartFileRecipe& recipe)
{
    const std::string path = dir.folder() + name;
    std::string error;
    EXPECT_TRUE(chartfile::WriteChartFile(path, recipe, &error)) << error;
    return path;
}

}  // namespace

// Follows one palette chart through the whole of Open: header fields first, then size and raster
// tags, then the picture with its colours.
TEST(GeoTiffChart, PaletteChartOpensWithHeaderPaletteAndPixels)
{
    quorl::test::TempDir dir;
    const auto path = Write(dir, "1234-2.GTX", charttest::MercatorChart(61, 45, PixelKind::Palette8, kEasting, kNorthing));

    CGeoTiffChart chart;
    ASSERT_EQ(chart.Open(path), kChartSuccess);
    EXPECT_TRUE(chart.IsOpen());
    EXPECT_EQ(chart.m_status, kChartSuccess);
    EXPECT_EQ(chart.m_chartNumber, "1234-2");
    EXPECT_EQ(chart.m_displayNumber, "ZQ1234");
    EXPECT_EQ(chart.m_panelSuffix, "B");
    EXPECT_EQ(chart.m_title, "Approaches to Testhaven");
    EXPECT_EQ(chart.m_secondTitle, "Outer Roads");
    EXPECT_EQ(chart.m_firstDate, "15 Mar 2024");
    EXPECT_EQ(chart.m_secondDate, "01 Jan 2020");
    EXPECT_EQ(chart.m_thirdDate, "n/a");  // month 13
    EXPECT_EQ(chart.m_datumFlag, 1);
    EXPECT_EQ(chart.m_oneDigit, 1);  // blank
    EXPECT_EQ(chart.m_scale, 25000);
    EXPECT_EQ(chart.m_code, "A12345");
    EXPECT_EQ(chart.m_value40970, "0");
    EXPECT_EQ(chart.m_value40971, "0");
    EXPECT_EQ(chart.m_imageWidth, 61);
    EXPECT_EQ(chart.m_imageHeight, 45);
    EXPECT_EQ(chart.m_pixelScaleX, 10);
    EXPECT_EQ(chart.m_pixelScaleY, 10);
    // One tie point is six numbers: pixel column, row and depth, then model x, y and z.
    EXPECT_EQ(chart.m_tiePoints.size(), 6u);
    EXPECT_TRUE(chart.m_geoReferenced);

    const ChartDib* image = chart.Image();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->bitCount, 8);
    EXPECT_EQ(image->stride, 64);  // rows padded to 4 bytes
    // The samples take in the first and last column and row, where a wrong stride or a lost last
    // strip would show.
    for (int y : {0, 1, 22, 44})
        for (int x : {0, 1, 30, 60}) EXPECT_EQ(image->Row(y)[x], charttest::PatternIndex(x, y)) << x << "," << y;
    // Entry i is (i, 255 - i, i / 2): read from 16-bit entries.
    EXPECT_EQ(image->colours[0], 0xFF00FF00u);
    // Entry 200 is (200, 55, 100), or C8, 37, 64 in hex, below a top byte of FF: red is the high
    // colour byte and blue the low one.
    EXPECT_EQ(image->colours[200], 0xFFC83764u);
    EXPECT_EQ(chart.m_savedColours, image->colours);
    // The last entry with no zero channel is 254 (255 has green 0).
    EXPECT_EQ(image->coloursUsed, 255);
}

// The three bytes of a pixel are x, y and x ^ y, for example 5, 7, 2 at column 5 of row 7, so
// swapped channels or rows stored bottom-up would not match.
TEST(GeoTiffChart, RgbChartKeepsItsBytesInRgbOrderTopDown)
{
    quorl::test::TempDir dir;
    const auto path = Write(dir, "rgb.GTX", charttest::MercatorChart(33, 20, PixelKind::Rgb24, kEasting, kNorthing));
    CGeoTiffChart chart;
    ASSERT_EQ(chart.Open(path), kChartSuccess);
    const ChartDib* image = chart.Image();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->bitCount, 24);
    EXPECT_EQ(image->stride, 100);  // 99 bytes padded to 100
    for (int y : {0, 7, 19})
        for (int x : {0, 5, 32}) {
            const uint8_t* p = image->Row(y) + 3 * x;
            EXPECT_EQ(p[0], x);
            EXPECT_EQ(p[1], y);
            EXPECT_EQ(p[2], x ^ y);
        }
    // A 24-bit picture has no palette, hence no colours to count.
    EXPECT_EQ(GetDibColourCount(*image), 0);
}

TEST(GeoTiffChart, WithoutReferencePointsTheImageCornersOutlineTheChart)
{
    quorl::test::TempDir dir;
    const auto path = Write(dir, "c.GTX", charttest::MercatorChart(40, 30, PixelKind::Palette8, kEasting, kNorthing));
    CGeoTiffChart chart;
    ASSERT_EQ(chart.Open(path), kChartSuccess);
    ASSERT_EQ(chart.m_referencePoints.size(), 4u);
    // Bottom left, top left, top right, bottom right. The far edges are 40 and 30, not 39 and 29:
    // the outline runs along the outer edge of the last pixels.
    const int expected[4][2] = {{0, 30}, {0, 0}, {40, 0}, {40, 30}};
    for (int i = 0; i < 4; ++i) {
        const auto& p = chart.m_referencePoints[i];
        EXPECT_EQ(p.pixelX, expected[i][0]);
        EXPECT_EQ(p.pixelY, expected[i][1]);
        // ImageToGeographic overwrites its arguments, pixels going in and degrees coming out, so
        // it works on copies. Reference points hold radians, hence the factor below.
        double x = p.pixelX, y = p.pixelY;
        ASSERT_TRUE(chart.ImageToGeographic(x, y));
        EXPECT_DOUBLE_EQ(p.longitude, x * kDeg);
        EXPECT_DOUBLE_EQ(p.latitude, y * kDeg);
    }
    // The top-left corner is the tie point: 50 N, 1 W.
    EXPECT_NEAR(chart.m_referencePoints[1].longitude / kDeg, -1.0, 1e-9);
    EXPECT_NEAR(chart.m_referencePoints[1].latitude / kDeg, 50.0, 1e-9);
}

TEST(GeoTiffChart, ReferencePointsAreReadOrReplacedByTheCorners)
{
    // Each point is pixel column, pixel row, longitude and latitude, the last two in radians:
    // -0.017 is about 1 W and 0.87 about 50 N.
    const std::vector<chartfile::ReferencePoint> four = {
        {1, 2, -0.017, 0.87}, {50, 2, -0.015, 0.87}, {50, 40, -0.015, 0.86}, {1, 40, -0.017, 0.86}};
    // Where readBack is false, Open still succeeds but the whole set gives way to the corners,
    // even if only one point is bad. 3e9 is past the largest int, 2147483647.
    const struct {
        const char* name;
        std::vector<chartfile::ReferencePoint> points;
        bool readBack;
    } cases[] = {
        {"four points", four, true},
        {"two points", {four[0], four[1]}, false},
        {"first two at 0,0", {{1, 2, 0, 0}, {5, 6, 0, 0}, four[2]}, false},
        {"pixel beyond int", {{3e9, 2, -0.017, 0.87}, four[1], four[2]}, false},
        {"pixel not a number", {{NAN, 2, -0.017, 0.87}, four[1], four[2]}, false},
        {"no position", {{1, 2, DBL_MAX, DBL_MAX}, four[1], four[2]}, false},
    };
    quorl::test::TempDir dir;
    for (const auto& c : cases) {
        // The recipe is built afresh for each case because the keys are appended; a shared one
        // would collect the points of earlier cases.
        auto recipe = charttest::MercatorChart(60, 50, PixelKind::Palette8, kEasting, kNorthing);
        for (auto& key : chartfile::ReferencePointKeys(c.points)) recipe.keys.push_back(key);
        const auto path = Write(dir, "r.GTX", recipe);
        CGeoTiffChart chart;
        ASSERT_EQ(chart.Open(path), kChartSuccess) << c.name;
        if (c.readBack) {
            ASSERT_EQ(chart.m_referencePoints.size(), c.points.size()) << c.name;
            for (size_t i = 0; i < c.points.size(); ++i) {
                EXPECT_EQ(chart.m_referencePoints[i].pixelX, static_cast<int>(c.points[i].pixelX));
                EXPECT_EQ(chart.m_referencePoints[i].pixelY, static_cast<int>(c.points[i].pixelY));
                EXPECT_EQ(chart.m_referencePoints[i].longitude, c.points[i].longitude);
                EXPECT_EQ(chart.m_referencePoints[i].latitude, c.points[i].latitude);
            }
        } else {
            ASSERT_EQ(chart.m_referencePoints.size(), 4u) << c.name;
            // The corners begin at the bottom left, row 50, while the first point of the refused
            // sets has row 2, so this value tells which set was kept.
            EXPECT_EQ(chart.m_referencePoints[0].pixelY, 50) << c.name;  // the corners
        }
    }
}

TEST(GeoTiffChart, ShortReferencePointKeyIsAFailedRead)
{
    quorl::test::TempDir dir;
    auto recipe = charttest::MercatorChart(60, 50, PixelKind::Palette8, kEasting, kNorthing);
    // The count says 5 points; the key holds 3 points and a half.
    recipe.keys.push_back(chartfile::GeoKeyValue::Short(chartfile::kReferencePointCountKey, {5}));
    // Five points need 20 doubles and there are 14 here, so reading by the count alone would run
    // past the key's end.
    recipe.keys.push_back(chartfile::GeoKeyValue::Double(
        chartfile::kReferencePointsKey, {1, 2, -0.017, 0.87, 50, 2, -0.015, 0.87, 50, 40, -0.015, 0.86, 1, 40}));
    CGeoTiffChart chart;
    ASSERT_EQ(chart.Open(Write(dir, "s.GTX", recipe)), kChartSuccess);
    // Starts with one point so that the failed read can be seen to empty the vector.
    std::vector<GeoPixPtDef> points{{1, 1, 1, 1}};
    EXPECT_FALSE(chart.ReadReferencePoints(points));
    EXPECT_TRUE(points.empty());
    EXPECT_EQ(chart.m_referencePoints.size(), 4u);  // the corners
}

TEST(GeoTiffChart, ShortHeaderGivesEmptyTrailingFields)
{
    quorl::test::TempDir dir;
    auto recipe = charttest::MercatorChart(20, 20, PixelKind::Palette8, kEasting, kNorthing);
    // Relies on the header being the last key of the Mercator recipe; a key added after it there
    // would be replaced instead.
    recipe.keys.back() = chartfile::HeaderKey(chartfile::ComposeHeader(charttest::TestHeader()).substr(0, 100));
    CGeoTiffChart chart;
    ASSERT_EQ(chart.Open(Write(dir, "h.GTX", recipe)), kChartSuccess);
    EXPECT_EQ(chart.m_chartNumber, "1234-2");
    EXPECT_EQ(chart.m_title, "Approaches to Testhaven");  // cut at the header's end, then trimmed
    EXPECT_EQ(chart.m_secondTitle, "");
    EXPECT_EQ(chart.m_datumFlag, 0);
    // A missing digit reads as 1, like the blank one in the palette test, while the missing datum
    // flag and scale read as 0.
    EXPECT_EQ(chart.m_oneDigit, 1);
    EXPECT_EQ(chart.m_scale, 0);
    EXPECT_EQ(chart.m_code, "");
    EXPECT_EQ(chart.GetHeaderText(90, 20), "");
    EXPECT_EQ(chart.GetHeaderText(0, 4), "1234");
}

TEST(GeoTiffChart, KeyValuesFormattedWholeAndMissing40971RepeatsThe40970)
{
    quorl::test::TempDir dir;
    auto recipe = charttest::MercatorChart(20, 20, PixelKind::Palette8, kEasting, kNorthing);
    recipe.keys.push_back(chartfile::GeoKeyValue::Double(chartfile::kValue40970Key, {1234.6}));
    recipe.keys.push_back(chartfile::GeoKeyValue::Double(chartfile::kLongitudeKey, {-0.02}));
    CGeoTiffChart chart;
    ASSERT_EQ(chart.Open(Write(dir, "k.GTX", recipe)), kChartSuccess);
    // Rounded, not cut: 1234.6 would otherwise give 1234.
    EXPECT_EQ(chart.m_value40970, "1235");
    EXPECT_EQ(chart.m_value40971, "1235");
    EXPECT_EQ(chart.m_value40963, 0);  // only with both keys

    recipe.keys.push_back(chartfile::GeoKeyValue::Double(chartfile::kLatitudeKey, {0.9}));
    recipe.keys.push_back(chartfile::GeoKeyValue::Double(chartfile::kValue40971Key, {-7}));
    // The recipe still has the keys added above, so this file has the full pair, and the same
    // chart object must replace the values of the first file.
    ASSERT_EQ(chart.Open(Write(dir, "k2.GTX", recipe)), kChartSuccess);
    EXPECT_EQ(chart.m_value40971, "-7");
    EXPECT_EQ(chart.m_value40963, -0.02);
    EXPECT_EQ(chart.m_value40964, 0.9);
}

TEST(GeoTiffChart, ColourMapOf8BitEntriesIsTakenAsItIs)
{
    quorl::test::TempDir dir;
    auto recipe = charttest::MercatorChart(20, 20, PixelKind::Palette8, kEasting, kNorthing);
    // The map is three runs of 256 entries, red, green and blue. No value exceeds 255, so the
    // entries must not be scaled down from 16 bits, which would turn 200 into 0.
    for (int i = 0; i < 256; ++i) recipe.colourMap[i] = recipe.colourMap[256 + i] = recipe.colourMap[512 + i] = i;
    // Index 255 lies in the red run, so the last colour becomes (0, 255, 255). One zero channel
    // ends the used colours at entry 254, which makes 255 of them.
    recipe.colourMap[255] = 0;  // pure black at the end is not a used colour
    CGeoTiffChart chart;
    ASSERT_EQ(chart.Open(Write(dir, "8.GTX", recipe)), kChartSuccess);
    EXPECT_EQ(chart.Image()->colours[200], 0xFFC8C8C8u);
    EXPECT_EQ(chart.Image()->coloursUsed, 255);
    EXPECT_EQ(GetDibColourCount(*chart.Image()), 255);
}

TEST(GeoTiffChart, ReopeningResetsTheViewToOneToOne)
{
    quorl::test::TempDir dir;
    const auto a = Write(dir, "a.GTX", charttest::MercatorChart(64, 48, PixelKind::Palette8, kEasting, kNorthing));
    const auto b = Write(dir, "b.GTX", charttest::MercatorChart(32, 16, PixelKind::Rgb24, kEasting, kNorthing));
    CGeoTiffChart chart;
    ASSERT_EQ(chart.Open(a), kChartSuccess);
    // Leaves a zoomed and scrolled view behind, which would not fit the smaller second chart.
    chart.m_zoomLevel = 12;
    chart.m_zoomedWidth = 8;
    chart.m_scrollX = chart.m_requestedScrollX = 17;
    chart.m_scrollY = chart.m_requestedScrollY = 5;
    ASSERT_EQ(chart.Open(b), kChartSuccess);
    // Level 9 is one to one: the zoomed size below equals the picture's 32 by 16.
    EXPECT_EQ(chart.m_zoomLevel, 9);
    EXPECT_EQ(chart.m_zoomedWidth, 32);
    EXPECT_EQ(chart.m_zoomedHeight, 16);
    EXPECT_EQ(chart.m_scrollX, 0);
    EXPECT_EQ(chart.m_scrollY, 0);
    EXPECT_EQ(chart.m_requestedScrollX, 0);
    EXPECT_EQ(chart.m_requestedScrollY, 0);
}

TEST(GeoTiffChart, CloseKeepsTheHeaderButNothingElse)
{
    quorl::test::TempDir dir;
    CGeoTiffChart chart;
    ASSERT_EQ(chart.Open(Write(dir, "x.GTX", charttest::MercatorChart(20, 20, PixelKind::Palette8, kEasting, kNorthing))),
              kChartSuccess);
    chart.CloseGTIFF();
    EXPECT_FALSE(chart.IsOpen());
    EXPECT_EQ(chart.Image(), nullptr);
    EXPECT_TRUE(chart.m_referencePoints.empty());
    EXPECT_TRUE(chart.m_tiePoints.empty());
    EXPECT_EQ(chart.m_title, "Approaches to Testhaven");
    double x = 1, y = 1;
    // Without an open chart there is nothing to convert with, and the call returns 0.
    EXPECT_EQ(chart.ImageToGeographic(x, y), 0);
}

TEST(GeoTiffChart, EmptyPathAndMissingFile)
{
    CGeoTiffChart chart;
    EXPECT_EQ(chart.Open(""), kChartNothingDone);
    EXPECT_EQ(chart.m_status, kChartNothingDone);
    quorl::test::TempDir dir;
    EXPECT_EQ(chart.Open(dir.folder() + "missing.GTX"), kChartTiffNotOpened);
    EXPECT_EQ(chart.m_status, kChartTiffNotOpened);
    EXPECT_FALSE(chart.IsOpen());
    // The number is derived from the path even though no header was ever read.
    EXPECT_EQ(chart.m_chartNumber, MakeChartSetKey(dir.folder() + "missing.GTX"));
}

// Casting a double outside the range of int is undefined, so the range is tested first. Values in
// range are cut towards zero, -2.9 to -2. The upper limit is exclusive: 2147483647.0 is refused
// although an int could hold it. Clamping sends NaN to the lower bound.
TEST(PixelCoordinates, TestedAsDoublesBeforeTheyBecomeInts)
{
    int32_t v = 7;
    EXPECT_TRUE(PixelToInt(-2.9, v));
    EXPECT_EQ(v, -2);
    EXPECT_TRUE(PixelToInt(2147483646.5, v));
    EXPECT_EQ(v, 2147483646);
    for (double bad : {double(NAN), double(INFINITY), -double(INFINITY), 2147483647.0, 1.7976931348623157e308, -2147483649.0})
        EXPECT_FALSE(PixelToInt(bad, v)) << bad;
    EXPECT_EQ(ClampPixelToInt(NAN, -5, 5), -5);
    EXPECT_EQ(ClampPixelToInt(1e300, -5, 5), 5);
    EXPECT_EQ(ClampPixelToInt(-1e300, -5, 5), -5);
    EXPECT_EQ(ClampPixelToInt(3.7, -5, 5), 3);
}
