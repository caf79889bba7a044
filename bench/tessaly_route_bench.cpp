// The library's route recalculation (legs, turns, total, corridors) and route database
// reading, beside GeographicLib doing the leg work alone (one inverse per leg) for the same
// points: the ratio says what the turns and corridors cost on top of the legs.

#include <GeographicLib/Geodesic.hpp>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/RatioReporter.h"
#include "foundation/FileReadLimit.h"
#include "libs/tessaly/Route.h"
#include "libs/tessaly/RouteList.h"

namespace {

constexpr int kPoints = 1000;

// Builds the points and settings but leaves Recalculate to the caller, so that work can be timed
// by itself.
tessaly::CRoute MakeRoute(bool withTurnsAndCorridor)
{
    tessaly::CRoute route;
    for (int i = 0; i < kPoints; ++i) {
        tessaly::RouteDef point;
        // A zig-zag up the Channel: 1.5 km legs turning 40 degrees either way.
        tessaly::SetPositionFromDegrees(point.Longitude, point.Latitude, 49.5 + 0.01 * i, -2.0 + 0.008 * (i % 2));
        point.Name = "P" + std::to_string(i);
        route.Add(point);
    }
    // The radius is set in either case. What differs is this flag and the two widths, which are 0
    // without corridors.
    route.m_useRadius = withTurnsAndCorridor;
    route.m_defaultRadius = 200.0;
    route.m_portCorridorWidth = withTurnsAndCorridor ? 500.0 : 0.0;
    route.m_starboardCorridorWidth = withTurnsAndCorridor ? 500.0 : 0.0;
    return route;
}

// Argument 0 is the plain route, 1 the one with turns and corridors. The same route is
// recalculated on each pass, so building and copying it stay out of the time.
void Recalculate(benchmark::State& state)
{
    tessaly::CRoute route = MakeRoute(state.range(0) != 0);
    for (auto _ : state) {
        route.Recalculate();
        benchmark::DoNotOptimize(route.m_totalLength);
    }
    // Counts points, although 1,000 points make 999 legs. GeographicLibLegs counts the same way,
    // so the figures per point can be compared.
    state.SetItemsProcessed(state.iterations() * kPoints);
}

void GeographicLibLegs(benchmark::State& state)
{
    const tessaly::CRoute route = MakeRoute(false);
    const GeographicLib::Geodesic& geodesic = GeographicLib::Geodesic::WGS84();
    // Degrees in a radian: the route keeps its positions in radians, while Inverse takes degrees.
    // The conversion is inside the timed loop.
    constexpr double deg = 57.29577951308232;
    for (auto _ : state) {
        double total = 0.0;
        for (int i = 0; i + 1 < route.GetSize(); ++i) {
            const tessaly::RouteDef& a = route.GetAt(i);
            const tessaly::RouteDef& b = route.GetAt(i + 1);
            double s = 0.0, a1 = 0.0, a2 = 0.0;
            // Gives the length in metres and the azimuths at both ends. The azimuths are asked for
            // as part of the leg work but not used here.
            geodesic.Inverse(a.Latitude * deg, a.Longitude * deg, b.Latitude * deg, b.Longitude * deg, s, a1, a2);
            total += s;
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}

// Opening a database of 20 routes of 1000 points from their files.
void ReadDatabase(benchmark::State& state)
{
    const std::filesystem::path drive = std::filesystem::temp_directory_path() / "tessaly_route_bench";
    std::filesystem::create_directories(drive);
    // Set before the first route is written, so the files go under the temporary folder. D and E
    // are cleared so that values inherited from the shell play no part.
    setenv("QUORL_DRIVE_C", drive.c_str(), 1);
    unsetenv("QUORL_DRIVE_D");
    unsetenv("QUORL_DRIVE_E");
    tessaly::CRouteList list;
    list.m_databaseName = "Bench";
    for (int r = 0; r < 20; ++r) {
        auto* route = new tessaly::CRoute(MakeRoute(true));
        // A different name for each route, Bench0 to Bench19, so that none overwrites another's
        // file.
        route->SetFileName("Bench" + std::to_string(r));
        const SaveOutcome written = route->WriteFile();
        // Added before the outcome is looked at, so that an early return leaves the route in the
        // list and not held by a loose pointer.
        list.Add(route);
        if (written != SaveOutcome::kWritten) {
            // SkipWithError only marks the run as failed; the return is what stops it before the
            // timed loop.
            state.SkipWithError("a route file cannot be written");
            return;
        }
    }
    if (list.WriteDatabase() != SaveOutcome::kWritten) {
        state.SkipWithError("the route database cannot be written");
        return;
    }
    // Each pass reads into the same list, which already holds the 20 routes when the first begins.
    for (auto _ : state) {
        list.ReadDatabase();
        benchmark::DoNotOptimize(list.GetSize());
    }
    state.SetItemsProcessed(state.iterations() * 20 * kPoints);
    list.RemoveAll();
    std::filesystem::remove_all(drive);
}

}  // namespace

BENCHMARK(Recalculate)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(GeographicLibLegs)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadDatabase)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Each pair is a case and its baseline, by the names the benchmarks register: Arg(0) gives
    // "Recalculate/0". A changed argument or function name must be changed here too. The baseline
    // is paired with itself, as a ratio of 1.
    RatioReporter reporter({{"Recalculate/0", "GeographicLibLegs"},
                            {"Recalculate/1", "GeographicLibLegs"},
                            {"GeographicLibLegs", "GeographicLibLegs"}},
                           "points", "GeographicLib legs");
    return reporter.RunAll(argc, argv);
}
