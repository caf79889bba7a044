// Repaint of a 1920 x 1080 chart window of the demo chart with a coast brought in as
// boundaries in view: 87,377 and 1,398,073 marks (the database's limit), against an empty
// database. Each repaint is the one a fix brings: the view unchanged, the chart re-rendered.
// Milliseconds per frame: wall time, and the whole process's processor time in the CPU column.
#include "bench/DemoChartView.h"
#include "charts/qt/ChartLayers.h"
#include "chartview/QuorlView.h"
#include "routes/Boundary.h"
#include "routes/BoundaryList.h"
#include "routes/DatabaseLimits.h"
#include "routes/FullDatabasesForTests.h"
#include "routes/qt/BoundaryDrawing.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kViewWidth = DemoChartView::kWidth, kViewHeight = DemoChartView::kHeight;

// The boundary database holds `marks` marks in boundaries of up to 20,000 marks, each a wavy
// coast across the window, every mark inside it.
void FillBoundaries(int marks)
{
    CBoundaryList& list = GetBoundaryList();
    list.RemoveAll();
    if (marks == 0)
        return;
    CGeoTiffChart& chart = Demo().document.m_chart;
    double corner[2], other[2];
    POINT a{100, 100}, b{kViewWidth - 100, kViewHeight - 100};
    chart.ScreenToGeo(&a, corner);
    chart.ScreenToGeo(&b, other);
    constexpr int kPerBoundary = 20000;
    for (int first = 0; first < marks; first += kPerBoundary) {
        CBoundary coast;
        coast.colour = 0x00204080;
        coast.fillStyle = CBoundary::kNoFill;
        const int count = std::min(kPerBoundary, marks - first);
        const double band = (first / kPerBoundary % 20) / 20.0;
        for (int i = 0; i < count; ++i) {
            BoundaryMarkDef mark;
            mark.symbol = 2;
            const double t = static_cast<double>(i) / count;
            mark.position.x = corner[0] + (other[0] - corner[0]) * t;
            mark.position.y = corner[1] + (other[1] - corner[1]) * (band + 0.02 * std::sin(t * 300.0));
            coast.marks.push_back(mark);
        }
        list.Add(coast);
    }
}

// The repaints of the view as a fix brings them, the plan made first; symbols drawn a repaint.
void Repaint(benchmark::State& state)
{
    DemoChartView& demo = Demo();
    // The first drawings after the database was read (the view settling on its first one)
    // make the view's plan.
    for (int settle = 0; settle < 2; ++settle) {
        demo.document.m_chart.SetRerender(true);
        demo.view->repaint();
    }
    const std::uint64_t before = BoundaryMarkSymbolsDrawn();
    for (auto _ : state) {
        demo.document.m_chart.SetRerender(true);
        demo.view->repaint();
    }
    state.counters["symbols_per_repaint"] =
        static_cast<double>(BoundaryMarkSymbolsDrawn() - before) / static_cast<double>(state.iterations());
    GetBoundaryList().RemoveAll();
}

void BM_RepaintWithBoundaryMarks(benchmark::State& state)
{
    FillBoundaries(static_cast<int>(state.range(0)));
    Repaint(state);
}

// The boundary database filled to just under its limit as a start reads it: filled coasts of
// 50,000 marks on a survey grid of the western Solent.
void BM_RepaintWithTheDatabaseAtItsLimit(benchmark::State& state)
{
    Demo();
    GetBoundaryList().RemoveAll();
    const std::size_t marks =
        routes::fulldatabases::FillBoundaries(GetBoundaryList(), routes::kMostBoundaryDatabaseBytes, 16);
    state.SetLabel(std::to_string(marks) + " marks");
    Repaint(state);
}

}  // namespace

BENCHMARK(BM_RepaintWithBoundaryMarks)
    ->Arg(0)
    ->Arg(87377)
    ->Arg(1398073)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

BENCHMARK(BM_RepaintWithTheDatabaseAtItsLimit)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    CQuorlView::ConnectViewLayers(ChartLayers());
    ConnectBoundaryLayer(ChartLayers(), GetBoundaryList());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DemoChartViewHolder().reset();
    return 0;
}
