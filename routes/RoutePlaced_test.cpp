// The route as placed: a point following the mouse is no point of it and a dragged point stands
// where it stood, for the location on the route, the points and the legs read through it; the
// click that places the point brings it in.
#include <gtest/gtest.h>

#include <string>

#include "routes/Route.h"
#include "routes/RouteFile.h"
#include "routes/RouteList.h"

namespace {

constexpr double kDeg = 0.017453292519943;

tagXY Pos(double latDeg, double lonDeg) { return {lonDeg * kDeg, latDeg * kDeg}; }

// A, B, C, D along 50 N, 0.2 degree apart, rhumb line.
CRoute Along50North()
{
    CRoute r;
    r.name = "R";
    const char* names[] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i) {
        CWaypoint w;
        w.name = names[i];
        w.position = Pos(50.0, -1.0 + 0.2 * i);
        r.AppendPoint(w);
    }
    return r;
}

// The point the route's location steers to at `at`: the end of the leg found (its start
// before the first leg), as the vessel takes it; 0 when the route cannot be located.
int SteeredPoint(CRoute& route, const tagXY& at)
{
    double kp = 0, along = 0, cross = 0, toGo = 0;
    const int leg = route.LocateOnRoute(at, kp, along, cross, toGo);
    if (leg < 0)
        return 0;
    return route.locateState == kLocateBefore ? leg + 1 : leg + 2;
}

void Float(CRoute& route, CRoute::FloatingEnd end, const tagXY& mouse)
{
    CWaypoint follower;
    follower.name = "F";
    follower.position = mouse;
    ASSERT_EQ(end == CRoute::kFirstPointFloats ? route.PrependPoint(follower) : route.AppendPoint(follower), 1);
    route.SetFloatingEnd(end);
}

