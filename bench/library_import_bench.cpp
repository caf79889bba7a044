// The library's GPX load of 300 and 1,000 waypoints into a new database, as the "Load GPX
// Data" dialog's OK runs it, beside 0, 3,000 and 6,000 waypoint files of another database. An
// import that costs what its own files cost takes about the same time beside all three: the
// lines after the table give each load's rate and its ratio to the same load beside none
// (near 1).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "bench/RatioReporter.h"
#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"
#include "libs/tessaly/Boundary.h"
#include "libs/tessaly/ExchangeImport.h"
#include "libs/tessaly/RouteList.h"
#include "libs/tessaly/Waypoint.h"
#include "overlays/Gpx.h"

namespace fs = std::filesystem;

namespace {

constexpr int kBeside[] = {0, 3000, 6000};
constexpr int kWaypoints[] = {300, 1000};

// A drive of its own for each size, its waypoints folder holding the database "Other" of
// `beside` waypoint files, and the GPX file of `waypoints` waypoints to load; the file's path.
std::string Drive(int beside, int waypoints)
{
    const fs::path drive =
        fs::temp_directory_path() / ("quorl-import-bench-" + std::to_string(beside) + "-" + std::to_string(waypoints));
    fs::remove_all(drive);
    fs::create_directories(drive);
    ::setenv("QUORL_DRIVE_C", drive.c_str(), 1);
    ::unsetenv("QUORL_DRIVE_D");
    ::unsetenv("QUORL_DRIVE_E");
    for (const std::string& folder : {GetWaypointsFolder(), GetRoutesFolder(), GetBoundariesFolder()})
        fs::create_directories(folder);
    std::ofstream list(GetWaypointsFolder() + "Other.WPL");
    for (int i = 0; i < beside; ++i) {
        const std::string title = "Mark" + std::to_string(i);
        std::ofstream(GetWaypointsFolder() + title + ".WAY")
            << "Name = Mark " << i << "\r\nLatitude = 0.88\r\nLongitude = -0.026\r\n";
        list << title << "\n";
    }
    const std::string path = (drive / "Trip.gpx").string();
    std::ofstream gpx(path);
    gpx << R"(<?xml version="1.0"?><gpx version="1.1" creator="bench">)";
    for (int i = 1; i <= waypoints; ++i)
        gpx << "<wpt lat=\"" << 50 + 0.0001 * i << "\" lon=\"-1.5\"><name>Wpt" << i << "</name></wpt>";
    gpx << "</gpx>";
    return path;
}

// What a load made: every file of the data folders but the other database's, and the
// settings, so that each load starts beside the same files.
void RemoveWhatTheLoadMade()
{
    for (const std::string& folder : {GetWaypointsFolder(), GetRoutesFolder(), GetBoundariesFolder()})
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name != "Other.WPL" && name.rfind("Mark", 0) != 0)
                fs::remove(entry.path());
        }
    for (const auto& entry : fs::directory_iterator(fs::path(CConfigFile().MakeFilePath("Any")).parent_path()))
        fs::remove(entry.path());
}

void BM_LibraryGpxLoad(benchmark::State& state)
{
    const int waypoints = static_cast<int>(state.range(0));
    const int beside = static_cast<int>(state.range(1));
    const std::string path = Drive(beside, waypoints);
    for (auto _ : state) {
        tessaly::CWaypointList list;
        tessaly::CRouteList routes;
        list.LoadSettings();
        list.ReadDatabase();
        routes.LoadSettings();
        routes.ReadDatabase();
        CGPX gpx;
        tessaly::GpxLoadSession session(&gpx, &list, &routes);
        session.Start();
        if (!session.Load(path) || !session.Ok() || list.GetSize() != waypoints)
            state.SkipWithError("the load failed");
        state.PauseTiming();
        RemoveWhatTheLoadMade();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * waypoints);
}

}  // namespace

BENCHMARK(BM_LibraryGpxLoad)
    ->ArgsProduct({{kWaypoints[0], kWaypoints[1]}, {kBeside[0], kBeside[1], kBeside[2]}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char** argv)
{
    std::vector<std::pair<std::string, std::string>> lines;
    for (const int waypoints : kWaypoints)
        for (const int beside : {kBeside[1], kBeside[2]})
            lines.emplace_back("BM_LibraryGpxLoad/" + std::to_string(waypoints) + "/" + std::to_string(beside),
                               "BM_LibraryGpxLoad/" + std::to_string(waypoints) + "/0");
    RatioReporter reporter(std::move(lines), "loads", "beside none:");
    return reporter.RunAll(argc, argv);
}
