// Transverse Mercator and Lambert conformal conic, forward and inverse, against PROJ's
// proj_trans on the same points in the same run. After the usual table it prints points per
// second and each formula's ratio to PROJ's rate.
//
// Transverse Mercator: UTM zone 31 on WGS 84, points up to 3° from the central meridian.
// Lambert: the NAD 83 State Plane zone "Arkansas North" (two standard parallels, GRS80).

#include "geodesy/GeodesyConstants.h"
#include "geodesy/Grid.h"
#include "geodesy/Spheroid.h"
#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>
#include <proj.h>

#include <random>
#include <vector>

namespace {

using geodesy::kDegree;

struct Sample {
    double lat, lon;            // radians
    double easting, northing;   // metres
};

struct Case {
    unsigned number, family;
    const char* proj;            // the same projection for PROJ
    double lat0, lat1, lon0, lon1;  // sample area, degrees
};

const Case kTransverseMercator = {31, kFamilyUtm, "+proj=utm +zone=31 +ellps=WGS84", 0, 70, 0, 6};
const Case kLambert = {9, kFamilyLambert,
                       "+proj=lcc +lat_1=36.23333333333333 +lat_2=34.93333333333333 +lat_0=34.33333333333334 "
                       "+lon_0=-92 +x_0=400000 +y_0=0 +ellps=GRS80",
                       34.5, 36.5, -94.5, -89.5};

std::vector<Sample> Samples(CGrid& grid, const Case& c)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<double> lat(c.lat0, c.lat1), lon(c.lon0, c.lon1);
    std::vector<Sample> out;
    for (int i = 0; i < 1024; ++i) {
        Sample s{lat(random) * kDegree, lon(random) * kDegree, 0, 0};
        grid.GeogToGrid(s.lat, s.lon, &s.easting, &s.northing);
        out.push_back(s);
    }
    return out;
}

struct Fixture {
    CSpheroid spheroid;
    CGrid grid;
    std::vector<Sample> samples;
    explicit Fixture(const Case& c)
    {
        grid.SetSpheroid(&spheroid);
        grid.SelectGrid(c.number, c.family, 0);
        samples = Samples(grid, c);
    }
};

template <class Call>
void OverSamples(benchmark::State& state, const std::vector<Sample>& samples, Call call)
{
    std::size_t i = 0;
    for (auto _ : state)
        call(samples[i++ & 1023]);
    state.counters["points/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void Forward(benchmark::State& state, const Case* c)
{
    Fixture f(*c);
    OverSamples(state, f.samples, [&](const Sample& s) {
        double e, n;
        f.grid.GeogToGrid(s.lat, s.lon, &e, &n);
        benchmark::DoNotOptimize(e + n);
    });
}

void Inverse(benchmark::State& state, const Case* c)
{
    Fixture f(*c);
    OverSamples(state, f.samples, [&](const Sample& s) {
        double lat, lon;
        f.grid.GridToGeog(s.easting, s.northing, &lat, &lon);
        benchmark::DoNotOptimize(lat + lon);
    });
}

void Proj(benchmark::State& state, const Case* c, PJ_DIRECTION direction)
{
    Fixture f(*c);
    PJ_CONTEXT* context = proj_context_create();
    PJ* projection = proj_create(context, c->proj);
    if (!projection) {
        state.SkipWithError("PROJ could not build the projection");
        proj_context_destroy(context);
        return;
    }
    OverSamples(state, f.samples, [&](const Sample& s) {
        const PJ_COORD in = direction == PJ_FWD ? proj_coord(s.lon, s.lat, 0, 0)
                                                : proj_coord(s.easting, s.northing, 0, 0);
        const PJ_COORD out = proj_trans(projection, direction, in);
        benchmark::DoNotOptimize(out.v[0] + out.v[1]);
    });
    proj_destroy(projection);
    proj_context_destroy(context);
}

BENCHMARK_CAPTURE(Forward, tmerc, &kTransverseMercator);
BENCHMARK_CAPTURE(Proj, tmerc_forward, &kTransverseMercator, PJ_FWD);
BENCHMARK_CAPTURE(Inverse, tmerc, &kTransverseMercator);
BENCHMARK_CAPTURE(Proj, tmerc_inverse, &kTransverseMercator, PJ_INV);
BENCHMARK_CAPTURE(Forward, lcc, &kLambert);
BENCHMARK_CAPTURE(Proj, lcc_forward, &kLambert, PJ_FWD);
BENCHMARK_CAPTURE(Inverse, lcc, &kLambert);
BENCHMARK_CAPTURE(Proj, lcc_inverse, &kLambert, PJ_INV);

}  // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter({{"Forward/tmerc", "Proj/tmerc_forward"},
                            {"Inverse/tmerc", "Proj/tmerc_inverse"},
                            {"Forward/lcc", "Proj/lcc_forward"},
                            {"Inverse/lcc", "Proj/lcc_inverse"}},
                           "points", "PROJ");
    return reporter.RunAll(argc, argv);
}
