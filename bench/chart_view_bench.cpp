// Painting of a 1920 x 1080 chart window of the demo chart: the chart alone (render and copy),
// a full repaint of the view with the layers connected so far (render, layer pass, copy to the
// window, clock), and the repaint after a scroll of one pixel. Milliseconds per frame: wall
// time, and the whole process's processor time in the CPU column.
#include "bench/DemoChartView.h"
#include "charts/qt/GeoTIFFDoc.h"
#include "charts/qt/ChartLayers.h"
#include "chartview/QuorlView.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

constexpr int kViewWidth = DemoChartView::kWidth, kViewHeight = DemoChartView::kHeight;

void BM_ChartOnly(benchmark::State& state)
{
    DemoChartView& demo = Demo();
    demo.Centre();
    QImage target(kViewWidth, kViewHeight, QImage::Format_RGB32);
    QPainter painter(&target);
    for (auto _ : state) {
        demo.document.m_chart.SetRerender(true);
        benchmark::DoNotOptimize(demo.view->DrawChart(painter, nullptr));
    }
}

void BM_FullRepaint(benchmark::State& state)
{
    DemoChartView& demo = Demo();
    demo.Centre();
    for (auto _ : state) {
        demo.document.m_chart.SetRerender(true);
        demo.view->repaint();
    }
    state.SetLabel(std::to_string(kChartLayerCount - 3 - UnconnectedChartLayers(ChartLayers()).size()) +
                   " overlay layers connected");
}

void BM_RepaintAfterOnePixelScroll(benchmark::State& state)
{
    DemoChartView& demo = Demo();
    demo.Centre();
    int step = 1;
    for (auto _ : state) {
        POINT scroll{};
        demo.document.GetScrollPosition(&scroll);
        scroll.x += step;
        step = -step;  // back and forth, so the chart never runs out
        demo.document.SetScrollPosition(&scroll);
        demo.document.m_chart.SetRerender(true);
        demo.view->repaint();
    }
}

}  // namespace

BENCHMARK(BM_ChartOnly)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_RepaintAfterOnePixelScroll)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

int main(int argc, char** argv)
{
    // Off screen unless a display was chosen: the figures are those of the drawing, not of
    // a window system.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    CQuorlView::ConnectViewLayers(ChartLayers());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DemoChartViewHolder().reset();
    return 0;
}
