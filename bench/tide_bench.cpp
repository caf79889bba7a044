// Tide heights: every built-in port predicted at 1-minute steps for a whole year (the height
// curve a port gets on first selection), and single heights.
#include "tides/NP159.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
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

}  // namespace

BENCHMARK_MAIN();
