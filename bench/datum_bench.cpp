// Datum conversions: every position shown in the user's grid goes through one of these, for
// the own vessel, each AIS target and every route and overlay vertex drawn.

#include "geodesy/Datum.h"
#include "geodesy/GeodesyConstants.h"
#include "geodesy/Ntv2.h"

#include <benchmark/benchmark.h>

namespace {

using geodesy::kDegree;

void BM_Ntv2Forward(benchmark::State& state)
{
    CNTv2 ntv2;
    if (!ntv2.Load("/usr/share/proj/ntf_r93.gsb")) {
        state.SkipWithError("ntf_r93.gsb not installed");
        return;
    }
    double lat = 46.5 * kDegree, lon = 2.25 * kDegree, outLat, outLon;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ntv2.Forward(outLat, outLon, lat, lon));
        lon += 1e-7;
    }
}
BENCHMARK(BM_Ntv2Forward);

void BM_Ntv2Inverse(benchmark::State& state)
{
    CNTv2 ntv2;
    if (!ntv2.Load("/usr/share/proj/ntf_r93.gsb")) {
        state.SkipWithError("ntf_r93.gsb not installed");
        return;
    }
    double lat = 46.5 * kDegree, lon = 2.25 * kDegree, outLat, outLon;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ntv2.Inverse(outLat, outLon, lat, lon));
        lon += 1e-7;
    }
}
BENCHMARK(BM_Ntv2Inverse);

// WGS 84 to UTM zone 31 on E.D. 50 through the default Helmert row, and back.
void BM_HelmertGridRoundTrip(benchmark::State& state)
{
    CSpheroid spheroid;
    CGrid grid;
    grid.SetSpheroid(&spheroid);
    CDatum datum;
    datum.SetGrid(&grid);
    datum.SelectDatum(HelmertTable, kDefaultHelmertRow, 1);
    double lon = 3.1 * kDegree;
    for (auto _ : state) {
        const tagXY g = GetGridFromGeog(lon, 52.4 * kDegree, &datum);
        benchmark::DoNotOptimize(GetGeogFromGrid(g.x, g.y, &datum));
        lon += 1e-9;
    }
}
BENCHMARK(BM_HelmertGridRoundTrip);

}  // namespace
BENCHMARK_MAIN();
