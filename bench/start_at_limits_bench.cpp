// The program's start on the demonstration drive with each of the waypoint, route and boundary
// databases filled to just under its limit (the records on the demonstration chart), against a
// start without them: seconds from the start of InitInstance until its chart window is drawn
// (ready), and then a repaint of that window as a fix brings it (the chart re-rendered, the
// view unchanged). One start per run of each case. Also counted: the route and waypoint labels
// laid out by the start, and the repaints that put back the routes' and waypoints' kept pixels.
#include "app/MainFrame.h"
#include "app/QuorlApp.h"
#include "bench/QtBenchmarkMain.h"
#include "app/ChildFrame.h"
#include "charts/qt/GeoTIFFDoc.h"
#include "chartview/QuorlView.h"
#include "foundation/DataFolders.h"
#include "instruments/NetworkInputSettings.h"
#include "outside/notifex/RecordingSink.h"
#include "routes/DatabaseLimits.h"
#include "routes/FullDatabasesForTests.h"
#include "routes/qt/RouteDrawing.h"

#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using namespace routes::fulldatabases;

namespace {

// The demo installed on a fresh drive C:, the UDP input on the loopback, and the database of
// the case written and named where the start reads it.
bool PrepareDrive(const fs::path& drive, int which)
{
    fs::remove_all(drive);
    fs::create_directories(drive);
    ::setenv("QUORL_DRIVE_C", drive.c_str(), 1);
    ::unsetenv("QUORL_DRIVE_D");
    ::unsetenv("QUORL_DRIVE_E");
    const std::string tools = fs::path(QUORL_DEMO_CHART).parent_path().parent_path().string();
    if (std::system(("bash '" + tools + "/install-demo.sh' '" + drive.string() + "' > /dev/null").c_str()) != 0)
        return false;
    UdpReaderSettings udp;
    udp.portNo = 0;
    udp.bindAddress = "127.0.0.1";
    if (!udp.Save())
        return false;
    constexpr std::size_t kSpare = 16;
    switch (which) {
    case 1: {
        CWaypointList list;
        FillWaypoints(list, routes::kMostWaypointDatabaseBytes, kSpare);
        list.SetFileName("Survey");
        return CWaypointFile().WriteDatabase(GetWaypointsFolder() + "Survey.WPT", list) == 1;
    }
    case 2: {
        CRouteList list;
        FillRoutes(list, routes::kMostRouteDatabaseBytes, kSpare);
        list.SetFileName("Track");
        return CRouteFile().WriteDatabase(GetRoutesFolder() + "Track.RTE", list) == 1;
    }
    case 3: {
        CBoundaryList list;
        FillBoundaries(list, routes::kMostBoundaryDatabaseBytes, kSpare);
        list.SetFileName("Coast");
        return CBoundaryFile().WriteDatabase(GetBoundariesFolder() + "Coast.BDY", list) == 1;
    }
    default:
        return true;
    }
}

CQuorlView* StartView(CMainFrame& frame)
{
    CChildFrame* window = frame.GetActiveChartFrame();
    return window ? qobject_cast<CQuorlView*>(window->GetActiveView()) : nullptr;
}

void BM_StartAtTheLimits(benchmark::State& state)
{
    const int which = static_cast<int>(state.range(0));
    const fs::path drive = fs::temp_directory_path() / ("quorl-start-bench-" + std::to_string(which));
    const fs::path runtime = fs::temp_directory_path() / ("quorl-start-bench-runtime-" + std::to_string(which));
    double repaintMs = 0;
    std::uint64_t laidOut = 0, reused = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(runtime);
        fs::create_directories(runtime);
        if (!PrepareDrive(drive, which)) {
            state.SkipWithError("the drive could not be prepared");
            return;
        }
        notifex::RecordingSink sink;
        const std::uint64_t laidBefore = RouteLabelsLaidOut();
        state.ResumeTiming();
        CQuorlApp quorl(QString::fromStdString(runtime.string()));
        if (!quorl.InitInstance()) {
            state.SkipWithError("the start failed");
            return;
        }
        CQuorlView* view = StartView(*quorl.MainFrame());
        for (int turn = 0; turn < 12000 && (!view || view->LastPicture().isNull()); ++turn) {
            QEventLoop wait;
            QTimer::singleShot(5, &wait, &QEventLoop::quit);
            wait.exec();
            view = StartView(*quorl.MainFrame());
        }
        state.PauseTiming();
        laidOut = RouteLabelsLaidOut() - laidBefore;
        if (view) {
            const std::uint64_t reusedBefore = RouteLayerPicturesReused();
            const auto begin = std::chrono::steady_clock::now();
            constexpr int kRepaints = 5;
            for (int i = 0; i < kRepaints; ++i) {
                view->GetDocument()->m_chart.SetRerender(true);
                view->repaint();
            }
            repaintMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count() /
                        kRepaints;
            reused = RouteLayerPicturesReused() - reusedBefore;
        }
        sink.Script({notifex::kYes});
        quorl.MainFrame()->ShutDown();
        state.ResumeTiming();
    }
    state.counters["repaint_ms"] = repaintMs;
    state.counters["labels_laid_out"] = static_cast<double>(laidOut);
    state.counters["pictures_reused"] = static_cast<double>(reused);
    static const char* const kLabels[] = {"no databases", "waypoints at the limit", "routes at the limit",
                                          "boundaries at the limit"};
    state.SetLabel(kLabels[which]);
}

}  // namespace

BENCHMARK(BM_StartAtTheLimits)->DenseRange(0, 3)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) { return RunBenchmarksWithWidgets(argc, argv); }
