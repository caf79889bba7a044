// The own vessel's work once per processed fix, beside one GeographicLib inverse geodesic (the
// unit of every distance and bearing it computes): following a 200-point route (locating the
// vessel on it, distance, bearing and cross-track to the active point, arrival times), and
// drawing the vessel with 25 range rings, predictors and an anchor circle on a 1920 x 1080
// chart window; and the base station's 25 geographic rings drawn as sector arcs.
#include <benchmark/benchmark.h>

#include <GeographicLib/Geodesic.hpp>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "bench/BenchChart.h"
#include "bench/RatioReporter.h"
#include "foundation/ProgramOptions.h"
#include "geodesy/Spheroid.h"
#include "instruments/BaseStation.h"
#include "instruments/Vessel.h"
#include "instruments/qt/RangeRingsDrawing.h"
#include "instruments/qt/TargetDrawing.h"
#include "routes/Route.h"

namespace {

constexpr double kDeg = 0.017453292519943;

tagXY Offset(const tagXY& p, double distance, double bearingDegrees)
{
    tagXY out;
    GlobalSpheroid().GetGreatCirclePosition(p.y, p.x, distance, bearingDegrees * kDeg, &out.y, &out.x);
    return out;
}

void BM_GeographicLibInverse(benchmark::State& state)
{
    const GeographicLib::Geodesic& g = GeographicLib::Geodesic::WGS84();
    double lat = 50.8;
    for (auto _ : state) {
        double s12 = 0, azi1 = 0, azi2 = 0;
        g.Inverse(lat, -1.3, 50.7, -1.1, s12, azi1, azi2);
        benchmark::DoNotOptimize(s12);
        lat += 1e-9;
    }
}

void BM_VesselFollowsRoute(benchmark::State& state)
{
    ProgramOptions.ActiveWaypointComputeMode = GreatCircle;
    CRoute route;
    tagXY p{-1.4 * kDeg, 50.8 * kDeg};
    for (int i = 0; i < 200; ++i) {
        CWaypoint w;
        w.position = p;
        route.AppendPoint(w);
        p = Offset(p, 1500, 90 + 30 * std::sin(i));
    }
    route.activePoint = 1;
    CVessel vessel;
    vessel.sog = 8;
    vessel.cog = 1.6;
    vessel.SetActiveRoute(&route);
    vessel.SetActiveWaypoint(&route.GetPointAt(1)->waypoint);
    // A track along the route's legs, 20 m off, a fix every 4 m.
    std::vector<tagXY> track;
    for (int leg = 1; leg < 200; ++leg) {
        const tagXY a = route.GetPointAt(leg)->waypoint.position;
        const RoutePointDef* point = route.GetPointAt(leg);
        for (double s = 0; s < point->legDistance; s += 4)
            track.push_back(Offset(Offset(a, s, point->bearing), 20, point->bearing + 90));
    }
    std::size_t i = 0;
    for (auto _ : state) {
        vessel.position = track[i];
        vessel.UpdateNavigation(1000.0);
        benchmark::DoNotOptimize(vessel.GetCrossTrackError());
        i = (i + 1) % track.size();
    }
}

void BM_VesselDraw(benchmark::State& state)
{
    CVessel vessel;
    vessel.position = {-1.4 * kDeg, 50.85 * kDeg};
    vessel.heading = 0.5;
    vessel.cog = 0.6;
    vessel.sog = 7;
    vessel.projectedCourse = vessel.projectedHeading = true;
    vessel.predictorDuration = 10;
    vessel.predictorInterval = 1;
    vessel.UpdateTickRatio();
    vessel.UpdatePredictors();
    vessel.rings.settings.ringCount = 25;
    vessel.rings.settings.rangeNauticalMiles = 0.01;
    vessel.SetAnchorWatchRadius(200);
    BenchChart chart(-1.5, 50.9, 9600.0);  // the Solent, 0.2 degree across the window
    QImage window(1920, 1080, QImage::Format_RGB32);
    for (auto _ : state) {
        window.fill(Qt::white);
        QPainter painter(&window);
        benchmark::DoNotOptimize(DrawVessel(painter, vessel, chart, 0.0864, nullptr, RECT{0, 0, 1920, 1080}));
    }
}

void BM_BaseStationSectorRings(benchmark::State& state)
{
    CBaseStation station;
    station.active = true;
    station.position = {-1.4 * kDeg, 50.85 * kDeg};
    station.rings.settings.ringCount = 25;
    station.rings.settings.rangeNauticalMiles = 0.02;
    station.rings.settings.drawSectorLines = true;
    station.rings.settings.insideSector = true;
    station.rings.settings.startSectorLine = 0;
    station.rings.settings.stopSectorLine = 359;
    BenchChart chart(-1.5, 50.9, 9600.0);  // the Solent, 0.2 degree across the window
    for (auto _ : state)
        benchmark::DoNotOptimize(station.rings.BuildGeographic(station.position, chart, GlobalSpheroid(), 0, 16));
}

}  // namespace

BENCHMARK(BM_GeographicLibInverse);
BENCHMARK(BM_VesselFollowsRoute);
BENCHMARK(BM_VesselDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaseStationSectorRings)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // Settings read by the objects' constructors come from a private drive, not the user's.
    const auto drive = std::filesystem::temp_directory_path() / ("quorl_vessel_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(drive);
    setenv("QUORL_DRIVE_C", drive.c_str(), 1);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter({{"BM_VesselFollowsRoute", "BM_GeographicLibInverse"}}, "fixes",
                           "one GeographicLib inverse geodesic");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::filesystem::remove_all(drive);
    return 0;
}
