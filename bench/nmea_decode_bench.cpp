// Receive path of a long multi-constellation receiver log: every line through the accepted-
// sentence filter, the talker rewrite and the GPS device's decoders, as the main frame takes
// them. The log is repeated to a million lines; items are lines (sentences per second).
// gpsd's gpsdecode on the same million lines is the yardstick (tools/nmealog/compare_gpsdecode.sh).
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "instruments/SentenceDecoders.h"
#include "instruments/SentenceFilter.h"
#include "instruments/SentenceReceiver.h"

namespace {

const std::vector<std::string>& MillionLines()
{
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> log;
        std::ifstream in(std::string(QUORL_SHARED_DATA) + "/nmea/quectel-l76k-nmea.log", std::ios::binary);
        std::string line;
        while (std::getline(in, line))
            log.push_back(line + "\r\n");
        std::vector<std::string> all;
        while (!log.empty() && all.size() < 1000000)
            all.insert(all.end(), log.begin(), log.end());
        return all;
    }();
    return lines;
}

void BM_ReceivePath(benchmark::State& state)
{
    const auto& lines = MillionLines();
    for (auto _ : state) {
        CSentenceReceiver receiver;
        for (const std::string& line : lines)
            benchmark::DoNotOptimize(receiver.Receive(line, 2000));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(lines.size()));
}
BENCHMARK(BM_ReceivePath)->Unit(benchmark::kMillisecond);

// The decoders alone on the GGA lines of the same log.
void BM_DecodeGga(benchmark::State& state)
{
    std::vector<std::string> gga;
    for (const std::string& line : MillionLines())
        if (line.compare(3, 3, "GGA") == 0)
            gga.push_back(line);
    for (auto _ : state) {
        for (const std::string& line : gga) {
            double utc, lat, lon, height, sep, hdop;
            int quality, sats;
            benchmark::DoNotOptimize(ParseGgaSentence(line, &utc, &lat, &lon, &height, &sep, &quality, &sats, &hdop));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(gga.size()));
}
BENCHMARK(BM_DecodeGga)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
