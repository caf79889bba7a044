// How reading a KML document grows with its records, for each shape a document may take within
// its limit: placemarks as programs write them, the same as earlier versions wrote them (names
// as held: read a second time, leniently), the shortest point placemarks, empty elements, the
// attributes of one element, and the positions of one line string. Each runs from 4,096
// records up by fours; the complexity line fitted to each family says how the time grows (a
// reader that costs per record what it costs whatever came before grows as N). The documents
// are read from memory, as an archive's document is read as it inflates.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <string>

#include "overlays/Kml.h"

namespace {

std::string Document(std::size_t records, const std::string& open, const std::function<std::string(std::size_t)>& record,
                     const std::string& close)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document>" + open;
    for (std::size_t i = 0; i < records; ++i)
        text += record(i);
    return text + close + "</Document></kml>\n";
}

void Read(benchmark::State& state, const std::string& open, const std::function<std::string(std::size_t)>& record,
          const std::string& close)
{
    const auto records = static_cast<std::size_t>(state.range(0));
    const std::string text = Document(records, open, record, close);
    for (auto _ : state) {
        CKML kml;
        benchmark::DoNotOptimize(kml.ReadDocument(text));
        benchmark::DoNotOptimize(kml.points.size());
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * records));
}

void BM_KmlPlacemarks(benchmark::State& state)
{
    Read(state, "",
         [](std::size_t i) {
             char text[300];
             std::snprintf(text, sizeof text,
                           "<Placemark><name>Buoy %zu</name><styleUrl>#buoy</styleUrl><description>Lit</description>"
                           "<Point><coordinates>%.6f,%.6f,0</coordinates></Point></Placemark>\n",
                           i, -1.5 + 1e-6 * static_cast<double>(i % 100000), 50.6);
             return std::string(text);
         },
         "");
}

// Names as held ("&" and "<" unescaped, Windows-1252): the strict reading stops at the first,
// and the lenient one reads the document again.
void BM_KmlPlacemarksAsEarlierVersionsWrote(benchmark::State& state)
{
    Read(state, "",
         [](std::size_t i) {
             char text[300];
             std::snprintf(text, sizeof text,
                           "<Placemark><name>Cowes & Back <Keep clear \xCEle %zu</name><styleUrl>#buoy</styleUrl>"
                           "<Point><coordinates>%.6f,%.6f,0</coordinates></Point></Placemark>\n",
                           i, -1.5 + 1e-6 * static_cast<double>(i % 100000), 50.6);
             return std::string(text);
         },
         "");
}

void BM_KmlShortestPoints(benchmark::State& state)
{
    Read(state, "", [](std::size_t) { return std::string("<Placemark><Point><coordinates>0,0</coordinates></Point></Placemark>"); }, "");
}

void BM_KmlEmptyElements(benchmark::State& state)
{
    Read(state, "", [](std::size_t) { return std::string("<a/>"); }, "");
}

// Within the bound of one tag (1 MiB): some 100,000 attributes at most.
void BM_KmlAttributesOfOneElement(benchmark::State& state)
{
    Read(state, "<Folder", [](std::size_t i) { return " a" + std::to_string(i) + "=\"\""; }, "/>");
}

void BM_KmlPositionsOfOneLine(benchmark::State& state)
{
    Read(state, "<Placemark><LineString><coordinates>", [](std::size_t i) { return std::to_string(i % 90) + ",0 "; },
         "</coordinates></LineString></Placemark>");
}

}  // namespace

BENCHMARK(BM_KmlPlacemarks)->RangeMultiplier(4)->Range(1 << 12, 1 << 18)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_KmlPlacemarksAsEarlierVersionsWrote)->RangeMultiplier(4)->Range(1 << 12, 1 << 18)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_KmlShortestPoints)->RangeMultiplier(4)->Range(1 << 12, 1 << 20)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_KmlEmptyElements)->RangeMultiplier(4)->Range(1 << 12, 1 << 22)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_KmlAttributesOfOneElement)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_KmlPositionsOfOneLine)->RangeMultiplier(4)->Range(1 << 12, 1 << 22)->Unit(benchmark::kMillisecond)->Complexity();

BENCHMARK_MAIN();
