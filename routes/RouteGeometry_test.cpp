#include <gtest/gtest.h>

#include <cmath>

#include "charts/ChartMapping.h"
#include "routes/Route.h"
#include "routes/RouteSpheroid.h"

namespace {

constexpr double kDeg = 0.017453292519943;

// A chart 1000 pixels per degree with its top-left corner at 51N 2W; the whole segment is
// always inside it.
class LinearChart : public IChartMapping {
public:
    bool GeoToScreen(const tagXY& p, POINT& out, bool) override
    {
        ++conversions;
        out.x = static_cast<int>(std::lround((p.x / kDeg + 2.0) * 1000.0));
        out.y = static_cast<int>(std::lround((51.0 - p.y / kDeg) * 1000.0));
        return true;
    }
    bool ClipLineToChart(const tagXY& a, const tagXY& b, std::vector<SegmentPart>& pieces) override
    {
        pieces = {{a, b}};
        return clipOk;
    }
    bool IsPrinting() const override { return false; }
    double GetPrintScaleX() const override { return 4.6; }
    double GetPrintScaleY() const override { return 4.8; }
    bool clipOk = true;
    int conversions = 0;
};

CRoute MakeRoute(int method, std::initializer_list<std::pair<double, double>> points)
{
    CRoute r;
    r.SetSailingMethod(method);
    for (auto [lat, lon] : points) {
        CWaypoint w;
        w.position = {lon * kDeg, lat * kDeg};
        r.AppendPoint(w);
    }
    return r;
}

POINT Screen(double lat, double lon)
{
    LinearChart chart;
    POINT p;
    chart.GeoToScreen({lon * kDeg, lat * kDeg}, p, false);
    return p;
}

TEST(HitTestLeg, RhumbLegsByTheirOneBasedNumber)
{
    CRoute r = MakeRoute(1, {{50.0, -1.0}, {50.0, -0.5}, {50.3, -0.5}});
    LinearChart chart;
    EXPECT_EQ(r.HitTestLeg(Screen(50.0, -0.75), chart), 1);
    POINT near = Screen(50.15, -0.5);
    near.x += 15;
    EXPECT_EQ(r.HitTestLeg(near, chart), 2);
    near.x += 4;  // 19 pixels off
    EXPECT_EQ(r.HitTestLeg(near, chart), -1);
    chart.clipOk = false;
    EXPECT_EQ(r.HitTestLeg(Screen(50.0, -0.75), chart), -1);
}

TEST(HitTestLeg, GreatCircleLegsUseThePointsOfTheLastDrawing)
{
    CRoute r = MakeRoute(0, {{50.0, -1.0}, {50.0, 1.0}});
    LinearChart chart;
    EXPECT_EQ(r.HitTestLeg(Screen(50.0, 0.0), chart), -1);  // not drawn yet: no points
    ASSERT_TRUE(r.greatCircleStale);
    ASSERT_EQ(r.BuildGreatCirclePoints(), 1);
    EXPECT_FALSE(r.greatCircleStale);
    // The geodesic bulges north of the parallel: about 0.0044 degree (4 pixels) in the middle.
    EXPECT_EQ(r.HitTestLeg(Screen(50.0044, 0.0), chart), 1);
    // A moved point makes the route stale; the hit test keeps the old points until redrawn.
    r.GetPointAt(2)->waypoint.position = {1.0 * kDeg, 50.5 * kDeg};
    r.RecomputeLegs();
    r.greatCircleStale = true;
    EXPECT_EQ(r.HitTestLeg(Screen(50.0044, 0.0), chart), 1);
}

TEST(GreatCirclePoints, ADoubledPointDoesNotHideTheRestOfTheRoute)
{
    CRoute r = MakeRoute(0, {{50.0, -1.0}, {50.0, -1.0}, {51.0, -1.0}});
    ASSERT_EQ(r.BuildGreatCirclePoints(), 1);
    ASSERT_EQ(r.greatCirclePoints.size(), 2u);
    EXPECT_EQ(r.greatCirclePoints[0].count, 0);
    EXPECT_GE(r.greatCirclePoints[1].count, 2);
}

// Distance of a corridor vertex from a leg's track, as the location measures it.
double CrossOf(const CRoute& r, int leg, const tagXY& p)
{
    const tagXY& s = r.GetPointAt(leg + 1)->waypoint.position;
    const tagXY& e = r.GetPointAt(leg + 2)->waypoint.position;
    double along, cross, toGo;
    RouteSpheroid().GetCrossTrack(p.x, p.y, s.x, s.y, e.x, e.y, 1, &along, &cross, &toGo, 1);
    return cross;
}

TEST(Corridor, TwoPointsGiveTwoStraightOffsetLines)
{
    CRoute r = MakeRoute(1, {{50.0, -1.0}, {50.2, -0.6}});
    r.portWidth = 300.0;
    r.starboardWidth = 600.0;
    std::vector<tagXY> port, starboard;
    r.ComputeCorridor(port, starboard);
    ASSERT_EQ(port.size(), 2u);
    ASSERT_EQ(starboard.size(), 2u);
    for (const tagXY& p : port)
        EXPECT_NEAR(CrossOf(r, 0, p), -300.0, 0.5);
    for (const tagXY& p : starboard)
        EXPECT_NEAR(CrossOf(r, 0, p), 600.0, 0.5);
}

TEST(Corridor, CornersLieOnBothLegsOffsetLines)
{
    CRoute r = MakeRoute(1, {{50.0, -1.0}, {50.0, -0.5}, {50.3, -0.2}, {50.3, 0.3}});
    r.portWidth = 500.0;
    r.starboardWidth = 800.0;
    std::vector<tagXY> port, starboard;
    r.ComputeCorridor(port, starboard);
    // Offsets of points 1 and 2, the corners at points 2 and 3, the offset of point 4.
    ASSERT_EQ(port.size(), 5u);
    ASSERT_EQ(starboard.size(), 5u);
    for (int corner = 2; corner <= 3; ++corner) {
        const int before = corner - 2, after = corner - 1;
        // The offset lines meet in the plane of longitude and latitude: a metre or two off
        // the geodesic offsets at these widths.
        EXPECT_NEAR(CrossOf(r, before, port[corner]), -500.0, 2.0) << corner;
        EXPECT_NEAR(CrossOf(r, after, port[corner]), -500.0, 2.0) << corner;
        EXPECT_NEAR(CrossOf(r, before, starboard[corner]), 800.0, 2.0) << corner;
        EXPECT_NEAR(CrossOf(r, after, starboard[corner]), 800.0, 2.0) << corner;
    }
}

TEST(Corridor, LegsInLineKeepTheOffsetAndGreatCircleRoutesHaveNone)
{
    CRoute r = MakeRoute(1, {{0.0, -1.0}, {0.0, -0.5}, {0.0, 0.0}});
    std::vector<tagXY> port, starboard;
    r.ComputeCorridor(port, starboard);
    ASSERT_EQ(port.size(), 4u);
    EXPECT_EQ(port[2], port[1]);  // parallel offset lines: the previous end
    for (const tagXY& p : port)
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    CRoute gc = MakeRoute(0, {{50.0, -1.0}, {50.2, -0.6}});
    gc.showCorridor = true;
    gc.ComputeCorridor(port, starboard);
    EXPECT_TRUE(port.empty());
}

// The label size is a size on the screen (a printer's page converts it at the screen's
// resolution): the print scale, printer pixels per screen pixel, multiplies it once.
TEST(RoutePrintScale, LabelsAndPensScaleAndComeBack)
{
    CRoute r;
    r.SetLineWidth(2);
    LinearChart chart;  // 4.6 and 4.8 printer pixels per screen pixel: s = 4
    r.SetPrintScale(chart);
    EXPECT_EQ(GetRouteLabelSize(), 320);
    EXPECT_EQ(r.routePen.width, 8);
    EXPECT_EQ(r.lineWidth, 2);
    r.ResetScreenScale();
    EXPECT_EQ(GetRouteLabelSize(), 80);
    EXPECT_EQ(r.routePen.width, 2);
}

}  // namespace
