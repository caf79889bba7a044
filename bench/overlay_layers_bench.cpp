// Repaint of a 1920 x 1080 chart window of the North Sea with the overlay layers that carry the
// most data: 100,000 fishing-plotter marks, a shape file of 50,000 vertices (lines) and the
// shipping-forecast sea areas with their names. Each layer alone and all three together on one
// image, as a repaint draws them. Milliseconds per frame; the aim is under 16 ms for all three.
#include "BenchChart.h"
#include "overlays/Olex.h"
#include "overlays/SeaAreas.h"
#include "overlays/Shape.h"
#include "overlays/qt/OlexDrawing.h"
#include "overlays/qt/SeaAreaDrawing.h"
#include "overlays/qt/ShapeDrawing.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kMarks = 100000;
constexpr int kShapeVertices = 50000;
constexpr int kVerticesPerLine = 250;
// 5°W to 12°E and 62°N to 52.4°N at 112.9 pixels a degree.
constexpr double kLon0 = -5.0, kLat0 = 62.0, kPixelsPerDegree = 1920.0 / 17.0;
constexpr double kDeg = 0.017453292519943;

// Fills the layer objects directly in memory instead of importing files, so the benchmarks measure
// drawing alone. Marks are stored in radians, shape vertices in degrees.
struct Scene {
    Scene()
        : drive(std::filesystem::temp_directory_path() / ("quorl-overlay-bench-" + std::to_string(getpid())))
    {
        // The process id in the folder name keeps two runs at the same time apart; the destructor
        // deletes the folder.
        std::filesystem::create_directories(drive);
        setenv("QUORL_DRIVE_C", drive.c_str(), 1);
        // A fixed seed gives the same marks and lines on every run with the same standard library,
        // so timings can be compared.
        std::mt19937 random(7);
        // Stays inside the window, 4.9 W to 11.9 E and 52.6 N to 61.9 N, so that every mark falls
        // on the image.
        std::uniform_real_distribution<double> lon(kLon0 + 0.1, kLon0 + 16.9), lat(kLat0 - 9.4, kLat0 - 0.1);

        OlexDef marks;
        marks.type = OlexDef::kMarks;
        marks.category = 1;
        for (int i = 0; i < kMarks; ++i) {
            OlexDataDef p;
            p.longitude = lon(random) * kDeg;
            p.latitude = lat(random) * kDeg;
            // Cycles through symbols 2 to 11, 10,000 marks of each.
            p.symbol = 2 + i % 10;
            p.colour = 0x0000FF;
            marks.points.push_back(p);
        }
        fishing.objects.push_back(std::move(marks));
        // The index must match the category given to the marks above.
        fishing.categories[1].shown = true;

        shape = std::make_unique<CShape>();
        shape->shapeType = SHPT_ARC;
        shape->colour = 0x008000;
        // 50,000 / 250 makes 200 lines.
        for (int line = 0; line < kShapeVertices / kVerticesPerLine; ++line) {
            std::vector<double> x, y;
            double px = lon(random), py = lat(random);
            for (int v = 0; v < kVerticesPerLine; ++v) {
                // Each step is 0.01 degrees long and turns by 0.1 radian, so a line circles back
                // after about 63 vertices and makes roughly four loops near its start. Adding the
                // line number varies the first heading.
                px += 0.01 * std::cos(v * 0.1 + line);
                py += 0.01 * std::sin(v * 0.1 + line);
                x.push_back(px);
                y.push_back(py);
            }
            auto record = std::make_unique<ShapeObjectDef>();
            // Shapelib copies the coordinates into the new object, so x and y may go out of scope.
            // The null pointer means no Z values.
            record->object.reset(SHPCreateSimpleObject(SHPT_ARC, kVerticesPerLine, x.data(), y.data(), nullptr));
            shape->records.push_back(std::move(record));
        }
        // The records were appended directly, so the count is brought into step by hand.
        shape->recordCount = static_cast<int>(shape->records.size());

        seaAreas.showAreas = true;
        seaAreas.showNames = true;
        seaAreas.selectedArea = 4;
    }
    ~Scene()
    {
        // The overload with an error code reports failure without throwing, which matters in a
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(drive, ignored);
    }

    std::filesystem::path drive;
    COlex fishing;
    std::unique_ptr<CShape> shape;
    CSeaAreas seaAreas;
    BenchChart chart{kLon0, kLat0, kPixelsPerDegree, kWidth, kHeight};
};

// Built on the first call and shared by all four benchmarks, each of which calls it before its
// timed loop. The library may call a benchmark function several times to settle the iteration
// count, and the static spares a rebuild each time.
Scene& TheScene()
{
    static Scene scene;
    return scene;
}

void BM_FishingPlotterMarks(benchmark::State& state)
{
    Scene& scene = TheScene();
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        // Clearing is timed as part of the frame, and it comes before the painter opens on the
        // image.
        image.fill(Qt::white);
        QPainter painter(&image);
        benchmark::DoNotOptimize(DrawOlex(painter, scene.fishing, scene.chart, 0xE7FFFF));
    }
}

void BM_ShapeFile(benchmark::State& state)
{
    Scene& scene = TheScene();
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        benchmark::DoNotOptimize(DrawShapeFile(painter, *scene.shape, scene.chart));
    }
}

void BM_SeaAreas(benchmark::State& state)
{
    Scene& scene = TheScene();
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        benchmark::DoNotOptimize(DrawSeaAreas(painter, scene.seaAreas, scene.chart));
    }
}

// One fill and one painter serve all three layers, while each single-layer benchmark pays for its
// own, so this time need not equal the sum of the other three. Later layers paint over earlier
// ones: lines, then marks, then sea areas.
void BM_AllThree(benchmark::State& state)
{
    Scene& scene = TheScene();
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        benchmark::DoNotOptimize(DrawShapeFile(painter, *scene.shape, scene.chart));
        benchmark::DoNotOptimize(DrawOlex(painter, scene.fishing, scene.chart, 0xE7FFFF));
        benchmark::DoNotOptimize(DrawSeaAreas(painter, scene.seaAreas, scene.chart));
    }
}

}  // namespace

BENCHMARK(BM_FishingPlotterMarks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShapeFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeaAreas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllThree)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Lets the benchmark run without a display, unless the caller has chosen a platform. It has to
    // precede the application object, which loads the platform plugin.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    // Qt has already taken its own options out of argc and argv, and the benchmark library parses
    // what is left.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
