// Saving and reading a settings file of 200 lines, the size of the larger owners' files.
#include "foundation/ConfigFile.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Sets QUORL_DRIVE_C to a temporary folder, so it has to be built before a settings file is
// opened. The destructor removes the folder with what was written there, but the variable stays
// set.
struct Drive {
    std::string folder;
    Drive()
    {
        folder = (std::filesystem::temp_directory_path() / "quorl-bench-settings").string();
        std::filesystem::create_directories(folder);
        ::setenv("QUORL_DRIVE_C", folder.c_str(), 1);
    }
    ~Drive() { std::filesystem::remove_all(folder); }
};

// Four settings in each of 50 rounds give the 200 lines. The order integer, real, text, pen is
// what BM_ReadSettingsFile repeats, so change both together.
void WriteOwner(CConfigFile& config)
{
    for (int i = 0; i < 50; ++i) {
        config.WriteInt("Integer Setting", i);
        config.WriteDouble("Real Setting", i * 0.123456789, 6);
        config.WriteText("Text Setting", "Name, with a comma\r\nand a line");
        config.WritePen("Pen Setting", tagPen{0, 2, 0x00FF8040u, -1});
    }
}

void BM_SaveSettingsFile(benchmark::State& state)
{
    Drive drive;
    for (auto _ : state) {
        CConfigFile config;
        config.OpenForWrite("Bench Owner");
        WriteOwner(config);
        benchmark::DoNotOptimize(config.Close());
    }
}
BENCHMARK(BM_SaveSettingsFile);

void BM_ReadSettingsFile(benchmark::State& state)
{
    Drive drive;
    {
        // Written once, outside the timed loop, in a block of its own so that the writing object
        // is gone before the file is opened for reading.
        CConfigFile config;
        config.OpenForWrite("Bench Owner");
        WriteOwner(config);
        if (!config.Close()) {
            state.SkipWithError("the settings file cannot be written");
            return;
        }
    }
    for (auto _ : state) {
        CConfigFile config;
        config.OpenForRead("Bench Owner");
        for (int i = 0; i < 50; ++i) {
            // The reads give no setting names: they follow the order in which WriteOwner wrote the
            // values.
            benchmark::DoNotOptimize(config.ReadInt(0));
            benchmark::DoNotOptimize(config.ReadDouble(0));
            benchmark::DoNotOptimize(config.ReadText());
            benchmark::DoNotOptimize(config.ReadPen({}));
        }
    }
}
BENCHMARK(BM_ReadSettingsFile);

}  // namespace

BENCHMARK_MAIN();
