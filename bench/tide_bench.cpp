// Tide heights: every built-in port predicted at 1-minute steps for a whole year (the height
// curve a port gets on first selection), and single heights; the user's port file merged into
// the built-in ports.
#include "tides/NP159.h"
#include "tides/TideDataFiles.h"
#include "tides/TideTestSupport.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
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

// The port file and one more file of the year read, as every start does: `state.range(0)` ports
// each of its own number, and `state.range(1)` records of the file `state.range(2)` (TableVI,
// Seasonal, M2, S2, CoTidal.dat) that name no port of them. At their byte limits: 74,898 ports,
// 190,650 mean-level records, 131,072 seasonal or monthly records, 254,200 co-tidal entries.
void BM_ReadTableFileBesidePortFile(benchmark::State& state)
{
    Drive drive;
    const auto ports = static_cast<std::size_t>(state.range(0));
    const auto records = static_cast<std::size_t>(state.range(1));
    static const double kConstants[13] = {3.85, 173, 2.22, 217, 0.81, 131, 0.07, 355, 0.07, 320, 0.01, 354, 0.001};
    const std::string part3 = GetTideFilePath(2023, "Part3");
    std::filesystem::create_directories(std::filesystem::path(part3).parent_path());
    {
        std::ofstream out(part3, std::ios::binary);
        for (std::size_t i = 0; i < ports; ++i)
            out << tidetest::PortFileRecord(std::to_string(100000 + i), "PORT", kConstants);
    }
    // A record naming port "NONE" (the co-tidal file: port number 1), with values of a real port.
    const auto tableRecord = [](std::size_t size, const std::string& second, std::size_t values, std::size_t count) {
        std::string r(size, '\0');
        const auto put = [&r](std::size_t at, const std::string& text) {
            for (std::size_t i = 0; i < 8; ++i)
                r[at + i] = static_cast<char>(i < text.size() ? ~static_cast<unsigned char>(text[i]) : 0xFF);
        };
        put(0, "NONE");
        if (!second.empty())
            put(9, second);
        const double value = 1.0;
        for (std::size_t i = 0; i < count; ++i)
            std::memcpy(&r[values + 8 * i], &value, sizeof value);
        return r;
    };
    std::string record;
    std::string path;
    switch (state.range(2)) {
    case 0:
        record = tableRecord(88, "", 16, 9);  // lag 0 days, nine levels
        path = GetTideFilePath(2023, "TableVI");
        break;
    case 1:
        record = tableRecord(128, "NONE", 24, 13);  // the range "NONE" to "NONE"
        path = GetTideFilePath(2023, "Seasonal");
        break;
    case 2:
    case 3:
        record = tableRecord(128, "Hm", 24, 13);
        path = GetTideFilePath(2023, state.range(2) == 2 ? "M2" : "S2");
        break;
    default:
        record = std::string(66, 'n');
        record[0] = 1;
        record[1] = 0;
        path = GetCoTidalFilePath();
        break;
    }
    {
        std::ofstream out(path, std::ios::binary);
        for (std::size_t i = 0; i < records; ++i)
            out << record;
    }
    CNP159 tides;
    for (auto _ : state) {
        tides.LoadPorts(2023);
        benchmark::DoNotOptimize(tides.ports.size());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(records));
    state.counters["ports"] = static_cast<double>(tides.ports.size());
    state.counters["messages"] = static_cast<double>(tides.TakeMessages().size());
}
BENCHMARK(BM_ReadTableFileBesidePortFile)
    ->ArgNames({"ports", "records", "file"})
    ->Args({4000, 4000, 0})->Args({8000, 8000, 0})->Args({74898, 190650, 0})
    ->Args({4000, 4000, 1})->Args({8000, 8000, 1})->Args({74898, 131072, 1})
    ->Args({4000, 4000, 2})->Args({8000, 8000, 2})->Args({74898, 131072, 2})
    ->Args({4000, 4000, 3})->Args({8000, 8000, 3})->Args({74898, 131072, 3})
    ->Args({4000, 4000, 4})->Args({8000, 8000, 4})->Args({74898, 254200, 4})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
