// The program's lists name every object they are about to free, whichever way it leaves,
// while it is still alive; a list without a handler announces nothing.
#include "routes/ListDepartures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "routes/Activation.h"
#include "routes/ActivationTestFakes.h"
#include "routes/BoundaryList.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"

namespace {

using activation_test::At;

// The names of the objects announced, in order, read when announced.
struct Heard {
    std::vector<std::string> names;
    DepartureHandler Handler()
    {
        return [this](const ListDepartures& leaving) {
            for (const CWaypoint* w : leaving.waypoints)
                names.push_back(w->name);
            for (const CRoute* r : leaving.routes)
                names.push_back(r->name + "(" + r->GetPointAt(1)->waypoint.name + ")");
            for (const CBoundary* b : leaving.boundaries)
                names.push_back(b->name);
        };
    }
};

void Fill(CWaypointList& list)
{
    list.RemoveAll();
    for (const char* name : {"A", "B", "C", "D"})
        list.Add(At(name, 50, -1));
}

TEST(ListDepartures, EveryWayOutOfTheWaypointListIsAnnounced)
{
    struct Case {
        const char* what;
        void (*act)(CWaypointList&);
        std::vector<std::string> heard;
    } cases[] = {
        {"RemoveAt", [](CWaypointList& l) { l.RemoveAt(2); }, {"B"}},
        {"RemoveAt outside", [](CWaypointList& l) { l.RemoveAt(5); }, {}},
        {"RemoveLast", [](CWaypointList& l) { l.RemoveLast(2); }, {"C", "D"}},
        {"RemoveLast beyond the count", [](CWaypointList& l) { l.RemoveLast(9); }, {"A", "B", "C", "D"}},
        {"RemoveAll", [](CWaypointList& l) { l.RemoveAll(); }, {"A", "B", "C", "D"}},
        {"ReplaceAll",
         [](CWaypointList& l) {
             CWaypointList fresh;
             fresh.Add(At("N", 51, -1));
             l.ReplaceAll(std::move(fresh));
         },
         {"A", "B", "C", "D"}},
        {"Move", [](CWaypointList& l) { l.Move(1, 4); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CWaypointList list;
        Fill(list);
        Heard heard;
        list.SetDepartureHandler(heard.Handler());
        c.act(list);
        EXPECT_EQ(heard.names, c.heard);
    }
}

TEST(ListDepartures, RoutesAndBoundariesAreAnnouncedWithTheirPoints)
{
    CRouteList routes;
    CRoute route;
    route.name = "R1";
    route.AppendPoint(At("R1a", 50, -1));
    routes.Add(route);
    route.name = "R2";
    routes.Add(route);
    Heard heard;
    const CWaypoint* point = &routes.GetAt(2)->GetPointAt(1)->waypoint;
    const CWaypoint* other = &routes.GetAt(1)->GetPointAt(1)->waypoint;
    bool pointLeaving = false, otherLeaving = false;
    routes.SetDepartureHandler([&](const ListDepartures& leaving) {
        heard.Handler()(leaving);
        pointLeaving = pointLeaving || leaving.Includes(point);
        otherLeaving = otherLeaving || leaving.Includes(other);
    });
    routes.SetAt(route, 2);  // the route stays; only its old points go
    EXPECT_TRUE(pointLeaving);
    EXPECT_FALSE(otherLeaving);
    routes.RemoveAt(1);
    routes.RemoveAll();
    EXPECT_EQ(heard.names, (std::vector<std::string>{"R1a", "R1(R1a)", "R2(R1a)"}));

    CBoundaryList boundaries;
    CBoundary boundary;
    boundary.name = "TSS";
    boundaries.Add(boundary);
    boundary.name = "SEP";
    boundaries.Add(boundary);
    Heard areas;
    boundaries.SetDepartureHandler(areas.Handler());
    boundaries.RemoveAt(2);
    CBoundaryList fresh;
    fresh.Add(boundary);
    boundaries.ReplaceAll(std::move(fresh));
    EXPECT_EQ(areas.names, (std::vector<std::string>{"SEP", "TSS"}));
    EXPECT_EQ(boundaries.GetCount(), 1);
    EXPECT_EQ(fresh.GetCount(), 0);
}

// Every way a point leaves a route of the list names it while it is alive: the list's own
// routes, whichever way they came in; a route copied out of the list, or of a list without a
// handler, names nothing.
TEST(ListDepartures, EveryWayOutOfARouteOfTheListIsAnnounced)
{
    struct Case {
        const char* what;
        void (*act)(CRoute&);
        std::vector<std::string> heard;
        int pointsLeft;
    } cases[] = {
        {"DeletePoint", [](CRoute& r) { r.DeletePoint(2, true); }, {"b"}, 3},
        {"DeletePoint of the only point",
         [](CRoute& r) {
             r.DeletePoints(1, 3);
             r.DeletePoint(1, true);
         },
         {"a", "b", "c", "d"}, 0},
        {"DeletePoint outside", [](CRoute& r) { r.DeletePoint(5, true); }, {}, 4},
        {"DeletePoints", [](CRoute& r) { r.DeletePoints(2, 3); }, {"b", "c"}, 2},
        {"RemoveAllPoints", [](CRoute& r) { r.RemoveAllPoints(); }, {"a", "b", "c", "d"}, 0},
        {"assignment",
         [](CRoute& r) {
             CRoute other;
             other.AppendPoint(At("n", 51, -1));
             r = other;
         },
         {"a", "b", "c", "d"}, 1},
        {"assignment of the same points", [](CRoute& r) { r = CRoute(r); }, {"a", "b", "c", "d"}, 4},
        {"SetPoint keeps the point", [](CRoute& r) { r.SetPoint(*r.GetPointAt(1), 2); }, {}, 4},
        {"InsertPoint and Reverse keep the points",
         [](CRoute& r) {
             r.InsertPoint(At("i", 50, -1), 2);
             r.Reverse();
         },
         {}, 5},
    };
    for (const bool appended : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) +
                         (appended ? ", a route the list took over" : ", a route the list copied"));
            CRouteList routes;
            Heard heard;
            routes.SetDepartureHandler(heard.Handler());
            auto route = std::make_unique<CRoute>();
            for (const char* name : {"a", "b", "c", "d"})
                route->AppendPoint(At(name, 50, -1));
            if (appended) {
                routes.Append(std::move(route));
            } else {
                routes.Add(*route);
                // The route copied from names nothing: it belongs to no list.
                route->RemoveAllPoints();
            }
            c.act(*routes.GetAt(1));
            EXPECT_EQ(heard.names, c.heard);
            EXPECT_EQ(routes.GetAt(1)->GetPointCount(), c.pointsLeft);
            // Copied out of the list, a route names nothing.
            CRoute copy(*routes.GetAt(1));
            heard.names.clear();
            copy.RemoveAllPoints();
            EXPECT_TRUE(heard.names.empty());
        }
    }
    // A database read aside takes the list's handler when it replaces the list's routes.
    CRouteList routes, fresh;
    Heard heard;
    routes.SetDepartureHandler(heard.Handler());
    CRoute route;
    route.AppendPoint(At("f", 50, -1));
    fresh.Add(route);
    routes.ReplaceAll(std::move(fresh));
    routes.GetAt(1)->RemoveAllPoints();
    EXPECT_EQ(heard.names, std::vector<std::string>{"f"});
}

