// Repaint of a full-screen geographic view over a shape layer of a million vertices: at the
// widest scale (everything in view) and at the narrowest (nearly everything clipped away).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <memory>
#include <shapefil.h>

#include "geodesy/Datum.h"
#include "libs/corvane/qt/GeogView.h"
#include "overlays/Shape.h"

namespace {

constexpr int kLines = 1000;
constexpr int kVerticesPerLine = 1000;

// Cable routes of a wind farm: a thousand wavy lines of a thousand vertices each, over about
// 0.5 by 0.5 degrees around 3E 54N.
std::unique_ptr<CShape> MakeLayer()
{
    auto shape = std::make_unique<CShape>();
    shape->shapeType = SHPT_ARC;
    shape->recordCount = kLines;
    shape->colour = 0x0000FF;
    shape->lineWidth = 1;
    std::vector<double> x(kVerticesPerLine), y(kVerticesPerLine);
    for (int line = 0; line < kLines; ++line) {
        for (int v = 0; v < kVerticesPerLine; ++v) {
            x[v] = 2.75 + 0.5 * v / kVerticesPerLine;
            y[v] = 53.75 + 0.5 * line / kLines + 0.0002 * std::sin(v * 0.3);
        }
        auto record = std::make_unique<ShapeObjectDef>();
        record->object.reset(SHPCreateSimpleObject(SHPT_ARC, kVerticesPerLine, x.data(), y.data(), nullptr));
        shape->records.push_back(std::move(record));
    }
    return shape;
}

struct Scene {
    CSpheroid spheroid;
    CGrid grid;  // UTM zone 31 north
    CDatum datum;
    CShapeFileList list;
    std::unique_ptr<corvane::CGeogView> view;
    QImage screen{1920, 1080, QImage::Format_RGB32};

    Scene()
    {
        grid.SetSpheroid(&spheroid);
        datum.SetGrid(&grid);
        list.push_back(MakeLayer());
        view = std::make_unique<corvane::CGeogView>();
        view->resize(1920, 1080);
        view->SetDatum(&datum);
        view->SetShapeFileList(&list);
        view->SetTickMode(corvane::TICK_LINES);
        const tagXY centre = GetGridFromGeog(3.0 * 0.017453292519943, 54.0 * 0.017453292519943, &datum);
        view->SetCentreScreen(centre);
    }
};

Scene& SharedScene()
{
    static Scene scene;
    return scene;
}

void Repaint(benchmark::State& state, unsigned scaleIndex)
{
    Scene& scene = SharedScene();
    scene.view->SetScaleIndex(scaleIndex);
    for (auto _ : state) {
        QPainter painter(&scene.screen);
        scene.view->OnDraw(painter);
        benchmark::DoNotOptimize(scene.screen.constBits());
    }
    state.counters["vertices"] = static_cast<double>(kLines) * kVerticesPerLine;
}

void BM_RepaintWidest(benchmark::State& state)
{
    Repaint(state, 29);  // 1:5,000,000: the whole layer on screen
}
BENCHMARK(BM_RepaintWidest)->Unit(benchmark::kMillisecond);

void BM_RepaintNarrowest(benchmark::State& state)
{
    Repaint(state, 1);  // 1:10: a few metres of it
}
BENCHMARK(BM_RepaintNarrowest)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
