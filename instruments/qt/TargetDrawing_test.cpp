// The own vessel, tender, base station, range rings and trail drawn into small images on the
// offscreen platform, checked pixel by pixel; and the layer hooks they connect.
#include "instruments/qt/TargetDrawing.h"

#include <gtest/gtest.h>

#include <cmath>

#include "charts/qt/ChartLayers.h"
#include "foundation/DisplayMode.h"
#include "geodesy/Spheroid.h"
#include "instruments/BaseStation.h"
#include "instruments/InstrumentTestSupport.h"
#include "instruments/TargetTestSupport.h"
#include "instruments/Tender.h"
#include "instruments/Vessel.h"
#include "instruments/qt/RangeRingsDrawing.h"
#include "instruments/qt/StationDrawing.h"
#include "instruments/qt/VesselLayers.h"
#include "platform/qt/Gdi.h"

#include <QImage>
#include <QPainter>

namespace {

using targets_test::kDeg;

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlue = qRgb(0, 0, 255);

// Each test gets a new fixture, and so its own white image of 120 by 120 pixels with (60, 60) near
// the middle. Painters live in an inner block or a lambda, so that they have finished with the
// image before its pixels are read.
class TargetDrawingTest : public ::testing::Test {
protected:
    TargetDrawingTest() : image(120, 120, QImage::Format_RGB32) { image.fill(Qt::white); }

    // An RGB32 image reports its pixels as opaque, so the result can be compared directly with a
    // qRgb value.
    QRgb At(int x, int y) const { return image.pixel(x, y); }

    instruments_test::SettingsDrive drive;
    QImage image;
};

TEST_F(TargetDrawingTest, ArrowPointsWhereTheVesselHeads)
{
    struct Case {
        double heading;
        QPoint inside, outside;
    } cases[] = {{0, {60, 52}, {60, 75}}, {90, {68, 60}, {45, 60}}, {180, {60, 68}, {60, 45}}};
    // Each heading is probed 8 pixels ahead of the centre, inside the arrow, and 15 pixels astern,
    // outside it. An arrow turned the wrong way fails at least one of the two.
    for (const Case& c : cases) {
        image.fill(Qt::white);
        CTarget t;
        t.gpsModeColour = 0xFF0000;  // blue
        t.heading = c.heading * kDeg;
        {
            QPainter painter(&image);
            DrawTargetSymbol(painter, t, 60, 60, 1.0);
        }
        EXPECT_EQ(At(c.inside.x(), c.inside.y()), kBlue) << c.heading;
        EXPECT_EQ(At(c.outside.x(), c.outside.y()), kWhite) << c.heading;
    }
}

TEST_F(TargetDrawingTest, HullDrawnToScaleFromTwentyPixels)
{
    CTarget t;
    t.gpsSymbol = kTargetHull;
    t.gpsModeColour = 0xFF0000;
    t.fill = true;
    t.a = 30;
    t.b = 10;
    t.c = 6;
    t.d = 6;
    t.heading = 0;
    {
        QPainter painter(&image);
        // The probes below lie 25 pixels ahead, 6 astern and 10 to starboard. The first two fall
        // within the hull and the third outside its side.
        DrawTargetSymbol(painter, t, 60, 60, 1.0);  // 40 pixels long
    }
    EXPECT_EQ(At(60, 35), kBlue);  // well ahead, where the arrow never reaches
    EXPECT_EQ(At(60, 66), kBlue);  // astern
    EXPECT_EQ(At(70, 60), kWhite); // beyond the starboard side
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // 40 metres at 19/40 pixels a metre make 19 pixels, one short of the length from which the
        // hull is drawn. The probe 25 pixels ahead must now be white.
        DrawTargetSymbol(painter, t, 60, 60, 19.0 / 40.0);  // 19 pixels: the arrow
    }
    EXPECT_EQ(At(60, 35), kWhite);
    EXPECT_EQ(At(60, 55), kBlue);
}

