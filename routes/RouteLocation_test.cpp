#include <gtest/gtest.h>

#include <cmath>

#include "routes/Route.h"
#include "routes/RouteSpheroid.h"

namespace {

constexpr double kDeg = 0.017453292519943;

tagXY Pos(double latDeg, double lonDeg) { return {lonDeg * kDeg, latDeg * kDeg}; }

CRoute MakeRoute(std::initializer_list<std::pair<double, double>> points)
{
    CRoute r;
    r.SetSailingMethod(0);
    int i = 0;
    for (auto [lat, lon] : points) {
        CWaypoint w;
        w.name = "P" + std::to_string(++i);
        w.position = Pos(lat, lon);
        r.AppendPoint(w);
    }
    return r;
}

// East 0.5 degree, north 0.3 degree, east 0.5 degree: a left turn at B, then a right turn at C.
CRoute Staircase() { return MakeRoute({{50.0, -1.0}, {50.0, -0.5}, {50.3, -0.5}, {50.3, 0.0}}); }

double Distance(const tagXY& a, const tagXY& b)
{
    double d = 0;
    RouteSpheroid().GetGreatCircleCourse(a.y, a.x, b.y, b.x, &d, nullptr, nullptr);
    return d;
}

// The location rule as a table of positions along, beside, beyond and between the legs of a
// fresh route.
TEST(LocateOnRoute, PositionsAlongBesideAndBeyondTheRoute)
{
    struct Case {
        const char* where;
        double lat, lon;
        int leg;
        int state;
        int crossSign;  // -1 port (left), +1 starboard (right), 0 on the track
    };
    // The span of a leg is the band between the perpendiculars at its ends, so inside a turn a
    // position lies in the spans of both legs (state 3) even far from the corner.
    const Case cases[] = {
        {"before the first point", 50.0, -1.1, 0, kLocateBefore, 0},
        {"north of the first leg (port, inside the turn at B)", 50.01, -0.75, 0, kLocateOverlap, -1},
        {"south of the first leg (starboard)", 49.99, -0.75, 0, kLocateOnLeg, 1},
        {"west of the second leg (port, inside the turn at B)", 50.15, -0.51, 1, kLocateOverlap, -1},
        {"east of the second leg (starboard)", 50.15, -0.49, 1, kLocateOnLeg, 1},
        {"outside the left turn at B", 49.995, -0.49, 1, kLocateGap, 1},
        {"inside the left turn at B, nearer the second leg", 50.005, -0.505, 1, kLocateOverlap, -1},
        {"beside the last leg (inside the turn at C)", 50.29, -0.25, 2, kLocateOverlap, 1},
        {"beyond the last point", 50.3, 0.1, 2, kLocateBeyond, 0},
    };
    for (const Case& c : cases) {
        CRoute r = Staircase();
        double kp = -1, along = -1, cross = -1, toGo = -1;
        const tagXY p = Pos(c.lat, c.lon);
        EXPECT_EQ(r.LocateOnRoute(p, kp, along, cross, toGo), c.leg) << c.where;
        EXPECT_EQ(r.locateState, c.state) << c.where;
        const RoutePointDef& start = *r.GetPointAt(c.leg + 1);
        if (c.crossSign != 0)
            EXPECT_EQ(cross > 0 ? 1 : -1, c.crossSign) << c.where << " cross " << cross;
        if (c.state == kLocateOnLeg || c.state == kLocateOverlap) {
            EXPECT_NEAR(along + toGo, start.legDistance, 1.0) << c.where;
            EXPECT_NEAR(kp, start.kilometrePost + along / 1000.0, 1e-9) << c.where;
        }
        if (c.state == kLocateGap) {
            // Beyond leg 0 and before leg 1: the distance to the turning point B, all of
            // leg 1 to go, and B's kilometre post.
            EXPECT_NEAR(std::fabs(cross), Distance(p, start.waypoint.position), 1e-6);
            EXPECT_EQ(toGo, start.legDistance);
            EXPECT_EQ(along, 0.0);
            EXPECT_EQ(kp, start.kilometrePost);
        }
    }
}

TEST(LocateOnRoute, OutsideARightTurnTheNextLegIsCurrent)
{
    CRoute r = Staircase();
    double kp, along, cross, toGo;
    // Beyond the end of leg 1 (north of C) and before leg 2 (west of C): outside the right turn.
    EXPECT_EQ(r.LocateOnRoute(Pos(50.305, -0.505), kp, along, cross, toGo), 2);
    EXPECT_EQ(r.locateState, kLocateGap);
    EXPECT_LT(cross, 0.0);  // to port of the track
    EXPECT_EQ(kp, r.GetPointAt(3)->kilometrePost);
}

TEST(LocateOnRoute, AnEqualMeasureGoesToTheLaterLeg)
{
    // Legs 0 and 3 are the same leg A-B; a position beside it is as near to both.
    CRoute r = MakeRoute({{50.0, -1.0}, {50.0, -0.5}, {51.0, -0.7}, {50.0, -1.0}, {50.0, -0.5}});
    double kp, along, cross, toGo;
    EXPECT_EQ(r.LocateOnRoute(Pos(49.99, -0.75), kp, along, cross, toGo), 3);
}

TEST(LocateOnRoute, TooFewPointsAndAStaleLegIndex)
{
    CRoute one = MakeRoute({{50.0, -1.0}});
    double kp = 7, along = 7, cross = 7, toGo = 7;
    EXPECT_EQ(one.LocateOnRoute(Pos(50, -1), kp, along, cross, toGo), -1);
    EXPECT_EQ(kp, 7);  // outputs untouched
    EXPECT_EQ(toGo, 7);

    CRoute r = Staircase();
    r.currentLeg = 10;  // as a copy of a route with an active point leaves it
    r.locateState = kLocateOnLeg;
    EXPECT_EQ(r.LocateOnRoute(Pos(49.99, -0.75), kp, along, cross, toGo), 0);
    EXPECT_EQ(r.locateState, kLocateOnLeg);
}

// A copy of a route located before its start keeps that state with its active point as its
// leg: before the start holds only on the first leg, beyond the end only on the last, so the
// copy searches all legs and steers to the first point, not on past it.
TEST(LocateOnRoute, BeforeTheStartAndBeyondTheEndHoldOnlyOnTheFirstAndLastLeg)
{
    struct Case {
        const char* where;
        double lat, lon;
        int activePoint;
        int leg;
        int state;
    };
    for (const Case& c : {Case{"before the start", 50.0, -1.1, 2, 0, kLocateBefore},
                          Case{"beyond the end", 50.3, 0.1, 1, 2, kLocateBeyond}}) {
        SCOPED_TRACE(c.where);
        CRoute r = Staircase();
        double kp = 0, along = 0, cross = 0, toGo = 0;
        ASSERT_EQ(r.LocateOnRoute(Pos(c.lat, c.lon), kp, along, cross, toGo), c.leg);
        ASSERT_EQ(r.locateState, c.state);
        r.activePoint = c.activePoint;
        CRoute copy(r);
        ASSERT_EQ(copy.currentLeg, c.activePoint);
        EXPECT_EQ(copy.LocateOnRoute(Pos(c.lat, c.lon), kp, along, cross, toGo), c.leg);
        EXPECT_EQ(copy.locateState, c.state);
    }
}

TEST(LocateOnRoute, APositionOnTheTrackHasNoCrossTrack)
{
    CRoute r = Staircase();
    const RoutePointDef& a = *r.GetPointAt(1);
    tagXY p;
    RouteSpheroid().GetGreatCirclePosition(a.waypoint.position.y, a.waypoint.position.x, a.legDistance * 0.4,
                                           a.bearing * kDeg, &p.y, &p.x);
    double kp, along, cross, toGo;
    EXPECT_EQ(r.LocateOnRoute(p, kp, along, cross, toGo), 0);
    EXPECT_NEAR(cross, 0.0, 1e-6);
    EXPECT_NEAR(along, a.legDistance * 0.4, 1e-4);
    EXPECT_NEAR(toGo, a.legDistance * 0.6, 1e-4);
    EXPECT_NEAR(kp, a.legDistance * 0.4 / 1000.0, 1e-9);
}

TEST(LocateOnRoute, TheLegIsKeptWhileTheStateHolds)
{
    CRoute r = Staircase();
    double kp, along, cross, toGo;
    ASSERT_EQ(r.LocateOnRoute(Pos(50.001, -0.9), kp, along, cross, toGo), 0);
    double lastKp = kp;
    for (double lon = -0.85; lon < -0.52; lon += 0.05) {
        EXPECT_EQ(r.LocateOnRoute(Pos(50.001, lon), kp, along, cross, toGo), 0);
        EXPECT_GT(kp, lastKp);
        lastKp = kp;
    }
    r.ResetLocation();
    EXPECT_EQ(r.locateState, kLocateNone);
    EXPECT_EQ(r.currentLeg, -1);
}

// Rounding the left turn at B on its inside: the location moves on to leg 1 once the vessel is
// no farther from leg 1's track than from leg 0's, and never moves back while it stays in both
// spans.
TEST(LocateOnRoute, InsideATurnTheLegOnlyAdvances)
{
    CRoute r = Staircase();
    double kp, along, cross, toGo;
    ASSERT_EQ(r.LocateOnRoute(Pos(50.002, -0.56), kp, along, cross, toGo), 0);
    int lastLeg = 0;
    bool advanced = false;
    // A track that enters the overlap near leg 0 and leaves it near leg 1.
    const double track[][2] = {{50.002, -0.53}, {50.003, -0.515}, {50.005, -0.507}, {50.004, -0.508},
                               {50.010, -0.504}, {50.020, -0.503}, {50.050, -0.502}};
    for (const auto& p : track) {
        const int leg = r.LocateOnRoute(Pos(p[0], p[1]), kp, along, cross, toGo);
        EXPECT_GE(leg, lastLeg) << p[0] << " " << p[1];
        if (leg == 1) {
            advanced = true;
            EXPECT_NEAR(kp, r.GetPointAt(2)->kilometrePost + along / 1000.0, 1e-9);
        }
        lastLeg = leg;
    }
    EXPECT_TRUE(advanced);
    EXPECT_EQ(lastLeg, 1);
}

// Points inserted before the leg a position was located on leave the location on that leg (by
// its points, at its new number), so the next fix does not take a leg before it for it.
TEST(LocateOnRoute, TheLegFollowsItsPointsWhenPointsAreInsertedBeforeIt)
{
    for (const int at : {1, 2, 3}) {
        SCOPED_TRACE(at);
        CRoute r = Staircase();
        double kp = 0, along = 0, cross = 0, toGo = 0;
        const tagXY beyond = Pos(50.3, 0.1);
        ASSERT_EQ(r.LocateOnRoute(beyond, kp, along, cross, toGo), 2);
        ASSERT_EQ(r.locateState, kLocateBeyond);
        CWaypoint w;
        w.name = "N";
        w.position = Pos(49.9, -1.5);
        ASSERT_EQ(r.InsertPoint(w, at), 1);
        EXPECT_EQ(r.LocateOnRoute(beyond, kp, along, cross, toGo), 3);
        EXPECT_EQ(r.locateState, kLocateBeyond);
    }
}

// Beyond the last leg and before the first say where the route ends and starts: a route
// extended past its end (or before its start) is located anew, on the leg that now leads on.
TEST(LocateOnRoute, ARouteExtendedPastItsEndLocatesOnTheLegAdded)
{
    struct Case {
        const char* what;
        tagXY position;
        int insertAt;  // 0: appended
        tagXY added;
        int located;   // before the extension
        int locatedAfter;
        int stateBefore;
    };
    for (const Case& c : {Case{"appended beyond the end", Pos(50.3, 0.1), 0, Pos(50.3, 0.5), 2, 3, kLocateBeyond},
                          Case{"prepended before the start", Pos(50.0, -1.1), 1, Pos(50.0, -1.5), 0, 0, kLocateBefore}}) {
        SCOPED_TRACE(c.what);
        CRoute r = Staircase();
        double kp = 0, along = 0, cross = 0, toGo = 0;
        ASSERT_EQ(r.LocateOnRoute(c.position, kp, along, cross, toGo), c.located);
        ASSERT_EQ(r.locateState, c.stateBefore);
        CWaypoint w;
        w.name = "N";
        w.position = c.added;
        ASSERT_EQ(r.InsertPoint(w, c.insertAt == 0 ? r.GetPointCount() + 1 : c.insertAt), 1);
        EXPECT_EQ(r.LocateOnRoute(c.position, kp, along, cross, toGo), c.locatedAfter);
        EXPECT_EQ(r.locateState, kLocateOnLeg);
        EXPECT_NEAR(cross, 0.0, 50.0);
    }
}

}  // namespace
