// Loading an ARCS catalogue of 20,000 charts (outlines of eight vertices, a header per chart)
// generated into a temporary folder: the pointer and catalogue parsing, the outline extents,
// the chart folder listings, and the header reads and file-set checks. Two sets: one without
// file sets (each chart stops at its first missing file) and one where every set is whole
// (each chart's header is read and all its files found).

#include "libs/duzoduzoz/ArcsCatalogue.h"
#include "libs/duzoduzoz/ArcsTestSet.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <random>

namespace {

using namespace duzoduzoz;

constexpr int kCharts = 20000;

struct GeneratedSet {
    explicit GeneratedSet(bool fileSets) : whole(fileSets)
    {
        root = (std::filesystem::temp_directory_path() /
                ("arcs-bench-" + std::to_string(::getpid()) + (fileSets ? "-whole" : "")))
                   .string() +
               "/";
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
            c.fileSet = fileSets;
            c.chr = fileSets;
            charts.push_back(std::move(c));
        }
        writer.Write(charts);
    }
    ~GeneratedSet() { std::filesystem::remove_all(root); }
    bool whole;
    std::string root;
};

void LoadEachTime(benchmark::State& state, const GeneratedSet& set)
{
    for (auto _ : state) {
        ArcsCatalogueArray catalogue;
        std::vector<std::string> problems;
        benchmark::DoNotOptimize(LoadArcsCatalogue(set.root, catalogue, problems));
        if (catalogue.size() != kCharts) state.SkipWithError("not every chart loaded");
        if (std::any_of(catalogue.begin(), catalogue.end(), [&](const auto& e) { return e->FileSetComplete != set.whole; }))
            state.SkipWithError("a chart's file set was judged wrongly");
    }
    state.counters["charts"] = kCharts;
}

void BM_LoadArcsCatalogue20000(benchmark::State& state)
{
    static GeneratedSet set(false);
    LoadEachTime(state, set);
}
BENCHMARK(BM_LoadArcsCatalogue20000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_LoadArcsCatalogue20000WholeSets(benchmark::State& state)
{
    static GeneratedSet set(true);
    LoadEachTime(state, set);
}
BENCHMARK(BM_LoadArcsCatalogue20000WholeSets)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