TEST_F(TargetDrawingTest, DisplayModeDimsTheSymbol)
{
    // The display mode is global, so it is put back right after drawing; otherwise later tests
    // would draw in night colours.
    const int saved = CurrentDisplayMode;
    CurrentDisplayMode = kDisplayModeNight;
    CTarget t;
    t.gpsModeColour = 0xFF0000;
    {
        QPainter painter(&image);
        DrawTargetSymbol(painter, t, 60, 60, 1.0);
    }
    CurrentDisplayMode = saved;
    EXPECT_EQ(At(60, 55), platform::qt::ToQColor(ScaleColourForMode(0xFF0000, kDisplayModeNight)).rgb());
    // Without this check the test would also pass if night mode left the colour unchanged.
    EXPECT_NE(At(60, 55), kBlue);
}

TEST_F(TargetDrawingTest, VesselWithAnchorCircleRingsAndPredictor)
{
    // The first two arguments are the longitude and latitude of the window's corner. The vessel is
    // 0.01 degree from it each way, and 0.01 * 6000 gives 60 pixels.
    targets_test::LinearChart chart(-1.01, 50.01, 6000);  // 6000 pixels a degree
    CVessel v;
    v.position = {-1.0 * kDeg, 50.0 * kDeg};  // window point (60, 60)
    v.heading = 0;
    v.gpsModeColour = 0xFF0000;
    // The rings are switched off so that their lines cannot colour a probed pixel.
    v.rings.settings.drawRings = false;
    v.SetAnchorWatchRadius(1000.0);  // 54 pixels north-south
    v.projectedCourse = true;
    v.cog = 90 * kDeg;
    v.sog = 6;
    v.predictorDuration = 3;  // 0.3 NM: about 51 pixels east
    v.coursePredictorPen = {0, 1, 0x0000FF, -2};
    // The predictor's end is worked out here from course, speed and duration; drawing only reads
    // it, so this must follow those settings.
    v.UpdatePredictors();
    {
        QPainter painter(&image);
        EXPECT_EQ(DrawVessel(painter, v, chart, 6000.0 / 111200.0, nullptr, RECT{0, 0, 120, 120}), 1);
    }
    EXPECT_EQ(At(60, 55), kBlue);                 // the symbol
    EXPECT_EQ(At(95, 60), qRgb(255, 0, 0));       // the predictor line, red
    // The radius of 54 pixels, taken up from y 60, puts the edge at y 6.
    EXPECT_EQ(At(60, 6), qRgb(0, 0, 0));          // the anchor circle's edge due north
    // Invisible: nothing at all.
    image.fill(Qt::white);
    v.visible = false;
    {
        QPainter painter(&image);
        DrawVessel(painter, v, chart, 0.05, nullptr, RECT{0, 0, 120, 120});
    }
    EXPECT_EQ(At(60, 55), kWhite);
}

TEST_F(TargetDrawingTest, NoPredictorIsDrawnFromALostFixOrHeading)
{
    targets_test::LinearChart chart(-1.01, 50.01, 6000);  // 6000 pixels a degree
    CVessel v;
    v.position = {-1.0 * kDeg, 50.0 * kDeg};  // window point (60, 60)
    v.rings.settings.drawRings = false;
    v.projectedCourse = v.projectedHeading = true;
    v.cog = 90 * kDeg;      // the course predictor east
    v.heading = 180 * kDeg;  // the heading predictor south
    v.sog = 6;
    v.predictorDuration = 3;  // 0.3 NM: 46 pixels east, 30 south
    v.coursePredictorPen = {0, 1, 0x0000FF, -2};
    v.headingPredictorPen = {0, 1, 0x00FF00, -2};
    v.UpdatePredictors();
    const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0);
    struct Case {
        bool positionStale, headingStale, course, heading;
    } cases[] = {{false, false, true, true}, {false, true, true, false}, {true, false, false, false}, {true, true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fix lost " << c.positionStale << ", heading lost " << c.headingStale);
        // The ends computed above stay valid through all the cases, so only these two flags can
        // make a line disappear.
        v.positionStale = c.positionStale;
        v.headingStale = c.headingStale;
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            DrawVessel(painter, v, chart, 6000.0 / 111200.0, nullptr, RECT{0, 0, 120, 120});
        }
        // Comparing two truth values checks both ways: the line must be there when expected and
        // absent when not. The probes lie 35 pixels along the course line and 20 along the heading
        // line, short of both ends.
        EXPECT_EQ(At(95, 60) == red, c.course);
        EXPECT_EQ(At(60, 80) == green, c.heading);
    }
}

