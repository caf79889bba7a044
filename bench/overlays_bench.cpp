// Importing a fishing-plotter file of 1,000,000 marks (one unnamed object, a mark with a name
// per point, as the published seabed data sets are laid out): decompression, line reading and
// classification, as the import worker does it. Reports marks per second and the process's
// peak resident memory (VmHWM) after the runs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/GZip.h"
#include "overlays/Olex.h"

namespace {

constexpr int kMarks = 1000000;

std::string PlotFile()
{
    static const std::string path = [] {
        const auto file = std::filesystem::temp_directory_path() / "quorl_bench_plot.gz";
        std::string text = "Plot_Bench\nRute uten navn\n";
        for (int i = 0; i < kMarks; ++i) {
            text += std::to_string(3600 + i % 600) + "." + std::to_string(i % 1000) + " " +
                    std::to_string(300 + i % 300) + ".5 1500000000 Brunsirkel\nNavn Wreck " + std::to_string(i) +
                    "\nMTekst 1: \"Depth: 42m\"\n";
        }
        CGZip zip;
        zip.Open(file.string(), GZIP_WRITE);
        zip.WriteText(text);
        zip.Close();
        return file.string();
    }();
    return path;
}

long PeakResidentKiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

void BM_ImportPlotFile(benchmark::State& state)
{
    const std::string path = PlotFile();
    for (auto _ : state) {
        OlexImportResult result;
        ReadOlexFile(path, result);
        benchmark::DoNotOptimize(result.objects.data());
        if (result.objects.empty() || result.objects[0].points.size() != static_cast<std::size_t>(kMarks))
            state.SkipWithError("import read the wrong number of marks");
    }
    state.counters["marks_per_s"] = benchmark::Counter(static_cast<double>(kMarks) * state.iterations(),
                                                       benchmark::Counter::kIsRate);
    state.counters["peak_rss_MiB"] = static_cast<double>(PeakResidentKiB()) / 1024.0;
}
BENCHMARK(BM_ImportPlotFile)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
