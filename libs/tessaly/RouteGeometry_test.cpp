/*
 * Checks the legs, turns and corridors that CRoute::Recalculate stores in a route's points, mostly
 * against GeographicLib's WGS84 geodesics as an independent reference. A test builds a route from
 * degree positions, sets its mode, radius or corridor widths, calls Recalculate once and reads the
 * points back with GetAt. The settings have to be in place before that call, because the stored
 * values are computed from them there and nowhere else. Expected values come from a reference
 * table, from simple geometry such as r * sqrt(2), or from marker values that must survive
 * untouched.
 */
#include <GeographicLib/Geodesic.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>

#include "libs/tessaly/Route.h"

using namespace tessaly;

namespace {

// Radians in one degree: multiplying gives the radians a route stores, dividing gives the degrees
// GeographicLib takes.
constexpr double kDeg = std::numbers::pi / 180.0;
const GeographicLib::Geodesic& Wgs84() { return GeographicLib::Geodesic::WGS84(); }

// Takes latitude first, in degrees, whereas Distance and Azimuth take longitude first, in radians.
// The fields not set here keep RouteDef's defaults, which several tests rely on being zero.
RouteDef PointAt(double latDeg, double lonDeg)
{
    RouteDef p;
    p.Latitude = latDeg * kDeg;
    p.Longitude = lonDeg * kDeg;
    return p;
}

// Geodesic distance in metres between two radian positions (longitude first).
double Distance(double lon1, double lat1, double lon2, double lat2)
{
    double s = 0.0;
    Wgs84().Inverse(lat1 / kDeg, lon1 / kDeg, lat2 / kDeg, lon2 / kDeg, s);
    return s;
}

// Geodesic azimuth at the first position towards the second, in degrees. GeographicLib reports
// west as -90 rather than 270, so results are compared through AngleDiff.
double Azimuth(double lon1, double lat1, double lon2, double lat2)
{
    double s = 0.0, a1 = 0.0, a2 = 0.0;
    Wgs84().Inverse(lat1 / kDeg, lon1 / kDeg, lat2 / kDeg, lon2 / kDeg, s, a1, a2);
    return a1;
}

// Solves the direct geodesic problem from the position of `from`; its other fields are not carried
// into the new point.
RouteDef Direct(const RouteDef& from, double azimuthDeg, double metres)
{
    double lat = 0.0, lon = 0.0;
    Wgs84().Direct(from.Latitude / kDeg, from.Longitude / kDeg, azimuthDeg, metres, lat, lon);
    return PointAt(lat, lon);
}

// The remainder lies within -180 to 180, so bearings that differ by whole turns compare as equal:
// 270 against -90 gives 360, which reduces to 0.
double AngleDiff(double a, double b)
{
    return std::remainder(a - b, 360.0);
}

// A north-then-east right-angle turn at B, 10 km legs.
CRoute RightAngleRoute(double radius)
{
    // B is reached due north along a meridian, so the way back to A bears 180 degrees there, and C
    // is laid out at 90 degrees from B itself. The angle at B is therefore a true right angle
    // whatever the curvature of the legs.
    const RouteDef a = PointAt(50.0, -1.0);
    const RouteDef b = Direct(a, 0.0, 10000.0);
    const RouteDef c = Direct(b, 90.0, 10000.0);
    CRoute route;
    for (const RouteDef& p : {a, b, c})
        route.Add(p);
    // Turns are computed only with this flag on and a positive radius, so a radius of 0 still
    // gives a route without turns.
    route.m_useRadius = true;
    route.m_defaultRadius = radius;
    return route;
}

}  // namespace

