// The program's lists name every object they are about to free, whichever way it leaves,
// while it is still alive; a list without a handler announces nothing.
#include "routes/ListDepartures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    routes.SetAt(route, 2);  // the route's points are made anew
    EXPECT_TRUE(pointLeaving);
    EXPECT_FALSE(otherLeaving);
    routes.RemoveAt(1);
    routes.RemoveAll();
    EXPECT_EQ(heard.names, (std::vector<std::string>{"R2(R1a)", "R1(R1a)", "R2(R1a)"}));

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

}  // namespace
