// Projections, forward and inverse, against PROJ's proj_trans on the same points in the same
// run. After the usual table it prints points per second and each formula's ratio to PROJ
// doing the same work (the median of the repetitions with --benchmark_repetitions).
//
// Transverse Mercator (UTM zone 31 on WGS 84, points up to 3° from the central meridian) is
// Redfearn's series here, so it is measured against PROJ's series form (+approx, Evenden and
// Snyder's series) as well as against its default exact form (Poder and Engsager). The other
// families are catalogue grids against the PROJ definition of the same grid.

#include "geodesy/GeodesyConstants.h"
#include "geodesy/Grid.h"
#include "geodesy/Spheroid.h"
#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>
#include <proj.h>

#include <random>
#include <string>
#include <vector>

namespace {

using geodesy::kDegree;

struct Sample {
    double lat, lon;            // radians
    double easting, northing;   // metres
};

struct Case {
    const char* name;
    unsigned number, family;
    const char* proj;               // the same projection for PROJ
    double lat0, lat1, lon0, lon1;  // sample area, degrees
    const char* approx = nullptr;   // PROJ's series form of the same projection, if it has one
};

const Case kCases[] = {
    {"tmerc", 31, kFamilyUtm, "+proj=utm +zone=31 +ellps=WGS84", 0, 70, 0, 6, "+proj=utm +zone=31 +ellps=WGS84 +approx"},
    {"lcc", 9, kFamilyLambert,
     "+proj=lcc +lat_1=36.23333333333333 +lat_2=34.93333333333333 +lat_0=34.33333333333334 +lon_0=-92 +x_0=400000 "
     "+y_0=0 +ellps=GRS80",
     34.5, 36.5, -94.5, -89.5},
    {"lcc_1sp", 0, kFamilyLambert,
     "+proj=lcc +lat_1=18 +lat_0=18 +lon_0=-77 +k_0=1 +x_0=250000 +y_0=150000 +a=6378206.4 +b=6356583.8", 16, 20,
     -79, -75},
    {"merc", 1, kFamilyMercator, "+proj=merc +lat_ts=33 +lon_0=-20 +x_0=0 +y_0=0 +ellps=WGS84", 23, 43, -30, -10},
    {"sterea", 2, kFamilyStereographic,
     "+proj=sterea +lat_0=52.1561605556 +lon_0=5.3876388889 +k=0.9999079 +x_0=155000 +y_0=463000 +a=6377397.155 "
     "+b=6356078.962818189",
     50.7, 53.5, 3.4, 7.2},
    {"cass", 0, kFamilyCassini,
     "+proj=cass +lat_0=25.382361111111113 +lon_0=50.76138888888889 +x_0=100000 +y_0=1100000 +a=6378200.0 "
     "+b=6356818.169627891",
     24.5, 26.2, 50.7, 51.7},
    {"poly", 0, kFamilyPolyconic,
     "+proj=poly +lat_0=0 +lon_0=-54.0 +x_0=5000000 +y_0=10000000 +a=6378160.0 +b=6356774.719195305", -25, 0, -64,
     -44},
    {"omerc", 0, kFamilyObliqueMercator,
     "+proj=omerc +lat_0=4 +lonc=115 +alpha=53.315820479084614 +gamma=53.13010235415599 +k=0.99984 +no_uoff +x_0=0 "
     "+y_0=0 +a=6377298.555679764 +b=6356097.549953267",
     1, 7, 109, 119},
};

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

void Proj(benchmark::State& state, const Case* c, const char* definition, PJ_DIRECTION direction)
{
    Fixture f(*c);
    PJ_CONTEXT* context = proj_context_create();
    PJ* projection = proj_create(context, definition);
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

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::pair<std::string, std::string>> ratios;
    for (const Case& c : kCases) {
        const std::string name = c.name;
        benchmark::RegisterBenchmark(("Forward/" + name).c_str(), Forward, &c);
        benchmark::RegisterBenchmark(("Proj/" + name + "_forward").c_str(), Proj, &c, c.proj, PJ_FWD);
        if (c.approx)
            benchmark::RegisterBenchmark(("Proj/" + name + "_approx_forward").c_str(), Proj, &c, c.approx, PJ_FWD);
        benchmark::RegisterBenchmark(("Inverse/" + name).c_str(), Inverse, &c);
        benchmark::RegisterBenchmark(("Proj/" + name + "_inverse").c_str(), Proj, &c, c.proj, PJ_INV);
        if (c.approx)
            benchmark::RegisterBenchmark(("Proj/" + name + "_approx_inverse").c_str(), Proj, &c, c.approx, PJ_INV);
        ratios.push_back({"Forward/" + name, "Proj/" + name + "_forward"});
        if (c.approx)
            ratios.push_back({"Forward/" + name, "Proj/" + name + "_approx_forward"});
        ratios.push_back({"Inverse/" + name, "Proj/" + name + "_inverse"});
        if (c.approx)
            ratios.push_back({"Inverse/" + name, "Proj/" + name + "_approx_inverse"});
    }
    RatioReporter reporter(std::move(ratios), "points", "PROJ");
    return reporter.RunAll(argc, argv);
}
