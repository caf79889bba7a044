// Radar targets on small images: where a target's position falls, its status colour, its
// course vector's length and direction, the cross of a lost target, and the targets the layer
// leaves out.

#include "instruments/qt/ArpaDrawing.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "charts/qt/ChartLayers.h"
#include "foundation/DelimitedText.h"
#include "instruments/Arpa.h"
#include "instruments/InstrumentTestSupport.h"
#include "instruments/TargetTestSupport.h"

namespace {

using targets_test::kDeg;

// The image is the shared canvas: each test paints on it with a painter in a block of its own, so
// painting has ended before pixels are read.
class ArpaDrawing : public ::testing::Test {
protected:
    ArpaDrawing()
    {
        // Labels are off because their box starts 11 pixels below the centre. In the south-up test
        // that is y = 71, right where the vector is looked for.
        arpa.settings.labelTargets = false;
        image.fill(Qt::white);
    }
    // Feeds one TTM sentence through the list's own parser and returns the record it made, so a
    // test can then set position or distance on it directly. A negative course leaves the course
    // field empty. The body must stay one that ParseSentence takes, because the lookup's result is
    // dereferenced at once.
    ArpaTargetRecord& Target(int number, char status, double course)
    {
        std::string body = "$RATTM," + std::to_string(number) + ",0,0,T,10.0," +
                           (course < 0 ? std::string() : std::to_string(course)) + ",T,,,N,," + status + ",,,";
        // The checksum covers the finished body, so it is appended last.
        AppendNmeaChecksum(body);
        arpa.ParseSentence(body);
        return *arpa.FindTarget(static_cast<std::int16_t>(number));
    }
    // An exact comparison: even a faintly tinted pixel counts as drawn on.
    bool IsWhite(int x, int y) const { return image.pixel(x, y) == qRgb(255, 255, 255); }

    // Declared ahead of arpa, so it is set up before the list is constructed and outlives it.
    instruments_test::SettingsDrive drive;
    CArpa arpa;
    // From a centre at 60 a 40-pixel vector ends at 100, which leaves room for an overshoot to
    // show. RGB32 pixels read back fully opaque, so they compare equal to qRgb values.
    QImage image{120, 120, QImage::Format_RGB32};
};

TEST_F(ArpaDrawing, CircleInStatusColourAndVectorAlongCourse)
{
    struct Case {
        char status;
        QRgb colour;
    } cases[] = {{'T', qRgb(0, 255, 0)}, {'Q', qRgb(255, 128, 0)}};
    // Each pass refills the image, or the green of the first case would still be there in the
    // second.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        image.fill(Qt::white);
        const ArpaTargetRecord& t = Target(1, c.status, 90.0);
        {
            QPainter painter(&image);
            DrawArpaTarget(painter, arpa, 60, 60, t, 0.0);
        }
        EXPECT_EQ(image.pixel(60, 60 - kArpaCircleRadius), c.colour);  // the circle's top
        EXPECT_TRUE(IsWhite(55, 60));  // hollow (west of the centre, off the vector)
        // The dotted vector runs east 40 pixels and no further.
        int last = 0;
        // Keeps the furthest matching pixel, so gaps between the dots don't matter. Without a
        // vector the last match would be the circle's edge at 68, far from the expected 100.
        for (int x = 60; x < 120; ++x)
            if (image.pixel(x, 60) == c.colour)
                last = x;
        EXPECT_NEAR(last, 60 + kArpaVectorLength, 1);
        EXPECT_TRUE(IsWhite(60, 60 - kArpaCircleRadius - 4));  // nothing drawn north
    }
}

TEST_F(ArpaDrawing, LostTargetGetsACrossAndChartAngleTurnsTheVector)
{
    // Course 0 would send a vector straight up through (60, 30), the point checked for white
    // below.
    const ArpaTargetRecord& lost = Target(2, 'L', 0.0);
    {
        QPainter painter(&image);
        DrawArpaTarget(painter, arpa, 60, 60, lost, 0.0);
    }
    // The cross arms reach 12 pixels out, so (71, 71) lies on a diagonal near its end and well
    // outside the circle of radius 8.
    EXPECT_EQ(image.pixel(60 + 11, 60 + 11), qRgb(255, 0, 0));
    EXPECT_TRUE(IsWhite(60, 60 - 30));  // no vector

    image.fill(Qt::white);
    const ArpaTargetRecord& turned = Target(3, 'T', 0.0);
    {
        QPainter painter(&image);
        DrawArpaTarget(painter, arpa, 60, 60, turned, 180.0);  // chart drawn south up
    }
    // Rows 75 to 99 lie between the circle's bottom at 68 and the vector's end at 100. One green
    // pixel is enough, since the line is dotted.
    bool south = false;
    for (int y = 75; y <= 99; ++y)
        south = south || image.pixel(60, y) == qRgb(0, 255, 0);
    EXPECT_TRUE(south);
}

TEST_F(ArpaDrawing, LayerDrawsTargetsWhereTheirPositionsFallOnTheChart)
{
    // The chart's top left corner is 2 W, 51 N. Longitude -1.5 gives x = (-1.5 + 2.0) * 100 = 50
    // and latitude 50.6 gives y = (51.0 - 50.6) * 100 = 40; longitude -0.5 gives x = 150, past the
    // 120-pixel width.
    targets_test::LinearChart chart(-2.0, 51.0, 100.0, 120, 120);  // 100 px per degree
    Target(1, 'T', -1).position = {-1.5 * kDeg, 50.6 * kDeg};       // (50, 40)
    Target(2, 'T', -1).position = {-0.5 * kDeg, 50.6 * kDeg};       // off the chart
    Target(3, 'T', -1);                                             // no position
    int drawn = 0;
    {
        QPainter painter(&image);
        drawn = DrawArpaTargets(painter, arpa, chart);
    }
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(image.pixel(50 + kArpaCircleRadius, 40), qRgb(0, 255, 0));
}

