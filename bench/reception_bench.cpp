// The receive road of the main frame, as the program runs it:
//
// - BM_AisTrafficThroughReceivePath: 5,000 AIS class A stations reporting every 2 seconds
//   (2,500 sentences a second) with the own GPS at 1 Hz, written into a port's receive buffer
//   in datagram-sized chunks, cut into lines and dispatched to the AIS list (with the boundary
//   watch over ten watched boundaries) and the GPS; the new-position step once per simulated
//   second. items_per_second is sentences; core_share_at_2500 is the share of one core that
//   2,500 sentences a second take (the aim: under 0.10).
// - BM_PositionToRepaintedView: one GGA sentence dispatched and processed at once, the chart
//   window (1920 x 1080, the demo chart, offscreen) centred on the new position, re-rendered
//   and repainted. Milliseconds per position (the aim: under 16).
// - BM_NewStationsAtTheBound/watched:0 and /watched:1: the AIS list filled to its bound
//   (100,000 stations) through the same road, then a thousand stations never heard before an
//   iteration; with watched:1 every station lies inside a boundary whose AIS watch is on, so
//   that none may go. Milliseconds per thousand new stations (the aim: watched about as
//   unwatched); examined_per_new is the stations the bound's passes looked at per new station.
#include "app/SentenceDispatch.h"
#include "charts/qt/GeoTIFFDoc.h"
#include "charts/qt/ChartLayers.h"
#include "chartview/QuorlView.h"
#include "foundation/DataFolders.h"
#include "foundation/DelimitedText.h"
#include "instruments/Ais.h"
#include "instruments/AisPayload.h"
#include "instruments/BathyUnit.h"
#include "instruments/Gps.h"
#include "instruments/Gyro.h"
#include "instruments/ReceiveBuffer.h"
#include "instruments/Vessel.h"
#include "routes/Boundary.h"
#include "routes/BoundaryList.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numbers>
#include <unistd.h>
#include <string>
#include <vector>

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
constexpr int kStations = 5000;
constexpr int kReportSeconds = 2;
constexpr int kViewWidth = 1920, kViewHeight = 1080;

std::string AisPosition(unsigned mmsi, double lat, double lon, int second)
{
    const auto minutes = [](double degrees) {
        return static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(degrees * 600000.0)));
    };
    int fill = 0;
    const std::string payload =
        PackAisPayload({{1, 6}, {0, 2}, {mmsi, 30}, {0, 4}, {0x80, 8}, {102, 10}, {1, 1},
                        {minutes(lon) & 0x0FFFFFFF, 28}, {minutes(lat) & 0x07FFFFFF, 27}, {1234, 12}, {123, 9},
                        {static_cast<std::uint32_t>(second % 60), 6}, {0, 2}, {0, 3}, {0, 1}, {0, 19}},
                       fill);
    std::string line = "!AIVDM,1,1,,A," + payload + "," + std::to_string(fill);
    AppendNmeaChecksum(line);
    return line;
}

std::string Gga(int second, double lat, double lon)
{
    char text[128];
    const double alat = std::fabs(lat), alon = std::fabs(lon);
    std::snprintf(text, sizeof text, "$GPGGA,%02d%02d%02d.00,%02d%07.4f,%c,%03d%07.4f,%c,1,09,0.9,4.2,M,47.6,M,,",
                  9, second / 60 % 60, second % 60, static_cast<int>(alat), (alat - std::floor(alat)) * 60.0,
                  lat < 0 ? 'S' : 'N', static_cast<int>(alon), (alon - std::floor(alon)) * 60.0, lon < 0 ? 'W' : 'E');
    std::string line = text;
    AppendNmeaChecksum(line);
    return line;
}

