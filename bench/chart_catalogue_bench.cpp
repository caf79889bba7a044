// Filling the chart catalogue from 10,000 chart files (small images, 100 set folders): a first
// start that opens every file and writes the index, and a second start that takes every
// entry from the index. Items are charts, so items_per_second reads as charts per second.
// The files are in the page cache after the first pass: the figures leave the disk out.

#include "charts/CatalogueTestCharts.h"
#include "charts/ChartCatalogue.h"
#include "charts/ChartCatalogueLoader.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr int kCharts = 10000;
constexpr int kSets = 100;

// A private drive with the chart files, written once per run and removed at exit.
struct BenchCharts {
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("quorl-catalogue-bench-" + std::to_string(getpid()));
    std::string charts = (root / "charts").string() + "/";
    std::string index = (root / "catalogue.idx").string();
    bool written = false;

    BenchCharts()
    {
        std::filesystem::create_directories(root);
        setenv("QUORL_DRIVE_C", root.c_str(), 1);  // the OSTN15 lookup of chart objects
    }
    ~BenchCharts() { std::filesystem::remove_all(root); }

    void Write()
    {
        if (written) return;
        written = true;
        for (int i = 0; i < kCharts; ++i) {
            const std::string set = "S" + std::to_string(i % kSets);
            const std::string number = std::to_string(1000 + i) + "-1";
            std::filesystem::create_directories(charts + set);
            // A chart that cannot be written is missing from the catalogue the benchmark counts.
            static_cast<void>(chartfile::WriteChartFile(
                charts + set + "/" + number + ".GTX",
                charttest::PlacedChart(number, 10000 + i, 32, 24, (i % 70) * 20, (i / 70) * 20)));
        }
    }
} benchCharts;

void BM_CatalogueFirstStart(benchmark::State& state)
{
    benchCharts.Write();
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(benchCharts.index);
        CChartCatalogue catalogue;
        state.ResumeTiming();
        const CatalogueLoadReport report = LoadCatalogueFromFolder(catalogue, benchCharts.charts, benchCharts.index);
        if (report.charts != kCharts || report.opened != kCharts) state.SkipWithError("not every chart was read");
    }
    state.SetItemsProcessed(state.iterations() * kCharts);
}
BENCHMARK(BM_CatalogueFirstStart)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_CatalogueSecondStart(benchmark::State& state)
{
    benchCharts.Write();
    {
        CChartCatalogue catalogue;
        LoadCatalogueFromFolder(catalogue, benchCharts.charts, benchCharts.index);
    }
    for (auto _ : state) {
        CChartCatalogue catalogue;
        const CatalogueLoadReport report = LoadCatalogueFromFolder(catalogue, benchCharts.charts, benchCharts.index);
        if (report.charts != kCharts || report.fromIndex != kCharts) state.SkipWithError("the index was not used");
    }
    state.SetItemsProcessed(state.iterations() * kCharts);
}
BENCHMARK(BM_CatalogueSecondStart)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
