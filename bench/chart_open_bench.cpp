// Opening a 10,000 x 8,000 pixel chart written by the chart writer: the time until its image
// is in memory in the form the renderer draws from (time to first drawable image), and the
// process's peak memory while opening it.

#include "charts/ChartFileWriter.h"
#include "charts/GeoTiffChart.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

constexpr int kWidth = 10000;
constexpr int kHeight = 8000;

// A private folder for the chart files, removed at exit.
struct BenchFolderOwner {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("quorl-chart-bench-" + std::to_string(getpid()));
    BenchFolderOwner() { std::filesystem::create_directories(path); }
    ~BenchFolderOwner() { std::filesystem::remove_all(path); }
} benchFolder;

const std::filesystem::path& BenchFolder() { return benchFolder.path; }

// A chart file of the given kind and compression, written once per run.
std::string ChartFile(chartfile::PixelKind kind, uint16_t compression)
{
    const std::string path = (BenchFolder() / ("chart-" + std::to_string(static_cast<int>(kind)) + "-" +
                                               std::to_string(compression) + ".GTX"))
                                 .string();
    if (std::filesystem::exists(path)) return path;
    chartfile::ChartFileRecipe recipe;
    recipe.width = kWidth;
    recipe.height = kHeight;
    recipe.kind = kind;
    recipe.compression = compression;
    recipe.rowsPerStrip = 16;
    recipe.colourMap = chartfile::GreyColourMap();
    const int samples = kind == chartfile::PixelKind::Rgb24 ? 3 : 1;
    // Land and sea tints with a grid, so that compression sees a chart-like image.
    recipe.fillRow = [samples](int row, uint8_t* bytes) {
        for (int x = 0; x < kWidth * samples; ++x)
            bytes[x] = static_cast<uint8_t>(((x / samples) % 250 == 0 || row % 250 == 0) ? 20
                                            : ((x / samples) + row) % 3000 < 1200   ? 200
                                                                                    : 120);
    };
    recipe.tiePoints = {0, 0, 0, -111319.49, 6413524.59, 0};
    recipe.pixelScale = {5, 5, 0};
    recipe.keys = chartfile::UserMercatorKeys({});
    recipe.keys.push_back(chartfile::HeaderKey(std::string(328, ' ')));
    std::string error;
    if (!chartfile::WriteChartFile(path, recipe, &error)) throw std::runtime_error(error);
    return path;
}

// Peak resident memory of the process since the last reset, in MiB.
double PeakMiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

double CurrentMiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

void ResetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

void OpenChart(benchmark::State& state, chartfile::PixelKind kind, uint16_t compression)
{
    const std::string path = ChartFile(kind, compression);
    const double before = CurrentMiB();
    ResetPeak();
    int64_t bytes = 0;
    for (auto _ : state) {
        CGeoTiffChart chart;
        if (chart.Open(path) != kChartSuccess) {
            state.SkipWithError("open failed");
            return;
        }
        benchmark::DoNotOptimize(chart.Image()->bits.get());
        bytes = chart.Image()->SizeInBytes();
    }
    state.counters["image_MiB"] = static_cast<double>(bytes) / (1 << 20);
    state.counters["peak_MiB_over_start"] = PeakMiB() - before;
    state.counters["Mpixel_per_s"] =
        benchmark::Counter(static_cast<double>(kWidth) * kHeight * state.iterations() / 1e6, benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK_CAPTURE(OpenChart, palette_uncompressed, chartfile::PixelKind::Palette8, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenChart, palette_lzw, chartfile::PixelKind::Palette8, 5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenChart, rgb_uncompressed, chartfile::PixelKind::Rgb24, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenChart, rgb_deflate, chartfile::PixelKind::Rgb24, 8)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