// SetAt replaces the points of a route that stays: the vessel lets go of the point it steered
// to, keeps the route, and the route and the list stay active.
TEST(ListDepartures, SetAtKeepsTheRouteFollowed)
{
    CRouteList routes;
    CWaypointList waypoints;
    activation_test::Vessel vessel;
    activation_test::LetGoOnDeparture(vessel, routes, waypoints);
    CRoute route;
    route.name = "R";
    route.AppendPoint(At("a", 50, -1));
    route.AppendPoint(At("b", 50.1, -1));
    routes.Add(route);
    ActivationContext activation{routes, waypoints, vessel, {}};
    ASSERT_TRUE(ActivateRoute(activation, 1));
    ASSERT_NE(vessel.waypoint, nullptr);
    CRoute edited(*routes.GetAt(1));
    edited.name = "R, edited";
    ASSERT_EQ(routes.SetAt(edited, 1), 1);
    EXPECT_EQ(routes.GetAt(1)->name, "R, edited");
    EXPECT_EQ(vessel.route, routes.GetAt(1));
    EXPECT_EQ(vessel.waypoint, nullptr);
    EXPECT_TRUE(routes.GetAt(1)->active);
    EXPECT_EQ(routes.activeIndex, 1);
}

// A boundary keeps its serial through assignment (an edit in place); every boundary made,
// copies included, has one no other has had.
TEST(ListDepartures, BoundarySerialsAreNeverGivenTwice)
{
    CBoundary first;
    CBoundary copy(first);
    EXPECT_NE(copy.GetSerial(), first.GetSerial());
    const auto serial = copy.GetSerial();
    copy = first;
    EXPECT_EQ(copy.GetSerial(), serial);
    CBoundaryList list;
    list.Add(first);
    EXPECT_NE(list.GetAt(1)->GetSerial(), first.GetSerial());
}

// Waypoints as boundaries: assignment keeps the serial, every waypoint made has its own.
TEST(ListDepartures, WaypointSerialsAreNeverGivenTwice)
{
    CWaypoint first;
    CWaypoint copy(first);
    EXPECT_NE(copy.GetSerial(), first.GetSerial());
    const auto serial = copy.GetSerial();
    copy = At("A", 50, -1);
    EXPECT_EQ(copy.GetSerial(), serial);
    CWaypointList list;
    list.Add(first);
    EXPECT_NE(list.GetAt(1)->GetSerial(), first.GetSerial());
}

}  // namespace
