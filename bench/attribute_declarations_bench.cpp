// What the GPX and KML readers take for documents whose document type declaration gives
// attributes to waypoints, placemarks or styles (40,000 defaults, 40,000 declarations of one
// default each, one default of 900 KB, 40,000 attributes without a default, an entity and then
// 40,000 defaults, which has the document read leniently), against the same
// documents without the declaration, by their records: 1,000 to 100,000. A parser gives every
// element such a declaration names every attribute it declares; read, a document would take
// declarations times records. Refused as soon as the first attribute is declared, each takes
// per byte of the file no more than the document without the declaration, whatever its records.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/ScratchDrive.h"
#include "overlays/AttributeDeclarationShapes.h"
#include "overlays/Gpx.h"
#include "overlays/Kml.h"

namespace {

using attributedeclarations::Shape;

const std::string& Folder() { return ScratchDriveFolder("quorl-declarations"); }

// The document without its declaration: what follows the prolog's "]>\n".
std::string WithoutDeclaration(const std::string& document)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + document.substr(document.find("]>\n") + 3);
}

// The documents of `records` records: the shapes in order, then the plain one.
const std::vector<std::string>& Documents(bool gpx, std::int64_t records)
{
    static std::map<std::pair<bool, std::int64_t>, std::vector<std::string>> made;
    auto& documents = made[{gpx, records}];
    if (documents.empty()) {
        const auto n = static_cast<std::size_t>(records);
        for (const Shape& shape : gpx ? attributedeclarations::GpxShapes(n) : attributedeclarations::KmlShapes(n))
            documents.push_back(shape.document);
        documents.push_back(WithoutDeclaration(documents.front()));
    }
    return documents;
}

// GPX files, read from the disk as the overlay reads them. Shapes 0-4 as the shapes header
// lists them; 5: no declaration.
void Gpx(benchmark::State& state)
{
    const std::string& document = Documents(true, state.range(1)).at(static_cast<std::size_t>(state.range(0)));
    const std::string path = Folder() + "Declared.gpx";
    {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (!file || std::fwrite(document.data(), 1, document.size(), file) != document.size())
            std::abort();
        std::fclose(file);
    }
    for (auto _ : state) {
        CGPX gpx;
        benchmark::DoNotOptimize(gpx.Read(path));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(document.size()));
    state.SetItemsProcessed(state.iterations() * state.range(1));
}

// KML documents, read from memory as an archive's document is read as it inflates. Shapes 0-4
// declare attributes of placemarks, 5-9 of styles; 10: no declaration.
void Kml(benchmark::State& state)
{
    const std::string& document = Documents(false, state.range(1)).at(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        CKML kml;
        benchmark::DoNotOptimize(kml.ReadDocument(document));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(document.size()));
    state.SetItemsProcessed(state.iterations() * state.range(1));
}

}  // namespace

BENCHMARK(Gpx)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {1'000, 10'000, 100'000}})
    ->ArgNames({"shape", "records"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Kml)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1'000, 10'000, 100'000}})
    ->ArgNames({"shape", "records"})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