TEST_F(ArpaDrawing, RangeFilterLeavesFarTargetsOut)
{
    // The limit is in nautical miles and the distance in the target's own units, so it is
    // converted before comparing: 9.0 km / 1.852 = 4.86 is kept, while 5.8 statute miles * 1.609 /
    // 1.852 = 5.04 is beyond.
    struct Case {
        bool filter;
        int limit;
        double distance;
        char units;
        bool beyond;
    } cases[] = {
        {false, 5, 50.0, 'N', false},
        {true, 5, 5.0, 'N', false},  // on the limit: kept
        {true, 5, 5.1, 'N', true},
        {true, 5, 9.0, 'K', false},   // 4.86 NM
        {true, 5, 9.5, 'K', true},    // 5.13 NM
        {true, 5, 5.8, 'S', true},    // 5.04 NM
        {true, 0, 500.0, 'N', false}, // no limit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << c.units << " limit " << c.limit);
        arpa.settings.filterData = c.filter;
        arpa.settings.rangeFilter = c.limit;
        ArpaTargetRecord t;
        t.distance = c.distance;
        t.units = c.units;
        EXPECT_EQ(arpa.IsBeyondRangeFilter(t), c.beyond);
    }

    targets_test::LinearChart chart(-2.0, 51.0, 100.0, 120, 120);
    arpa.settings.filterData = true;
    arpa.settings.rangeFilter = 5;
    // The same position is drawn in the test above, so only the range filter can keep this target
    // off the image. The sentence gave distance 0 and units N; the distance is raised afterwards.
    ArpaTargetRecord& far = Target(1, 'T', -1);
    far.position = {-1.5 * kDeg, 50.6 * kDeg};
    far.distance = 10.0;  // NM: beyond the filter
    int drawn = 0;
    {
        QPainter painter(&image);
        drawn = DrawArpaTargets(painter, arpa, chart);
    }
    EXPECT_EQ(drawn, 0);
    EXPECT_TRUE(IsWhite(50 + kArpaCircleRadius, 40));
}

TEST_F(ArpaDrawing, TrailDotsWhenTheTrailIsShown)
{
    targets_test::LinearChart chart(-2.0, 51.0, 100.0, 120, 120);
    ArpaTargetRecord& t = Target(1, 'T', -1);
    // The target's circle spans x 42 to 58, clear of both trail points at x = 20, so colour found
    // there comes from the trail.
    t.position = {-1.5 * kDeg, 50.6 * kDeg};                                  // (50, 40)
    t.trail.AddPoint(-1.8 * kDeg, 50.6 * kDeg, 100, t.lastTrailPoint);        // (20, 40)
    t.trail.AddPoint(-1.8 * kDeg, 50.3 * kDeg, 100, t.lastTrailPoint);        // (20, 70)
    const QRgb trail = qRgb(255, 255, 0);
    {
        QPainter painter(&image);
        DrawArpaTargets(painter, arpa, chart);
    }
    EXPECT_TRUE(IsWhite(20, 40));  // trail off by default

    // Both switches have to be on before trails are drawn.
    arpa.settings.trail.enable = arpa.settings.trail.show = true;
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        DrawArpaTargets(painter, arpa, chart);
    }
    EXPECT_EQ(image.pixel(20, 40), trail);
    EXPECT_EQ(image.pixel(20, 70), trail);
    EXPECT_TRUE(IsWhite(20, 40 - arpa.settings.trail.dotSize - 2));
}

TEST_F(ArpaDrawing, LabelBoxBelowTheTarget)
{
    arpa.settings.labelTargets = true;
    // Centred at y = 30 to leave room for the box. Its frame starts at 41 and the circle ends at
    // 38, so the white pixel at 39 shows the gap between them.
    const ArpaTargetRecord& t = Target(4, 'T', -1);
    {
        QPainter painter(&image);
        DrawArpaTarget(painter, arpa, 60, 30, t, 0.0);
    }
    EXPECT_EQ(image.pixel(60, 30 + kArpaLabelGap), qRgb(0, 0, 0));  // the frame's top
    EXPECT_TRUE(IsWhite(60, 30 + kArpaLabelGap - 2));
}

TEST_F(ArpaDrawing, LayerFollowsTheRadarInputSetting)
{
    // The table is local and the list belongs to the fixture, so the list outlives the table's use
    // of it.
    CChartLayerTable table;
    ConnectArpaLayers(table, arpa);
    EXPECT_TRUE(table.IsConnected(ChartLayer::ArpaTargets));
    ChartLayerSwitches switches;
    table.ReadSwitches(switches);
    EXPECT_TRUE(switches.arpaEnabled);
    // No reconnecting here: the connected reader looks at the setting on every ReadSwitches, so
    // the change shows at the next read.
    arpa.settings.enableZadov = false;
    table.ReadSwitches(switches);
    EXPECT_FALSE(switches.arpaEnabled);
}

}  // namespace
