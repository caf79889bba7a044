// Datum conversions: every position shown in the user's grid goes through one of these, for
// the own vessel, each AIS target and every route and overlay vertex drawn. Each is measured
// against PROJ doing the same transformation on the same points in the same run; after the
// usual table the ratios to PROJ's rate are printed (medians with --benchmark_repetitions).

#include "geodesy/Datum.h"
#include "geodesy/DatumCatalogue.h"
#include "geodesy/GeodesyConstants.h"
#include "geodesy/Ntv2.h"
#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>
#include <proj.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

using geodesy::kDegree;

constexpr const char* kNtv2File = "/usr/share/proj/ntf_r93.gsb";

struct Position {
    double lat, lon;  // radians
};

// 1024 positions spread over an area (degrees).
std::vector<Position> Positions(double lat0, double lat1, double lon0, double lon1)
{
    std::mt19937 random(5);
    std::uniform_real_distribution<double> lat(lat0, lat1), lon(lon0, lon1);
    std::vector<Position> out;
    for (int i = 0; i < 1024; ++i)
        out.push_back({lat(random) * kDegree, lon(random) * kDegree});
    return out;
}

// Inside ntf_r93.gsb (France), and off every grid of the file.
const std::vector<Position> kInsideGrid = Positions(42, 51, -4.5, 8);
const std::vector<Position> kOffGrid = Positions(20, 30, -40, -30);

template <class Call>
void OverPositions(benchmark::State& state, const std::vector<Position>& positions, Call call)
{
    std::size_t i = 0;
    for (auto _ : state)
        call(positions[i++ & 1023]);
    state.counters["points/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void Ntv2(benchmark::State& state, const std::vector<Position>* positions, bool inverse)
{
    CNTv2 ntv2;
    if (!ntv2.Load(kNtv2File)) {
        state.SkipWithError("ntf_r93.gsb not installed");
        return;
    }
    OverPositions(state, *positions, [&](const Position& p) {
        double lat, lon;
        benchmark::DoNotOptimize(inverse ? ntv2.Inverse(lat, lon, p.lat, p.lon) : ntv2.Forward(lat, lon, p.lat, p.lon));
    });
}

// PROJ's transformation of the same points; false when it could not be built.
void Proj(benchmark::State& state, const std::vector<Position>* positions, const char* definition, bool roundTrip,
          PJ_DIRECTION direction)
{
    PJ_CONTEXT* context = proj_context_create();
    PJ* transformation = proj_create(context, definition);
    if (!transformation) {
        state.SkipWithError("PROJ could not build the transformation");
        proj_context_destroy(context);
        return;
    }
    OverPositions(state, *positions, [&](const Position& p) {
        PJ_COORD c = proj_trans(transformation, direction, proj_coord(p.lon, p.lat, 0, 0));
        if (roundTrip)
            c = proj_trans(transformation, PJ_INV, c);
        benchmark::DoNotOptimize(c.v[0] + c.v[1]);
    });
    proj_destroy(transformation);
    proj_context_destroy(context);
}

// WGS 84 to UTM zone 31 on E.D. 50 through the default Helmert row ("UKOOA Recommended"), and
// back; PROJ does the same as a pipeline of the geocentric steps and the projection.
const std::vector<Position> kNorthSea = Positions(51, 60, 0, 6);
constexpr const char* kHelmertUtmPipeline =
    "+proj=pipeline +step +proj=cart +ellps=WGS84 "
    "+step +proj=helmert +x=89.5 +y=93.8 +z=123.1 +rz=0.156 +s=-1.2 +convention=position_vector "
    "+step +inv +proj=cart +ellps=intl +step +proj=utm +zone=31 +ellps=intl";

struct HelmertFixture {
    CSpheroid spheroid;
    CGrid grid;
    CDatum datum;
    HelmertFixture()
    {
        grid.SetSpheroid(&spheroid);
        datum.SetGrid(&grid);
        datum.SelectDatum(HelmertTable, kDefaultHelmertRow, 1);
    }
};

void HelmertGridRoundTrip(benchmark::State& state)
{
    HelmertFixture f;
    // The pipeline must be the same transformation, or the comparison means nothing.
    PJ_CONTEXT* context = proj_context_create();
    PJ* pipeline = proj_create(context, kHelmertUtmPipeline);
    if (pipeline) {
        const Position p = kNorthSea.front();
        const tagXY g = GetGridFromGeog(p.lon, p.lat, &f.datum);
        const PJ_COORD c = proj_trans(pipeline, PJ_FWD, proj_coord(p.lon, p.lat, 0, 0));
        if (std::hypot(g.x - c.v[0], g.y - c.v[1]) > 0.01)
            state.SkipWithError("the PROJ pipeline is not the transformation of the default Helmert row");
        proj_destroy(pipeline);
    }
    proj_context_destroy(context);
    OverPositions(state, kNorthSea, [&](const Position& p) {
        const tagXY g = GetGridFromGeog(p.lon, p.lat, &f.datum);
        benchmark::DoNotOptimize(GetGeogFromGrid(g.x, g.y, &f.datum));
    });
}

}  // namespace

BENCHMARK_CAPTURE(Ntv2, forward, &kInsideGrid, false);
BENCHMARK_CAPTURE(Proj, ntv2_forward, &kInsideGrid, "+proj=hgridshift +grids=ntf_r93.gsb", false, PJ_FWD);
BENCHMARK_CAPTURE(Ntv2, inverse, &kInsideGrid, true);
BENCHMARK_CAPTURE(Proj, ntv2_inverse, &kInsideGrid, "+proj=hgridshift +grids=ntf_r93.gsb", false, PJ_INV);
BENCHMARK_CAPTURE(Ntv2, forward_off_grid, &kOffGrid, false);
BENCHMARK_CAPTURE(Ntv2, inverse_off_grid, &kOffGrid, true);
BENCHMARK(HelmertGridRoundTrip);
BENCHMARK_CAPTURE(Proj, helmert_utm_round_trip, &kNorthSea, kHelmertUtmPipeline, true, PJ_FWD);

int main(int argc, char** argv)
{
    RatioReporter reporter({{"Ntv2/forward", "Proj/ntv2_forward"},
                            {"Ntv2/inverse", "Proj/ntv2_inverse"},
                            {"HelmertGridRoundTrip", "Proj/helmert_utm_round_trip"}},
                           "points", "PROJ");
    return reporter.RunAll(argc, argv);
}
