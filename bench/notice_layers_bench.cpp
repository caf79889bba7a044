// The notice, note and casualty layers of a full-screen chart window: 300 chart notices (a
// third of them hatched areas) with symbols and labels, 100 manual notices and 20 casualties
// with drift tracks of 200 points.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "bench/BenchChart.h"
#include "charts/ManualNotices.h"
#include "charts/NoticeList.h"
#include "chartview/NoticeLayers.h"
#include "tides/Casualty.h"

namespace {

constexpr double kDeg = 0.017453292519943;

// Latitude comes first in the arguments but longitude goes into the first member, both turned from
// degrees to radians: At(51.0, -2.0) gives about {-0.0349, 0.8901}.
tagXY At(double lat, double lon) { return {lon * kDeg, lat * kDeg}; }

// Built on each call of the benchmark function, ahead of its timed loop, so filling the lists does
// not count in the result.
struct Scene {
    BenchChart chart{-2.0, 51.0, 1000.0};
    CNtmList notices;
    CManualNtmList manual{"/nonexistent/Manual.NTM"};
    CCasualty casualties;
    QImage image{1920, 1080, QImage::Format_RGB32};

    Scene()
    {
        notices.m_show = notices.m_symbols = notices.m_annotate = 1;
        for (int i = 0; i < 300; ++i) {
            auto n = std::make_unique<CNTM>();
            n->m_number = std::to_string(1000 + i);
            n->m_year = "2026";
            n->m_category = i % 34;
            // Fifteen columns from west to east, each of 20 notices from south to north; i / 20 is
            // a whole-number division. Notice 25 is row 5 of column 1, at 50.25 N, 1.83 W.
            const double lat = 50.0 + (i % 20) * 0.05, lon = -1.95 + (i / 20) * 0.12;
            n->m_points = {At(lat, lon), At(lat + 0.02, lon), At(lat + 0.02, lon + 0.04)};
            n->m_area = i % 3 == 0;
            notices.push_back(std::move(n));
        }
        for (int i = 0; i < 100; ++i) {
            auto n = std::make_unique<ManualNtmDef>();
            ResetManualNtm(*n);
            n->m_name = "Note " + std::to_string(i);
            n->m_latitude = (50.05 + (i % 10) * 0.09) * kDeg;
            n->m_longitude = (-1.9 + (i / 10) * 0.17) * kDeg;
            // Odd-numbered notes also get an outline, the same triangle for all 50 of them
            // wherever their own position lies.
            if (i % 2) n->m_points = {At(50.1, -1.0), At(50.2, -1.0), At(50.2, -0.9)};
            manual.push_back(std::move(n));
        }
        for (int i = 0; i < 20; ++i) {
            CasualtyDef c;
            c.Reset(0);
            c.name = "Casualty " + std::to_string(i);
            c.predictedPosition = At(50.2 + i * 0.03, -1.5 + i * 0.05);
            // The track starts at the predicted position and runs due south; its last point, p =
            // 199, lies 0.0995 degrees away.
            for (int p = 0; p < 200; ++p) c.driftTrack.push_back(At(50.2 + i * 0.03 - p * 0.0005, -1.5 + i * 0.05));
            casualties.casualties.push_back(c);
        }
    }
};

void BM_NoticeLayers(benchmark::State& state)
{
    Scene scene;
    // South-west and north-east corners. They enclose the whole notice grid, whose northernmost
    // vertex is at 50.97 N and easternmost at 0.23 W.
    const NoticeExtentDef extent{At(49.9, -2.0), At(51.0, 0.0)};
    for (auto _ : state) {
        // A painter per iteration, closed at the end of it, so its set-up and finish are part of
        // the measured time.
        QPainter painter(&scene.image);
        benchmark::DoNotOptimize(DrawChartNtms(painter, scene.notices, scene.chart, extent, NoticeSymbolStrip()));
        benchmark::DoNotOptimize(DrawManualNtms(painter, scene.manual, scene.chart, "1", ""));
        benchmark::DoNotOptimize(DrawCasualties(painter, scene.casualties, scene.chart, nullptr, CasualtySymbolStrip()));
    }
}

}  // namespace

BENCHMARK(BM_NoticeLayers)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Qt reads the platform when the application object is constructed, so this must come first. A
    // value already in the environment is kept.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
