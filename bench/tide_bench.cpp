// Tide heights: every built-in port predicted at 1-minute steps for a whole year (the height
// curve a port gets on first selection), and single heights; the user's port file merged into
// the built-in ports.
#include "tides/NP159.h"
#include "tides/TideDataFiles.h"
#include "tides/TideTestSupport.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct Drive {
    std::string folder;
    Drive()
    {
        folder = (std::filesystem::temp_directory_path() / "quorl-bench-tides").string();
        std::filesystem::create_directories(folder);
        ::setenv("QUORL_DRIVE_C", folder.c_str(), 1);
    }
    ~Drive() { std::filesystem::remove_all(folder); }
};

void BM_YearOfEveryBuiltInPort(benchmark::State& state)
{
    Drive drive;
    CNP159 tides;
    tides.SetUpYear(2023);
    std::size_t heights = 0;
    for (auto _ : state) {
        for (auto& port : tides.ports) {
            port->curve.clear();
            tides.ComputeHeightCurve(port.get());
            heights += port->curve.size();
            benchmark::DoNotOptimize(port->curve.back().height);
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(heights));
    state.counters["ports"] = static_cast<double>(tides.ports.size());
}
BENCHMARK(BM_YearOfEveryBuiltInPort)->Unit(benchmark::kMillisecond);

// A spring-neap mean-level port (Bristol) costs a time conversion and a bracket search more.
void BM_HeightWithSpringNeapMeanLevel(benchmark::State& state)
{
    Drive drive;
    CNP159 tides;
    tides.SetUpYear(2023);
    const CTidalPort* port = tides.FindPortByCode("523");
    double hours = 0.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tides.ComputeHeight(3, 70, port, hours));
        hours = hours > 23.0 ? 0.0 : hours + 0.01;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HeightWithSpringNeapMeanLevel);

// The user's port file of the year merged into the built-in ports, as every start and New Year
// do: `state.range(0)` ports, each of its own number (the file's limit holds 74,898).
void BM_MergeUserPortFile(benchmark::State& state)
{
    Drive drive;
    const auto count = static_cast<std::size_t>(state.range(0));
    static const double kConstants[13] = {3.85, 173, 2.22, 217, 0.81, 131, 0.07, 355, 0.07, 320, 0.01, 354, 0.001};
    const std::string path = GetTideFilePath(2023, "Part3");
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    {
        std::ofstream out(path, std::ios::binary);
        for (std::size_t i = 0; i < count; ++i)
            out << tidetest::PortFileRecord(std::to_string(100000 + i), "PORT", kConstants);
    }
    CNP159 tides;
    for (auto _ : state) {
        state.PauseTiming();
        tides.SetUpYear(2023);
        state.ResumeTiming();
        benchmark::DoNotOptimize(tides.LoadDataFilePorts());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
    state.counters["ports"] = static_cast<double>(tides.ports.size());
}
BENCHMARK(BM_MergeUserPortFile)->Arg(1000)->Arg(8000)->Arg(74898)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