TEST_F(TargetDrawingTest, AVesselWhoseFixIsOldIsCrossedThrough)
{
    targets_test::LinearChart chart(-1.01, 50.01, 6000);
    CVessel v;
    v.position = {-1.0 * kDeg, 50.0 * kDeg};  // window point (60, 60)
    v.heading = 0;
    v.gpsModeColour = 0xFF0000;
    v.rings.settings.drawRings = false;
    const QRgb red = qRgb(255, 0, 0);
    // Clears the image before each drawing, so a ring left over from the previous one cannot be
    // mistaken for a new one.
    const auto draw = [&] {
        image.fill(Qt::white);
        QPainter painter(&image);
        DrawVessel(painter, v, chart, 0.05, nullptr, RECT{0, 0, 120, 120});
    };
    draw();
    EXPECT_NE(At(60 + 14, 60), red);  // a current position: no ring
    v.positionStale = true;
    draw();
    // Outside printing the ring's radius is 14 pixels. Its pen is 3 wide, so a pixel exactly on
    // the radius is fully red despite the smoothing.
    EXPECT_EQ(At(60 + 14, 60), red);  // the ring east of the symbol
    EXPECT_EQ(At(60, 60 - 14), red);  // and north of it
    v.positionStale = false;  // the next fix takes the mark away
    draw();
    EXPECT_NE(At(60 + 14, 60), red);
}

TEST_F(TargetDrawingTest, ScreenRingsAtTheirSpacing)
{
    CRangeRings rings;
    rings.settings.ringCount = 2;
    rings.settings.rangeUnits = 2;
    rings.settings.radiusMetres = 25;
    rings.settings.lineWidth = 1;
    // These extras are off because the probes lie due east and due north, where quadrant lines or
    // labels could colour them.
    rings.settings.drawQuadrantLines = false;
    rings.settings.drawDegreeTicks = false;
    rings.settings.labelRangeRings = false;
    rings.settings.labelCompassRose = false;
    {
        QPainter painter(&image);
        DrawScreenRangeRings(painter, rings, 60, 60, 1.0, 0.0);
    }
    const QRgb green = qRgb(0, 128, 0);
    // At one pixel a metre the two rings lie at 25 and 50 pixels. The white probe at 37 falls
    // between them.
    EXPECT_EQ(At(60 + 25, 60), green);
    EXPECT_EQ(At(60, 60 - 50), green);
    EXPECT_EQ(At(60 + 37, 60), kWhite);
}

TEST_F(TargetDrawingTest, TenderCircleAndArrow)
{
    CTender t;
    t.colour = 0x00FF00;
    t.symbol = 1;
    t.size = 0;
    t.showLabel = false;
    {
        QPainter painter(&image);
        DrawTender(painter, t, POINT{60, 60}, t.GetDrawingAngle());
    }
    // Size 0 gives a radius of 10 pixels, so 5 to the right is inside and 12 to the right is
    // outside.
    EXPECT_EQ(At(65, 60), qRgb(0, 255, 0));
    EXPECT_EQ(At(72, 60), kWhite);

    image.fill(Qt::white);
    t.symbol = 0;
    // The tender's heading is set in degrees, unlike the vessel's, which is multiplied by kDeg;
    // GetDrawingAngle supplies the radians.
    t.heading = 90;
    {
        QPainter painter(&image);
        DrawTender(painter, t, POINT{60, 60}, t.GetDrawingAngle());
    }
    EXPECT_EQ(At(66, 60), qRgb(0, 255, 0));  // heading east
    EXPECT_EQ(At(60, 52), kWhite);
}

TEST_F(TargetDrawingTest, BaseStationOnlyWhenActive)
{
    targets_test::LinearChart chart(-1.01, 50.01, 6000);
    CBaseStation s;
    s.position = {-1.0 * kDeg, 50.0 * kDeg};
    s.rings.settings.drawRings = false;
    s.showLabel = false;
    s.symbol = 5;  // a filled square
    s.sizeStep = 4;
    {
        QPainter painter(&image);
        DrawBaseStation(painter, s, chart, GlobalSpheroid(), GreatCircle);
    }
    // The whole image is compared with a blank one, so a single stray pixel from an inactive
    // station would fail.
    EXPECT_EQ(image, [&] {
        QImage blank(120, 120, QImage::Format_RGB32);
        blank.fill(Qt::white);
        return blank;
    }());
    s.active = true;
    {
        QPainter painter(&image);
        DrawBaseStation(painter, s, chart, GlobalSpheroid(), GreatCircle);
    }
    int red = 0;
    // Counts red pixels in a box of 20 by 20 around the station, so the test does not depend on
    // the symbol's exact outline.
    for (int y = 50; y < 70; ++y)
        for (int x = 50; x < 70; ++x)
            red += At(x, y) == qRgb(255, 0, 0);
    EXPECT_GT(red, 0);
}