// Legs against GeodSolve (great circle) and RhumbSolve (rhumb line): the table the program's
// route tests use, made by tools/route-reference/make_route_reference.sh.
TEST(TessalyRouteGeometry, LegsAgreeWithGeodSolveAndRhumbSolve)
{
    std::ifstream in(QUORL_SOURCE_DIR "/routes/testdata/route_legs.txt");
    ASSERT_TRUE(in.good());
    std::string line;
    int legs = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        double lat1, lon1, lat2, lon2, gs, ga1, ga2, rs, ra;
        // Column order: both positions in degrees, then the geodesic's distance and its azimuths
        // at the two ends, then the rhumb line's distance and its single constant azimuth.
        fields >> lat1 >> lon1 >> lat2 >> lon2 >> gs >> ga1 >> ga2 >> rs >> ra;
        // Mode 0 is held against the geodesic columns and mode 1 against the rhumb line columns.
        for (int mode : {0, 1}) {
            CRoute route;
            RouteDef p1, p2;
            ASSERT_TRUE(SetPositionFromDegrees(p1.Longitude, p1.Latitude, lat1, lon1));
            ASSERT_TRUE(SetPositionFromDegrees(p2.Longitude, p2.Latitude, lat2, lon2));
            route.Add(p1);
            route.Add(p2);
            route.m_computeMode = mode;
            route.Recalculate();
            // A leg's values are stored in the point where it starts, so the only leg of this
            // route is at index 0.
            const RouteDef& leg = route.GetAt(0);
            // The rhumb tolerance grows with the leg: at 1,000 km it is 0.001 + 0.0003 = 0.0013 m.
            const double s = mode == 0 ? gs : rs;
            // The normal-section series is within 4 mm up to 2,500 km; longer legs take the
            // exact geodesic. Rhumb lines within 0.3 mm per 1000 km.
            EXPECT_NEAR(leg.LegDistance, s, mode == 0 ? 0.005 : 0.001 + 3e-10 * s) << line << " mode " << mode;
            const double bearing = mode == 0 ? ga1 : ra;
            EXPECT_NEAR(AngleDiff(leg.LegBearing, bearing), 0.0, mode == 0 ? 0.003 : 1e-6) << line;
            // The reverse bearing looks back from the second point to the first, while the table's
            // second azimuth carries on forwards, hence the added 180 degrees.
            if (mode == 0)
                EXPECT_NEAR(AngleDiff(leg.ReverseBearing, ga2 + 180.0), 0.0, 0.003) << line;
            else
                EXPECT_NEAR(AngleDiff(leg.ReverseBearing, ra + 180.0), 0.0, 1e-6) << line;
            // atan2 answers within -180 to 180, so LegBearing is reduced to the same range before
            // the two are compared.
            EXPECT_NEAR(std::atan2(leg.LegBearingSin, leg.LegBearingCos) / kDeg, std::remainder(leg.LegBearing, 360.0),
                        1e-6);
            // The first point's KP was left at 0, so the second point's post is simply the leg in
            // kilometres.
            EXPECT_NEAR(route.GetAt(1).KP, leg.LegDistance / 1000.0, 1e-12);
            EXPECT_NEAR(route.GetAt(1).DistanceFromStart, leg.LegDistance, 1e-9);
            EXPECT_NEAR(leg.KPPerMetre, 0.001, 1e-15);
            EXPECT_DOUBLE_EQ(route.m_totalLength, leg.LegDistance);
        }
        ++legs;
    }
    // Without this a table that holds only comments would pass, since the loop would check
    // nothing.
    EXPECT_GE(legs, 10);
}

// With fewer than two points the leg, turn and corridor steps return before writing, and the total
// is a sum over no legs.
TEST(TessalyRouteGeometry, OnePointRouteComputesNothing)
{
    CRoute route;
    RouteDef p = PointAt(50, -1);
    p.KP = 3.0;
    route.Add(p);
    // A width other than zero makes sure a corridor that was computed by mistake would show in the
    // point.
    route.m_portCorridorWidth = 100;
    route.Recalculate();
    EXPECT_EQ(route.m_totalLength, 0.0);
    EXPECT_EQ(route.GetAt(0).LegDistance, 0.0);
    EXPECT_EQ(route.GetAt(0).PortCorridorLongitude, 0.0);
    EXPECT_EQ(route.GetAt(0).KP, 3.0);
}