// The settings go to a folder of their own, never the user's.
void UseScratchDrive()
{
    static const std::filesystem::path drive = [] {
        auto path = std::filesystem::temp_directory_path() / ("quorl-reception-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        setenv("QUORL_DRIVE_C", path.c_str(), 1);
        return path;
    }();
    (void)drive;
}

CBoundary Square(const std::string& name, double south, double west, double size)
{
    CBoundary b;
    b.name = name;
    b.SetLogAisTargets(true);
    for (auto [lat, lon] : {std::pair{south, west}, {south + size, west}, {south + size, west + size}, {south, west + size}}) {
        BoundaryMarkDef mark;
        mark.position = {lon * kDegree, lat * kDegree};
        b.AddMark(mark);
    }
    return b;
}

void BM_AisTrafficThroughReceivePath(benchmark::State& state)
{
    UseScratchDrive();
    // One simulated second of traffic: half the stations report, and the own GPS.
    std::vector<std::string> chunks[kReportSeconds];
    for (int s = 0; s < kReportSeconds; ++s) {
        std::string chunk = Gga(s, 50.75, -1.30) + "\r\n";
        for (int i = s; i < kStations; i += kReportSeconds) {
            const double lat = 50.60 + 0.25 * (i % 100) / 100.0, lon = -1.70 + 0.65 * (i / 100) / 50.0;
            chunk += AisPosition(235000000u + static_cast<unsigned>(i), lat, lon, s) + "\r\n";
            if (chunk.size() > 1400) {  // about one datagram
                chunks[s].push_back(std::move(chunk));
                chunk.clear();
            }
        }
        if (!chunk.empty())
            chunks[s].push_back(std::move(chunk));
    }
    CGps gps;
    CGyro gyro;
    CBathyUnit sounder;
    CAis ais(GetGlobalDataFolder() + "bench.AIS");
    CVessel vessel;
    vessel.active = true;
    CBoundaryList boundaries;
    for (int b = 0; b < 10; ++b)
        boundaries.Add(Square("B" + std::to_string(b), 50.60 + 0.02 * b, -1.60 + 0.05 * b, 0.03));
    std::int64_t clockMs = 0;
    CSentenceDispatch dispatch(DispatchDevices{&gps, &gyro, &sounder, &ais, &vessel, nullptr, &boundaries},
                               [&clockMs] { return clockMs; }, [&clockMs] { return clockMs / 1000.0; });
    long long messages = 0;
    dispatch.SetBoundaryMessageSender([&messages](const std::string&) { ++messages; });
    CReceiveBuffer buffer(1 << 20);
    std::string line;
    long long sentences = 0;
    int second = 0;
    for (auto _ : state) {
        for (const std::string& chunk : chunks[second % kReportSeconds]) {
            buffer.Write(chunk);
            while (buffer.ReadLine(line)) {
                dispatch.DispatchSentence(3, line);
                ++sentences;
            }
        }
        dispatch.AfterReception();
        clockMs += 1000;
        ++second;
    }
    state.SetItemsProcessed(sentences);
    state.counters["targets"] = ais.GetCount();
    // Seconds of one core per simulated second: the time per iteration is one second's traffic.
    state.counters["core_share_at_2500"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

struct DemoView {
    DemoView()
    {
        document.OnOpenDocument(QUORL_DEMO_CHART);
        view = std::make_unique<CQuorlView>(&document);
        view->resize(kViewWidth, kViewHeight);
        view->show();
        QCoreApplication::processEvents();
    }
    CGeoTIFFDoc document;
    std::unique_ptr<CQuorlView> view;
};

void BM_PositionToRepaintedView(benchmark::State& state)
{
    UseScratchDrive();
    DemoView demo;
    CGps gps;
    CGyro gyro;
    CBathyUnit sounder;
    CVessel vessel;
    vessel.active = true;
    std::int64_t clockMs = 0;
    CSentenceDispatch dispatch(DispatchDevices{&gps, &gyro, &sounder, nullptr, &vessel, nullptr, nullptr},
                               [&clockMs] { return clockMs; }, [&clockMs] { return clockMs / 1000.0; });
    dispatch.SetRedraw([&] {
        // The chart window follows the vessel, then is drawn afresh.
        const double position[2] = {vessel.position.x, vessel.position.y};
        demo.document.CentreOn(position);
        demo.document.m_chart.SetRerender(true);
        demo.view->repaint();
    });
    int second = 0;
    for (auto _ : state) {
        // Along the Solent, 10 metres a second, so each position moves the chart.
        const std::string gga = Gga(second, 50.76, -1.40 + 0.00014 * (second % 3000));
        clockMs += 1001;
        dispatch.DispatchSentence(1, gga);
        dispatch.AfterReception();
        ++second;
    }
    state.counters["processed"] = static_cast<double>(dispatch.Processed());
}

void BM_NewStationsAtTheBound(benchmark::State& state)
{
    UseScratchDrive();
    const bool watched = state.range(0) != 0;
    CGps gps;
    CGyro gyro;
    CBathyUnit sounder;
    CAis ais(GetGlobalDataFolder() + "bench.AIS");
    CVessel vessel;
    CBoundaryList boundaries;
    CBoundary harbour = Square("HARBOUR", 50.0, -2.0, 1.0);
    harbour.SetLogAisTargets(watched);
    boundaries.Add(harbour);
    std::int64_t clockMs = 0;
    CSentenceDispatch dispatch(DispatchDevices{&gps, &gyro, &sounder, &ais, &vessel, nullptr, &boundaries},
                               [&clockMs] { return clockMs; }, [&clockMs] { return clockMs / 1000.0; });
    long long messages = 0;
    dispatch.SetBoundaryMessageSender([&messages](const std::string&) { ++messages; });
    // Each station at its own place inside the boundary, 50.2 N to 50.7 N, 1.8 W to 1.3 W.
    unsigned next = 0;
    const auto newStations = [&next](int count) {
        std::vector<std::string> lines;
        lines.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i, ++next)
            lines.push_back(AisPosition(300000000u + next, 50.2 + 0.5 * (next % 1000) / 1000.0,
                                        -1.8 + 0.5 * (next / 1000 % 1000) / 1000.0, 0));
        return lines;
    };
    for (const std::string& line : newStations(CAis::kTargetBound))
        dispatch.DispatchSentence(3, line);
    dispatch.AfterReception();
    const std::uint64_t examined = ais.StationsExaminedAtTheBound();
    long long arrived = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::vector<std::string> lines = newStations(1000);
        state.ResumeTiming();
        for (const std::string& line : lines)
            dispatch.DispatchSentence(3, line);
        dispatch.AfterReception();
        arrived += 1000;
    }
    state.counters["targets"] = ais.GetCount();
    state.counters["not_taken"] = static_cast<double>(ais.StationsNotTaken());
    state.counters["examined_per_new"] =
        static_cast<double>(ais.StationsExaminedAtTheBound() - examined) / static_cast<double>(std::max(arrived, 1LL));
}

}  // namespace

BENCHMARK(BM_NewStationsAtTheBound)->ArgName("watched")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AisTrafficThroughReceivePath)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PositionToRepaintedView)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    CQuorlView::ConnectViewLayers(ChartLayers());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
