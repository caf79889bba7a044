/*
 * Checks CollectChartObjects and ChooseChartObject on a small scene of real lists over a linear
 * chart, where a position turns into a window point by simple arithmetic. A test fills the lists
 * of a PickScene, asks for the hits under a pixel and compares their kinds, order, numbers and
 * labels. The scene owns the lists while queries and sources merely point into it, so it has to
 * outlive both. The chooser test needs no scene and works on hits written by hand.
 */
#include "chartview/ObjectPicking.h"

#include <gtest/gtest.h>

#include "chartview/BearingLines.h"
#include "chartview/Dividers.h"
#include "chartview/LinearChartTestSupport.h"
#include "outside/buoys/Buoys.h"
#include "routes/BoundaryList.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"

using chartview::test::Deg;
using chartview::test::LinearChart;

namespace {

// 1000 pixels per degree over 2 x 1 degrees: (lat, lon) -> ((lon + 2) 1000, (51 - lat) 1000).
struct PickScene {
    LinearChart chart{-2, 51, 0, 50, 1000};
    CDividerList dividers;
    CEblList lines;
    CBuoys buoys;
    CWaypointList waypoints;
    CRouteList routes;
    CBoundaryList boundaries;

    // Leaves the hooks empty, so with these sources just the six families held in the scene can
    // yield a hit; a test that needs a hook connects it to its own copy.
    PickSourcesDef Sources()
    {
        PickSourcesDef s;
        s.dividers = &dividers;
        s.bearingLines = &lines;
        s.buoys = &buoys;
        s.waypoints = &waypoints;
        s.routes = &routes;
        s.boundaries = &boundaries;
        return s;
    }
    PickQueryDef Query(POINT p, bool pointsOnly)
    {
        PickQueryDef q;
        q.point = p;
        q.chart = &chart;
        q.pointsOnly = pointsOnly;
        q.lowerLeft = Deg(50, -2);
        q.upperRight = Deg(51, 0);
        q.position = chart.ScreenToGeo(p);
        return q;
    }
    std::vector<int> Kinds(POINT p, bool pointsOnly)
    {
        std::vector<int> kinds;
        for (const auto& hit : CollectChartObjects(Query(p, pointsOnly), Sources())) kinds.push_back(hit.kind);
        return kinds;
    }
    void AddWaypoint(const char* name, double lat, double lon)
    {
        CWaypoint w;
        w.name = name;
        w.position = Deg(lat, lon);
        waypoints.Add(w);
    }
    void AddRoute(const char* name, std::initializer_list<std::pair<double, double>> points)
    {
        CRoute r;
        r.name = name;
        int n = 0;
        for (auto [lat, lon] : points) {
            CWaypoint w;
            w.name = "P" + std::to_string(++n);
            w.position = Deg(lat, lon);
            r.AppendPoint(w);
        }
        routes.Add(r);
    }
};

}  // namespace

TEST(ObjectPicking, WaypointBoxIsSixteenPixelsStrict)
{
    PickScene scene;
    scene.AddWaypoint("Nab", 50.5, -1.0);  // window point (1000, 500)
    struct Case {
        POINT p;
        bool hit;
    };
    // The box reaches less than 8 pixels from (1000, 500) on either axis: 993 is 7 away and hits,
    // 992 is 8 away and misses. One axis out of reach is enough, as (1000, 508) shows with x
    // exact.
    for (const Case c : {Case{{993, 500}, true}, Case{{992, 500}, false}, Case{{1007, 507}, true},
                         Case{{1000, 508}, false}, Case{{1000, 492}, false}}) {
        const auto hits = CollectChartObjects(scene.Query(c.p, true), scene.Sources());
        EXPECT_EQ(hits.size(), c.hit ? 1u : 0u) << c.p.x << "," << c.p.y;
        if (c.hit) {
            EXPECT_EQ(hits[0].kind, kPickWaypoint);
            EXPECT_EQ(hits[0].index, 1);
            EXPECT_EQ(hits[0].label, "Waypoint - Nab");
        }
    }
}

TEST(ObjectPicking, OrderAndLabelsAcrossFamilies)
{
    PickScene scene;
    // The route's first point, the waypoint and the divider's first end share the window point
    // (1000, 500). They are added in the reverse of the expected order, so the order of adding
    // can't explain the result.
    scene.AddRoute("Solent", {{50.5, -1.0}, {50.5, -0.5}});
    scene.AddWaypoint("Nab", 50.5, -1.0);
    CDivider d;
    const tagXY a = Deg(50.5, -1.0), b = Deg(50.7, -1.5);
    d.SetEnd(&a, 0);
    d.SetEnd(&b, 1);
    scene.dividers.Add(d);
    const auto hits = CollectChartObjects(scene.Query({1000, 500}, true), scene.Sources());
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].label, "Divider 1 - Point 1");
    // Divider ends count from 0 although the label says Point 1, while the route and route point
    // numbers below start at 1.
    EXPECT_EQ(hits[0].subIndex, 0);
    EXPECT_EQ(hits[1].label, "Waypoint - Nab");
    EXPECT_EQ(hits[2].label, "Route - Solent Waypoint - P1");
    EXPECT_EQ(hits[2].index, 1);
    EXPECT_EQ(hits[2].subIndex, 1);
}