// The last two points coincide, which adds a zero-length leg to the two real ones and tests the
// division by leg length.
TEST(TessalyRouteGeometry, KilometrePostsAccumulateFromTheFirstPoint)
{
    CRoute route;
    RouteDef first = PointAt(50, -1);
    first.KP = 12.0;  // the first point's own post is where counting starts
    route.Add(first);
    route.Add(PointAt(50.1, -1));
    route.Add(PointAt(50.2, -1));
    RouteDef same = PointAt(50.2, -1);
    route.Add(same);
    route.Recalculate();
    const double d0 = route.GetAt(0).LegDistance, d1 = route.GetAt(1).LegDistance;
    EXPECT_NEAR(route.GetAt(2).KP, 12.0 + (d0 + d1) / 1000.0, 1e-9);
    // The distance counts from 0 at the first point, so the starting post of 12 km enters KP but
    // not this value.
    EXPECT_NEAR(route.GetAt(2).DistanceFromStart, d0 + d1, 1e-6);
    EXPECT_EQ(route.GetAt(2).LegDistance, 0.0);
    EXPECT_EQ(route.GetAt(2).KPPerMetre, 1.0);  // a zero-length leg
    EXPECT_EQ(route.GetAt(3).LegDistance, 0.0);  // the last point's leg stays as read
    EXPECT_NEAR(route.m_totalLength, d0 + d1, 1e-6);
}

// Seen from B, A bears 180 degrees and C 90, so h is -90 degrees, which gives side +1. The leg
// angle and the turn angle are both 90 degrees.
TEST(TessalyRouteGeometry, RightAngleTurnToStarboard)
{
    const double r = 500.0;
    CRoute route = RightAngleRoute(r);
    route.Recalculate();
    const RouteDef& b = route.GetAt(1);
    EXPECT_EQ(b.TurnDirection, +1);
    EXPECT_NEAR(b.TurnLegAngle, std::numbers::pi / 2, 1e-9);
    EXPECT_NEAR(b.TurnAngle, std::numbers::pi / 2, 1e-9);
    // With r = 500 the arc is 500 * 1.5708, about 785.4 m.
    EXPECT_NEAR(b.TurnArcLength, r * std::numbers::pi / 2, 1e-6);
    EXPECT_EQ(b.TurnRadius, 0.0);  // the default is not made the point's own
    // The centre lies r / sin(45 degrees) from B, about 707.1 m.
    EXPECT_NEAR(Distance(b.Longitude, b.Latitude, b.TurnCentreLongitude, b.TurnCentreLatitude), r * std::sqrt(2.0), 0.01);
    EXPECT_NEAR(Distance(b.TurnCentreLongitude, b.TurnCentreLatitude, b.TurnStartLongitude, b.TurnStartLatitude), r, 0.01);
    EXPECT_NEAR(Distance(b.TurnCentreLongitude, b.TurnCentreLatitude, b.TurnEndLongitude, b.TurnEndLatitude), r, 0.01);
    // The circle touches the legs: the turn start lies on the incoming leg r before B, the
    // end on the outgoing leg r after it. The bearings from the centre are those at B, so the
    // meridians' convergence over the turn (here 1e-4 rad over 700 m) shifts them by a few
    // centimetres.
    EXPECT_NEAR(Distance(b.Longitude, b.Latitude, b.TurnStartLongitude, b.TurnStartLatitude), r, 0.1);
    EXPECT_NEAR(AngleDiff(Azimuth(b.Longitude, b.Latitude, b.TurnStartLongitude, b.TurnStartLatitude), 180.0), 0.0, 0.01);
    EXPECT_NEAR(Distance(b.Longitude, b.Latitude, b.TurnEndLongitude, b.TurnEndLatitude), r, 0.1);
    EXPECT_NEAR(AngleDiff(Azimuth(b.Longitude, b.Latitude, b.TurnEndLongitude, b.TurnEndLatitude), 90.0), 0.0, 0.01);
    // The centre is south-east of B, so the turn starts due west of it at 270 degrees. The end
    // adds the turn angle without wrapping, which is why 2 pi is expected and not 0.
    EXPECT_NEAR(b.TurnStartBearing, 1.5 * std::numbers::pi, 1e-6);
    EXPECT_NEAR(b.TurnEndBearing, 2.0 * std::numbers::pi, 1e-6);
}