TEST_F(TargetDrawingTest, TrailThinnedToOneDotPerFourDotSizes)
{
    targets_test::LinearChart chart(0, 1, 3000);  // 3 pixels per 0.001 degree
    CSingleTrail trail;
    trail.settings.dotSize = 2;
    trail.settings.colour = 0x0000FF;
    // Ten points at x 10, 13 and so on up to 37, all at y 60: the latitude lies 60 pixels below
    // the chart's top at 1 degree.
    for (int i = 0; i < 10; ++i)
        trail.AddPoint((10 + 3 * i) / 3000.0 * kDeg, (1 - 60 / 3000.0) * kDeg);
    {
        QPainter painter(&image);
        // Without an outline the dots stay small enough for the skipped positions between them to
        // remain white.
        painter.setPen(Qt::NoPen);
        DrawVesselTrail(painter, trail, chart);
    }
    // Points 3 pixels apart, spacing above 8: every third point (x 10, 19, 28, 37).
    for (int x : {10, 19, 28, 37})
        EXPECT_EQ(At(x, 60), qRgb(255, 0, 0)) << x;
    // These points lie 3 and 6 pixels after a drawn dot, too near to get one of their own.
    for (int x : {13, 16, 22, 25})
        EXPECT_EQ(At(x, 60), kWhite) << x;
}

TEST_F(TargetDrawingTest, LayersConnectedWithTheirSwitches)
{
    CChartLayerTable table;
    CVessel vessel;
    CTender tender;
    CBaseStation station;
    // The table is given pointers, so changes made to the objects after connecting show up in the
    // next ReadSwitches.
    ConnectVesselLayers(table, {&vessel, &tender, &station, nullptr});
    for (ChartLayer layer : {ChartLayer::VesselTrail, ChartLayer::Vessel, ChartLayer::Tender, ChartLayer::BaseStation})
        EXPECT_TRUE(table.IsConnected(layer)) << ChartLayerName(layer);

    vessel.trail.settings.enable = true;
    vessel.trail.settings.show = true;
    tender.source = kTenderNoSource;
    ChartLayerSwitches switches;
    table.ReadSwitches(switches);
    EXPECT_TRUE(switches.showTrail);
    EXPECT_FALSE(switches.tenderHasSource);
    tender.source = kTenderAis;
    // Only `show` is turned off while `enable` stays on, which proves that enabling alone does not
    // show the trail.
    vessel.trail.settings.show = false;
    table.ReadSwitches(switches);
    EXPECT_FALSE(switches.showTrail);
    EXPECT_TRUE(switches.tenderHasSource);
}

TEST_F(TargetDrawingTest, PrintingScalesTheSymbolAndPutsThePensBack)
{
    targets_test::LinearChart chart(-1.01, 50.01, 6000);
    CVessel v;
    v.position = {-1.0 * kDeg, 50.0 * kDeg};
    v.heading = 0;
    v.gpsModeColour = 0xFF0000;
    v.rings.settings.drawRings = false;
    v.coursePredictorPen.width = 2;
    {
        QPainter painter(&image);
        DrawVesselForPrint(painter, v, chart, 0.05, nullptr, RECT{0, 0, 120, 120}, 3.0, 3.0);
    }
    // This pixel is 25 above the centre, where the hull test finds white for an arrow at screen
    // scale.
    EXPECT_EQ(At(60, 35), kBlue);  // the arrow three times its screen size
    EXPECT_EQ(v.coursePredictorPen.width, 2);
    // The scale is global, so one left at 3 would enlarge whatever is drawn next.
    EXPECT_EQ(GetTargetPrintScaleX(), 1.0);
    EXPECT_EQ(GetTargetPrintScaleY(), 1.0);
}

}  // namespace
