// The library's GPX load of 1,000 waypoints into a waypoints folder that already holds 0 and
// 5,000 waypoint files of other databases, as the "Load GPX Data" dialog's OK runs it. An
// import that costs what its own files cost takes about the same time beside both.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/DataFolders.h"
#include "libs/tessaly/Boundary.h"
#include "libs/tessaly/ExchangeImport.h"
#include "libs/tessaly/RouteList.h"
#include "libs/tessaly/Waypoint.h"
#include "overlays/Gpx.h"

namespace fs = std::filesystem;

namespace {

// A drive of its own for each size, its waypoints folder holding `beside` files, and the GPX
// file to load; the file's path.
std::string Drive(int beside, int waypoints)
{
    const fs::path drive = fs::temp_directory_path() / ("quorl-import-bench-" + std::to_string(beside));
    fs::remove_all(drive);
    fs::create_directories(drive);
    ::setenv("QUORL_DRIVE_C", drive.c_str(), 1);
    ::unsetenv("QUORL_DRIVE_D");
    ::unsetenv("QUORL_DRIVE_E");
    for (const std::string& folder : {GetWaypointsFolder(), GetRoutesFolder(), GetBoundariesFolder()})
        fs::create_directories(folder);
    for (int i = 0; i < beside; ++i)
        std::ofstream(GetWaypointsFolder() + "Mark" + std::to_string(i) + ".WPT")
            << "[Waypoint]\r\nName=Mark " << i << "\r\nLatitude=50.5\r\nLongitude=-1.5\r\n";
    const std::string path = (drive / "Trip.gpx").string();
    std::ofstream gpx(path);
    gpx << R"(<?xml version="1.0"?><gpx version="1.1" creator="bench">)";
    for (int i = 1; i <= waypoints; ++i)
        gpx << "<wpt lat=\"" << 50 + 0.0001 * i << "\" lon=\"-1.5\"><name>Wpt" << i << "</name></wpt>";
    gpx << "</gpx>";
    return path;
}

void BM_LibraryGpxLoad(benchmark::State& state)
{
    const int beside = static_cast<int>(state.range(0));
    const std::string path = Drive(beside, 1000);
    for (auto _ : state) {
        tessaly::CWaypointList waypoints;
        tessaly::CRouteList routes;
        tessaly::CBoundaryList boundaries;
        waypoints.LoadSettings();
        waypoints.ReadDatabase();
        routes.LoadSettings();
        routes.ReadDatabase();
        CGPX gpx;
        tessaly::GpxLoadSession session(&gpx, &waypoints, &routes);
        session.Start();
        if (!session.Load(path) || !session.Ok())
            state.SkipWithError("the load failed");
        boundaries.RemoveAll();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 1000);
}

}  // namespace

BENCHMARK(BM_LibraryGpxLoad)->Arg(0)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