// C bears 270 degrees from B, so h is +90 degrees, or -270 if that bearing is reported as -90;
// both choose side -1.
TEST(TessalyRouteGeometry, TurnToPortMirrorsTheStarboardTurn)
{
    const RouteDef a = PointAt(50.0, -1.0);
    const RouteDef b = Direct(a, 0.0, 10000.0);
    const RouteDef c = Direct(b, 270.0, 10000.0);
    CRoute route;
    for (const RouteDef& p : {a, b, c})
        route.Add(p);
    route.m_useRadius = true;
    route.m_defaultRadius = 300.0;
    route.Recalculate();
    const RouteDef& t = route.GetAt(1);
    EXPECT_EQ(t.TurnDirection, -1);
    EXPECT_NEAR(AngleDiff(Azimuth(t.Longitude, t.Latitude, t.TurnEndLongitude, t.TurnEndLatitude), 270.0), 0.0, 0.01);
    EXPECT_NEAR(Distance(t.Longitude, t.Latitude, t.TurnStartLongitude, t.TurnStartLatitude), 300.0, 0.1);
}

TEST(TessalyRouteGeometry, TurnCases)
{
    // Straight on: the circle degenerates (no course change).
    {
        CRoute route;
        const RouteDef a = PointAt(50, -1);
        const RouteDef b = Direct(a, 0.0, 5000.0);
        for (const RouteDef& p : {a, b, Direct(b, 0.0, 5000.0)})
            route.Add(p);
        route.m_useRadius = true;
        route.m_defaultRadius = 200.0;
        route.Recalculate();
        // A leg angle of pi leaves a turn angle of 0, and the centre then stands exactly r beside
        // the point, as sin(pi / 2) is 1.
        EXPECT_NEAR(route.GetAt(1).TurnLegAngle, std::numbers::pi, 1e-9);
        EXPECT_NEAR(route.GetAt(1).TurnAngle, 0.0, 1e-9);
        EXPECT_NEAR(route.GetAt(1).TurnArcLength, 0.0, 1e-6);
    }
    // Doubling back: the turn fields stay as they were.
    {
        CRoute route;
        const RouteDef a = PointAt(50, -1);
        RouteDef b = Direct(a, 0.0, 5000.0);
        // Marker values that no computed turn would produce here; finding them afterwards shows
        // the fields were not written.
        b.TurnCentreLongitude = 123.0;
        b.TurnArcLength = 77.0;
        route.Add(a);
        route.Add(b);
        // From B both neighbours bear 180 degrees, so the leg angle falls below the reversal limit
        // and only TurnLegAngle is stored.
        route.Add(Direct(b, 180.0, 2000.0));
        route.m_useRadius = true;
        route.m_defaultRadius = 200.0;
        route.Recalculate();
        EXPECT_EQ(route.GetAt(1).TurnCentreLongitude, 123.0);
        EXPECT_EQ(route.GetAt(1).TurnArcLength, 77.0);
    }
    // A point's own radius wins over the default; use radius off leaves every turn alone.
    {
        CRoute route = RightAngleRoute(500.0);
        // The radius is set in place before Recalculate, giving an arc of 926 * pi / 2, about
        // 1454.5 m, instead of the default's 785.4 m.
        route.ElementAt(1).TurnRadius = 926.0;
        route.Recalculate();
        EXPECT_EQ(route.GetAt(1).TurnRadius, 926.0);
        EXPECT_NEAR(route.GetAt(1).TurnArcLength, 926.0 * std::numbers::pi / 2, 1e-6);
        CRoute off = RightAngleRoute(500.0);
        off.m_useRadius = false;
        off.Recalculate();
        EXPECT_EQ(off.GetAt(1).TurnRadius, 0.0);
        EXPECT_EQ(off.GetAt(1).TurnArcLength, 0.0);
    }
    // No radius at all: nothing is computed.
    {
        CRoute route = RightAngleRoute(0.0);
        route.Recalculate();
        EXPECT_EQ(route.GetAt(1).TurnArcLength, 0.0);
        EXPECT_EQ(route.GetAt(1).TurnDirection, 0);
    }
}

