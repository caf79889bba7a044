// Hit-testing and clipping: the chart view tests the cursor against every boundary and
// overlay outline on each mouse move, and the AIS list computes a closest approach for every
// target on every report.

#include "foundation/ClosestApproach.h"
#include "foundation/PlaneGeometry.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

std::vector<tagXY> Outline(int vertices)
{
    std::vector<tagXY> polygon;
    for (int i = 0; i < vertices; ++i) {
        const double a = 2 * 3.141592653589793 * i / vertices;
        const double r = 1000 + 300 * std::sin(7 * a);  // a wavy, concave outline
        polygon.push_back({r * std::sin(a), r * std::cos(a)});
    }
    return polygon;
}

void BM_PointInPolygon(benchmark::State& state)
{
    const auto polygon = Outline(static_cast<int>(state.range(0)));
    double x = -1200;
    for (auto _ : state) {
        benchmark::DoNotOptimize(IsPointInPolygon(x, 100, polygon));
        x = x > 1200 ? -1200 : x + 0.7;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PointInPolygon)->Arg(16)->Arg(1000);

void BM_ClipSegmentToPolygon(benchmark::State& state)
{
    const auto polygon = Outline(static_cast<int>(state.range(0)));
    std::vector<SegmentPart> parts;
    double y = -1300;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ClipSegmentToPolygon({-1500, y}, {1500, -y}, polygon, parts));
        y = y > 1300 ? -1300 : y + 1.3;
    }
}
BENCHMARK(BM_ClipSegmentToPolygon)->Arg(16)->Arg(1000);

void BM_ClosestApproach(benchmark::State& state)
{
    MovingPointDef own{0, 0, 12, 0.3};
    const MovingPointDef target{5000, 8000, 18, 3.9};
    double time = 0, distance = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GetClosestApproach(own, target, time, distance));
        own.course += 1e-6;
    }
}
BENCHMARK(BM_ClosestApproach);

}  // namespace

BENCHMARK_MAIN();
