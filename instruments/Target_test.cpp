// The drawn target: fixes and trail, predictors against RhumbSolve, orientation, the settings
// file "Vessel", the outline file and the hit test.
#include "instruments/Target.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/Units.h"
#include "instruments/Gps.h"
#include "instruments/Gyro.h"
#include "instruments/InstrumentTestSupport.h"
#include "instruments/TargetTestSupport.h"

namespace {

using targets_test::kDeg;

// Google Test builds a new fixture for each test, so drive and clock start afresh every time. The
// drive is where the targets' settings files go: what SaveSettings writes is read back with
// drive.Read, and drive.Write plants a file for LoadSettings.
class TargetTest : public ::testing::Test {
protected:
    instruments_test::SettingsDrive drive;
    instruments_test::SteppedClock clock;
};

TEST_F(TargetTest, FixesFeedTheTrailOnlyWhenTheyMove)
{
    CTarget t;
    CGps gps;
    CGyro gyro;
    // The source must name a position sentence for the fix to count; the next test sets -1 here
    // and gets no position.
    gps.m_positionSource = kSentenceGGA;
    gps.m_latitude = 50 * kDeg;
    gps.m_longitude = -1 * kDeg;
    gps.m_cog = 90;
    gps.m_sog = 6;
    // The heading differs from the course of 90, so the checks below would show the two being
    // mixed up.
    gyro.m_trueHeading = 80;

    ASSERT_TRUE(t.UpdateFromSensors(10.0, &gps, &gyro));
    EXPECT_EQ(t.fixTime, 10.0);
    EXPECT_NEAR(t.cog, 90 * kDeg, 1e-15);
    EXPECT_EQ(t.sog, 6);
    EXPECT_NEAR(t.heading, 80 * kDeg, 1e-15);
    EXPECT_FALSE(t.headingMissing);
    EXPECT_EQ(t.headingState, 0);
    EXPECT_EQ(t.trail.size(), 1u);

    // Within one trail unit (1/1296000 degree) of the last point: no new point.
    gps.m_latitude += 0.9 / 1296000.0 * kDeg;
    // The fix is taken, but the move of 0.9 unit is too short to store a point.
    t.UpdateFromSensors(11.0, &gps, &gyro);
    EXPECT_EQ(t.trail.size(), 1u);
    gps.m_latitude += 1.5 / 1296000.0 * kDeg;
    // The target now lies 2.4 units from the stored point (0.9 + 1.5), so a second one is added.
    t.UpdateFromSensors(12.0, &gps, &gyro);
    EXPECT_EQ(t.trail.size(), 2u);

    // The gyro falls silent.
    gyro.m_trueHeading = -1;
    t.UpdateFromSensors(13.0, &gps, &gyro);
    // The gyro's -1 must arrive unscaled. Converted like a real heading it would be about -0.0175,
    // which no longer reads as the mark for no heading.
    EXPECT_EQ(t.heading, -1.0);
    EXPECT_TRUE(t.headingMissing);
    EXPECT_EQ(t.headingState, -1);
    // A target without a gyro is allowed: a null pointer counts as a missing heading, and the fix
    // is still taken at 14.0.
    t.UpdateFromSensors(14.0, &gps, nullptr);
    EXPECT_TRUE(t.headingMissing);

    // An inactive target refuses the update as a whole, so fixTime stays at the 14.0 of the call
    // before.
    t.active = false;
    EXPECT_FALSE(t.UpdateFromSensors(15.0, &gps, &gyro));
    EXPECT_EQ(t.fixTime, 14.0);
}

TEST_F(TargetTest, AReceiverWithoutAPositionLeavesTheTargetUnplaced)
{
    CTarget t;
    CGps gps;
    gps.m_positionSource = -1;
    t.UpdateFromSensors(1.0, &gps, nullptr);
    EXPECT_FALSE(t.HasPosition());
    EXPECT_TRUE(t.trail.empty());
}

TEST_F(TargetTest, PredictorEndsAreRhumbLinePositionsAgainstRhumbSolve)
{
    // Rows of the reference whose rhumb position the predictor must reach.
    const auto rows = targets_test::ReadReferenceTable("range_ring_positions.txt");
    // An empty table would let the loop below pass without checking anything.
    ASSERT_FALSE(rows.empty());
    for (const auto& r : rows) {
        CTarget t;
        // A row holds the start latitude and longitude, the distance in metres and the bearing,
        // then the great-circle end and, in columns 6 and 7, the rhumb-line end. The position
        // takes longitude first, hence the swapped indices.
        t.position = {r[1] * kDeg, r[0] * kDeg};
        // Six minutes are a tenth of an hour, so a distance of one mile needs a speed of 10 knots.
        t.predictorDuration = 6;
        // The speed that covers the row's distance in 6 minutes, in miles of the latitude.
        t.sog = r[2] / (GetLatitudeMinuteLength(&t.position.y) * 6 / 60.0);
        t.cog = r[3] * kDeg;
        // The heading is turned 90 degrees from the course, wrapped below 360 (300 gives 30), so
        // the heading predictor cannot pass for the course predictor.
        t.heading = std::fmod(r[3] + 90, 360) * kDeg;
        t.UpdatePredictors();
        // Index 0 is the end of the course predictor and 1 that of the heading predictor; any end
        // beyond them is null, as index 2 shows below.
        const tagXY* end = t.GetPredictorPoint(0);
        ASSERT_NE(end, nullptr);
        EXPECT_NEAR(end->y / kDeg, r[6], 1e-8) << r[0] << " " << r[1] << " " << r[3];
        // Longitudes are compared modulo 360, since 180 and -180 are the same meridian. The
        // tolerance of 1e-8 degree is about a millimetre on the ground.
        EXPECT_NEAR(std::remainder(end->x / kDeg - r[7], 360.0), 0.0, 1e-8) << r[0] << " " << r[1] << " " << r[3];
        EXPECT_NE(t.GetPredictorPoint(1)->x, kNoValue);
        EXPECT_EQ(t.GetPredictorPoint(2), nullptr);
    }
}

TEST_F(TargetTest, PredictorEdgeCases)
{
    CTarget t;
    t.position = {-1 * kDeg, 50 * kDeg};
    // Course and heading are radians here; the negative heading means that none is known.
    t.cog = 1.0;
    t.heading = -1.0;
    // No duration: the end is the vessel itself.
    t.predictorDuration = 0;
    t.sog = 5;
    t.UpdatePredictors();
    EXPECT_NEAR(t.coursePredictorEnd.x, t.position.x, 1e-15);
    EXPECT_NEAR(t.coursePredictorEnd.y, t.position.y, 1e-15);
    EXPECT_EQ(t.headingPredictorEnd.x, kNoValue);  // no heading
    // An unknown speed gives no end (never a predictor pointing backwards).
    t.predictorDuration = 5;
    t.sog = -1;
    t.UpdatePredictors();
    EXPECT_EQ(t.coursePredictorEnd.x, kNoValue);
}

TEST_F(TargetTest, TickRatio)
{
    // The ratio is duration over interval, kept only when the interval is above 0 and shorter than
    // the duration. 10 and 10 give 0, not 1, and 6 and 4 give 1.5, which an integer division would
    // cut to 1.
    struct Case {
        int duration, interval;
        double ratio;
    } cases[] = {{10, 2, 5.0}, {10, 10, 0.0}, {10, 12, 0.0}, {10, 0, 0.0}, {6, 4, 1.5}};
    for (const Case& c : cases) {
        CTarget t;
        t.predictorDuration = c.duration;
        t.predictorInterval = c.interval;
        t.UpdateTickRatio();
        EXPECT_EQ(t.tickRatio, c.ratio) << c.duration << " " << c.interval;
    }
}

TEST_F(TargetTest, OrientationPrefersTheHeadingThenTheCourse)
{
    // Angles are radians, so 7.0 lies past a full turn (about 6.28) and gives way to the course. A
    // heading of 0.0 is a real one and wins over the course of 2.0; with neither known the result
    // is 0.
    struct Case {
        double heading, cog, expected;
    } cases[] = {{1.0, 2.0, 1.0}, {-1.0, 2.0, 2.0}, {7.0, 2.0, 2.0}, {-1.0, -1.0, 0.0}, {0.0, 2.0, 0.0}};
    for (const Case& c : cases) {
        CTarget t;
        t.heading = c.heading;
        t.cog = c.cog;
        EXPECT_EQ(t.GetOrientation(), c.expected) << c.heading << " " << c.cog;
    }
}

TEST_F(TargetTest, SettingsRoundTripInTheirOrder)
{
    CTarget t;
    t.active = false;
    t.displayName = true;
    // The comma must survive the round trip, although the pen lines use commas to separate their
    // numbers.
    t.name = "Sea Otter, II";
    t.projectedCourse = true;
    t.predictorDuration = 12;
    t.predictorInterval = 3;
    t.gpsNodeSize = 2;
    t.gpsModeColour = 0x123456;
    t.recentreVesselOnScreen = false;
    t.gpsSymbol = kTargetHull;
    t.a = 12.5;
    t.b = 3.25;
    t.c = 2;
    t.d = 2.5;
    t.fill = true;
    t.coursePredictorPen = {2, 3, 0x00FF00, -1};
    t.portNo = 4;
    t.antennaY = 1.5;
    t.offsetX = -0.75;
    t.rings.settings.ringCount = 7;
    t.trail.settings.maxSize = 500;
    ASSERT_TRUE(t.SaveSettings());

    // Lines are read back by their place, not their key, so their order is part of the format. The
    // checks pin the joints: the start, the outline name after the symbol, the ring lines after
    // the offsets and the trail lines after the rings.
    const std::string text = drive.Read("Vessel");
    EXPECT_NE(text.find("Active = 0\r\nDisplay Name = 1\r\nName = Sea Otter"), std::string::npos) << text;
    EXPECT_NE(text.find("GPS Symbol = 2\r\nOutline File Name = "), std::string::npos);
    EXPECT_NE(text.find("Offset Y = 0.000\r\nDraw Rings = 1"), std::string::npos);
    EXPECT_NE(text.find("Light To Dark Gradient = 1\r\nEnable Trail"), std::string::npos);

    CTarget back;
    ASSERT_TRUE(back.LoadSettings());
    EXPECT_FALSE(back.active);
    EXPECT_TRUE(back.displayName);
    EXPECT_EQ(back.name, "Sea Otter, II");
    EXPECT_TRUE(back.projectedCourse);
    EXPECT_EQ(back.predictorDuration, 12);
    // Loading works the ratio out from the two lines read, 12 / 3 = 4; the test never calls
    // UpdateTickRatio.
    EXPECT_EQ(back.tickRatio, 4.0);
    EXPECT_EQ(back.gpsNodeSize, 2);
    EXPECT_EQ(back.gpsModeColour, 0x123456u);
    EXPECT_FALSE(back.recentreVesselOnScreen);
    EXPECT_EQ(back.fourthFreeLine, 1);
    EXPECT_EQ(back.gpsSymbol, kTargetHull);
    EXPECT_EQ(back.a, 12.5);
    EXPECT_EQ(back.b, 3.25);
    EXPECT_TRUE(back.fill);
    EXPECT_EQ(back.coursePredictorPen.width, 3);
    EXPECT_EQ(back.coursePredictorPen.colour, 0x00FF00u);
    EXPECT_EQ(back.portNo, 4);
    EXPECT_EQ(back.antennaY, 1.5);
    EXPECT_EQ(back.offsetX, -0.75);
    EXPECT_EQ(back.rings.settings.ringCount, 7);
    EXPECT_EQ(back.trail.settings.maxSize, 500);
}

TEST_F(TargetTest, FirstStartDefaultsAndShortFiles)
{
    CTarget fresh;
    // The result only tells that no file was found; the target is still filled with usable
    // defaults.
    EXPECT_FALSE(fresh.LoadSettings());
    EXPECT_TRUE(fresh.active);
    EXPECT_EQ(fresh.predictorInterval, 5);
    EXPECT_EQ(fresh.gpsModeColour, 0x00FF00u);  // green on a first start
    EXPECT_TRUE(fresh.recentreVesselOnScreen);

    // A file cut short after "Fill": the rest reads as 0; empty sizes and pens of widths 0
    // and 5 are mended.
    drive.Write("Vessel",
                "Active = 1\r\nDisplay Name = 0\r\nName = Skiff\r\nProjected Course = 1\r\nProjected Heading = 1\r\n"
                "Predictor Duration = 5\r\nPredictor Interval = 1\r\nxx = 1\r\nXX = 1\r\nGPS Node Size = 1\r\n"
                "xx = 1\r\nGPS Mode Colour = 255\r\nRecentre Vessel On Screen = 1\r\nXX = 1\r\nGPS Symbol = 3\r\n"
                "Outline File Name = \r\nA = \r\nB = 4.000\r\nC = \r\nD = 1.000\r\nFill = 0\r\n"
                "Projected Position Pen = 0, 0, 0, -2\r\nProjected Heading Pen = 0, 5, 255, -2\r\n");
    CTarget t;
    ASSERT_TRUE(t.LoadSettings());
    EXPECT_EQ(t.name, "Skiff");
    // An empty size reads as 0, while B between the two empty ones keeps its own value.
    EXPECT_EQ(t.a, 0.0);
    EXPECT_EQ(t.b, 4.0);
    EXPECT_EQ(t.c, 0.0);
    // Both pens come back with width 1, whether the file held 0 or 5.
    EXPECT_EQ(t.coursePredictorPen.width, 1);
    EXPECT_EQ(t.headingPredictorPen.width, 1);
    EXPECT_EQ(t.portNo, 0);
    EXPECT_EQ(t.offsetY, 0.0);
    // Files of earlier versions without the ring lines give the rings' own defaults.
    EXPECT_EQ(t.rings.settings.ringCount, 5);
    EXPECT_TRUE(t.outline.empty());
}

TEST_F(TargetTest, OutlineFileFiguresAndLength)
{
    quorl::test::TempDir dir;
    const std::string path = dir.folder() + "hull.csv";
    // Two figures: a closed hull and a wheelhouse; a blank line and a line without y are
    // skipped.
    quorl::test::WriteFileBytes(path,
                                "0,10,1\r\n3,4,1\r\n3,-6,1\r\n\r\n-3,-6,1\r\n-3,4,1\r\n0,10,1\r\n"
                                "-1,0,2\r\n1,0,2\r\n7,,2\r\n1,-2,2\r\n");
    std::vector<OutlineDef> outline;
    double length = 0;
    ASSERT_TRUE(ReadOutlineFile(path, outline, length));
    // Six points of the hull and three of the wheelhouse remain of the eleven lines.
    ASSERT_EQ(outline.size(), 9u);
    // A 0 starts a new figure and a 1 draws on from the point before. The figure changes with the
    // third column, and the skipped line inside the wheelhouse does not break it.
    const int flags[] = {0, 1, 1, 1, 1, 1, 0, 1, 1};
    for (std::size_t i = 0; i < outline.size(); ++i)
        EXPECT_EQ(outline[i].draw, flags[i]) << i;
    // The length is the extent in y, from 10 down to -6.
    EXPECT_EQ(length, 16.0);

    // A hull wholly ahead of the reference point still counts from 0.
    quorl::test::WriteFileBytes(path, "0,5,1\n1,3,1\n");
    // The points span only 2 in y, but the length runs from 0 to 5. Lines ending in a bare line
    // feed are read too.
    ASSERT_TRUE(ReadOutlineFile(path, outline, length));
    EXPECT_EQ(length, 5.0);

    // A failed read also clears the outline and length left by the read before, so no old hull
    // stays in use.
    EXPECT_FALSE(ReadOutlineFile(dir.folder() + "missing.csv", outline, length));
    EXPECT_TRUE(outline.empty());
    EXPECT_EQ(length, 0.0);
}

TEST_F(TargetTest, HitTestSquareGrowsWithTheNodeSize)
{
    targets_test::LinearChart chart(-2, 51, 1000);
    CTarget t;
    t.position = {-1.5 * kDeg, 50.5 * kDeg};  // window point (500, 500)
    // The half side of the square is 10 pixels for node size 0 and 10 more for each step: 20 at 1,
    // 40 at 3. The edge itself counts as a hit, so 510 is inside and 511 outside.
    struct Case {
        int nodeSize;
        POINT point;
        bool hit;
    } cases[] = {{0, {510, 490}, true}, {0, {511, 500}, false}, {1, {520, 480}, true},
                 {1, {500, 521}, false}, {3, {460, 540}, true}};
    for (const Case& c : cases) {
        t.gpsNodeSize = c.nodeSize;
        EXPECT_EQ(t.HitTest(c.point, chart), c.hit) << c.nodeSize << " " << c.point.x << "," << c.point.y;
    }
    // The point is the target's own, so only the cleared flag can make each of the next two tests
    // miss.
    t.gpsNodeSize = 0;
    t.visible = false;
    EXPECT_FALSE(t.HitTest({500, 500}, chart));
    t.visible = true;
    t.active = false;
    EXPECT_FALSE(t.HitTest({500, 500}, chart));
    t.active = true;
    t.position = {-3 * kDeg, 50.5 * kDeg};  // off the chart
    EXPECT_FALSE(t.HitTest({-500, 500}, chart));
}

TEST_F(TargetTest, ResetAndCopy)
{
    CTarget a;
    a.name = "Alpha";
    a.heading = 1.0;
    a.position = {0.1, 0.2};
    a.portNo = 5;
    a.gpsSymbol = kTargetOutline;
    a.trail.AddPoint(0.1, 0.2);
    CTarget b;
    b.Copy(a);
    EXPECT_EQ(b.name, "Alpha");
    EXPECT_EQ(b.heading, 1.0);
    EXPECT_EQ(b.position, a.position);
    EXPECT_EQ(b.trail.size(), 1u);
    // The port and the symbol keep the values b was built with, although a holds others.
    EXPECT_EQ(b.portNo, 0);  // not copied
    EXPECT_EQ(b.gpsSymbol, kTargetArrow);

    b.Reset(300);
    EXPECT_EQ(b.name, kTargetNoText);
    EXPECT_EQ(b.heading, -1.0);
    EXPECT_FALSE(b.HasPosition());
    EXPECT_TRUE(b.trail.empty());
}

}  // namespace