// Both points of a two-point route are ends, so the edges are plain perpendicular offsets and no
// corner is formed. Unequal widths would expose swapped sides.
TEST(TessalyRouteGeometry, CorridorEdgesLieAtTheirWidthsBesideTheLegs)
{
    CRoute route;
    route.Add(PointAt(50, -1));
    route.Add(PointAt(50, -0.8));
    route.m_portCorridorWidth = 1000.0;
    route.m_starboardCorridorWidth = 2000.0;
    route.Recalculate();
    for (int i = 0; i < 2; ++i) {
        const RouteDef& p = route.GetAt(i);
        // The last point has no leg of its own, so both ends are offset from the first point's leg
        // bearing.
        const double t = std::atan2(route.GetAt(0).LegBearingSin, route.GetAt(0).LegBearingCos) / kDeg;
        EXPECT_NEAR(Distance(p.Longitude, p.Latitude, p.PortCorridorLongitude, p.PortCorridorLatitude), 1000.0, 0.01);
        EXPECT_NEAR(Distance(p.Longitude, p.Latitude, p.StarboardCorridorLongitude, p.StarboardCorridorLatitude), 2000.0,
                    0.01);
        EXPECT_NEAR(AngleDiff(Azimuth(p.Longitude, p.Latitude, p.PortCorridorLongitude, p.PortCorridorLatitude), t - 90),
                    0.0, 1e-6);
    }
}

TEST(TessalyRouteGeometry, CorridorCornerOfARightAngleIsTheMitre)
{
    CRoute route = RightAngleRoute(0.0);
    route.m_useRadius = false;
    route.m_portCorridorWidth = 1000.0;
    route.m_starboardCorridorWidth = 1000.0;
    route.Recalculate();
    const RouteDef& b = route.GetAt(1);
    // Outside the turn (port) the corner lies w * sqrt(2) away to the north-west; inside it
    // the same distance to the south-east.
    EXPECT_NEAR(Distance(b.Longitude, b.Latitude, b.PortCorridorLongitude, b.PortCorridorLatitude), 1000 * std::sqrt(2.0), 5.0);
    // Offset lines are intersected as straight lines in longitude and latitude, not on the
    // ellipsoid, so the corner is matched only to within 5 m and half a degree.
    EXPECT_NEAR(AngleDiff(Azimuth(b.Longitude, b.Latitude, b.PortCorridorLongitude, b.PortCorridorLatitude), 315.0), 0.0, 0.5);
    EXPECT_NEAR(Distance(b.Longitude, b.Latitude, b.StarboardCorridorLongitude, b.StarboardCorridorLatitude),
                1000 * std::sqrt(2.0), 5.0);
    EXPECT_NEAR(AngleDiff(Azimuth(b.Longitude, b.Latitude, b.StarboardCorridorLongitude, b.StarboardCorridorLatitude), 135.0),
                0.0, 0.5);
}

// A corner from nearly parallel offset lines, or from longitudes either side of 180 degrees, could
// land far from its point. The mitre limit of four widths bounds it at 2,000 m here; the extra
// metre allows for that limit being measured approximately.
TEST(TessalyRouteGeometry, CorridorCornersStayBesideTheirPointAcrossTheDateLineAndOnLongStraightLegs)
{
    struct Case {
        const char* what;
        double lat[3], lon[3];
    } cases[] = {
        {"date line", {10.0, 10.0, 10.1}, {179.9, -179.9, -179.8}},
        {"great circle, long legs", {0.0, 0.0, 0.0}, {0.0, 20.0, 40.0}},
        {"nearly straight, high latitude", {70.0, 70.5, 71.0}, {5.0, 10.0, 15.0}},
    };
    for (const Case& c : cases) {
        CRoute route;
        for (int i = 0; i < 3; ++i)
            route.Add(PointAt(c.lat[i], c.lon[i]));
        route.m_computeMode = 0;
        route.m_portCorridorWidth = 500.0;
        route.m_starboardCorridorWidth = 500.0;
        route.Recalculate();
        const RouteDef& b = route.GetAt(1);
        EXPECT_LE(Distance(b.Longitude, b.Latitude, b.PortCorridorLongitude, b.PortCorridorLatitude), 4 * 500.0 + 1)
            << c.what;
        EXPECT_LE(Distance(b.Longitude, b.Latitude, b.StarboardCorridorLongitude, b.StarboardCorridorLatitude),
                  4 * 500.0 + 1)
            << c.what;
        // Corners are worked out in longitudes unwrapped around their point, so this checks they
        // are wrapped back before being stored.
        EXPECT_LE(std::fabs(b.PortCorridorLongitude), std::numbers::pi) << c.what;
    }
}
