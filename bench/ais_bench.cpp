// AIS decoding and the live target list.
//  - The shared AIS logs repeated to a million sentences through the AIS reader (sentence
//    checks, fragment joining, payload, message decoding), and through the whole target list.
//    gpsd's gpsdecode on the same lines is the yardstick (tools/ais_references/compare_gpsdecode.sh).
//  - 5,000 live targets updated at 2,000 position reports a second, the CPA of the updated
//    target recomputed after each report, and of all 5,000 once a second: time per update.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/FloodTraffic.h"
#include "foundation/DelimitedText.h"
#include "instruments/Ais.h"
#include "instruments/AisMessageReader.h"
#include "instruments/AisPayload.h"

namespace {

const std::vector<std::string>& MillionSentences()
{
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> log;
        for (const char* name : {"/nmea/sample.aivdm", "/nmea/ais-18-27.log", "/nmea/ais_unpack_sixbit.log"}) {
            std::ifstream in(std::string(QUORL_SHARED_DATA) + name, std::ios::binary);
            std::string line;
            while (std::getline(in, line))
                if (line.starts_with("!"))
                    log.push_back(line + "\r\n");
        }
        std::vector<std::string> all;
        while (!log.empty() && all.size() < 1000000)
            all.insert(all.end(), log.begin(), log.end());
        return all;
    }();
    return lines;
}

void BM_AisReader(benchmark::State& state)
{
    const auto& lines = MillionSentences();
    for (auto _ : state) {
        CAisMessageReader reader;
        AisMessage message;
        bool own = false;
        for (const std::string& line : lines)
            benchmark::DoNotOptimize(reader.Read(line, 1, message, own));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(lines.size()));
}
BENCHMARK(BM_AisReader)->Unit(benchmark::kMillisecond);

// A settings folder and dictionary of their own, so the bench never touches the user's.
struct BenchFolder {
    BenchFolder()
    {
        char pattern[] = "/tmp/quorl-ais-bench-XXXXXX";
        path = mkdtemp(pattern);
        setenv("QUORL_DRIVE_C", path.c_str(), 1);
    }
    std::string path;
};

void BM_AisTargetList(benchmark::State& state)
{
    static BenchFolder folder;
    const auto& lines = MillionSentences();
    for (auto _ : state) {
        CAis ais(folder.path + "/Dictionary.AIS");
        CAisTarget result;
        for (const std::string& line : lines)
            benchmark::DoNotOptimize(ais.DecodeSentence(line, &result, 1));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(lines.size()));
}
BENCHMARK(BM_AisTargetList)->Unit(benchmark::kMillisecond);

// One second of a busy strait: 2,000 reports spread over 5,000 targets, each followed by the
// CPA of its target (as the dispatcher does), then the CPA of every target and the ageing pass
// (as the one-second timer does). Items are position reports.
void BM_LiveTargets(benchmark::State& state)
{
    static BenchFolder folder;
    constexpr int kTargets = 5000;
    constexpr int kReportsPerSecond = 2000;
    std::mt19937 random(1);
    std::uniform_real_distribution<double> lat(49.5, 50.5), lon(-2.0, 0.0), sog(0.0, 25.0), cog(0.0, 359.9);
    std::vector<std::string> reports;
    for (int i = 0; i < kTargets * 2; ++i)
        reports.push_back(flood::PositionReport(232000000 + i % kTargets, lat(random), lon(random), sog(random), cog(random)));
    CAis ais(folder.path + "/Dictionary.AIS");
    double now = 1000.0;
    ais.SetClock([&now] { return now; });
    ais.SetOwnShip(50.0 * 0.017453292519943, -1.0 * 0.017453292519943, 12.0, 45.0);
    for (const std::string& r : reports)
        ais.DecodeSentence(r, nullptr, 1);
    std::size_t next = 0;
    CAisTarget result;
    const double ownLat = 50.0 * 0.017453292519943, ownLon = -1.0 * 0.017453292519943;
    for (auto _ : state) {
        for (int i = 0; i < kReportsPerSecond; ++i) {
            ais.DecodeSentence(reports[next], &result, 1);
            ais.UpdateTargetCpa(&result, ownLat, ownLon);
            next = (next + 1) % reports.size();
        }
        now += 1.0;
        ais.UpdateAllCpa(ownLat, ownLon);
        benchmark::DoNotOptimize(ais.RemoveTimedOutTargets());
    }
    state.counters["targets"] = ais.GetCount();
    state.SetItemsProcessed(state.iterations() * kReportsPerSecond);
}
BENCHMARK(BM_LiveTargets)->Unit(benchmark::kMillisecond);

// The CPA of one target alone.
void BM_TargetCpa(benchmark::State& state)
{
    static BenchFolder folder;
    CAis ais(folder.path + "/Dictionary.AIS");
    ais.SetOwnShip(50.0 * 0.017453292519943, -1.0 * 0.017453292519943, 12.0, 45.0);
    CAisTarget result;
    ais.DecodeSentence(flood::PositionReport(232000001, 50.1, -0.9, 10, 200), &result, 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(ais.UpdateTargetCpa(&result, 50.0 * 0.017453292519943, -1.0 * 0.017453292519943));
}
BENCHMARK(BM_TargetCpa);

}  // namespace

BENCHMARK_MAIN();
