// What the GPX reader takes for the shapes of file that cost most for their bytes, by their
// size: tracks of one point each (in UTF-8 and in UTF-16), one long attribute, elements nested
// ever deeper, one element of many attributes, routes without points. Within the bounds the time grows as the file does (the figure per track,
// per byte or per attribute stays level); past them the file is refused by name as soon as the
// bound is passed, whatever follows it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "bench/ScratchDrive.h"
#include "overlays/Gpx.h"

namespace {

const std::string& Folder() { return ScratchDriveFolder("quorl-gpx-shapes"); }

// The file of `name` and `size`, written once: `head`, `unit` `count` times, `tail`.
const std::string& File(const std::string& name, std::int64_t size, const std::string& head, const std::string& unit,
                        std::int64_t count, const std::string& tail)
{
    static std::map<std::string, std::string> files;
    const std::string key = name + std::to_string(size);
    auto found = files.find(key);
    if (found != files.end())
        return found->second;
    const std::string path = Folder() + key + ".gpx";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << head;
    std::string block;
    for (std::int64_t written = 0; written < count;) {
        const std::int64_t now = std::min<std::int64_t>(count - written, 1 << 16);
        block.clear();
        for (std::int64_t i = 0; i < now; ++i)
            block += unit;
        out << block;
        written += now;
    }
    out << tail;
    return files.emplace(key, path).first->second;
}

const std::string kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"bench\">\n";

void Read(benchmark::State& state, const std::string& path, std::int64_t items)
{
    for (auto _ : state) {
        CGPX gpx;
        benchmark::DoNotOptimize(gpx.Read(path));
    }
    state.SetItemsProcessed(state.iterations() * items);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(path)));
}

// Tracks of one point each: 10,000 to 80,000.
void OnePointTracks(benchmark::State& state)
{
    const std::int64_t tracks = state.range(0);
    Read(state,
         File("tracks", tracks, kHead,
              "<trk><name>Day</name><trkseg><trkpt lat=\"50.1234567\" lon=\"-1.1234567\">"
              "<time>2024-06-01T10:00:00Z</time></trkpt></trkseg></trk>\n",
              tracks, "</gpx>\n"),
         tracks);
}
BENCHMARK(OnePointTracks)->RangeMultiplier(2)->Range(10'000, 80'000)->Unit(benchmark::kMillisecond);

// ASCII text in UTF-16, little-endian.
std::string Utf16(const std::string& ascii)
{
    std::string bytes;
    for (const char c : ascii) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

// The same tracks in UTF-16 (little-endian, with its byte-order mark): twice the bytes, and
// the time per track within a small factor of UTF-8's.
void OnePointTracksInUtf16(benchmark::State& state)
{
    const std::int64_t tracks = state.range(0);
    Read(state,
         File("tracks16", tracks,
              "\xFF\xFE" + Utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<gpx version=\"1.1\" creator=\"bench\">\n"),
              Utf16("<trk><name>Day</name><trkseg><trkpt lat=\"50.1234567\" lon=\"-1.1234567\">"
                    "<time>2024-06-01T10:00:00Z</time></trkpt></trkseg></trk>\n"),
              tracks, Utf16("</gpx>\n")),
         tracks);
}
BENCHMARK(OnePointTracksInUtf16)->RangeMultiplier(2)->Range(10'000, 80'000)->Unit(benchmark::kMillisecond);

// Routes without points, 250,000 to 1,000,000 of six bytes each: the first 1,024 kept, the
// rest left out.
void RoutesWithoutPoints(benchmark::State& state)
{
    const std::int64_t routes = state.range(0);
    Read(state, File("empty", routes, kHead, "<rte/>", routes, "</gpx>\n"), routes);
}
BENCHMARK(RoutesWithoutPoints)->Arg(250'000)->Arg(500'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// One attribute of 256 KiB to 1 MiB (read), then 16 and 64 MiB (refused).
void OneAttribute(benchmark::State& state)
{
    const std::int64_t bytes = state.range(0);
    Read(state, File("attribute", bytes, kHead + "<wpt lat=\"50\" lon=\"-1\" note=\"", "x", bytes, "\"/></gpx>\n"),
         bytes);
}
BENCHMARK(OneAttribute)
    ->Arg(256 << 10)
    ->Arg(512 << 10)
    ->Arg((1 << 20) - 64)
    ->Arg(16 << 20)
    ->Arg(64 << 20)
    ->Unit(benchmark::kMillisecond);

// Elements nested 64 to 256 deep, again and again to 16 MiB (read); then 128 MiB of start
// tags alone (refused).
void Nesting(benchmark::State& state)
{
    const std::int64_t depth = state.range(0);
    if (depth == 0) {
        Read(state, File("nested", 0, kHead, "<a>", (std::int64_t{128} << 20) / 3 - 100, ""), 1);
        return;
    }
    std::string unit;
    for (std::int64_t i = 0; i < depth - 1; ++i)
        unit += "<a>";
    for (std::int64_t i = 0; i < depth - 1; ++i)
        unit += "</a>";
    unit += "\n";
    const std::int64_t count = (std::int64_t{16} << 20) / static_cast<std::int64_t>(unit.size());
    Read(state, File("nesting", depth, kHead, unit, count, "</gpx>\n"), count * (depth - 1));
}
BENCHMARK(Nesting)->Arg(64)->Arg(128)->Arg(256)->Arg(0)->Unit(benchmark::kMillisecond);

// One element of 64 to 256 attributes, again and again to 16 MiB (read); then one element of
// two million (refused).
void Attributes(benchmark::State& state)
{
    const std::int64_t attributes = state.range(0);
    std::string unit = "<x";
    for (std::int64_t i = 0; i < std::min<std::int64_t>(attributes, 256); ++i)
        unit += " a" + std::to_string(i) + "=\"1\"";
    if (attributes > 256) {
        std::string many = "<wpt lat=\"50\" lon=\"-1\"";
        for (std::int64_t i = 0; i < attributes; ++i)
            many += " a" + std::to_string(i) + "=\"\"";
        Read(state, File("many", attributes, kHead, many, 1, "/></gpx>\n"), attributes);
        return;
    }
    unit += "/>\n";
    const std::int64_t count = (std::int64_t{16} << 20) / static_cast<std::int64_t>(unit.size());
    Read(state, File("attributes", attributes, kHead, unit, count, "</gpx>\n"), count * attributes);
}
BENCHMARK(Attributes)->Arg(64)->Arg(128)->Arg(256)->Arg(2'000'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
