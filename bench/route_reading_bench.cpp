// Reading long routes: one route of 10,000 to 1,000,000 points read from the route database
// as every start does, and taken from a GPX file into the route database as the Overlays menu
// does. Each appended point adds its own leg, so the time grows with the points alone
// (the complexity line of each family); the goal is a million points in under 2 s.
//
// A million points take about 150 MB of point records, memory each read takes fresh from the
// system; the database file (about 95 MB) is read a piece of 1 MiB at a time and never held
// whole. BM_FreshMemoryOfTheRead touches that much fresh memory and nothing else: on machines where a page fault is expensive (virtual machines
// that back their memory on first touch) it is the floor under the read's figure, and the
// difference between the two is the reading itself.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

#include "overlays/Gpx.h"
#include "overlays/GpxImport.h"
#include "routes/DatabaseBytes.h"
#include "routes/Route.h"
#include "routes/RouteFile.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"

namespace {

constexpr double kDeg = 0.017453292519943;

std::string BenchFolder()
{
    static const std::string folder = [] {
        const auto dir = std::filesystem::temp_directory_path() / ("quorl_route_reading_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        return dir.string() + "/";
    }();
    return folder;
}

// A passage zig-zagging down the Channel, a point every few hundred metres.
tagXY PointAt(int k)
{
    return {(-5.0 + 0.00001 * k) * kDeg, (50.0 + 0.002 * (k % 50)) * kDeg};
}

// The database file of one route of `points` points in the sailing method. The route is
// built point by point and its legs computed once more over the whole route, as the file is
// made once and only its reading is timed.
std::string WriteDatabase(int points, int method)
{
    const std::string path = BenchFolder() + "Long" + std::to_string(points) + "_" + std::to_string(method) + ".RTE";
    if (std::filesystem::exists(path))
        return path;
    auto route = std::make_unique<CRoute>();
    route->name = "Long passage";
    route->SetSailingMethod(method);
    for (int k = 0; k < points; ++k) {
        CWaypoint waypoint;
        waypoint.name = "WP" + std::to_string(k + 1);
        waypoint.position = PointAt(k);
        route->AppendPoint(waypoint);
    }
    route->RecomputeLegs();
    CRouteList list;
    list.Append(std::move(route));
    if (CRouteFile().WriteDatabase(path, list) != 1)
        return {};
    return path;
}

void BM_RouteDatabaseReadOneLongRoute(benchmark::State& state, int method)
{
    const int points = static_cast<int>(state.range(0));
    const std::string path = WriteDatabase(points, method);
    if (path.empty()) {
        state.SkipWithError("the database could not be written");
        return;
    }
    for (auto _ : state) {
        CRouteList list;
        const int result = CRouteFile().ReadDatabase(path, list);
        if (result != 1 || list.GetCount() != 1 || list.GetAt(1)->GetPointCount() != points) {
            state.SkipWithError("the database did not read back");
            return;
        }
        benchmark::DoNotOptimize(list.GetAt(1)->totalDistance);
    }
    state.SetComplexityN(points);
    state.counters["points"] = points;
}

void BM_GpxRouteIntoDatabase(benchmark::State& state)
{
    const int points = static_cast<int>(state.range(0));
    SetRouteDatabaseFolder(BenchFolder());
    SetWaypointDatabaseFolder(BenchFolder());
    CGPX gpx;
    auto route = std::make_unique<GpxRouteDef>();
    route->name = "Long passage";
    route->points.resize(static_cast<std::size_t>(points));
    for (int k = 0; k < points; ++k) {
        GpxRtePtDef& p = route->points[static_cast<std::size_t>(k)];
        p.name = "WP" + std::to_string(k + 1);
        p.longitude = PointAt(k).x;
        p.latitude = PointAt(k).y;
    }
    gpx.routes.push_back(std::move(route));
    for (auto _ : state) {
        CRouteList routes;
        CWaypointList waypoints;
        const GpxImportResult result = ImportGpxIntoDatabases(gpx, "Long passage", waypoints, routes,
                                                              [](const std::string&) { return true; });
        if (!result.routesReplaced || routes.GetCount() != 1 || routes.GetAt(1)->GetPointCount() != points) {
            state.SkipWithError("the route was not imported");
            return;
        }
        benchmark::DoNotOptimize(routes.GetAt(1)->totalDistance);
    }
    state.SetComplexityN(points);
    state.counters["points"] = points;
}

// Maps as many bytes as a read of `points` points takes fresh (the point records and the
// piece the file is read by), writes one byte a page and gives them back.
void BM_FreshMemoryOfTheRead(benchmark::State& state)
{
    const int points = static_cast<int>(state.range(0));
    const std::string path = WriteDatabase(points, 1);
    const std::size_t bytes = static_cast<std::size_t>(points) * sizeof(RoutePointDef) + routes::ByteReader::kPieceBytes;
    benchmark::DoNotOptimize(path);
    const long page = sysconf(_SC_PAGESIZE);
    for (auto _ : state) {
        void* mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED) {
            state.SkipWithError("no memory");
            return;
        }
        auto* memory = static_cast<volatile char*>(mapped);
        for (std::size_t at = 0; at < bytes; at += static_cast<std::size_t>(page))
            memory[at] = 1;
        munmap(mapped, bytes);
    }
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

}  // namespace

// The argument is the number of points.
BENCHMARK_CAPTURE(BM_RouteDatabaseReadOneLongRoute, great_circle, 0)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(BM_RouteDatabaseReadOneLongRoute, rhumb_line, 1)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_FreshMemoryOfTheRead)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GpxRouteIntoDatabase)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(BenchFolder());
    return 0;
}
