// The route database at the size of a busy skipper's years of work: 1,000 routes with 100,000
// points in all. Loading (read, check and rebuild every leg), saving (through the temporary
// file, flushed to disk) and drawing the whole database on a 1920 x 1080 chart window, each
// beside the plain file read or write of the same bytes.
//
// The drawing's scene: a chart of 1,920 pixels a degree whose window's top left corner is at
// 52N 4W, zoomed out over the database. Each route runs 100 points east from 3.9W, 17 pixels
// apart, and each starts about a pixel south and half a pixel east of the one before: the
// routes lie over one another in a band about 960 pixels high, and their labels pile up many
// deep. About 84 % of the points lie in the window; the rest run off its east edge (each
// drawing's label gives the count).
//
// Times are wall times; the CPU column is the whole process's processor time.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QFont>
#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "bench/BenchChart.h"
#include "bench/RatioReporter.h"
#include "outside/buoys/Buoys.h"
#include "routes/DatabaseBytes.h"
#include "routes/DatabaseLimits.h"
#include "routes/RouteFile.h"
#include "routes/Route.h"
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
    if (CRouteFile().WriteDatabase(DatabasePath(), Database()) != kFileOk) {
        state.SkipWithError("the route database cannot be written");
        return;
    }
    for (auto _ : state) {
        CRouteList list;
        benchmark::DoNotOptimize(CRouteFile().ReadDatabase(DatabasePath(), list));
    }
}

void BM_PlainReadSameBytes(benchmark::State& state)
{
    if (CRouteFile().WriteDatabase(DatabasePath(), Database()) != kFileOk) {
        state.SkipWithError("the route database cannot be written");
        return;
    }
    for (auto _ : state) {
        std::string bytes;
        benchmark::DoNotOptimize(routes::ReadWholeFile(DatabasePath(), bytes, routes::kMostRouteDatabaseBytes, routes::kRouteDatabase));
    }
}

// Route point names (each point's own label mode, 1) and, when asked, the leg labels. A
// repaint of an unchanged chart draws from the plan its window kept; with `edited` a route is
// edited before each repaint (a point of the last route renamed), and the plan made again.
void Draw(benchmark::State& state, bool legLabels, bool pointLabels, bool edited = false)
{
    CRouteList& list = Database();
    for (int i = 1; i <= list.GetCount(); ++i) {
        CRoute& route = *list.GetAt(i);
        route.showLegLabels = legLabels;
        for (int k = 1; k <= route.GetPointCount(); ++k)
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
    std::string& edit = list.GetAt(list.GetCount())->GetPointAt(1)->waypoint.name;
    const std::string name = edit;
    for (auto _ : state) {
        if (edited)
            edit = edit == name ? name + "A" : name;
        window.fill(Qt::white);
        QPainter painter(&window);
        benchmark::DoNotOptimize(DrawRouteList(painter, list, chart, GetBuoys()));
    }
    edit = name;
    int inside = 0;
    for (int i = 1; i <= list.GetCount(); ++i)
        for (int k = 1; k <= list.GetAt(i)->GetPointCount(); ++k) {
            POINT p;
            inside += chart.GeoToScreen(list.GetAt(i)->GetPointAt(k)->waypoint.position, p, true) ? 1 : 0;
        }
    state.SetLabel(std::to_string(inside) + " of " + std::to_string(kRoutes * kPointsPerRoute) +
                   " points in the window");
}

// What copying every label whole would cost alone, covered or not: one finished picture per
// point name and one per leg label at their places, of the sizes the labels' texts give in the
// route label font, with no projection, lookup, line or symbol. Pictures of one size share one
// image: the copy's cost is its pixels and the call. The drawing copies only the labels, and
// the parts of them, that show.
void BM_RouteLabelPicturesCopiedAlone(benchmark::State& state)
{
    CRouteList& list = Database();
    BenchChart chart(-4.0, 52.0, 1920.0);
    QImage window(1920, 1080, QImage::Format_RGB32);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(GetRouteLabelSize() / 10.0);
    const QFontMetrics metrics(font, &window);
    std::map<std::pair<int, int>, QImage> pictures;
    std::vector<std::pair<QPoint, const QImage*>> copies;
    const auto add = [&](const POINT& at, const std::string& text) {
        const QSize size = metrics.boundingRect(QRect(0, 0, 4000, 4000), Qt::AlignLeft | Qt::AlignTop,
                                                QString::fromLatin1(text.c_str()))
                               .adjusted(-2, -1, 3, 2)
                               .size();
        auto& picture = pictures[{size.width(), size.height()}];
        if (picture.isNull()) {
            picture = QImage(size, QImage::Format_RGB32);
            picture.fill(Qt::white);
        }
        const QPoint corner(std::clamp(at.x - size.width() / 2, 0, 1920 - size.width()),
                            std::clamp(at.y - size.height() / 2, 0, 1080 - size.height()));
        copies.emplace_back(corner, &picture);
    };
    for (int i = 1; i <= list.GetCount(); ++i) {
        const CRoute& route = *list.GetAt(i);
        for (int k = 1; k <= route.GetPointCount(); ++k) {
            POINT at;
            if (chart.GeoToScreen(route.GetPointAt(k)->waypoint.position, at, true))
                add(at, route.GetPointAt(k)->waypoint.name);
            if (k == route.GetPointCount()) continue;
            const tagXY& a = route.GetPointAt(k)->waypoint.position;
            const tagXY& b = route.GetPointAt(k + 1)->waypoint.position;
            if (chart.GeoToScreen({(a.x + b.x) * 0.5, (a.y + b.y) * 0.5}, at, true))
                add(at, FormatLegLabel(route, k));
        }
    }
    for (auto _ : state) {
        QPainter painter(&window);
        for (const auto& [corner, picture] : copies)
            painter.drawImage(corner, *picture);
    }
    state.SetLabel(std::to_string(copies.size()) + " label pictures");
}

void BM_RouteDatabaseDrawLinesAndSymbols(benchmark::State& state) { Draw(state, false, false); }
void BM_RouteDatabaseDraw(benchmark::State& state) { Draw(state, false, true); }
void BM_RouteDatabaseDrawWithLegLabels(benchmark::State& state) { Draw(state, true, true); }
void BM_RouteDatabaseDrawAfterAnEdit(benchmark::State& state) { Draw(state, false, true, true); }
void BM_RouteDatabaseDrawWithLegLabelsAfterAnEdit(benchmark::State& state) { Draw(state, true, true, true); }

}  // namespace

BENCHMARK(BM_RouteDatabaseSave)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_PlainWriteSameBytes)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_RouteDatabaseLoad)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_PlainReadSameBytes)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_RouteDatabaseDrawLinesAndSymbols)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_RouteDatabaseDraw)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_RouteLabelPicturesCopiedAlone)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_RouteDatabaseDrawWithLegLabels)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_RouteDatabaseDrawAfterAnEdit)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_RouteDatabaseDrawWithLegLabelsAfterAnEdit)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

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