TEST(ObjectPicking, LinesAndAreasOnlyWhenOffered)
{
    PickScene scene;
    // In window pixels the leg runs along y = 500 from x = 200 to 1800, the boundary is the square
    // from (100, 100) to (900, 900), and the bearing line runs along y = 700 from x = 200 to 1800.
    scene.AddRoute("Solent", {{50.5, -1.8}, {50.5, -0.2}});
    CBoundary boundary;
    boundary.name = "Zone";
    for (auto [lat, lon] : {std::pair{50.9, -1.9}, {50.9, -1.1}, {50.1, -1.1}, {50.1, -1.9}}) {
        BoundaryMarkDef mark;
        mark.position = Deg(lat, lon);
        boundary.AddMark(mark);
    }
    scene.boundaries.Add(boundary);
    CEblList& lines = scene.lines;
    lines.AddLine();
    EblPointDef p;
    p.position = Deg(50.3, -1.8);
    lines.AddPoint(p, 1);
    p.position = Deg(50.3, -0.2);
    lines.AddPoint(p, 1);
    lines.SetSailingMethod(1, 1);

    // The middle of the route leg, inside the boundary.
    EXPECT_EQ(scene.Kinds({1200, 500}, true), std::vector<int>{});
    EXPECT_EQ(scene.Kinds({1200, 500}, false), (std::vector<int>{kPickRouteLeg}));
    EXPECT_EQ(scene.Kinds({500, 500}, false), (std::vector<int>{kPickRouteLeg, kPickBoundaryArea}));
    // On the right side of the square the edge is reported instead of the area, not beside it.
    EXPECT_EQ(scene.Kinds({900, 300}, false), (std::vector<int>{kPickBoundaryEdge}));
    // Bearing lines are offered with points only too.
    EXPECT_EQ(scene.Kinds({1500, 700}, true), (std::vector<int>{kPickBearingLine}));
    // A hidden route is never hit.
    scene.routes.GetAt(1)->display = false;
    EXPECT_EQ(scene.Kinds({1200, 500}, false), std::vector<int>{});
}

TEST(ObjectPicking, HooksRunAtTheirPlace)
{
    PickScene scene;
    scene.AddWaypoint("Nab", 50.5, -1.0);
    PickSourcesDef sources = scene.Sources();
    // The vessel is connected before the wrecks, yet its hit comes last: the place given to
    // Connect decides, not the order of the calls.
    sources.Connect(PickHookPlace::Vessel, [](const PickQueryDef&, std::vector<tagSelectedChartObj>& hits) {
        hits.push_back({kPickVessel, -1, -1, "Vessel - Own"});
    });
    sources.Connect(PickHookPlace::Wrecks, [](const PickQueryDef&, std::vector<tagSelectedChartObj>& hits) {
        hits.push_back({kPickWreck, 0, -1, "Wreck - A"});
    });
    const auto hits = CollectChartObjects(scene.Query({1000, 500}, true), sources);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].kind, kPickWaypoint);
    EXPECT_EQ(hits[1].kind, kPickWreck);
    EXPECT_EQ(hits[2].kind, kPickVessel);
}

TEST(ObjectPicking, ChooserOnlyForSeveralHits)
{
    // Both start at 5 so that the -1 below proves they were written. The null chooser shows that
    // no hits means no call.
    int index = 5, sub = 5;
    EXPECT_EQ(ChooseChartObject({}, nullptr, &index, &sub), kPickNothing);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(sub, -1);

    int asked = 0;
    std::vector<std::string> offered;
    auto choose = [&](std::optional<int> answer) {
        // The answer is captured by value because it is a parameter of the outer lambda, gone by
        // the time the chooser runs; the counter and the labels are captured by reference to be
        // read afterwards.
        return [&, answer](const std::string& title, const std::vector<std::string>& labels) {
            ++asked;
            EXPECT_EQ(title, "Select");
            offered = labels;
            return answer;
        };
    };
    const std::vector<tagSelectedChartObj> one = {{kPickBuoy, 3, -1, "Buoy - X"}};
    EXPECT_EQ(ChooseChartObject(one, choose(0), &index, &sub), kPickBuoy);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(index, 3);

    const std::vector<tagSelectedChartObj> two = {{kPickWaypoint, 1, -1, "Waypoint - A"},
                                                  {kPickRoutePoint, 2, 4, "Route - R Waypoint - A"}};
    EXPECT_EQ(ChooseChartObject(two, choose(1), &index, &sub), kPickRoutePoint);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(offered, (std::vector<std::string>{"Waypoint - A", "Route - R Waypoint - A"}));
    EXPECT_EQ(index, 2);
    EXPECT_EQ(sub, 4);
    EXPECT_EQ(ChooseChartObject(two, choose(std::nullopt), &index, &sub), kPickDismissed);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(sub, -1);
    EXPECT_EQ(ChooseChartObject(two, choose(7), &index, &sub), kPickDismissed);  // out of range
}
