// Loading an ARCS catalogue of 20,000 charts (outlines of eight vertices, a header per chart,
// no panel files) generated into a temporary folder: the pointer and catalogue parsing, the
// outline extents, the header reads and the file-set checks that stop at the first missing file.

#include "libs/duzoduzoz/ArcsCatalogue.h"
#include "libs/duzoduzoz/ArcsTestSet.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

namespace {

using namespace duzoduzoz;

constexpr int kCharts = 20000;

struct GeneratedSet {
    GeneratedSet()
    {
        root = (std::filesystem::temp_directory_path() / ("arcs-bench-" + std::to_string(::getpid()))).string() + "/";
        std::filesystem::create_directories(root);
        testset::ArcsSetWriter writer{root};
        std::vector<testset::Chart> charts;
        std::mt19937 random(7);
        std::uniform_real_distribution<double> lat(-60, 60), lon(-179, 179);
        for (int i = 0; i < kCharts; ++i) {
            testset::Chart c;
            c.number = std::to_string(100 + i);
            c.date = "01012020";
            c.title = "Chart " + c.number;
            const double la = lat(random), lo = lon(random);
            for (int v = 0; v < 8; ++v) c.outline.emplace_back(la + 0.1 * (v % 4), lo + 0.1 * (v / 4));
            c.fileSet = false;
            charts.push_back(std::move(c));
        }
        writer.Write(charts);
    }
    ~GeneratedSet() { std::filesystem::remove_all(root); }
    std::string root;
};

void BM_LoadArcsCatalogue20000(benchmark::State& state)
{
    static GeneratedSet set;
    for (auto _ : state) {
        ArcsCatalogueArray catalogue;
        std::vector<std::string> problems;
        benchmark::DoNotOptimize(LoadArcsCatalogue(set.root, catalogue, problems));
        if (catalogue.size() != kCharts) state.SkipWithError("not every chart loaded");
    }
    state.counters["charts"] = kCharts;
}
BENCHMARK(BM_LoadArcsCatalogue20000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
