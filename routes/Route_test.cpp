#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>

#include "routes/Route.h"
#include "routes/RouteList.h"

namespace {

constexpr double kDeg = 0.017453292519943;

CWaypoint At(const std::string& name, double latDeg, double lonDeg)
{
    CWaypoint w;
    w.name = name;
    w.position = {lonDeg * kDeg, latDeg * kDeg};
    return w;
}

CRoute Route3(int method = 1)
{
    CRoute r;
    r.name = "R1";
    r.SetSailingMethod(method);
    r.AppendPoint(At("A", 50.0, -1.0));
    r.AppendPoint(At("B", 50.5, -1.5));
    r.AppendPoint(At("C", 50.5, -2.5));
    return r;
}

double AngleDiff(double a, double b)
{
    double d = std::fmod(a - b, 360.0);
    if (d > 180)
        d -= 360;
    if (d < -180)
        d += 360;
    return d;
}

// Leg distances and bearings against GeodSolve (great circle) and RhumbSolve (rhumb line):
// short coastal legs, ocean legs, legs across the 180 degree meridian, the equator and near
// the poles (routes/testdata/route_legs.txt, tools/route-reference).
TEST(RouteLegs, AgreeWithGeographicLibTools)
{
    std::ifstream in(std::string(QUORL_SOURCE_DIR) + "/routes/testdata/route_legs.txt");
    ASSERT_TRUE(in) << "reference table missing";
    std::string line;
    int rows = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream f(line);
        double lat1, lon1, lat2, lon2, gs, gazi1, gazi2, rs, razi;
        ASSERT_TRUE(f >> lat1 >> lon1 >> lat2 >> lon2 >> gs >> gazi1 >> gazi2 >> rs >> razi) << line;
        for (int method : {0, 1}) {
            CRoute r;
            r.SetSailingMethod(method);
            r.AppendPoint(At("S", lat1, lon1));
            r.AppendPoint(At("E", lat2, lon2));
            const RoutePointDef& p = *r.GetPointAt(1);
            if (method == 0) {
                // The normal-section series: 4 mm up to 2,500 km and 0.2 m at 5,000 km; bearings
                // within 0.0001 degree up to 200 km (also near a pole), 0.002 degree up to
                // 2,500 km and 0.01 degree beyond.
                const bool ocean = gs > 2.5e6;
                const double bearingTolerance = gs < 2e5 ? 1e-4 : (ocean ? 0.01 : 0.002);
                EXPECT_NEAR(p.legDistance, gs, ocean ? 0.2 : 0.004) << line;
                EXPECT_NEAR(AngleDiff(p.bearing, gazi1), 0.0, bearingTolerance) << line;
                EXPECT_NEAR(AngleDiff(p.reverseBearing, gazi2 + 180.0), 0.0, bearingTolerance) << line;
            } else {
                // Meridional parts to e^6: within 0.3 mm per 1000 km.
                EXPECT_NEAR(p.legDistance, rs, 1e-3 + rs * 3e-10) << line;
                EXPECT_NEAR(AngleDiff(p.bearing, razi), 0.0, 1e-6) << line;
            }
            EXPECT_NEAR(r.GetPointAt(2)->kilometrePost, p.legDistance / 1000.0, 1e-12);
            EXPECT_DOUBLE_EQ(r.totalDistance, p.legDistance);
        }
        ++rows;
    }
    EXPECT_GE(rows, 10);
}

TEST(Route, OnePointHasNoLegs)
{
    CRoute r;
    r.AppendPoint(At("A", 50, -1));
    EXPECT_FALSE(r.RecomputeLegs());
    EXPECT_EQ(r.totalDistance, 0.0);
    EXPECT_EQ(r.GetPointAt(1)->kilometrePost, 0.0);
}

TEST(Route, InsertAtTheStartRecomputesEveryLeg)
{
    CRoute r = Route3();
    const double oldTotal = r.totalDistance;
    ASSERT_EQ(r.InsertPoint(At("Z", 49.5, -0.5), 1), 1);
    ASSERT_EQ(r.GetPointCount(), 4);
    EXPECT_EQ(r.GetPointAt(1)->waypoint.name, "Z");
    EXPECT_EQ(r.GetPointAt(1)->kilometrePost, 0.0);
    EXPECT_NEAR(r.GetPointAt(2)->kilometrePost, r.GetPointAt(1)->legDistance / 1000.0, 1e-12);
    EXPECT_NEAR(r.totalDistance, oldTotal + r.GetPointAt(1)->legDistance, 1e-6);
    EXPECT_NEAR(r.GetPointAt(4)->kilometrePost * 1000.0, r.totalDistance, 1e-6);
    EXPECT_EQ(r.InsertPoint(At("X", 0, 0), 0), 0);
    EXPECT_EQ(r.InsertPoint(At("X", 0, 0), 6), 0);
}

