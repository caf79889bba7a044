// Range rings: settings limits and order, labels and gradient, the screen picture, and the
// geographic ring radii against GeodSolve and RhumbSolve.
#include "instruments/RangeRings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "foundation/ConfigFile.h"
#include "geodesy/Spheroid.h"
#include "instruments/InstrumentTestSupport.h"
#include "instruments/TargetTestSupport.h"

namespace {

using targets_test::kDeg;

// Keeps the picture's order, so the tests can pick items by index: diameters come before ticks,
// and ring labels before the rose.
std::vector<RangeRingItem> ItemsOf(const RangeRingPicture& p, RangeRingItem::Kind kind)
{
    std::vector<RangeRingItem> out;
    std::copy_if(p.begin(), p.end(), std::back_inserter(out), [kind](const RangeRingItem& i) { return i.kind == kind; });
    return out;
}

// For the tests that need a settings file. Load writes the given lines as the file "Rings" and
// reads them into new rings, so nothing but the file and the defaults can shape the result.
class RangeRingsTest : public ::testing::Test {
protected:
    CRangeRings Load(const std::string& lines)
    {
        drive.Write("Rings", lines);
        CConfigFile file;
        // EXPECT rather than ASSERT, because a fatal assertion needs a function returning void and
        // Load returns the rings.
        EXPECT_TRUE(file.OpenForRead("Rings"));
        CRangeRings rings;
        rings.LoadSettings(file);
        return rings;
    }
    // Shared by Load and the test bodies. The framework builds a new fixture for each test, so
    // each starts with its own drive object.
    instruments_test::SettingsDrive drive;
};

TEST_F(RangeRingsTest, LimitsAppliedOnReading)
{
    // Each row holds the text put in the file, then the values expected after loading. The first
    // has a count below its range and the others exactly at their limits, which must pass
    // unchanged; the second is just above all four limits; the third lies within them.
    struct Case {
        const char* rings;
        const char* miles;
        const char* metres;
        const char* width;
        int ringCount;
        double nm, m;
        int lineWidth;
    } cases[] = {
        {"0", "100.000", "10000.000", "10", 1, 100, 10000, 10},
        {"30", "100.500", "10000.500", "11", 25, 1, 1000, 2},
        {"25", "0.250", "50.000", "1", 25, 0.25, 50, 1},
    };
    for (const Case& c : cases) {
        // Reading goes by position, so all seven leading settings must be present and in order,
        // even those not under test. The file stops after the line width.
        const CRangeRings r = Load(std::string("Draw Rings = 1\r\nRange Units = 0\r\nNo Rings = ") + c.rings +
                                   "\r\nRange Nautical Miles = " + c.miles + "\r\nRadius Metres = " + c.metres +
                                   "\r\nRing Colour = 255\r\nLine Width = " + c.width + "\r\n");
        EXPECT_EQ(r.settings.ringCount, c.ringCount) << c.rings;
        // Exact comparison of doubles works because 100, 1 and 0.25 have exact binary forms.
        EXPECT_EQ(r.settings.rangeNauticalMiles, c.nm) << c.miles;
        EXPECT_EQ(r.settings.radiusMetres, c.m) << c.metres;
        EXPECT_EQ(r.settings.lineWidth, c.lineWidth) << c.width;
        // The lines after the file's end keep their defaults.
        EXPECT_TRUE(r.settings.lightToDarkGradient);
        EXPECT_EQ(r.settings.cardinalColour, 0xFF00FFu);
    }
}

TEST_F(RangeRingsTest, SavedInTheirOrderAndReadBack)
{
    CRangeRings r;
    // Each value set here differs from its default, so one that is lost or read a line too early
    // or late shows up. The gradient direction is the last line of the file and so catches a shift
    // anywhere before it.
    r.settings.rangeUnits = 2;
    r.settings.radiusMetres = 250;
    r.settings.shapeBox = true;
    r.settings.boxSizeY = 12.5;
    r.settings.startSectorLine = 300;
    r.settings.logLineBearing = 45;
    r.settings.lightToDarkGradient = false;
    {
        // The block ends the writer before the same file is opened for reading, and the checked
        // Close makes a failed write stop the test here.
        CConfigFile file;
        ASSERT_TRUE(file.OpenForWrite("Rings"));
        r.SaveSettings(file);
        ASSERT_TRUE(file.Close());
    }
    const std::string text = drive.Read("Rings");
    // With a start of 0, rfind can match at the beginning alone, so this checks how the text
    // starts. The colour 32768 below is the default 0x008000 in decimal.
    EXPECT_EQ(text.rfind("Draw Rings = 1\r\nRange Units = 2\r\nNo Rings = 5\r\nRange Nautical Miles", 0), 0u);
    EXPECT_NE(text.find("Ring Colour = 32768\r\nLine Width = 2\r\n"), std::string::npos);
    EXPECT_NE(text.find("Draw DegreeTicks = 1\r\nDraw Quadrant Lines = 1\r\n"), std::string::npos);
    EXPECT_NE(text.find("Display Colour Gradient = 0\r\nLight To Dark Gradient = 0\r\n"), std::string::npos);
    // One line break for each setting: a setting added to the file must raise this count.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 33);

    CConfigFile file;
    ASSERT_TRUE(file.OpenForRead("Rings"));
    CRangeRings back;
    back.LoadSettings(file);
    EXPECT_EQ(back.settings.rangeUnits, 2);
    EXPECT_EQ(back.settings.radiusMetres, 250);
    EXPECT_TRUE(back.settings.shapeBox);
    EXPECT_EQ(back.settings.boxSizeY, 12.5);
    EXPECT_EQ(back.settings.startSectorLine, 300);
    EXPECT_EQ(back.settings.logLineBearing, 45);
    EXPECT_FALSE(back.settings.lightToDarkGradient);
}

TEST(RangeRings, LabelsInTheRangeUnits)
{
    CRangeRings r;
    // In the rows with a known unit the distance that unit does not use is 0, so a label built
    // from the wrong field would read 0. Metres give 2 x 250.5 = 501, and unit 7 is unknown and
    // must give an empty label.
    struct Case {
        int units;
        double nm, m;
        int ring;
        const char* label;
    } cases[] = {{0, 0.25, 0, 3, "0.75Nm"}, {0, 1.0, 0, 2, "2Nm"},     {0, 0.125, 0, 1, "0.125Nm"},
                 {1, 0, 500, 3, "1.5Km"},   {2, 0, 250.5, 2, "501m"},  {7, 1, 1, 1, ""}};
    for (const Case& c : cases) {
        r.settings.rangeUnits = c.units;
        r.settings.rangeNauticalMiles = c.nm;
        r.settings.radiusMetres = c.m;
        EXPECT_EQ(r.GetRingLabel(c.ring), c.label) << c.units << " " << c.ring;
    }
}

TEST(RangeRings, GradientScalesEachChannel)
{
    CRangeRings r;
    r.settings.ringCount = 4;
    r.settings.ringColour = 0x00C8FF;  // RGB(255, 200, 0)
    // The gradient is still off, so an inner ring has the plain colour.
    EXPECT_EQ(r.GetRingColour(2), 0x00C8FFu);
    r.settings.displayColourGradient = true;
    // Light to dark: the innermost ring in full colour, the outermost at a quarter.
    EXPECT_EQ(r.GetRingColour(1), 0x00C8FFu);
    EXPECT_EQ(r.GetRingColour(4), 0x003240u);  // 255/4 = 63.75 -> 64, 200/4 = 50
    r.settings.lightToDarkGradient = false;
    // With the direction reversed, ring 1 has w = 1 and takes the quarter shade that ring 4 had
    // before; the zero channel stays zero throughout.
    EXPECT_EQ(r.GetRingColour(1), 0x003240u);
    EXPECT_EQ(r.GetRingColour(3), 0x0096BFu);  // 191.25 -> 191, 150
}

TEST(RangeRings, ScreenRingsSpacingTicksAndRose)
{
    CRangeRings r;
    r.settings.ringCount = 3;
    r.settings.rangeNauticalMiles = 0.5;  // 926 m
    // At 0.1 pixels per metre the outer ring is 3 x 92 = 276 pixels, the radius behind the
    // expected points below.
    const RangeRingPicture p = r.BuildScreen(400, 300, 0.1, 0.0, 12);
    const auto circles = ItemsOf(p, RangeRingItem::kCircle);
    ASSERT_EQ(circles.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(circles[i].radius, 92 * (i + 1));  // 92.6 pixels cut to 92
        EXPECT_EQ(circles[i].points[0], (POINT{400, 300}));
    }
    const auto lines = ItemsOf(p, RangeRingItem::kLine);
    ASSERT_EQ(lines.size(), 4u + 72u);  // four diameters, a tick every 5 degrees
    // 300 - 276 = 24 at the top and 300 + 276 = 576 at the bottom.
    EXPECT_EQ(lines[0].points[0], (POINT{400, 24}));   // the north end of the first diameter
    EXPECT_EQ(lines[0].points[1], (POINT{400, 576}));
    // Index 4 is the first tick, as the four diameters come first; its second point is the inner
    // end.
    EXPECT_EQ(lines[4].points[1], (POINT{400, 24 + 27}));  // the tick at 0: R / 10 long
    // The ends are rounded separately: 276 x cos 5 is 274.9, so y = 25, and 263 x cos 5 is 262.0,
    // so y = 38, which leaves 13.
    EXPECT_EQ(lines[5].points[1].y - lines[5].points[0].y, 13);  // at 5 degrees: R / 20 (13.8 cut)

    const auto texts = ItemsOf(p, RangeRingItem::kText);
    // Three ring labels, then the eight rose texts 12 pixels beyond the outer ring.
    ASSERT_EQ(texts.size(), 3u + 8u);
    EXPECT_EQ(texts[0].text, "0.5Nm");
    EXPECT_EQ(texts[0].angle, -45);  // orientation 1 by default
    EXPECT_EQ(texts[3].text, "N");
    // The rose stands at 276 + 12 = 288 pixels from the centre.
    EXPECT_EQ(texts[3].points[0], (POINT{400, 300 - 288}));
    EXPECT_EQ(texts[3].font, RangeRingItem::kRoseCardinalFont);
    EXPECT_EQ(texts[4].text, "45");
    EXPECT_EQ(texts[4].font, RangeRingItem::kRoseDegreeFont);
    EXPECT_EQ(texts[5].text, "E");
    EXPECT_EQ(texts[5].points[0], (POINT{400 + 288, 300}));
}

TEST(RangeRings, RotationBeyondATurnAndTinySpacing)
{
    CRangeRings r;
    // The vessel passes heading + 180; 540 is the same turn as 180.
    EXPECT_EQ(r.BuildScreen(100, 100, 0.05, 540.0, 10).size(), r.BuildScreen(100, 100, 0.05, 180.0, 10).size());
    // Equal sizes say nothing about direction, so the place of the N is checked as well.
    const RangeRingPicture turned = r.BuildScreen(100, 100, 0.05, 540.0, 10);
    const auto texts = ItemsOf(turned, RangeRingItem::kText);
    // Found by its text, so the check does not depend on how many ring labels come before it.
    const auto north = std::find_if(texts.begin(), texts.end(), [](const RangeRingItem& t) { return t.text == "N"; });
    ASSERT_NE(north, texts.end());
    EXPECT_GT(north->points[0].y, 100);  // turned half round: north is drawn below the centre

    // A spacing under half a pixel gives circles of radius 0.
    const auto circles = ItemsOf(r.BuildScreen(0, 0, 0.0002, 0, 0), RangeRingItem::kCircle);
    // 1852 m at 0.0002 pixels per metre is 0.37 of a pixel, cut to 0. The five default rings stay
    // in the picture all the same.
    ASSERT_EQ(circles.size(), 5u);
    for (const auto& c : circles)
        EXPECT_EQ(c.radius, 0);

    // Without rings the whole picture is empty, ticks and rose included.
    r.settings.drawRings = false;
    EXPECT_TRUE(r.BuildScreen(0, 0, 1, 0, 0).empty());
}

TEST(RangeRings, SectorLinesThroughTheCentre)
{
    CRangeRings r;
    r.settings.ringCount = 1;
    r.settings.rangeUnits = 2;
    r.settings.radiusMetres = 100;
    r.settings.drawSectorLines = true;
    r.settings.startSectorLine = 90;
    r.settings.stopSectorLine = 180;
    // One ring of 100 m at 1 pixel per metre puts the line ends 100 pixels from (50, 50): bearing
    // 90 to the right at (150, 50), and 180 downwards at (50, 150), with the centre between them.
    const auto polylines = ItemsOf(r.BuildScreen(50, 50, 1.0, 0, 0), RangeRingItem::kPolyline);
    ASSERT_EQ(polylines.size(), 1u);
    EXPECT_EQ(polylines[0].pen, RangeRingItem::kSectorPen);
    ASSERT_EQ(polylines[0].points.size(), 3u);
    EXPECT_EQ(polylines[0].points[0], (POINT{150, 50}));
    EXPECT_EQ(polylines[0].points[1], (POINT{50, 50}));
    EXPECT_EQ(polylines[0].points[2], (POINT{50, 150}));
}

TEST(RangeRings, GeographicRadiiAgainstGeodSolve)
{
    // As used here, a row holds latitude, longitude, distance in metres and bearing, then the
    // great circle latitude and longitude, then the rhumb line latitude. Angles are in degrees.
    const auto rows = targets_test::ReadReferenceTable("range_ring_positions.txt");
    CRangeRings r;
    r.settings.rangeUnits = 2;
    r.settings.ringCount = 1;
    r.settings.labelCompassRose = false;
    int checked = 0;
    for (const auto& row : rows) {
        if (row[3] != 0.0 || row[0] > 80)
            continue;  // rings are sized by the position due north
        const double k = 20000.0;  // pixels per degree
        // The chart's left and top edges lie one degree west and north of the centre, which puts
        // the centre 20000 pixels from both.
        targets_test::LinearChart chart(row[1] - 1, row[0] + 1, k);
        // Set directly, so the limits applied on loading do not touch the table's distance.
        r.settings.radiusMetres = row[2];
        for (int method : {GreatCircle, RhumbLine}) {
            const RangeRingPicture p = r.BuildGeographic({row[1] * kDeg, row[0] * kDeg}, chart, GlobalSpheroid(),
                                                         method, 0);
            const auto circles = ItemsOf(p, RangeRingItem::kCircle);
            ASSERT_EQ(circles.size(), 1u);
            // The change in latitude in degrees, which k turns into pixels. The ring is measured
            // between whole pixels, hence the tolerance of one, about 5.6 m on the ground.
            const double expected = (method == GreatCircle ? row[4] : row[6]) - row[0];
            EXPECT_NEAR(circles[0].radius, expected * k, 1.0) << row[0] << " " << row[2];
        }
        ++checked;
    }
    // Without this count, a table with no matching rows would pass with nothing checked.
    EXPECT_EQ(checked, 4);
}

TEST(RangeRings, GeographicArcsAndLines)
{
    const auto rows = targets_test::ReadReferenceTable("range_ring_positions.txt");
    // The harbour centre and its 5 NM positions at 45 and 300 degrees.
    const auto& at45 = rows[2];
    const auto& at300 = rows[3];
    // The rows are picked by number, so their bearings are checked first; a reordered table stops
    // the test here instead of giving puzzling pixel differences.
    ASSERT_EQ(at45[3], 45.0);
    ASSERT_EQ(at300[3], 300.0);
    const double k = 20000.0;
    targets_test::LinearChart chart(-1.5, 51.2, k);
    // Works out the expected window points apart from the chart object. The centre at 50.8 north,
    // 1.1 west comes to (8000, 8000).
    auto pixel = [&](double lat, double lon) {
        return POINT{static_cast<int>(std::lround((lon + 1.5) * k)), static_cast<int>(std::lround((51.2 - lat) * k))};
    };

    CRangeRings r;
    r.settings.rangeUnits = 2;
    r.settings.radiusMetres = at45[2];
    r.settings.ringCount = 1;
    r.settings.drawSectorLines = true;
    r.settings.insideSector = true;
    r.settings.startSectorLine = 300;  // through north to 45
    r.settings.stopSectorLine = 45;
    r.settings.showLogLine = true;
    r.settings.logLineBearing = 45;
    // Longitude first, and in radians.
    const tagXY centre{-1.1 * kDeg, 50.8 * kDeg};
    const RangeRingPicture p = r.BuildGeographic(centre, chart, GlobalSpheroid(), GreatCircle, 0);

    const auto arcs = ItemsOf(p, RangeRingItem::kPolyline);
    // Inside a sector the ring is an arc, while the geographic sector lines are separate straight
    // lines, so the arc is the one polyline.
    ASSERT_EQ(arcs.size(), 1u);
    ASSERT_EQ(arcs[0].points.size(), 106u);  // 300..405 by whole degrees
    const POINT first = pixel(at300[4], at300[5]);
    const POINT last = pixel(at45[4], at45[5]);
    EXPECT_NEAR(arcs[0].points.front().x, first.x, 1);
    EXPECT_NEAR(arcs[0].points.front().y, first.y, 1);
    EXPECT_NEAR(arcs[0].points.back().x, last.x, 1);
    EXPECT_NEAR(arcs[0].points.back().y, last.y, 1);
    // The point at bearing 360 lies due north and so shares the centre's column.
    EXPECT_TRUE(std::any_of(arcs[0].points.begin(), arcs[0].points.end(),
                            [&](const POINT& q) { return q.x == pixel(50.8, -1.1).x; }));  // passes north

    const auto lines = ItemsOf(p, RangeRingItem::kLine);
    const auto log = std::find_if(lines.begin(), lines.end(),
                                  [](const RangeRingItem& i) { return i.pen == RangeRingItem::kLogPen; });
    ASSERT_NE(log, lines.end());
    // The log line is as long as the last placed ring and has the arc's stop bearing, so both end
    // at the same pixel.
    EXPECT_NEAR(log->points[1].x, last.x, 1);
    EXPECT_NEAR(log->points[1].y, last.y, 1);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const RangeRingItem& i) { return i.pen == RangeRingItem::kSectorPen; }),
              2);

    // With no ring computed the log line is ten miles long.
    r.settings.ringCount = 0;
    // No ring is placed with a count of 0, so the default length applies. Due north, the end can
    // be checked by its latitude alone.
    r.settings.logLineBearing = 0;
    const auto only = ItemsOf(r.BuildGeographic(centre, chart, GlobalSpheroid(), GreatCircle, 0), RangeRingItem::kLine);
    const auto ten = std::find_if(only.begin(), only.end(),
                                  [](const RangeRingItem& i) { return i.pen == RangeRingItem::kLogPen; });
    ASSERT_NE(ten, only.end());
    double lat = 0, lon = 0;
    // The expected end comes from the spheroid itself, in radians, and is turned into degrees for
    // the chart.
    GlobalSpheroid().GetGreatCirclePosition(centre.y, centre.x, 18520.0, 0.0, &lat, &lon);
    EXPECT_NEAR(ten->points[1].y, chart.Y(lat / kDeg), 1);

    // A centre off the chart draws nothing.
    EXPECT_TRUE(r.BuildGeographic({-20 * kDeg, 60 * kDeg}, chart, GlobalSpheroid(), GreatCircle, 0).empty());
}

}  // namespace