TEST(RoutePlaced, AnEndFollowingTheMouseIsNoPointOfTheRouteAsPlaced)
{
    struct Case {
        const char* what;
        CRoute::FloatingEnd end;
        tagXY vessel, mouse;
        const char* steered;  // the point placed the location steers to
    };
    // The mouse rests where, were the follower a point, the vessel would lie on its leg.
    const Case cases[] = {
        {"appended beyond the last point, the vessel past it", CRoute::kLastPointFloats, Pos(50.0, -0.3),
         Pos(50.0, -0.1), "D"},
        {"prepended between the vessel and the first point", CRoute::kFirstPointFloats, Pos(50.0, -1.3),
         Pos(50.0, -1.1), "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CRoute route = Along50North();
        EXPECT_STREQ(route.GetPointAt(SteeredPoint(route, c.vessel))->waypoint.name.c_str(), c.steered);
        const double placedLength = route.PlacedLegsFrom(1);
        Float(route, c.end, c.mouse);
        ASSERT_EQ(route.GetPointCount(), 5);
        EXPECT_EQ(route.LastPlacedPoint() - route.FirstPlacedPoint() + 1, 4);
        const int follower = c.end == CRoute::kFirstPointFloats ? 1 : 5;
        EXPECT_EQ(route.PlacedWaypoint(follower), nullptr);
        EXPECT_EQ(route.PlacedPosition(follower).x, kNoValue);
        EXPECT_DOUBLE_EQ(route.PlacedLegsFrom(1), placedLength) << "no leg to the follower";
        EXPECT_EQ(route.PlacedLegDistance(route.LastPlacedPoint()), 0.0);
        // Located afresh, and again as it was.
        for (const bool fresh : {true, false}) {
            if (fresh)
                route.ResetLocation();
            const int steered = SteeredPoint(route, c.vessel);
            ASSERT_TRUE(route.IsPlacedPoint(steered)) << steered;
            EXPECT_EQ(route.PlacedWaypoint(steered)->name, c.steered);
        }
    }
}

TEST(RoutePlaced, ADraggedPointStandsWhereItStoodUntilTheDragEnds)
{
    CRoute route = Along50North();
    const tagXY stood = route.GetPointAt(3)->waypoint.position;
    const double legB = route.GetPointAt(2)->legDistance, legC = route.GetPointAt(3)->legDistance;
    const double bearingB = route.GetPointAt(2)->bearing;
    const double kpC = route.GetPointAt(3)->kilometrePost;
    // South of the leg A-B, near B: on that leg, steering to B.
    const tagXY vessel = Pos(49.99, -0.82);
    EXPECT_EQ(SteeredPoint(route, vessel), 2);

    // C is taken and dragged to the vessel's side of B: under the mouse the leg B-C passes over
    // the vessel.
    route.BeginPointMove(3);
    EXPECT_EQ(route.MovedPoint(), 3);
    RoutePointDef moved = *route.GetPointAt(3);
    moved.waypoint.position = Pos(49.98, -0.84);
    ASSERT_EQ(route.SetPoint(moved, 3), 1);
    EXPECT_EQ(route.GetPointAt(3)->waypoint.position, moved.waypoint.position) << "drawn where the mouse is";
    EXPECT_EQ(route.PlacedPosition(3), stood);
    const CWaypoint* placed = route.PlacedWaypoint(3);
    ASSERT_NE(placed, nullptr);
    EXPECT_NE(placed, &route.GetPointAt(3)->waypoint);
    EXPECT_EQ(placed->name, "C");
    EXPECT_EQ(placed->position, stood);
    EXPECT_NEAR(route.PlacedLegDistance(2), legB, 1e-6);
    EXPECT_NEAR(route.PlacedLegDistance(3), legC, 1e-6);
    EXPECT_NEAR(route.PlacedLegBearing(2), bearingB, 1e-9);
    EXPECT_NEAR(route.PlacedLegsFrom(1), route.GetPointAt(1)->legDistance + legB + legC, 1e-6);
    for (const bool fresh : {false, true}) {
        if (fresh)
            route.ResetLocation();
        EXPECT_EQ(SteeredPoint(route, vessel), 2) << (fresh ? "located afresh" : "located on");
    }

    {
        // On the leg C-D as placed, on a route of its own: its kilometre post counts from C
        // where it stood.
        CRoute other = Along50North();
        other.BeginPointMove(3);
        ASSERT_EQ(other.SetPoint(moved, 3), 1);
        double kp = 0, along = 0, cross = 0, toGo = 0;
        ASSERT_EQ(other.LocateOnRoute(Pos(50.0, -0.5), kp, along, cross, toGo), 2);
        EXPECT_NEAR(kp, kpC + along / 1000.0, 1e-6) << "kilometre posts as placed";
    }

    // A point inserted before it leaves the drag on the same point.
    CWaypoint first;
    first.name = "Z";
    first.position = Pos(50.0, -1.2);
    ASSERT_EQ(route.PrependPoint(first), 1);
    EXPECT_EQ(route.MovedPoint(), 4);
    EXPECT_EQ(route.PlacedPosition(4), stood);
    ASSERT_EQ(route.DeletePoint(1, true), 1);
    EXPECT_EQ(route.MovedPoint(), 3);

    // A copy has no drag.
    CRoute copy(route);
    EXPECT_EQ(copy.MovedPoint(), -1);
    EXPECT_EQ(copy.PlacedPosition(3), moved.waypoint.position);

    // Placed by the click: where it now stands, the vessel on its leg.
    route.EndPointMove();
    EXPECT_EQ(route.MovedPoint(), -1);
    EXPECT_EQ(route.PlacedPosition(3), moved.waypoint.position);
    EXPECT_EQ(route.PlacedWaypoint(3), &route.GetPointAt(3)->waypoint);
    EXPECT_EQ(SteeredPoint(route, vessel), 3);
}

// What the route database and its text export hold while a point is dragged: the route as it
// was before the drag; after the click, the point where it was placed.
TEST(RoutePlaced, TheWritersWriteADraggedPointWhereItStood)
{
    struct Writer {
        const char* what;
        std::string (*bytes)(const CRouteList&);
    };
    for (const Writer& writer : {Writer{"the database", &CRouteFile::DatabaseBytes},
                                 Writer{"the text export", &CRouteFile::ExportBytes}}) {
        SCOPED_TRACE(writer.what);
        CRouteList list;
        list.name = "RDB1";
        ASSERT_EQ(list.Add(Along50North()), 1);
        const std::string before = writer.bytes(list);
        CRoute& route = *list.GetAt(1);
        route.BeginPointMove(2);
        RoutePointDef moved = *route.GetPointAt(2);
        moved.waypoint.position = Pos(50.1, -0.75);
        ASSERT_EQ(route.SetPoint(moved, 2), 1);
        EXPECT_EQ(writer.bytes(list), before);
        route.EndPointMove();
        EXPECT_NE(writer.bytes(list), before);
        CRouteList placed;
        placed.name = "RDB1";
        CRoute expected = Along50North();
        ASSERT_EQ(expected.SetPoint(moved, 2), 1);
        ASSERT_EQ(placed.Add(expected), 1);
        EXPECT_EQ(writer.bytes(list), writer.bytes(placed));
    }
}

TEST(RoutePlaced, TheDraggedPointRemovedEndsTheDrag)
{
    CRoute route = Along50North();
    route.BeginPointMove(2);
    ASSERT_EQ(route.DeletePoint(2, true), 1);
    EXPECT_EQ(route.MovedPoint(), -1);
    EXPECT_EQ(route.PlacedPosition(2), route.GetPointAt(2)->waypoint.position);
}

}  // namespace
