// Reading a KMZ archive of many one-placemark KML documents, as an archive listed under KMZ
// Files is read at every start: 2,000 and 20,000 documents. A reading that costs per document
// what the document holds keeps the time per document about the same for both.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "overlays/Kml.h"

namespace {

// The archive of `documents` documents, made once per size in the temporary folder.
std::string Archive(int documents)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "quorl-kmz-bench";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / ("docs" + std::to_string(documents) + ".kmz")).string();
    if (std::filesystem::exists(path))
        return path;
    const std::string script = (folder / "pack.py").string();
    std::ofstream(script) << "import zipfile,sys\n"
                             "z=zipfile.ZipFile(sys.argv[1],'w',zipfile.ZIP_DEFLATED)\n"
                             "for i in range(int(sys.argv[2])):\n"
                             "    z.writestr('d%06d.kml' % i, '<?xml version=\"1.0\"?><kml><Document><Placemark>"
                             "<name>P%d</name><Point><coordinates>%.5f,50.5</coordinates></Point></Placemark>"
                             "</Document></kml>' % (i, -1.0 + i * 1e-5))\n"
                             "z.close()\n";
    if (std::system(("python3 " + script + " " + path + " " + std::to_string(documents)).c_str()) != 0)
        return {};
    return path;
}

void BM_KmzDocuments(benchmark::State& state)
{
    const auto documents = static_cast<int>(state.range(0));
    const std::string path = Archive(documents);
    if (path.empty()) {
        state.SkipWithError("python3 could not write the archive");
        return;
    }
    for (auto _ : state) {
        CKML kml;
        benchmark::DoNotOptimize(kml.Read(path));
        benchmark::DoNotOptimize(kml.points.size());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * documents);
}

}  // namespace

BENCHMARK(BM_KmzDocuments)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
