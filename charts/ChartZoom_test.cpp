/*
 * Checks the zoom table, the coordinate conversions, scrolling and the neighbour search against
 * small chart files written for each test. Positions are mostly taken from the chart's own
 * transform, by turning a known image pixel into longitude and latitude, so the expected window
 * points can be stated as whole pixels. A test sets the zoom level first, then the view, because
 * the rectangle and the scroll position are rounded to the step of the level in force.
 */
#include "charts/ChartZoom.h"

#include "charts/CatalogueTestCharts.h"
#include "charts/ChartCatalogue.h"
#include "charts/GeoTiffChart.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <climits>
#include <cmath>

namespace {

constexpr double kDeg = 0.017453292519943;

// Wraps the array so that a function can return it by value; lonLat then passes as the pointer the
// chart methods take.
struct Position {
    double lonLat[2];
};

// A test chart written to a private folder and opened.
class ZoomTest : public ::testing::Test {
protected:
    // Can be called twice in a test: the file is written again under the same path and the chart
    // reopened. A failed ASSERT here leaves just this helper, and the test body runs on with the
    // failure recorded.
    void Open(const chartfile::ChartFileRecipe& recipe)
    {
        const std::string path = dir.folder() + "chart.GTX";
        std::string error;
        ASSERT_TRUE(chartfile::WriteChartFile(path, recipe, &error)) << error;
        ASSERT_EQ(chart.Open(path), kChartSuccess);
    }
    void OpenPlain(int width = 300, int height = 200) { Open(charttest::PlacedChart("1234-2", 25000, width, height)); }

    // The position of an image point (radians).
    Position At(double x, double y)
    {
        // The call overwrites x and y with degrees. Pixels outside the image are used as well, to
        // get positions off the chart.
        EXPECT_TRUE(chart.ImageToGeographic(x, y));
        return {{x * kDeg, y * kDeg}};
    }

    // Follows the order the chart needs: the rectangle is rounded to the step first, then
    // FixScrollPosition clamps the request against it.
    void View(int width, int height, POINT requested)
    {
        chart.SetViewRect({0, 0, width, height});
        chart.SetScrollPosition(&requested);
        chart.FixScrollPosition();
    }

    quorl::test::TempDir dir;
    CGeoTiffChart chart;
};

}  // namespace

