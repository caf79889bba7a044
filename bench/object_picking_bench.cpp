// The search for objects under the cursor that every click, right click and Escape runs: 2,000
// waypoints, 50 routes of 40 points, 20 dividers and 20 bearing lines, with the cursor over
// nothing (every test runs to its end).
#include <benchmark/benchmark.h>

#include "bench/BenchChart.h"
#include "chartview/BearingLines.h"
#include "chartview/Dividers.h"
#include "chartview/ObjectPicking.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"

namespace {

constexpr double kDeg = 0.017453292519943;

// Arguments are latitude then longitude in degrees; the result holds longitude first, in radians.
tagXY At(double lat, double lon) { return {lon * kDeg, lat * kDeg}; }

struct Scene {
    BenchChart chart{-2.0, 51.0, 1000.0};
    CWaypointList waypoints;
    CRouteList routes;
    CDividerList dividers;
    CEblList lines;

    Scene()
    {
        for (int i = 0; i < 2000; ++i) {
            CWaypoint w;
            w.name = "WP" + std::to_string(i + 1);
            // A grid of 40 columns by 50 rows that ends at 50.98 N, 0.245 W. Moving it further
            // east could bring a waypoint under the query's cursor.
            w.position = At(50.0 + (i % 50) * 0.02, -2.0 + (i / 50) * 0.045);
            waypoints.Add(w);
        }
        for (int r = 0; r < 50; ++r) {
            CRoute route;
            route.name = "R" + std::to_string(r + 1);
            for (int p = 0; p < 40; ++p) {
                CWaypoint w;
                // Each route runs along its own parallel, 40 points from 1.99 W to about 0.27 W.
                w.position = At(50.01 + r * 0.019, -1.99 + p * 0.044);
                route.AppendPoint(w);
            }
            routes.Add(route);
        }
        for (int d = 0; d < 20; ++d) {
            CDivider divider;
            const tagXY a = At(50.05 + d * 0.04, -1.9), b = At(50.07 + d * 0.04, -0.3);
            divider.SetEnd(&a, 0);
            divider.SetEnd(&b, 1);
            dividers.Add(divider);
            // The line has to exist before points are added to it. Lines are addressed from 1,
            // hence d + 1 for the line added in turn d.
            lines.AddLine();
            EblPointDef p;
            p.position = At(50.06 + d * 0.04, -1.8);
            lines.AddPoint(p, d + 1);
            p.position = At(50.08 + d * 0.04, -0.4);
            lines.AddPoint(p, d + 1);
            lines.SetSailingMethod(1, d + 1);
        }
    }
};

void BM_PickNothingUnderTheCursor(benchmark::State& state)
{
    Scene scene;
    PickSourcesDef sources;
    sources.waypoints = &scene.waypoints;
    sources.routes = &scene.routes;
    sources.dividers = &scene.dividers;
    sources.bearingLines = &scene.lines;
    PickQueryDef query;
    // At 1000 pixels a degree from 2 W, x = 1913 is longitude -0.087, some 158 pixels east of the
    // last waypoint column, so no object is hit and no search can stop early.
    query.point = {1913, 7};
    query.chart = &scene.chart;
    // The benchmark argument selects the mode: 1 restricts the query to points, 0 does not. Both
    // are registered below.
    query.pointsOnly = state.range(0) != 0;
    query.lowerLeft = At(49.9, -2.0);
    query.upperRight = At(51.0, 0.0);
    for (auto _ : state) benchmark::DoNotOptimize(CollectChartObjects(query, sources));
}
BENCHMARK(BM_PickNothingUnderTheCursor)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
