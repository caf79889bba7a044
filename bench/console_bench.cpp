// The navigation console's once-a-second refresh: every row updater and the alarms, with a
// boundary database of a busy coast (200 boundaries of 500 marks each, the vessel outside all
// of them, so every boundary is tested every second), and the boundary watch alone.
#include <benchmark/benchmark.h>

#include <cmath>

#include "app/ConsoleBoundaryAlarm.h"
#include "app/ConsoleValues.h"
#include "instruments/BathyUnit.h"
#include "instruments/Gps.h"
#include "instruments/Gyro.h"
#include "instruments/Tender.h"
#include "instruments/Vessel.h"
#include "routes/Boundary.h"
#include "routes/BoundaryList.h"
#include "routes/WaypointList.h"
#include "tides/TidalDiamond.h"

namespace {

// Radians in one degree (pi / 180); positions below are written in degrees and multiplied by this.
constexpr double kDeg = 0.017453292519943;
constexpr int kBoundaries = 200;
constexpr int kMarks = 500;

// Circles of 0.05 degrees about points spread over 4 by 5 degrees.
CBoundaryList& Boundaries()
{
    // Built on the first call and shared by both benchmarks; the count check keeps later calls
    // from adding the circles again.
    static CBoundaryList list;
    if (list.GetCount() == 0) {
        for (int b = 0; b < kBoundaries; ++b) {
            CBoundary boundary;
            boundary.name = "Area " + std::to_string(b);
            // Twenty columns 0.2 degrees apart and ten rows 0.5 apart. Boundary 47 is column 7,
            // row 2, centred on longitude -4.6, latitude 50. With a radius of 0.05 no two circles
            // touch.
            const double lon = -6 + (b % 20) * 0.2, lat = 49 + (b / 20) * 0.5;
            for (int m = 0; m < kMarks; ++m) {
                BoundaryMarkDef mark;
                // The last mark stops one step short of the full turn, so the first mark is not
                // repeated at the end.
                const double a = 2 * M_PI * m / kMarks;
                mark.position = {(lon + 0.05 * std::cos(a)) * kDeg, (lat + 0.05 * std::sin(a)) * kDeg};
                boundary.marks.push_back(mark);
            }
            list.Add(boundary);
        }
    }
    return list;
}

void BM_BoundaryWatch(benchmark::State& state)
{
    std::vector<CBoundary*> list;
    // GetAt counts from 1, so the loop runs up to and including GetCount().
    for (int i = 1; i <= Boundaries().GetCount(); ++i)
        list.push_back(Boundaries().GetAt(i));
    // The nearest centre is longitude -3.0, latitude 50.5. The vessel is 0.11 degrees north of it
    // and the predictor 0.12, both beyond the 0.05 radius, so neither position is inside a
    // boundary.
    const tagXY vessel{-2.93 * kDeg, 50.61 * kDeg};
    const tagXY predictor{-2.9 * kDeg, 50.62 * kDeg};
    for (auto _ : state)
        benchmark::DoNotOptimize(UpdateBoundaryWatch(list, vessel, &predictor));
    // Counted twice because two positions are passed, the vessel and the predictor: 400 items per
    // iteration.
    state.SetItemsProcessed(state.iterations() * kBoundaries * 2);
}
BENCHMARK(BM_BoundaryWatch)->Unit(benchmark::kMicrosecond);

void BM_ConsoleRefresh(benchmark::State& state)
{
    CVessel vessel;
    CGps gps;
    CGyro gyro;
    CBathyUnit sounder;
    CTender tender;
    CTidalDiamond diamonds;
    CWaypointList waypoints;
    vessel.position = {-2.93 * kDeg, 50.61 * kDeg};
    vessel.sog = 6.5;
    vessel.cog = 1.2;
    // In a position y is the latitude and x the longitude, both in radians.
    gps.m_latitude = vessel.position.y;
    gps.m_longitude = vessel.position.x;
    gps.m_satellitesUsed = 9;
    gps.m_fixQuality = GPS_FIX_3D;
    gyro.m_trueHeading = 71.5;
    sounder.m_depthReceived = true;
    sounder.m_depth = 14.2;
    // The console is given addresses, so the objects above are declared before it and destroyed
    // after it.
    CConsoleValues console(ConsoleSources{&vessel, &gps, &gyro, &sounder, &tender, nullptr, &diamonds, &Boundaries(),
                                          &waypoints, nullptr, nullptr, nullptr},
                           ConsoleOptionsDef{});
    for (auto _ : state) {
        console.UpdateGps();
        console.UpdateGpsDop();
        console.UpdateVesselSogCog();
        console.UpdateGyro();
        console.UpdateEchoSounder();
        console.UpdateAlarms();
        console.UpdateTidalStream();
        console.UpdateActiveWaypoint();
        benchmark::DoNotOptimize(console.Grid().Row(kConsoleGps, 1).text.size());
    }
}
BENCHMARK(BM_ConsoleRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