TEST(ChartZoomTable, HoldsTheNineteenMagnificationsOverTheBase2520)
{
    // Each division comes out even, for instance 2520 / 7 = 360 at level 15 and 2520 / 8 = 315 at
    // level 16.
    const std::array<int, 19> expected = {25200, 22680, 20160, 17640, 15120, 12600, 10080, 7560, 5040, 2520,
                                          1260,  840,   630,   504,   420,   360,   315,   280,  252};
    EXPECT_EQ(ChartZoomTable(), expected);
    const int steps[19] = {10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    for (int level = 0; level < 19; ++level) EXPECT_EQ(ZoomStepOf(level), steps[level]) << level;
}

TEST(ChartZoomTable, ConvertsInSixtyFourBits)
{
    // 25200 times 100000 is beyond 32 bits: the old arithmetic wrapped to a negative column.
    EXPECT_EQ(ImageToZoomed(100000, 0), 1000000);
    // The way back multiplies 1000000 by 2520, which is also beyond 32 bits.
    EXPECT_EQ(ZoomedToImage(1000000, 0), 100000);
    // 252 * 123 / 2520 is 12.3. The negative case below tells truncation from rounding down, which
    // would give -13.
    EXPECT_EQ(ImageToZoomed(123, 18), 12);  // truncated toward zero
    EXPECT_EQ(ImageToZoomed(-123, 18), -12);
}

TEST_F(ZoomTest, ConvertZoomAtLevelZeroKeepsLargeColumns)
{
    // The chart has to be open, since ConvertZoom ignores a closed one. Its size of 300 x 200 does
    // not matter: the points are scaled without being clamped to the image.
    OpenPlain();
    chart.SetZoomLevel(0);
    POINT p{100000, 90000};
    chart.ConvertZoom(&p, 1);
    EXPECT_EQ(p, (POINT{1000000, 900000}));
    chart.ConvertZoom(&p, 0);
    EXPECT_EQ(p, (POINT{100000, 90000}));
}

TEST_F(ZoomTest, AtOneToOneAWindowPointAndItsPixelDifferOnlyByTheScrollOffset)
{
    OpenPlain();
    View(100, 80, {150, 100});
    EXPECT_EQ(chart.m_scrollX, 150);
    EXPECT_EQ(chart.m_scrollY, 100);
    POINT image;
    ASSERT_TRUE(chart.ScreenToImage({10, 20}, image, true));
    // The halves are 50 and 40, so the pixel is 150 + 10 - 50 = 110 and 100 + 20 - 40 = 80.
    EXPECT_EQ(image, (POINT{110, 80}));
    EXPECT_FALSE(chart.ScreenToImage({100, 20}, image, true));  // right of the view
    EXPECT_TRUE(chart.ScreenToImage({100, 20}, image, false));
}

TEST_F(ZoomTest, AtLevelZeroTenWindowPixelsShowOneImagePixel)
{
    OpenPlain();
    chart.SetZoomLevel(0);
    View(100, 80, {1234, 567});
    EXPECT_EQ(chart.m_scrollX, 1230);  // a multiple of the step
    EXPECT_EQ(chart.m_scrollY, 560);
    POINT first, last, next;
    // With halves 50 and 40, x from 50 to 59 covers zoomed columns 1230 to 1239, all image column
    // 123; x = 60 reaches 1240 and so column 124. Rows go the same way from 560.
    ASSERT_TRUE(chart.ScreenToImage({50, 40}, first, true));
    ASSERT_TRUE(chart.ScreenToImage({59, 49}, last, true));
    ASSERT_TRUE(chart.ScreenToImage({60, 50}, next, true));
    EXPECT_EQ(first, (POINT{123, 56}));
    EXPECT_EQ(last, first);
    EXPECT_EQ(next, (POINT{124, 57}));
}

TEST_F(ZoomTest, ZoomingOutAndBackRoundsTheCentreDownToAMultipleOfTen)
{
    OpenPlain();
    // The request may lie beyond the 300 x 200 image, since it is clamped in FixScrollPosition,
    // which this test leaves out.
    POINT requested{1234, 567};
    chart.SetScrollPosition(&requested);
    EXPECT_EQ(chart.SetZoomLevel(18), 18);
    EXPECT_EQ(chart.SetZoomLevel(9), 9);
    POINT back;
    ASSERT_EQ(chart.GetRequestedScrollPosition(&back), 1);
    // 1234 becomes 123 at level 18 and 1230 on return; 567 becomes 56, then 560.
    EXPECT_EQ(back, (POINT{1230, 560}));
}

TEST_F(ZoomTest, LevelsOutsideTheTableAndTheSameLevelChangeNothing)
{
    OpenPlain();
    chart.SetZoomLevel(4);
    POINT requested{500, 400};
    chart.SetScrollPosition(&requested);
    // 19 and -1 are the first values past either end, 4 is the level already set. Converting the
    // request again for any of them would risk shifting it.
    for (int level : {19, -1, 4, INT_MIN}) {
        EXPECT_EQ(chart.SetZoomLevel(level), 4) << level;
        POINT now;
        chart.GetRequestedScrollPosition(&now);
        EXPECT_EQ(now, requested) << level;
    }
}

TEST_F(ZoomTest, TheZoomStepFollowsTheLevelWithoutANewViewRectangle)
{
    OpenPlain();
    View(101, 81, {150, 100});
    EXPECT_EQ(chart.m_zoomStep, 1);
    chart.SetZoomLevel(0);
    EXPECT_EQ(chart.m_zoomStep, 10);
    // The rectangle is still 101 x 81 from the old level. The request is now (1500, 1000), and the
    // halves come out as 50 and 40.
    chart.FixScrollPosition();
    EXPECT_EQ(chart.m_scrollX % 10, 0);
    EXPECT_EQ(chart.m_halfViewWidth % 10, 0);
    // The drawn point and the conversion agree: the pixel drawn at a window point is the one
    // the conversion gives back for it.
    const Position p = At(151, 101);
    // Column 151 is drawn at 1510 - 1500 + 50 = 60, and 1500 + 60 - 50 = 1510 leads back to 151.
    POINT window;
    ASSERT_EQ(chart.GeoToScreen(p.lonLat, &window, 0), 1);
    POINT image;
    ASSERT_TRUE(chart.ScreenToImage(window, image, false));
    EXPECT_EQ(image, (POINT{151, 101}));
}

TEST_F(ZoomTest, ZoomedInTheViewRectangleGrowsToWholeSteps)
{
    OpenPlain();
    chart.SetZoomLevel(2);  // step 8
    chart.SetViewRect({0, 0, 101, 80});
    // 101 leaves 5 over whole steps of 8, so 3 are added; the height of 80 already fits.
    EXPECT_EQ(chart.m_viewRect.right, 104);
    EXPECT_EQ(chart.m_viewRect.bottom, 80);
    // Zoomed out the step is 1, and any size is kept.
    chart.SetZoomLevel(12);
    chart.SetViewRect({0, 0, 101, 81});
    EXPECT_EQ(chart.m_viewRect.right, 101);
}

TEST_F(ZoomTest, AnImageSmallerThanTheViewStaysAtItsTopLeftAndCannotScroll)
{
    OpenPlain(40, 30);
    View(400, 300, {20, 15});
    // The upper bound, 200 + 40 - 400, falls below the half of 200, so the half is used and the
    // image begins at the view's left edge.
    EXPECT_EQ(chart.m_scrollX, 200);
    EXPECT_EQ(chart.m_scrollY, 150);
    for (int direction = 1; direction <= 8; ++direction) EXPECT_FALSE(chart.CanScroll(direction)) << direction;
    // The mask keeps the left and top bits; the test says nothing about the other two.
    EXPECT_EQ(chart.GetEdgeFlags() & 3, 3);
}

TEST_F(ZoomTest, ScrollStepsMoveThirtyTwoZoomedPixels)
{
    OpenPlain(1000, 1000);
    View(100, 100, {500, 500});
    const struct {
        int direction;
        POINT expected;
    } cases[] = {{1, {468, 500}}, {2, {500, 468}}, {3, {532, 500}}, {4, {500, 532}}, {5, {468, 468}},
                 {6, {532, 468}}, {7, {468, 532}}, {8, {532, 532}}, {0, {500, 500}}, {9, {500, 500}}};
    // FixScrollPosition is not called in the loop, so the applied scroll position stays at (500,
    // 500) and the cases do not affect one another. Codes 0 and 9 are no directions and request
    // the current position.
    for (const auto& c : cases) {
        POINT start{777, 777};  // the step starts from the scroll position, not this
        chart.SetScrollPosition(&start);
        chart.ScrollStep(c.direction);
        POINT requested;
        chart.GetRequestedScrollPosition(&requested);
        EXPECT_EQ(requested, c.expected) << c.direction;
        EXPECT_EQ(chart.CanScroll(c.direction), c.direction >= 1 && c.direction <= 8) << c.direction;
    }
}

TEST_F(ZoomTest, EdgeFlagsAndScrollingAtTheImageEdges)
{
    OpenPlain(1000, 1000);
    View(100, 100, {0, 0});
    // The request of 0 is clamped to the half, 50, which puts the view's left and top edges on the
    // image's first pixels.
    EXPECT_EQ(chart.GetEdgeFlags(), 1 | 2);
    EXPECT_FALSE(chart.CanScroll(1));
    // Code 5 is up and left, and here neither axis can move. At the opposite corner it is possible
    // again.
    EXPECT_FALSE(chart.CanScroll(5));
    EXPECT_TRUE(chart.CanScroll(3));
    View(100, 100, {5000, 5000});
    // The furthest position is 50 + 1000 - 100 = 950.
    EXPECT_EQ(chart.m_scrollX, 950);
    EXPECT_EQ(chart.GetEdgeFlags(), 4 | 8);
    EXPECT_FALSE(chart.CanScroll(8));
    EXPECT_TRUE(chart.CanScroll(5));
}

TEST_F(ZoomTest, ScreenToChartToScreenAtEveryZoomLevel)
{
    OpenPlain(300, 200);
    const Position centre = At(150, 100);
    for (int level = 0; level < 19; ++level) {
        SCOPED_TRACE(level);
        chart.SetZoomLevel(level);
        // At level 0 the rectangle grows to 130 x 80. Half of 130 is 65, which has to be lowered
        // to 60; using the plain half in one direction alone would shift the results by up to a
        // step.
        chart.SetViewRect({0, 0, 123, 77});  // halves that are no whole steps
        ASSERT_EQ(chart.CentreOn(centre.lonLat), 1);
        chart.FixScrollPosition();
        const int step = ZoomStepOf(level);
        int tested = 0;
        for (int y = 0; y < 77; y += 3)
            for (int x = 0; x < 123; x += 5) {
                POINT image;
                ASSERT_TRUE(chart.ScreenToImage({x, y}, image, true));
                // Zoomed far out, the view is larger than the image, and points beside it have no
                // pixel to compare.
                if (image.x < 0 || image.y < 0 || image.x >= 300 || image.y >= 200) continue;
                const POINT window{x, y};
                double position[2];
                ASSERT_EQ(chart.ScreenToGeo(&window, position), 1);
                POINT back;
                ASSERT_EQ(chart.GeoToScreen(position, &back, 0), 1);
                // Back to the first window pixel of the image pixel under the point.
                EXPECT_LE(back.x, x);
                // The step is 1 at 1:1 and when zoomed out, so there the point must come back
                // exactly.
                EXPECT_LT(x - back.x, step);
                EXPECT_LE(back.y, y);
                EXPECT_LT(y - back.y, step);
                double again[2];
                ASSERT_EQ(chart.ScreenToGeo(&back, again), 1);
                // Exact equality holds because both window points lead to the same image pixel and
                // so to the same computation.
                EXPECT_EQ(again[0], position[0]);
                EXPECT_EQ(again[1], position[1]);
                ++tested;
            }
        // There x takes 6 values and y takes 7, which makes 42 points. The count guards against a
        // loop that skips everything and passes.
        EXPECT_GT(tested, 30);  // at level 18 the image covers 30 x 20 window pixels
    }
}

TEST_F(ZoomTest, CentreOnAndTheCentrePosition)
{
    OpenPlain(1000, 1000);
    const Position p = At(400, 300);
    ASSERT_EQ(chart.CentreOn(p.lonLat), 1);
    POINT requested;
    chart.GetRequestedScrollPosition(&requested);
    EXPECT_EQ(requested, (POINT{400, 300}));
    // CentreOn has set just the request; the centre can be read back after the view is known and
    // the request applied. At 1:1 with halves of 50 neither 400 nor 300 is clamped.
    chart.SetViewRect({0, 0, 100, 100});
    chart.FixScrollPosition();
    double centre[2];
    ASSERT_EQ(chart.GetCentrePosition(centre), 1);
    EXPECT_NEAR(centre[0], p.lonLat[0], 1e-12);
    EXPECT_NEAR(centre[1], p.lonLat[1], 1e-12);
    EXPECT_EQ(chart.CentreOn(nullptr), kChartNullArgument);
    EXPECT_EQ(chart.GetScrollPosition(nullptr), kChartNullArgument);
    EXPECT_EQ(chart.SetScrollPosition(nullptr), kChartNullArgument);
}

TEST(ChartZoomClosed, ConversionsOfAClosedChartFailWithTheirMarks)
{
    CGeoTiffChart chart;
    const double position[2] = {0.1, 0.8};
    POINT point{7, 7};
    EXPECT_EQ(chart.GeoToScreen(position, &point, 0), 0);
    EXPECT_EQ(point, (POINT{7, 7}));  // untouched
    double out[2] = {0, 0};
    EXPECT_EQ(chart.ScreenToGeo(&point, out), 0);
    EXPECT_EQ(chart.GetCentrePosition(out), 0);
    // These marks come from GetCentrePosition. ScreenToGeo returns before it writes when the chart
    // is closed.
    EXPECT_EQ(out[0], DBL_MAX);
    EXPECT_EQ(out[1], DBL_MAX);
    EXPECT_EQ(chart.GetScrollPosition(&point), 0);
    EXPECT_EQ(point, (POINT{INT_MAX, INT_MAX}));
    EXPECT_EQ(chart.CentreOn(position), 0);
    // With no chart open there are no sizes or request to convert, so the level is simply kept.
    EXPECT_EQ(chart.SetZoomLevel(3), 3);  // stored without a chart
}

namespace {

// A 300 x 200 chart whose reference polygon is the pixel rectangle (50, 50)-(250, 150).
std::vector<chartfile::ReferencePoint> InnerOutline(CGeoTiffChart& plain)
{
    std::vector<chartfile::ReferencePoint> points;
    for (auto [x, y] : {std::pair{50, 150}, {50, 50}, {250, 50}, {250, 150}}) {
        // The corners go round the rectangle in order, as a polygon needs. ImageToGeographic
        // replaces the pixel by degrees in place, so the pixel is kept in x and y. The chart
        // passed in must be open and placed like the one that will receive the outline.
        double lon = x, lat = y;
        plain.ImageToGeographic(lon, lat);
        points.push_back({double(x), double(y), lon * kDeg, lat * kDeg});
    }
    return points;
}

}  // namespace

TEST_F(ZoomTest, TheCheckRefusesAPositionOutsideTheOutlineThatTheImageCovers)
{
    OpenPlain();
    const auto outline = InnerOutline(chart);
    Open(charttest::PlacedChart("1234-2", 25000, 300, 200, 0, 0, outline));
    // Scroll position and halves are equal here, so window points and image pixels have the same
    // numbers.
    View(300, 200, {150, 100});
    const Position outside = At(20, 20), inside = At(100, 100);
    POINT p{5, 5};
    EXPECT_EQ(chart.GeoToScreen(outside.lonLat, &p, 1), 0);
    EXPECT_EQ(p, (POINT{-1, -1}));
    EXPECT_EQ(chart.m_status, kChartNothingDone);
    EXPECT_EQ(chart.GeoToScreen(outside.lonLat, &p, 0), 1);
    // The same position converts once the check is off, since pixel (20, 20) is on the image and
    // merely outside the outline.
    EXPECT_EQ(p, (POINT{20, 20}));
    EXPECT_EQ(chart.GeoToScreen(inside.lonLat, &p, 1), 1);
    EXPECT_EQ(p, (POINT{100, 100}));
    EXPECT_TRUE(chart.IsNearPosition({103, 97}, inside.lonLat, 10));
    // Half the size is 5 and the limit is exclusive, so 105 is just out.
    EXPECT_FALSE(chart.IsNearPosition({105, 100}, inside.lonLat, 10));
    // The window point matches exactly, yet the position is refused because IsNearPosition
    // converts with the check on.
    EXPECT_FALSE(chart.IsNearPosition({20, 20}, outside.lonLat, 10));
}

TEST_F(ZoomTest, APositionMappedBeyondTheLimitsOfIntIsStillNearItsClampedPoint)
{
    // A millimetre per pixel and an outline far wider than the image: a position inside the
    // outline 40 degrees east of the chart lands billions of pixels away and comes back clamped
    // to the largest int, from which half the symbol size must not wrap round.
    auto recipe = charttest::MercatorChart(300, 200, chartfile::PixelKind::Palette8, charttest::kTestEasting,
                                           charttest::kTestNorthing);
    recipe.pixelScale = {0.001, 0.001, 0.0};
    std::vector<chartfile::ReferencePoint> outline;
    for (auto [lon, lat] : {std::pair{-60.0, 10.0}, {-60.0, 80.0}, {60.0, 80.0}, {60.0, 10.0}})
        outline.push_back({0.0, 0.0, lon * kDeg, lat * kDeg});
    for (const auto& key : chartfile::ReferencePointKeys(outline)) recipe.keys.push_back(key);
    Open(recipe);
    View(300, 200, {150, 100});
    const Position far{{39.0 * kDeg, 50.0 * kDeg}};
    POINT p{};
    ASSERT_EQ(chart.GeoToScreen(far.lonLat, &p, 1), 1);
    ASSERT_EQ(p.x, INT_MAX);
    // The upper limit of the square is INT_MAX + 5, which needs 64 bits. The lower limit, INT_MAX
    // - 5, is itself excluded in the next line.
    EXPECT_TRUE(chart.IsNearPosition({INT_MAX - 2, p.y}, far.lonLat, 10));
    EXPECT_FALSE(chart.IsNearPosition({INT_MAX - 5, p.y}, far.lonLat, 10));
}

TEST_F(ZoomTest, ClipLineToChartKeepsThePieceInsideTheOutline)
{
    OpenPlain();
    Open(charttest::PlacedChart("1234-2", 25000, 300, 200, 0, 0, InnerOutline(chart)));
    // Row 100 crosses the outline between columns 50 and 250; row 10 passes above it.
    const Position a = At(0, 100), b = At(299, 100), c = At(0, 10), d = At(299, 10);
    std::vector<SegmentPart> pieces;
    int count = -1;
    EXPECT_EQ(chart.ClipLineToChart(a.lonLat, b.lonLat, pieces, count), 1);
    ASSERT_EQ(count, 1);
    const Position left = At(50, 100), right = At(250, 100);
    EXPECT_NEAR(pieces[0].first.x, left.lonLat[0], 1e-9);
    EXPECT_NEAR(pieces[0].second.x, right.lonLat[0], 1e-9);
    EXPECT_EQ(chart.ClipLineToChart(c.lonLat, d.lonLat, pieces, count), 1);
    EXPECT_EQ(count, 0);
    // The piece from the first call must be gone as well.
    EXPECT_TRUE(pieces.empty());
}

TEST_F(ZoomTest, PixelsPerMetreMeasuresSouthwardsNearTheNorthernLimit)
{
    OpenPlain(300, 400);
    View(300, 400, {150, 200});
    // 10 m pixels of a Mercator at 50 N: a metre of latitude spans sec(50) / 10 pixels.
    const double expected = 1 / std::cos(50 * kDeg) / 10;
    const Position middle = At(150, 200), nearTop = At(150, 3);
    // A minute spans about 288 rows, more than the 200 on either side of the middle, so the probe
    // is halved to 30 seconds before it lands on the chart.
    EXPECT_NEAR(chart.GetPixelsPerMetre(middle.lonLat), expected, expected * 0.01);
    // One minute north of the top rows is off the chart; the probe goes south instead.
    const double north[2] = {nearTop.lonLat[0], nearTop.lonLat[1] + 60 * 4.848136811095278e-6};
    POINT ignored;
    ASSERT_EQ(chart.GeoToScreen(north, &ignored, 1), 0);
    EXPECT_NEAR(chart.GetPixelsPerMetre(nearTop.lonLat), expected, expected * 0.01);
    // Fifty rows above the image the position itself fails the check, and the result is 0 without
    // any probe.
    const Position off = At(150, -50);
    EXPECT_EQ(chart.GetPixelsPerMetre(off.lonLat), 0);
}

TEST_F(ZoomTest, PixelsPerMetreAtACornerEnds)
{
    OpenPlain(300, 200);
    View(300, 200, {150, 100});
    // At the top-left corner nothing north is on the chart, and south runs down its edge.
    const Position corner = At(0, 0);
    const double ppm = chart.GetPixelsPerMetre(corner.lonLat);
    // Whether a corner counts as inside is left open; the point of the test is that the call
    // returns.
    EXPECT_GE(ppm, 0);
}

namespace {

std::unique_ptr<CCatalogueEntry> Box(const std::string& number, int scale, double west, double south, double east,
                                     double north)
{
    auto entry = std::make_unique<CCatalogueEntry>();
    entry->m_number = number;
    entry->m_scale = scale;
    // The corners run round the box from the south-west. The pixel fields are set to 0.
    entry->SetOutline({{0, 0, west, south}, {0, 0, west, north}, {0, 0, east, north}, {0, 0, east, south}});
    return entry;
}

}  // namespace

TEST_F(ZoomTest, TheAdjoiningChartIsTheNeighbourClosestInScaleAndNeverItself)
{
    OpenPlain(300, 200);
    chart.m_chartNumber = "AB12";
    chart.m_scale = 25000;
    const Position topMiddle = At(150, 0), rightMiddle = At(300, 100);
    const double lon = topMiddle.lonLat[0], lat = topMiddle.lonLat[1], e = 1e-4;
    CChartCatalogue catalogue;
    // Its scale difference is 0, so it would be chosen if the comparison of numbers were sensitive
    // to case.
    catalogue.Add(Box("ab12", 25000, lon - e, lat - e, lon + e, lat + e));  // itself, other case
    catalogue.Add(Box("N1", 50000, lon - e, lat - e, lon + e, lat + e));
    catalogue.Add(Box("N2", 20000, lon - e, lat - e, lon + e, lat + e));
    catalogue.Add(Box("N3", 30000, lon - e, lat - e, lon + e, lat + e));  // as close as N2, later
    catalogue.Add(Box("E1", 25000, rightMiddle.lonLat[0] - e, rightMiddle.lonLat[1] - e,
                      rightMiddle.lonLat[0] + e, rightMiddle.lonLat[1] + e));

    std::string number = "stale";
    int scale = 0;
    ASSERT_TRUE(chart.FindAdjoiningChart(0, number, scale, catalogue));
    // N2 and N3 both differ by 5000 and N1 by 25000; the tie goes to the one found first.
    EXPECT_EQ(number, "N2");
    EXPECT_EQ(scale, 20000);
    ASSERT_TRUE(chart.FindAdjoiningChart(2, number, scale, catalogue));
    EXPECT_EQ(number, "E1");
    EXPECT_FALSE(chart.FindAdjoiningChart(4, number, scale, catalogue));
    // No box lies at the southern edge, and the number from the previous search must not remain.
    EXPECT_EQ(number, "");
    EXPECT_FALSE(chart.FindAdjoiningChart(1, number, scale, catalogue));

    // Three points are one too few for the search, although the catalogue still holds the northern
    // charts.
    chart.m_referencePoints.resize(3);
    EXPECT_FALSE(chart.FindAdjoiningChart(0, number, scale, catalogue));
}
