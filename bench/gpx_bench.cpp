// Reading a GPX file of 100,000 track points and 10,000 waypoints, against GPSBabel reading
// the same file (and writing nothing: "-o gpx -F /dev/null"), run as a process each time.

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/RatioReporter.h"
#include "overlays/Gpx.h"

extern char** environ;

namespace {

const std::string& Folder()
{
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorl-gpx-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        // The overlay remembers its file in the settings: keep them out of the user's.
        std::filesystem::create_directories(pattern + "/C");
        ::setenv("QUORL_DRIVE_C", (pattern + "/C").c_str(), 1);
        return pattern + "/";
    }();
    return folder;
}

const std::string& SampleFile()
{
    static const std::string path = [] {
        const std::string p = Folder() + "sample.gpx";
        std::FILE* f = std::fopen(p.c_str(), "wb");
        std::fprintf(f, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"bench\" "
                        "xmlns=\"http://www.topografix.com/GPX/1/1\">\n");
        for (int i = 0; i < 10000; ++i)
            std::fprintf(f, "  <wpt lat=\"%.9f\" lon=\"%.9f\">\n    <ele>%.3f</ele>\n    <name>WP%05d</name>\n"
                            "    <desc>Mark %d</desc>\n    <sym>Flag</sym>\n  </wpt>\n",
                         50 + i * 1e-5, -1.5 + i * 1e-5, i * 0.1, i, i);
        std::fprintf(f, "  <trk>\n    <name>Passage</name>\n    <trkseg>\n");
        for (int i = 0; i < 100000; ++i)
            std::fprintf(f, "      <trkpt lat=\"%.9f\" lon=\"%.9f\">\n        <ele>0.000</ele>\n"
                            "        <time>2024-03-%02dT%02d:%02d:%02dZ</time>\n      </trkpt>\n",
                         50 + i * 1e-6, -1.5 + i * 2e-6, 1 + i / 86400, (i / 3600) % 24, (i / 60) % 60, i % 60);
        std::fprintf(f, "    </trkseg>\n  </trk>\n</gpx>\n");
        std::fclose(f);
        return p;
    }();
    return path;
}

void BM_GpxRead(benchmark::State& state)
{
    const std::string& path = SampleFile();
    for (auto _ : state) {
        CGPX gpx;
        if (!gpx.Read(path)) {
            state.SkipWithError(gpx.GetError().c_str());
            return;
        }
        benchmark::DoNotOptimize(gpx.tracks.front()->points.back().distanceFromStart);
    }
}
BENCHMARK(BM_GpxRead)->Unit(benchmark::kMillisecond);

void BM_GpsbabelRead(benchmark::State& state)
{
    const std::string& path = SampleFile();
    const char* argv[] = {"gpsbabel", "-i", "gpx", "-f", path.c_str(), "-o", "gpx", "-F", "/dev/null", nullptr};
    for (auto _ : state) {
        pid_t pid = 0;
        if (::posix_spawnp(&pid, "gpsbabel", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
            state.SkipWithError("gpsbabel is not installed");
            return;
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("gpsbabel failed");
            return;
        }
    }
}
BENCHMARK(BM_GpsbabelRead)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    Folder();
    RatioReporter reporter({{"BM_GpxRead", "BM_GpsbabelRead"}}, "files", "GPSBabel");
    const int result = reporter.RunAll(argc, argv);
    std::filesystem::remove_all(Folder());
    return result;
}
