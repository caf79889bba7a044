// The library's exchange formats at the size of a full boat's data: the GPX and KML documents
// of 10,000 waypoints and 100 routes of 100 points, and a CSV table of 20,000 rows loaded and
// read into positions. And an RTZ route whose waypoint carries a value of nothing but "&" of
// 64 KiB to 1 MiB (the longest tag a route file may hold): read in a time that grows with its
// bytes alone, as every other value.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "libs/tessaly/Boundary.h"
#include "libs/tessaly/CsvImport.h"
#include "libs/tessaly/ExchangeExport.h"
#include "libs/tessaly/RouteList.h"
#include "libs/tessaly/RtzFile.h"
#include "libs/tessaly/Waypoint.h"

namespace {

// The data the GPX and KML cases share. The boundary list is left empty, so the exporters are
// handed one with nothing in it.
struct Lists {
    tessaly::CWaypointList waypoints;
    tessaly::CRouteList routes;
    tessaly::CBoundaryList boundaries;
    Lists()
    {
        for (int i = 0; i < 10000; ++i) {
            auto w = std::make_unique<tessaly::CWaypoint>();
            w->m_name = "Mark " + std::to_string(i);
            // The longitude comes first among the results, but the latitude first among the
            // degrees. The marks run along a diagonal from 50.0, -2.0 to 50.9999, -1.0001.
            tessaly::SetPositionFromDegrees(w->m_longitude, w->m_latitude, 50.0 + i * 1e-4, -2.0 + i * 1e-4);
            waypoints.Add(w.release());
        }
        for (int r = 0; r < 100; ++r) {
            auto route = std::make_unique<tessaly::CRoute>();
            route->m_name = "Route " + std::to_string(r);
            for (int i = 0; i < 100; ++i) {
                tessaly::RouteDef p;
                p.Name = "P" + std::to_string(i);
                // Each route runs north along its own meridian, from 50.0 to 50.099, a thousandth
                // of a degree west of the one before: route 99 lies at -1.099.
                tessaly::SetPositionFromDegrees(p.Longitude, p.Latitude, 50.0 + i * 1e-3, -1.0 - r * 1e-3);
                route->Add(p);
            }
            routes.Add(route.release());
        }
    }
    ~Lists() { routes.RemoveAll(); }
};

// Built on the first call and kept until the program ends. The callers fetch it before their timed
// loops, so filling the lists is never timed.
Lists& TheLists()
{
    static Lists lists;
    return lists;
}

void GpxDocument(benchmark::State& state)
{
    Lists& lists = TheLists();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text =
            tessaly::BuildGpxDocument(&lists.waypoints, &lists.routes, &lists.boundaries, {}, {}, 0);
        // The lists don't change between passes, so one document's size times the passes gives the
        // bytes processed.
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(GpxDocument)->Unit(benchmark::kMillisecond);

// The waypoint list isn't passed here, unlike in GpxDocument, so the two times are not for the
// same content.
void KmlDocument(benchmark::State& state)
{
    Lists& lists = TheLists();
    for (auto _ : state) {
        const std::string text = tessaly::BuildKmlDocument(&lists.routes, &lists.boundaries, {}, "Bench");
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(KmlDocument)->Unit(benchmark::kMillisecond);

void CsvTable(benchmark::State& state)
{
    const std::string path = (std::filesystem::temp_directory_path() / "tessaly-exchange-bench.csv").string();
    {
        // The inner block closes the stream, so the whole file is on disk before the first
        // LoadTable.
        std::ofstream out(path, std::ios::binary);
        out << "Name,Latitude,Longitude\r\n";
        // The remainder by 60 keeps the minutes in range: row 61 reads "50 1.5 N" and "001 1.25
        // W", and the highest values are 59.5 and 59.25.
        for (int i = 0; i < 20000; ++i)
            out << "Wpt" << i << ",50 " << (i % 60) << ".5 N,001 " << (i % 60) << ".25 W\r\n";
    }
    for (auto _ : state) {
        // A new table each pass, so loading and assigning the columns are timed along with reading
        // the positions.
        tessaly::CsvImportTable table(tessaly::CsvImportKind::Route);
        table.header = true;
        table.LoadTable(path);
        // The index is the role and the value the file's column, counted from 0, so these three
        // lines must follow the column order of the header written above.
        table.roles[0] = 0;
        table.roles[static_cast<std::size_t>(table.RoleIndex("Lat DMS"))] = 1;
        table.roles[static_cast<std::size_t>(table.RoleIndex("Lon DMS"))] = 2;
        double sum = 0;
        for (int r = 0; r < table.RowCount(); ++r) {
            double lat = 0, lon = 0;
            table.ReadPosition(r, lat, lon);
            sum += lat + lon;
        }
        benchmark::DoNotOptimize(sum);
    }
    std::filesystem::remove(path);
    state.SetItemsProcessed(state.iterations() * 20000);
}
BENCHMARK(CsvTable)->Unit(benchmark::kMillisecond);

// The ampersands stand bare, not as entities, in the note of a route's single waypoint. The rest
// of the file is the same for each length, so the time differs by that value alone.
void RtzValueOfAmpersands(benchmark::State& state)
{
    const std::string path = (std::filesystem::temp_directory_path() / "tessaly-exchange-bench.rtz").string();
    const auto length = static_cast<std::size_t>(state.range(0));
    {
        std::ofstream out(path, std::ios::binary);
        out << "<route><routeInfo routeName=\"Bench\"/><waypoints>\n<waypoint name=\"A\" note=\""
            << std::string(length, '&') << "\"><position lat=\"50\" lon=\"-1\"/></waypoint>\n</waypoints></route>\n";
    }
    for (auto _ : state) {
        tessaly::RtzRoute route;
        std::string error;
        benchmark::DoNotOptimize(tessaly::ReadRtzFile(path, route, error));
    }
    std::filesystem::remove(path);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * length));
    // Gives Complexity() the length to fit the times against. Without it the growth over the three
    // sizes could not be worked out.
    state.SetComplexityN(static_cast<std::int64_t>(length));
}
// The largest length is 1,047,552: the 1,024 bytes taken off 1 MiB leave room in the same tag for
// its name and the other attribute.
BENCHMARK(RtzValueOfAmpersands)
    ->Arg(64 << 10)
    ->Arg(256 << 10)
    ->Arg((1 << 20) - 1024)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace

BENCHMARK_MAIN();