TEST(Route, ReverseDeleteAndCopy)
{
    CRoute r = Route3();
    r.Reverse();
    EXPECT_EQ(r.GetPointAt(1)->waypoint.name, "C");
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(r.GetPointAt(i)->waypoint.index, i);
    EXPECT_NEAR(r.GetPointAt(3)->kilometrePost * 1000.0, r.totalDistance, 1e-6);

    CRoute copy;
    copy = r;
    EXPECT_EQ(copy.GetPointCount(), 3);
    EXPECT_EQ(copy.GetPointAt(2)->waypoint.name, "B");
    EXPECT_DOUBLE_EQ(copy.totalDistance, r.totalDistance);
    r.GetPointAt(1)->waypoint.name = "changed";
    EXPECT_EQ(copy.GetPointAt(1)->waypoint.name, "C");  // a deep copy

    EXPECT_EQ(r.DeletePoints(1, 2), 1);
    EXPECT_EQ(r.GetPointCount(), 1);
    EXPECT_EQ(r.totalDistance, 0.0);
    EXPECT_EQ(r.DeletePoint(1, true), 1);
    EXPECT_EQ(r.GetPointCount(), 0);
    EXPECT_EQ(r.DeletePoint(1, true), 0);
}

// A point's passage plan values and its waypoint's description and file path are kept apart
// from the point and made only when set: every copy (a route's copy, a point copied, a point
// copied into another) holds its own, equal to its source's, and a point that never had
// them reads them as 0 and empty. Copying into a point keeps its own tidal gain, as the route
// operations always have.
TEST(Route, CopiesCarryThePlanAndTheTextsFewPointsHaveAsTheirOwn)
{
    CRoute r = Route3();
    RoutePointDef& a = *r.GetPointAt(1);
    EXPECT_FALSE(a.HasPlan());
    EXPECT_EQ(a.Plan().value1, 0.0);
    EXPECT_EQ(a.Plan().comment, "");
    EXPECT_FALSE(a.HasPlan());  // reading makes nothing
    a.MakePlan() = {1.5, 2.5, 12.0, 45.0, 90.0, 1.25, "049A"};
    a.waypoint.description = "Fairway buoy\r\nlit Fl 10s, keep well clear";
    a.waypoint.filePath = "C:\\Pictures\\fairway.jpg";

    CRoute copy;
    copy = r;
    RoutePointDef& c = *copy.GetPointAt(1);
    EXPECT_EQ(c.Plan().value2, 2.5);
    EXPECT_EQ(c.Plan().value5, 1.25);
    EXPECT_EQ(c.Plan().comment, "049A");
    EXPECT_EQ(c.waypoint.description, a.waypoint.description);
    EXPECT_EQ(c.waypoint.filePath, "C:\\Pictures\\fairway.jpg");
    EXPECT_FALSE(copy.GetPointAt(2)->HasPlan());
    c.MakePlan().comment = "050B";
    c.waypoint.description = "";
    EXPECT_EQ(a.Plan().comment, "049A");
    EXPECT_EQ(a.waypoint.description, "Fairway buoy\r\nlit Fl 10s, keep well clear");
    EXPECT_TRUE(c.waypoint.description.empty());

    RoutePointDef whole = a;
    EXPECT_EQ(whole.Plan().tidalGain, 12.0);
    EXPECT_EQ(whole.waypoint.filePath, a.waypoint.filePath);
    whole.MakePlan().value1 = 99.0;
    EXPECT_EQ(a.Plan().value1, 1.5);

    RoutePointDef into = *r.GetPointAt(2);
    into.MakePlan().tidalGain = -3.0;
    into.CopyFrom(a);
    EXPECT_EQ(into.Plan().value3, 45.0);
    EXPECT_EQ(into.Plan().comment, "049A");
    EXPECT_EQ(into.Plan().tidalGain, -3.0);
    EXPECT_EQ(into.waypoint.description, a.waypoint.description);
    // A point without a plan copied into one with a plan leaves 0 and no diamond (and the gain).
    into.CopyFrom(*r.GetPointAt(3));
    EXPECT_EQ(into.Plan().value3, 0.0);
    EXPECT_EQ(into.Plan().comment, "");
    EXPECT_EQ(into.Plan().tidalGain, -3.0);
    EXPECT_TRUE(into.waypoint.filePath.empty());
}

