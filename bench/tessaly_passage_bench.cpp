// The library's passage timing: a plan with a stream for every leg, and the best departure
// search (25 timed passages) over a route, with a stream source that costs next to nothing, so
// the figures are the planner's own work.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "libs/tessaly/PassagePlanning.h"

namespace {

tessaly::CRoute MakeRoute(int points)
{
    tessaly::CRoute route;
    for (int i = 0; i < points; ++i) {
        tessaly::RouteDef point;
        tessaly::SetPositionFromDegrees(point.Longitude, point.Latitude, 49.5 + 0.01 * i, -2.0 + 0.008 * (i % 2));
        point.Name = "P" + std::to_string(i);
        route.Add(point);
    }
    route.Recalculate();
    return route;
}

LegStreamSource Field()
{
    return [](const tagXY& from, const tagXY&, double t) {
        return LegStream{true, "A", std::fmod(t / 600.0 + from.y * 1000.0, 360.0), 1.5};
    };
}

void Plan(benchmark::State& state)
{
    const tessaly::CRoute route = MakeRoute(static_cast<int>(state.range(0)));
    PassagePlanInput input;
    input.departure = 1.0e9;
    input.tideMode = kPlanAutomaticTides;
    input.speedKnots = 6.0;
    input.streams = Field();
    for (auto _ : state) {
        tessaly::CRoute work = route;
        const tessaly::PlanResult result = tessaly::ComputePlan(work, input);
        benchmark::DoNotOptimize(result.arrival);
    }
    state.SetItemsProcessed(state.iterations() * (state.range(0) - 1));
}

void BestDeparture(benchmark::State& state)
{
    const tessaly::CRoute route = MakeRoute(static_cast<int>(state.range(0)));
    const LegStreamSource streams = Field();
    for (auto _ : state) {
        const tessaly::DepartureSearch search = tessaly::SearchDepartures(route, 1.0e9, 6.0, streams);
        benchmark::DoNotOptimize(search.best);
    }
    state.SetItemsProcessed(state.iterations() * 25 * (state.range(0) - 1));
}

}  // namespace

BENCHMARK(Plan)->Arg(100)->Arg(1000);
BENCHMARK(BestDeparture)->Arg(100)->Arg(1000);
BENCHMARK_MAIN();
