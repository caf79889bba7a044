// Full redraw of a 1920 x 1080 chart view of a 10,000 x 8,000 palette chart at every zoom level,
// in day and in night colours: milliseconds per frame (the budget of a smooth redraw is 16 ms).
// Every frame is rendered anew (the re-render flag is set), as after a scroll or a zoom.
#include "charts/ChartZoom.h"
#include "charts/GeoTiffChart.h"
#include "charts/qt/ChartRenderer.h"
#include "foundation/DisplayMode.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

namespace {

constexpr int kWidth = 10000, kHeight = 8000;
constexpr int kViewWidth = 1920, kViewHeight = 1080;

// An open chart held in memory only: a patterned palette image with a full colour table.
CGeoTiffChart& BigChart()
{
    static CGeoTiffChart* chart = [] {
        auto* c = new CGeoTiffChart;
        c->m_image = CreateDIB(kWidth, kHeight, 8);
        for (int y = 0; y < kHeight; ++y) {
            uint8_t* row = c->m_image->Row(y);
            for (int x = 0; x < kWidth; ++x) row[x] = static_cast<uint8_t>((x / 7 + y / 5) & 0xFF);
        }
        for (int i = 0; i < 256; ++i) c->m_image->colours[i] = 0xFF000000u | (i << 16) | ((255 - i) << 8) | (i / 2);
        c->m_imageWidth = kWidth;
        c->m_imageHeight = kHeight;
        c->m_zoomedWidth = kWidth;
        c->m_zoomedHeight = kHeight;
        c->m_open = 1;
        static_cast<void>(c->SaveColourTable());  // copied in memory from the table made above: it cannot fail
        return c;
    }();
    return *chart;
}

void BM_FullRedraw(benchmark::State& state)
{
    const int level = static_cast<int>(state.range(0));
    const int mode = static_cast<int>(state.range(1));
    CGeoTiffChart& chart = BigChart();
    chart.SetPaletteMode(mode);
    chart.SetZoomLevel(level);
    chart.SetViewRect({0, 0, kViewWidth, kViewHeight});
    const POINT centre{SaturateToInt(ImageToZoomed(kWidth / 2, level)), SaturateToInt(ImageToZoomed(kHeight / 2, level))};
    chart.SetScrollPosition(&centre);
    CChartRenderer renderer;
    QImage target(kViewWidth, kViewHeight, QImage::Format_RGB32);
    QPainter painter(&target);
    for (auto _ : state) {
        chart.SetRerender(true);
        benchmark::DoNotOptimize(renderer.Render(chart, painter));
    }
    state.SetLabel(std::string(mode == 0 ? "day" : "night") + " level " + std::to_string(level));
}

void Levels(benchmark::internal::Benchmark* b)
{
    for (int mode : {kDisplayModeDay, kDisplayModeNight})
        for (int level = 0; level < kZoomLevelCount; ++level) b->Args({level, mode});
}

}  // namespace

BENCHMARK(BM_FullRedraw)->Apply(Levels)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
