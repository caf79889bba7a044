// Reading a GPX file of 100,000 track points and 10,000 waypoints, against GPSBabel doing the
// same work. Both run as a whole process each time, so start-up counts on both sides; the
// reader runs in a small program of its own (gpx_reader_child, linked with only what the
// reader needs), whose bare start is measured too:
//  - read only: the file is read and nothing is written (GPSBabel drops every object before
//    its output, so it writes an empty file);
//  - read and write: the file is read and its waypoints written to a GPX file (GPSBabel drops
//    the tracks and routes first; tracks are not something this program exports).
// Time is wall time; the CPU column is this benchmark's own, which waits. The counters give the
// child's own processor time (user and system), its own peak resident memory (the most of any
// run) and its page faults, each per run; the closing lines compare the rates by wall time and
// by the children's processor time.

#include <benchmark/benchmark.h>

#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/RatioReporter.h"
#include "bench/ScratchDrive.h"

namespace {

constexpr int kTrackPoints = 100000;

const std::string& Folder() { return ScratchDriveFolder("quorl-gpx-bench"); }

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
        for (int i = 0; i < kTrackPoints; ++i)
            std::fprintf(f, "      <trkpt lat=\"%.9f\" lon=\"%.9f\">\n        <ele>0.000</ele>\n"
                            "        <time>2024-03-%02dT%02d:%02d:%02dZ</time>\n      </trkpt>\n",
                         50 + i * 1e-6, -1.5 + i * 2e-6, 1 + i / 86400, (i / 3600) % 24, (i / 60) % 60, i % 60);
        std::fprintf(f, "    </trkseg>\n  </trk>\n</gpx>\n");
        std::fclose(f);
        return p;
    }();
    return path;
}

// What one child used: processor seconds, peak resident kibibytes, page faults.
struct ChildUse {
    double cpuSeconds = 0;
    long peakKiB = 0;
    long faults = 0;
};

// The child's own peak resident memory, read as it exits. (wait4's ru_maxrss is no measure of
// it: a process keeps the resident size it had before it started the program, which for a
// child started by vfork or posix_spawn is this benchmark's own.)
long PeakKiBOf(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

// Runs a program to its end; false when it could not be started or did not exit with 0. The
// child is traced only to stop it once as it exits, while its memory is still there to read.
bool RunProcess(const char* const* argv, ChildUse& use)
{
    const pid_t pid = ::vfork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        ::execvp(argv[0], const_cast<char* const*>(argv));
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    long peakKiB = 0;
    while (::wait4(pid, &status, 0, &usage) == pid && WIFSTOPPED(status)) {
        int signal = WSTOPSIG(status);
        if (signal == SIGTRAP && status >> 16 == PTRACE_EVENT_EXIT) {
            peakKiB = PeakKiBOf(pid);
            signal = 0;
        } else if (signal == SIGTRAP) {  // the program started
            ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACEEXIT));
            signal = 0;
        }
        ::ptrace(PTRACE_CONT, pid, nullptr, reinterpret_cast<void*>(static_cast<long>(signal)));
    }
    use.cpuSeconds += usage.ru_utime.tv_sec + usage.ru_utime.tv_usec * 1e-6 + usage.ru_stime.tv_sec +
                      usage.ru_stime.tv_usec * 1e-6;
    use.peakKiB = std::max(use.peakKiB, peakKiB);
    use.faults += usage.ru_minflt + usage.ru_majflt;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

constexpr const char* kChild = QUORL_GPX_READER_CHILD;

void RunEach(benchmark::State& state, const char* const* argv, const char* failure)
{
    ChildUse use;
    for (auto _ : state) {
        if (!RunProcess(argv, use)) {
            state.SkipWithError(failure);
            return;
        }
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["child_cpu_ms"] = use.cpuSeconds * 1e3 / runs;
    state.counters["peak_MiB"] = use.peakKiB / 1024.0;
    state.counters["faults"] = static_cast<double>(use.faults) / runs;
}

void BM_GpxRead(benchmark::State& state)
{
    const std::string& path = SampleFile();
    const char* argv[] = {kChild, "--read", path.c_str(), nullptr};
    RunEach(state, argv, "reading the file failed");
}
BENCHMARK(BM_GpxRead)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GpsbabelRead(benchmark::State& state)
{
    const std::string& path = SampleFile();
    // Every object is dropped after reading, so the output (to /dev/null) is an empty file:
    // without an output GPSBabel would print every waypoint to the terminal.
    const char* argv[] = {"gpsbabel", "-i", "gpx", "-f", path.c_str(), "-x", "nuketypes,waypoints,tracks,routes",
                          "-o", "gpx", "-F", "/dev/null", nullptr};
    RunEach(state, argv, "gpsbabel is not installed or failed");
}
BENCHMARK(BM_GpsbabelRead)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GpxReadWrite(benchmark::State& state)
{
    const std::string& path = SampleFile();
    const std::string out = Folder() + "quorl-out.gpx";
    const char* argv[] = {kChild, "--convert", path.c_str(), out.c_str(), nullptr};
    RunEach(state, argv, "reading or writing the file failed");
}
BENCHMARK(BM_GpxReadWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GpsbabelReadWrite(benchmark::State& state)
{
    const std::string& path = SampleFile();
    const std::string out = Folder() + "gpsbabel-out.gpx";
    const char* argv[] = {"gpsbabel", "-i", "gpx", "-f", path.c_str(), "-x", "nuketypes,tracks,routes",
                          "-o", "gpx", "-F", out.c_str(), nullptr};
    RunEach(state, argv, "gpsbabel is not installed or failed");
}
BENCHMARK(BM_GpsbabelReadWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floors of the two sides: the reader's program and GPSBabel started with nothing to do.
void BM_GpxReaderBareStart(benchmark::State& state)
{
    const char* argv[] = {kChild, "--start", nullptr};
    RunEach(state, argv, "the reader's program failed");
}
BENCHMARK(BM_GpxReaderBareStart)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GpsbabelBareStart(benchmark::State& state)
{
    const char* argv[] = {"gpsbabel", "-V", nullptr};
    RunEach(state, argv, "gpsbabel is not installed or failed");
}
BENCHMARK(BM_GpsbabelBareStart)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    Folder();
    RatioReporter reporter({{"BM_GpxRead", "BM_GpsbabelRead"}, {"BM_GpxReadWrite", "BM_GpsbabelReadWrite"}},
                           "track points", "GPSBabel");
    reporter.CountPerIteration(kTrackPoints);
    reporter.CompareCounter("child_cpu_ms");
    const int result = reporter.RunAll(argc, argv);
    std::filesystem::remove_all(Folder());
    return result;
}
