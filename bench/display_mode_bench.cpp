// The colour rules run for every pen and brush of a chart redraw and for every palette entry
// of a chart when the mode changes.
#include "foundation/DisplayMode.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <vector>

static void BM_GetDisplayModeColour(benchmark::State& state)
{
    CurrentDisplayMode = kDisplayModeNight;
    std::uint32_t colour = 0x123456;
    for (auto _ : state) {
        colour = GetDisplayModeColour(colour + 0x010101) | 0x808080;
        benchmark::DoNotOptimize(colour);
    }
    CurrentDisplayMode = kDisplayModeDay;
}
BENCHMARK(BM_GetDisplayModeColour);

// A chart palette of 256 entries dimmed for night from its day colours.
static void BM_DimColourTable256(benchmark::State& state)
{
    std::vector<std::uint32_t> day(256), working(256);
    for (std::uint32_t i = 0; i < 256; ++i)
        day[i] = i * 0x010203u & 0xFFFFFFu;
    for (auto _ : state) {
        DimColourTable(day, working, 256, kDisplayModeNight);
        benchmark::DoNotOptimize(working.data());
    }
}
BENCHMARK(BM_DimColourTable256);

BENCHMARK_MAIN();
