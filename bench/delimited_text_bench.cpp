// Sentences per second through the main road: the largest instrument log, taken line by line
// out of a receive ring buffer, checksum-tested and split into its fields.
#include "foundation/DelimitedText.h"
#include "foundation/RingBuffer.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The bytes of the largest log of the shared NMEA data, comment lines left out.
const std::string& LargestLog()
{
    // The lambda runs once, on the first call, and later calls return the same string, so the file
    // is read a single time and callers may hold the reference for the whole run.
    static const std::string bytes = [] {
        std::filesystem::path largest;
        std::uintmax_t size = 0;
        for (const auto& e : std::filesystem::directory_iterator(QUORL_SHARED_DATA "/nmea")) {
            // Size starts at 0 and the test is strict, so an empty file is never picked, and of
            // two equal files the first one listed stays.
            if (e.is_regular_file() && e.file_size() > size) {
                size = e.file_size();
                largest = e.path();
            }
        }
        std::ifstream in(largest, std::ios::binary);
        std::string text, line;
        // getline drops the newline and the append puts it back, so every kept line ends in one
        // even if the file's last line did not. Sentences() relies on this.
        while (std::getline(in, line))
            if (!line.empty() && line[0] != '#')
                text += line + "\n";
        return text;
    }();
    return bytes;
}

std::vector<std::string> Sentences()
{
    std::vector<std::string> lines;
    const std::string& log = LargestLog();
    std::size_t at = 0;
    while (at < log.size()) {
        // The search always succeeds because the log ends in a newline. The newline stays with its
        // sentence: at 0 and end 5 give 6 characters, and the next sentence starts at 6.
        const std::size_t end = log.find('\n', at);
        lines.push_back(log.substr(at, end + 1 - at));
        at = end + 1;
    }
    return lines;
}

void BM_ChecksumAndSplit(benchmark::State& state)
{
    // The lines are cut before the timed loop, so neither the file read nor the splitting into
    // lines is measured.
    const auto lines = Sentences();
    CDelimitedText text;
    std::size_t fields = 0;
    for (auto _ : state) {
        for (const auto& line : lines) {
            text.SetText(line);
            benchmark::DoNotOptimize(text.IsChecksumValid());
            for (int i = 0, n = text.CountFields(); i < n; ++i) {
                const std::string field = text.ReadText();
                fields += field.size();
            }
        }
    }
    // Using the sum keeps the compiler from dropping the field reads as dead work.
    benchmark::DoNotOptimize(fields);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines.size()));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(LargestLog().size()));
}
BENCHMARK(BM_ChecksumAndSplit);

void BM_ChecksumAndTypedReads(benchmark::State& state)
{
    const auto lines = Sentences();
    CDelimitedText text;
    double total = 0;
    for (auto _ : state) {
        for (const auto& line : lines) {
            text.SetText(line);
            text.SkipFields(1);
            for (int i = 0, n = text.CountFields(); i < n; ++i)
                total += text.ReadDouble();
        }
    }
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines.size()));
}
BENCHMARK(BM_ChecksumAndTypedReads);

void BM_IsNmeaChecksumValid(benchmark::State& state)
{
    const auto lines = Sentences();
    int valid = 0;
    for (auto _ : state)
        for (const auto& line : lines)
            valid += IsNmeaChecksumValid(line);
    benchmark::DoNotOptimize(valid);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines.size()));
}
BENCHMARK(BM_IsNmeaChecksumValid);

// The whole road: serial-sized chunks into the ring, lines out, checksum and split.
void BM_RingToFields(benchmark::State& state)
{
    const std::string& log = LargestLog();
    // Counted once outside the loop, only to turn passes into sentences per second.
    const auto sentences = static_cast<std::int64_t>(Sentences().size());
    CRingBuffer ring;
    ring.Allocate();
    CDelimitedText text;
    std::string line;
    std::size_t fields = 0;
    for (auto _ : state) {
        for (std::size_t at = 0; at < log.size(); at += 2048) {
            // The last chunk is shorter: a log of 5000 bytes goes in as 2048, 2048 and 904.
            const auto n = static_cast<std::uint32_t>(std::min<std::size_t>(2048, log.size() - at));
            ring.Write(log.data() + at, n);
            // A chunk can end inside a sentence, whose rest comes with the next write. The ring is
            // drained after each chunk, so lines do not pile up in it.
            while (ring.Read(line) > 0) {
                text.SetText(line);
                for (int i = 0, k = text.CountFields(); i < k; ++i)
                    fields += text.ReadText().size();
            }
        }
    }
    benchmark::DoNotOptimize(fields);
    state.SetItemsProcessed(state.iterations() * sentences);
}
BENCHMARK(BM_RingToFields);

}  // namespace

BENCHMARK_MAIN();
