// The route database at the size of a busy skipper's years of work: 1,000 routes with 100,000
// points in all. Loading (read, check and rebuild every leg), saving (through the temporary
// file, flushed to disk) and drawing the whole database on a 1920 x 1080 chart window, each
// beside the plain file read or write of the same bytes. Every point lies in the window, the
// worst case of a chart zoomed out over the whole database.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "bench/BenchChart.h"
#include "bench/RatioReporter.h"
#include "outside/buoys/Buoys.h"
#include "routes/DatabaseBytes.h"
#include "routes/RouteFile.h"
#include "routes/RouteList.h"
#include "routes/qt/RouteDrawing.h"

namespace {

constexpr double kDeg = 0.017453292519943;
constexpr int kRoutes = 1000;
constexpr int kPointsPerRoute = 100;

const std::string& DatabasePath()
{
    static const std::string path = [] {
        const auto dir = std::filesystem::temp_directory_path() / ("quorl_routes_bench_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        return (dir / "Bench.RTE").string();
    }();
    return path;
}

CRouteList& Database()
{
    static CRouteList list;
    if (list.GetCount() == 0) {
        for (int r = 0; r < kRoutes; ++r) {
            CRoute route;
            route.name = "R" + std::to_string(r + 1);
            route.description = "Passage " + std::to_string(r + 1);
            route.SetSailingMethod(r % 2);
            for (int k = 0; k < kPointsPerRoute; ++k) {
                CWaypoint w;
                route.MakeDefaultPointName(w.name);
                w.position = {(-3.9 + 0.009 * k + 0.0003 * r) * kDeg, (51.95 - 0.0005 * r - 0.0002 * (k % 7)) * kDeg};
                w.symbol = k % 32;
                route.AppendPoint(w);
            }
            list.Add(route);
        }
    }
    return list;
}

void BM_RouteDatabaseSave(benchmark::State& state)
{
    CRouteList& list = Database();
    for (auto _ : state)
        benchmark::DoNotOptimize(CRouteFile().WriteDatabase(DatabasePath(), list));
    state.counters["points"] = kRoutes * kPointsPerRoute;
}

void BM_PlainWriteSameBytes(benchmark::State& state)
{
    const std::string bytes = CRouteFile::DatabaseBytes(Database());
    const std::string path = DatabasePath() + ".plain";
    for (auto _ : state) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fflush(f);
        fsync(fileno(f));
        std::fclose(f);
    }
}

void BM_RouteDatabaseLoad(benchmark::State& state)
{
    CRouteFile().WriteDatabase(DatabasePath(), Database());
    for (auto _ : state) {
        CRouteList list;
        benchmark::DoNotOptimize(CRouteFile().ReadDatabase(DatabasePath(), list));
    }
}

void BM_PlainReadSameBytes(benchmark::State& state)
{
    CRouteFile().WriteDatabase(DatabasePath(), Database());
    for (auto _ : state) {
        std::string bytes;
        benchmark::DoNotOptimize(routes::ReadWholeFile(DatabasePath(), bytes));
    }
}

// Route point names (each point's own label mode, 1) and, when asked, the leg labels.
void Draw(benchmark::State& state, bool legLabels, bool pointLabels)
{
    CRouteList& list = Database();
    for (int i = 1; i <= list.GetCount(); ++i) {
        CRoute& route = *list.GetAt(i);
        route.showLegLabels = legLabels;
        for (int k = 1; k <= route.pointCount; ++k)
            route.GetPointAt(k)->waypoint.labelMode = pointLabels ? 1 : 0;
    }
    BenchChart chart(-4.0, 52.0, 1920.0);  // the Channel and its approaches from 52N 4W
    QImage window(1920, 1080, QImage::Format_RGB32);
    // The figures are those of a repaint, as when the chart is scrolled or a position arrives:
    // the first drawing after a start, which lays every label out, is done before the clock runs.
    {
        QPainter painter(&window);
        DrawRouteList(painter, list, chart, GetBuoys());
    }
    for (auto _ : state) {
        window.fill(Qt::white);
        QPainter painter(&window);
        benchmark::DoNotOptimize(DrawRouteList(painter, list, chart, GetBuoys()));
    }
}

void BM_RouteDatabaseDrawLinesAndSymbols(benchmark::State& state) { Draw(state, false, false); }
void BM_RouteDatabaseDraw(benchmark::State& state) { Draw(state, false, true); }
void BM_RouteDatabaseDrawWithLegLabels(benchmark::State& state) { Draw(state, true, true); }

}  // namespace

BENCHMARK(BM_RouteDatabaseSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWriteSameBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RouteDatabaseLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainReadSameBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RouteDatabaseDrawLinesAndSymbols)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RouteDatabaseDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RouteDatabaseDrawWithLegLabels)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter({{"BM_RouteDatabaseSave", "BM_PlainWriteSameBytes"},
                            {"BM_RouteDatabaseLoad", "BM_PlainReadSameBytes"}},
                           "databases", "the plain file write or read of the same bytes");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::filesystem::remove_all(std::filesystem::path(DatabasePath()).parent_path());
    return 0;
}
