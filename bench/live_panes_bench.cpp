// The AIS targets pane kept up to date with a busy channel: one update per received position
// report, with 5,000 stations in the table (a crowded estuary), on the offscreen platform.
#include "instruments/AisTarget.h"
#include "outside/aislib/AisPanes.h"

#include "bench/QtBenchmarkMain.h"

#include <benchmark/benchmark.h>

static void BM_AisTargetsPaneUpdate(benchmark::State& state)
{
    const int stations = static_cast<int>(state.range(0));
    CAisTargetsPane pane;
    std::vector<CAisTarget> records(static_cast<std::size_t>(stations));
    for (int n = 0; n < stations; ++n) {
        records[n].SetMmsi(235000000 + n);
        records[n].rangeText = std::to_string(n % 100) + ".0";
        pane.Update(records[n]);
    }
    int n = 0;
    for (auto _ : state) {
        CAisTarget& record = records[static_cast<std::size_t>(n)];
        record.rangeText = std::to_string((n * 7) % 1000) + ".1";
        record.SetSog(static_cast<double>(n % 30), 0.0);
        pane.Update(record);
        n = (n + 1) % stations;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AisTargetsPaneUpdate)->Arg(50)->Arg(5000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return RunBenchmarksWithWidgets(argc, argv);
}
