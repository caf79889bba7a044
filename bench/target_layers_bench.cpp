// Repaint of a 1920 x 1080 chart window of the demo chart with 5,000 AIS targets and 200
// radar targets in view, every other layer connected as the view connects them: the targets
// alone on the view's image (AIS layer, ARPA layer) and the full repaint. Each AIS target was
// heard 21 times along its course and has a trail of those positions. Milliseconds per frame:
// wall time, and the whole process's processor time in the CPU column.
#include "charts/qt/GeoTIFFDoc.h"
#include "charts/qt/ChartLayers.h"
#include "chartview/QuorlView.h"
#include "foundation/DelimitedText.h"
#include "instruments/Ais.h"
#include "instruments/AisTestSupport.h"
#include "instruments/Arpa.h"
#include "instruments/qt/AisLayer.h"
#include "instruments/qt/AisTargetDrawing.h"
#include "instruments/qt/ArpaDrawing.h"
#include "charts/qt/ChartMappingAdapter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kViewWidth = 1920, kViewHeight = 1080;
constexpr int kAisTargets = 5000;
constexpr int kArpaTargets = 200;
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr int kTrailPoints = 20;
constexpr double kTrailSpacing = 4.0;

struct TargetView {
    TargetView()
        : drive(std::filesystem::temp_directory_path() / ("quorl-target-bench-" + std::to_string(getpid()))),
          ais((std::filesystem::create_directories(drive), setenv("QUORL_DRIVE_C", drive.c_str(), 1),
               (drive / "Dictionary.AIS").string()))
    {
        document.OnOpenDocument(QUORL_DEMO_CHART);
        view = std::make_unique<CQuorlView>(&document);
        view->resize(kViewWidth, kViewHeight);
        view->show();
        QCoreApplication::processEvents();
        Centre();
        Populate();
    }
    void Centre()
    {
        const POINT middle{document.m_chart.m_imageWidth / 2, document.m_chart.m_imageHeight / 2};
        document.SetScrollPosition(&middle);
    }
    // The window, and with it the chart's view, at a new size on the same centre.
    void Resize(int width, int height)
    {
        view->resize(width, height);
        QCoreApplication::processEvents();
        Centre();
    }
    ~TargetView()
    {
        std::error_code ignored;
        std::filesystem::remove_all(drive, ignored);
    }

    // With `everything`: labels with names, predictors with ticks and trails; otherwise the
    // list's own defaults (symbols and heading lines only).
    void ShowEverything(bool everything)
    {
        ais.settings.showPredictor = everything;
        ais.settings.predictorTicks = everything;
        ais.settings.labels = everything;
        ais.settings.labelName = everything;
        ais.settings.trail.show = everything;
        ais.SetDisplayMode(0);
    }

    // Targets at random window points, moving, each heard kTrailPoints + 1 times along its
    // course, kTrailSpacing pixels apart, in rounds over all of them as a receiver hears them:
    // the list's own decoding leaves each a trail of the positions it was heard at.
    void Populate()
    {
        std::mt19937 random(31);
        std::uniform_int_distribution<int> x(20, kViewWidth - 20), y(20, kViewHeight - 20), course(0, 359);
        ais.settings.trail.enable = true;
        ShowEverything(true);
        struct Heard {
            std::uint32_t mmsi;
            POINT at;
            int cog;
        };
        std::vector<Heard> heard;
        for (int i = 0; i < kAisTargets; ++i) {
            const POINT at{x(random), y(random)};
            double position[2];
            if (document.m_chart.ScreenToGeo(&at, position) != 1)
                continue;
            heard.push_back({static_cast<std::uint32_t>(235000000 + i), at, course(random)});
        }
        for (int k = kTrailPoints; k >= 0; --k)
            for (const Heard& h : heard) {
                const double back = k * kTrailSpacing, radians = h.cog / kDegreesPerRadian;
                const POINT astern{h.at.x - static_cast<int>(std::lround(back * std::sin(radians))),
                                   h.at.y + static_cast<int>(std::lround(back * std::cos(radians)))};
                double p[2];
                if (document.m_chart.ScreenToGeo(&astern, p) == 1)
                    ais.DecodeSentence(ais_test::Sentence(ais_test::Type1(h.mmsi, p[1] * kDegreesPerRadian,
                                                                          p[0] * kDegreesPerRadian, 12.0, h.cog, 511)),
                                       nullptr);
            }
        double own[2];
        document.m_chart.GetCentrePosition(own);
        arpa.SetOwnPosition(own[0], own[1]);
        arpa.settings.labelTargets = true;
        arpa.settings.trail.enable = arpa.settings.trail.show = true;
        std::uniform_real_distribution<double> range(0.2, 3.0);
        for (int i = 1; i <= kArpaTargets; ++i) {
            std::string body = "$RATTM," + std::to_string(i) + "," + std::to_string(range(random)) + "," +
                               std::to_string(course(random)) + ",T,10.0," + std::to_string(course(random)) +
                               ",T,0.5,12.0,N,,T,,,A";
            AppendNmeaChecksum(body);
            arpa.ParseSentence(body);
        }
    }

    std::filesystem::path drive;
    CAis ais;
    CArpa arpa;
    CGeoTIFFDoc document;
    std::unique_ptr<CQuorlView> view;
};