// Points inserted or removed anywhere leave the active point on the point it was on; the
// active point removed gives way to the point after it (the last, when it was the last); a
// route without an active point keeps none.
TEST(Route, TheActivePointStaysOnItsPointThroughInsertionsAndRemovals)
{
    struct Case {
        const char* what;
        int active;  // on A B C D E
        std::function<void(CRoute&)> edit;
        const char* steeredTo;  // "" none
    };
    const auto insertAt = [](int a) { return [a](CRoute& r) { ASSERT_EQ(r.InsertPoint(At("N", 50, -3), a), 1); }; };
    const auto deleteAt = [](int i) { return [i](CRoute& r) { ASSERT_EQ(r.DeletePoint(i, true), 1); }; };
    const auto deleteRange = [](int first, int last) {
        return [first, last](CRoute& r) { ASSERT_EQ(r.DeletePoints(first, last), 1); };
    };
    const Case cases[] = {
        {"inserted before", 3, insertAt(1), "C"},
        {"inserted at the active place", 3, insertAt(3), "C"},
        {"inserted after", 3, insertAt(4), "C"},
        {"appended", 5, insertAt(6), "E"},
        {"removed before", 3, deleteAt(1), "C"},
        {"removed after", 3, deleteAt(4), "C"},
        {"the active point removed", 3, deleteAt(3), "D"},
        {"the last point, active, removed", 5, deleteAt(5), "D"},
        {"two removed before", 4, deleteRange(1, 2), "D"},
        {"a range over the active point removed", 3, deleteRange(2, 4), "E"},
        {"none active, inserted before", -1, insertAt(1), ""},
        {"none active, removed", -1, deleteAt(1), ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        CRoute r;
        for (const char* name : {"A", "B", "C", "D", "E"})
            r.AppendPoint(At(name, 50.0, -1.0 - 0.1 * (name[0] - 'A')));
        r.activePoint = k.active;
        k.edit(r);
        const CWaypoint* steered = r.GetActivePointWaypoint();
        EXPECT_EQ(steered ? steered->name : std::string(), k.steeredTo);
        if (k.active < 0)
            EXPECT_EQ(r.activePoint, -1);
    }
    // Every point removed leaves nothing to steer to.
    CRoute r = Route3();
    r.activePoint = 2;
    ASSERT_EQ(r.DeletePoints(1, 3), 1);
    EXPECT_EQ(r.activePoint, -1);
}

TEST(Route, EachRouteKeepsItsOwnPenWidth)
{
    CRoute thin, thick;
    thin.SetLineWidth(1);
    thick.SetLineWidth(4);
    thin.RebuildPens();  // rebuilt after another route changed its width
    EXPECT_EQ(thin.routePen.width, 1);
    EXPECT_EQ(thick.routePen.width, 4);
    CRoute copy(thick);
    EXPECT_EQ(copy.routePen.width, 4);
}

TEST(Route, PointNames)
{
    CRoute r;
    r.name = "R1";
    std::string name;
    r.MakeDefaultPointName(name);
    EXPECT_EQ(name, "R1.WP1");
    r.AppendPoint(At("R1.WP1", 50, -1));
    r.AppendPoint(At("R1.WP3", 50, -2));
    r.MakeDefaultPointName(name);
    EXPECT_EQ(name, "R1.WP4");

    CRoute five;
    five.name = "R5";
    five.AppendPoint(At("Start", 50, -1));
    five.AppendPoint(At("R5.WP9", 50, -2));
    five.RenumberDefaultPointNames();
    EXPECT_EQ(five.GetPointAt(1)->waypoint.name, "Start");
    EXPECT_EQ(five.GetPointAt(2)->waypoint.name, "R5.WP2");
    CRoute renamed;
    renamed.name = "NEW";
    renamed.AppendPoint(At("OLD.WP4", 50, -1));
    renamed.RenumberDefaultPointNames();
    EXPECT_EQ(renamed.GetPointAt(1)->waypoint.name, "NEW.WP1");
}

TEST(RouteList, NamesAndIndicesThatFollowTheirRoutes)
{
    CRouteList list;
    std::string name;
    list.MakeDefaultRouteName(name);
    EXPECT_EQ(name, "R1");
    for (const char* n : {"R3", "R4", "A", "B"}) {
        CRoute r;
        r.name = n;
        ASSERT_EQ(list.Add(r), 1);
    }
    list.MakeDefaultRouteName(name);
    EXPECT_EQ(name, "R5");
    list.SetActiveRoute(3);
    list.SetEditRoute(4);
    list.RemoveAt(1);
    EXPECT_EQ(list.GetAt(list.activeIndex)->name, "A");
    EXPECT_EQ(list.GetAt(list.GetEditRoute())->name, "B");
    list.RemoveAt(list.activeIndex);
    EXPECT_EQ(list.activeIndex, -1);
    EXPECT_EQ(list.GetAt(list.GetEditRoute())->name, "B");
}

}  // namespace
