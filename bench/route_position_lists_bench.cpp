// A long route position list of the size of an export cable surveyed every few hundred metres:
// 2,000 points with a turn at every intermediate point. Reading its radius file (the CSV
// layout contractors deliver most), the kilometre point of one position (the wreck search asks
// this for every wreck), and the best-departure table of a 40-leg passage through a stream
// that changes every hour.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "routes/PassagePlan.h"
#include "routes/Route.h"
#include "routes/RoutePositionList.h"

namespace {

constexpr int kPoints = 2000;

std::string RadiusFile()
{
    std::string text = "Easting,Northing,Radius\r\n";
    for (int i = 0; i < kPoints; ++i) {
        const double e = 400000.0 + 500.0 * i;
        const double n = 6000000.0 + ((i % 2) ? 150.0 : 0.0);
        text += std::to_string(e) + "," + std::to_string(n) + "," + (i == 0 || i == kPoints - 1 ? "0" : "300") + "\r\n";
    }
    return text;
}

void BM_ReadRadiusFile(benchmark::State& state)
{
    const std::string text = RadiusFile();
    for (auto _ : state) {
        CRPL list;
        benchmark::DoNotOptimize(list.ReadCsvText(text));
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_ReadRadiusFile)->Unit(benchmark::kMillisecond);

void BM_KilometrePointOfAPosition(benchmark::State& state)
{
    CRPL list;
    list.ReadCsvText(RadiusFile());
    double e = 400000.0;
    for (auto _ : state) {
        e = e > 400000.0 + 500.0 * (kPoints - 2) ? 400000.0 : e + 997.0;
        benchmark::DoNotOptimize(list.ComputeKP(e, 6000040.0));
    }
}
BENCHMARK(BM_KilometrePointOfAPosition)->Unit(benchmark::kMicrosecond);

void BM_BestDepartureTable(benchmark::State& state)
{
    CRoute route;
    for (int i = 0; i <= 40; ++i) {
        CWaypoint w;
        w.position = {-0.07 + 0.0005 * (i % 3), 0.87 + 0.0004 * i};
        route.AppendPoint(w);
    }
    const LegStreamSource streams = [](const tagXY&, const tagXY&, double t) {
        const double phase = std::fmod(t / 3600.0, 12.42) / 12.42 * 2.0 * 3.14159265358979;
        return LegStream{true, "A", std::cos(phase) > 0 ? 20.0 : 200.0, 2.0 * std::fabs(std::cos(phase))};
    };
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeDepartureTable(route, 800'000'000.0, 6.0, streams));
}
BENCHMARK(BM_BestDepartureTable)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