// Made and destroyed by main, inside the application's lifetime.
TargetView* g_view = nullptr;

TargetView& View()
{
    return *g_view;
}

// The AIS layer on an image of the given size. Argument 0: the list's default display; 1:
// labels, predictors with ticks and trails.
void RunAisLayer(benchmark::State& state, int width, int height)
{
    TargetView& v = View();
    v.ShowEverything(state.range(0) == 1);
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    CGeoTiffChartMapping chart(v.document.m_chart);
    const auto draw = [&] {
        return DrawAisTargets(painter, v.ais, chart, [&v](const tagXY& p) {
            const double position[2] = {p.x, p.y};
            return v.document.m_chart.GetPixelsPerMetre(position);
        });
    };
    // A pass before the timing: the label pictures are made once, on the first repaint of a
    // running program, and copied on every later one.
    int drawn = draw();
    for (auto _ : state)
        drawn = draw();
    std::size_t trail = 0;
    for (int i = 0; i < v.ais.GetCount(); ++i)
        trail += v.ais.GetTarget(i)->trail.size();
    state.SetLabel(std::to_string(drawn) + " AIS targets on the chart, " + std::to_string(trail) + " trail points");
}

void BM_AisLayer(benchmark::State& state)
{
    RunAisLayer(state, kViewWidth, kViewHeight);
}

// The same targets seen through a window a third as wide and high, as on a zoomed-in chart:
// most of them lie beyond its edges.
void BM_AisLayerMostlyOutside(benchmark::State& state)
{
    // The chart's own window shrinks too, at the same scale and centre: the layer culls by
    // the chart's window, so shrinking only the image would leave every target inside it.
    TargetView& v = View();
    v.Resize(kViewWidth / 3, kViewHeight / 3);
    RunAisLayer(state, kViewWidth / 3, kViewHeight / 3);
    v.Resize(kViewWidth, kViewHeight);
}

// The floor of the predictors in BM_AisLayer/1: only the dashed lines (a predictor of about
// 220 pixels and its 14 ticks per target) drawn with the predictor's pen from window points
// converted once, no projection, symbol or label.
void BM_AisPredictorLinesAlone(benchmark::State& state)
{
    TargetView& v = View();
    v.ShowEverything(true);
    CGeoTiffChartMapping chart(v.document.m_chart);
    std::vector<QLine> legs;
    std::vector<std::vector<QLine>> ticks;
    for (int i = 0; i < v.ais.GetCount(); ++i) {
        const CAisTarget& t = *v.ais.GetTarget(i);
        POINT a, b;
        if (t.predictorPoints.size() < 2 || !chart.GeoToScreen(t.predictorPoints.front(), a, false) ||
            !chart.GeoToScreen(t.predictorPoints.back(), b, false))
            continue;
        legs.emplace_back(a.x, a.y, b.x, b.y);
        ticks.emplace_back();
        for (std::size_t k = 1; k + 1 < t.predictorPoints.size(); ++k) {
            POINT p;
            if (chart.GeoToScreen(t.predictorPoints[k], p, true))
                ticks.back().emplace_back(p.x + t.labelOffsetX, p.y + t.labelOffsetY, p.x - t.labelOffsetX,
                                          p.y - t.labelOffsetY);
        }
    }
    QImage image(kViewWidth, kViewHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setPen(AisPen(v.ais.GetDrawingStyle().predictorPen));
    for (auto _ : state)
        for (std::size_t i = 0; i < legs.size(); ++i) {
            painter.drawLine(legs[i]);
            painter.drawLines(ticks[i].data(), static_cast<int>(ticks[i].size()));
        }
    state.SetLabel(std::to_string(legs.size()) + " predictors");
}

void BM_ArpaLayer(benchmark::State& state)
{
    TargetView& v = View();
    QImage image(kViewWidth, kViewHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    CGeoTiffChartMapping chart(v.document.m_chart);
    int drawn = 0;
    for (auto _ : state)
        drawn = DrawArpaTargets(painter, v.arpa, chart);
    state.SetLabel(std::to_string(drawn) + " radar targets drawn");
}

void BM_FullRepaintWithTargets(benchmark::State& state)
{
    TargetView& v = View();
    v.ShowEverything(state.range(0) == 1);
    v.document.m_chart.SetRerender(true);
    v.view->repaint();  // the label pictures made, as in BM_AisLayer
    for (auto _ : state) {
        v.document.m_chart.SetRerender(true);
        v.view->repaint();
    }
    state.SetLabel(std::to_string(v.ais.drawnTargets) + " AIS targets in the last pass");
}

}  // namespace

BENCHMARK(BM_AisLayer)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_AisLayerMostlyOutside)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_AisPredictorLinesAlone)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_ArpaLayer)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_FullRepaintWithTargets)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    CQuorlView::ConnectViewLayers(ChartLayers());
    auto view = std::make_unique<TargetView>();
    g_view = view.get();
    ConnectAisLayers(ChartLayers(), view->ais);
    ConnectArpaLayers(ChartLayers(), view->arpa);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ChartLayers().Clear();
    g_view = nullptr;
    view.reset();
    return 0;
}
