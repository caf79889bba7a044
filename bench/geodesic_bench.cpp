// Geodesic inverse and direct problems: the ellipsoid's method 0 (normal-section series) and
// method 1 (exact), against GeographicLib's Geodesic called directly, in one run. After the
// usual table it prints calls per second and each method's ratio to GeographicLib.

#include "geodesy/GeodesyConstants.h"
#include "geodesy/Spheroid.h"
#include "bench/RatioReporter.h"

#include <GeographicLib/Geodesic.hpp>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using geodesy::kDegree;

// The start, azimuth and distance are drawn at random, and lat2 and lon2 are computed from them.
// The inverse benchmarks read the two ends, the direct ones the start, azimuth and distance, so
// both solve the same lines.
struct Pair {
    double lat1, lon1, lat2, lon2, azimuth, distance;  // radians, metres
};

// Lines of 1 km to 1,000 km, the range a route leg or a chart measurement covers.
const std::vector<Pair>& Pairs()
{
    static const std::vector<Pair> pairs = [] {
        // The fixed seed repeats the same lines from run to run, so that results can be compared.
        std::mt19937 random(7);
        // The exponent is uniform, not the distance, so each tenfold range gets about a third of
        // the lines: a draw of 3 gives 1 km, 4.5 about 31.6 km.
        std::uniform_real_distribution<double> lat(-70, 70), lon(-180, 180), azimuth(0, 360), logDistance(3, 6);
        CSpheroid exact;
        exact.m_geodesicMethod = CSpheroid::Exact;
        std::vector<Pair> out;
        for (int i = 0; i < 1024; ++i) {
            // Braces evaluate their items left to right, which fixes the order of the draws.
            Pair p{lat(random) * kDegree, lon(random) * kDegree, 0, 0, azimuth(random) * kDegree,
                   std::pow(10, logDistance(random))};
            exact.GetGreatCirclePosition(p.lat1, p.lon1, p.distance, p.azimuth, &p.lat2, &p.lon2);
            out.push_back(p);
        }
        return out;
    }();
    return pairs;
}

// Runs one call per iteration over the sample lines and reports calls per second.
template <class Call>
void OverPairs(benchmark::State& state, Call call)
{
    // Fetched before the loop, so building the sample on first use is not timed.
    const auto& pairs = Pairs();
    // The mask 1023 wraps the index: call 1024 takes pair 0 again. It works only while the sample
    // holds 1024 pairs; another size needs another mask.
    std::size_t i = 0;
    for (auto _ : state)
        call(pairs[i++ & 1023]);
    state.counters["calls/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void Inverse(benchmark::State& state, int method)
{
    CSpheroid s;
    s.m_geodesicMethod = method;
    OverPairs(state, [&](const Pair& p) {
        double distance, bearing, reverse;
        s.GetGreatCircleCourse(p.lat1, p.lon1, p.lat2, p.lon2, &distance, &bearing, &reverse);
        // The sum uses all three results, so the compiler cannot drop the work behind any of them.
        benchmark::DoNotOptimize(distance + bearing + reverse);
    });
}

void Direct(benchmark::State& state, int method)
{
    CSpheroid s;
    s.m_geodesicMethod = method;
    OverPairs(state, [&](const Pair& p) {
        double lat, lon;
        s.GetGreatCirclePosition(p.lat1, p.lon1, p.distance, p.azimuth, &lat, &lon);
        benchmark::DoNotOptimize(lat + lon);
    });
}

void GeographicLibInverse(benchmark::State& state)
{
    const GeographicLib::Geodesic& g = GeographicLib::Geodesic::WGS84();
    OverPairs(state, [&](const Pair& p) {
        double s12, azi1, azi2;
        // GeographicLib takes degrees, so the four divisions are part of the timed call.
        g.Inverse(p.lat1 / kDegree, p.lon1 / kDegree, p.lat2 / kDegree, p.lon2 / kDegree, s12, azi1, azi2);
        benchmark::DoNotOptimize(s12 + azi1 + azi2);
    });
}

void GeographicLibDirect(benchmark::State& state)
{
    const GeographicLib::Geodesic& g = GeographicLib::Geodesic::WGS84();
    OverPairs(state, [&](const Pair& p) {
        double lat, lon;
        // The angles are converted to degrees; the distance is already in metres.
        g.Direct(p.lat1 / kDegree, p.lon1 / kDegree, p.azimuth / kDegree, p.distance, lat, lon);
        benchmark::DoNotOptimize(lat + lon);
    });
}

// The macro registers this as "Inverse/method0", the name main gives the reporter; rename both
// together.
BENCHMARK_CAPTURE(Inverse, method0, 0);
BENCHMARK_CAPTURE(Inverse, method1, 1);
BENCHMARK(GeographicLibInverse);
BENCHMARK_CAPTURE(Direct, method0, 0);
BENCHMARK_CAPTURE(Direct, method1, 1);
BENCHMARK(GeographicLibDirect);

}  // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter({{"Inverse/method0", "GeographicLibInverse"},
                            {"Inverse/method1", "GeographicLibInverse"},
                            {"GeographicLibInverse", "GeographicLibInverse"},
                            {"Direct/method0", "GeographicLibDirect"},
                            {"Direct/method1", "GeographicLibDirect"},
                            {"GeographicLibDirect", "GeographicLibDirect"}},
                           "calls", "GeographicLib");
    return reporter.RunAll(argc, argv);
}
