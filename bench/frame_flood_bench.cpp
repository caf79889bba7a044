// The program's main frame through a long UDP flood with a TCP feed beside it, on 127.0.0.1:
//
// - the frame is started as the program starts it (settings on a scratch drive C:, the UDP
//   input on the loopback, the TCP input a client of a server of this program), with its
//   panes, monitors and dispatch as they are;
// - a thread posts a marker event to the frame every 10 ms; the time until the frame's event
//   loop takes it is the user interface's answer.
//
// Three runs:
// - BM_FrameAnswerThroughLongUdpFlood: a sender floods the UDP input at 50,000 sentences a
//   second for 60 s with the GPS sentences of a real receiver's log (a fix in about every
//   fifth), each followed by a position report of one of 5,000 AIS stations in turn (a busy
//   strait: every station is heard within the first seconds and stays, as none times out
//   within the run; FLOOD_TARGETS sets the stations, 20,000 for a whole coast's feed); the TCP
//   input takes the AIS sentences of a real log at 1,000 lines a second meanwhile;
// - BM_FrameAnswerWithNewStationsEverySecond: the same flood, while the TCP feed brings a
//   station never heard before in each of its 1,000 lines a second (a feed that names new
//   MMSIs without end: the list reaches its bound and lets the stations not heard for longest
//   go);
// - BM_FrameAnswerThroughTheTimeOutOfAFullList: with the AIS time-out at its shortest (60 s),
//   the UDP flood brings the position reports of 100,000 stations (the list's bound), then
//   silence from them; the TCP feed brings the GPS log at 1,000 lines a second throughout, and
//   the run lasts until every station timed out (93 s). A station new to the list costs the
//   frame more than one it holds: 100,000 of them sent once each at the flood rate outran the
//   frame, the UDP input dropped the datagrams it had no room for (two thirds of them), and
//   the list never filled. So the flood goes round the stations the frame has not taken yet,
//   until it took each (20 s at most): the list fills to its bound, and the stations time out
//   within a few seconds of each other through the one-second ageing.
//
// Counters: answer_max_ms and answer_p99_ms over the whole run (markers still waiting at the
// end count with the time they waited), answer_max_at_s when the slowest was asked for, and
// answer_p99_ms of each 10 s (answer_p99_0_10s_ms ... ): a frame in which something grows with the flood answers ever
// later. The goal is under 100 ms throughout. tcp_lines and udp_lines are the lines the frame
// took from each input, targets the stations it holds at the end, peak_targets the most it
// held. rss_started_mb, rss_all_taken_mb and vm_hwm_mb are the process's memory once the frame
// started, when it had taken every station of the time-out run (the list at its bound) and at
// its peak.
//
// Run by hand (a minute or more each): build-bench/bench/frame_flood_bench
// --benchmark_filter=<name>. FLOOD_SECONDS shortens the first two; FLOOD_RATE sets the UDP
// sentences a second (an unoptimised build keeps up with a few thousand, so that its answer is
// measured with the frame keeping up rather than saturated).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QSettings>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <netinet/in.h>
#include <random>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <unordered_map>
#include <vector>

#include "app/MainFrame.h"
#include "app/SentenceDispatch.h"
#include "bench/FloodTraffic.h"
#include "foundation/ProgramOptions.h"
#include "instruments/Ais.h"
#include "instruments/NetworkInputSettings.h"
#include "instruments/qt/TcpClient.h"
#include "instruments/qt/UdpReader.h"
#include "outside/notifex/RecordingSink.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr double kFloodRate = 50000;
constexpr double kTcpRate = 1000;
constexpr int kTargets = 5000;
constexpr auto kMarkerPeriod = 10ms;
constexpr int kWindowSeconds = 10;

const QEvent::Type kMarker = static_cast<QEvent::Type>(QEvent::registerEventType());

struct MarkerEvent : QEvent {
    explicit MarkerEvent(Clock::time_point at) : QEvent(kMarker), sent(at) {}
    Clock::time_point sent;
};

// Takes the markers off the frame's event stream as the frame's loop reaches them.
class MarkerWatch : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != kMarker) return false;
        const auto sent = static_cast<MarkerEvent*>(event)->sent;
        answers.push_back({sent, std::chrono::duration<double, std::milli>(Clock::now() - sent).count()});
        ++answered;
        return true;
    }
    std::vector<std::pair<Clock::time_point, double>> answers;
    std::atomic<long long> answered{0};
};

// A listening TCP socket on 127.0.0.1 that sends `lines` in turn at kTcpRate to its one client.
class FeedServer {
public:
    FeedServer()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&at), sizeof at);
        ::listen(m_listener, 1);
        socklen_t size = sizeof at;
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&at), &size);
        port = ntohs(at.sin_port);
    }
    ~FeedServer()
    {
        Join();
        if (m_client >= 0) ::close(m_client);
        ::close(m_listener);
    }
    void Start(const std::vector<std::string>& lines, Clock::duration time, const std::atomic<bool>& go)
    {
        m_thread = std::thread([this, &lines, time, &go] {
            m_client = ::accept(m_listener, nullptr, nullptr);
            while (!go) std::this_thread::sleep_for(1ms);
            const auto start = Clock::now();
            for (long long i = 0; m_client >= 0 && Clock::now() - start < time; ++i) {
                std::this_thread::sleep_until(start + std::chrono::microseconds(static_cast<long long>(1e6 * static_cast<double>(i) / kTcpRate)));
                const std::string& line = lines[static_cast<std::size_t>(i) % lines.size()];
                if (::send(m_client, line.data(), line.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(line.size())) break;
            }
        });
    }
    void Join()
    {
        if (m_thread.joinable()) m_thread.join();
    }
    std::uint16_t port = 0;

private:
    int m_listener = -1;
    int m_client = -1;
    std::thread m_thread;
};

// The GPS log's lines, each followed by a position report of the next of `targets` AIS
// stations (MMSIs 232000000 on) placed at random within about 30 NM of the log's fixes, as
// many lines as it takes for every station to report once.
std::vector<std::string> GpsWithAisStations(const std::vector<std::string>& gps, int targets)
{
    std::mt19937 random(1);
    std::uniform_real_distribution<double> lat(47.2, 48.2), lon(-122.8, -121.8), sog(0.0, 25.0), cog(0.0, 359.9);
    std::vector<std::string> lines;
    const std::size_t count = std::max(gps.size(), static_cast<std::size_t>(targets));
    for (std::size_t i = 0; i < count; ++i) {
        lines.push_back(gps[i % gps.size()]);
        lines.push_back(flood::PositionReport(232000000u + static_cast<std::uint32_t>(i % static_cast<std::size_t>(targets)),
                                              lat(random), lon(random), sog(random), cog(random)));
    }
    return lines;
}

// The process's "VmRSS" or "VmHWM" (its peak) of /proc/self/status in MB; 0 when not there.
double ProcessMegabytes(std::string_view key)
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return 0.0;
    char line[256];
    double megabytes = 0.0;
    while (std::fgets(line, sizeof line, status))
        if (std::string_view(line).substr(0, key.size()) == key && line[key.size()] == ':') {
            megabytes = std::atof(line + key.size() + 1) / 1024.0;
            break;
        }
    std::fclose(status);
    return megabytes;
}

double P99(std::vector<double> values)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() * 99 / 100];
}

// What a run sends and for how long.
struct FloodPlan {
    std::vector<std::string> udpLines;       // sent in turn at the flood rate
    Clock::duration udpTime{};               // for this long from the start
    std::vector<std::string> tcpLines;       // sent in turn at kTcpRate for the whole run
    Clock::duration runTime{};
    int aisTimeOut = 0;                      // seconds; 0 the list's default
    // The UDP lines are stations each heard once: the flood goes round those the frame has
    // not taken yet until it took every one (or udpTime ends).
    bool untilEachTaken = false;
};

// Sends the lines of `lines` the frame has not taken (`taken`) in rounds, one a datagram, to
// the port on 127.0.0.1 at `rate` a second, until each was taken or `time` ends.
void FloodUntilTaken(std::uint16_t port, const std::vector<std::string>& lines, const std::vector<std::atomic<bool>>& taken,
                     double rate, Clock::duration time, std::atomic<long long>& sent)
{
    flood::PacedSender sender(port, rate, sent);
    for (bool missing = true; missing && sender.Elapsed() < time;) {
        missing = false;
        for (std::size_t n = 0; n < lines.size() && sender.Elapsed() < time; ++n) {
            if (taken[n]) continue;
            missing = true;
            sender.Send(lines[n]);
        }
        // What is on its way is taken before the next round.
        if (missing) std::this_thread::sleep_for(200ms);
    }
}

// A line without its line end.
std::string_view Bare(std::string_view line)
{
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    return line;
}

Clock::duration FloodTime()
{
    const char* seconds = std::getenv("FLOOD_SECONDS");
    return std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(seconds && std::atoi(seconds) > 0 ? std::atoi(seconds) : 60));
}

double FloodRate()
{
    const char* rateText = std::getenv("FLOOD_RATE");
    return rateText && std::atof(rateText) > 0 ? std::atof(rateText) : kFloodRate;
}

void RunFlood(benchmark::State& state, const FloodPlan& plan)
{
    for (auto _ : state) {
        char folder[] = "/tmp/frame_flood_XXXXXX";
        if (!::mkdtemp(folder)) {
            state.SkipWithError("no scratch folder");
            return;
        }
        ::setenv("QUORL_DRIVE_C", folder, 1);
        ::unsetenv("QUORL_DRIVE_D");
        ::unsetenv("QUORL_DRIVE_E");
        notifex::RecordingSink sink;
        ProgramOptions = ProgramOptionsDef{};
        ProgramOptions.CheckComPortsAtStart = false;
        if (!SaveProgramOptions()) {
            state.SkipWithError("the program options cannot be written");
            return;
        }
        if (plan.aisTimeOut > 0) {
            CAis settings(std::string(folder) + "/Dictionary.AIS");
            settings.settings.timeOut = plan.aisTimeOut;
            if (!settings.SaveSettings()) {
                state.SkipWithError("the AIS settings cannot be written");
                return;
            }
        }
        UdpReaderSettings udpSettings;
        udpSettings.portNo = 0;
        udpSettings.bindAddress = "127.0.0.1";
        if (!udpSettings.Save()) {
            state.SkipWithError("the UDP settings cannot be written");
            return;
        }
        FeedServer server;
        TcpClientSettings tcpSettings;
        tcpSettings.address = HostToNetworkOrder(0x7F000001u);
        tcpSettings.portNo = server.port;
        if (!tcpSettings.Save()) {
            state.SkipWithError("the TCP settings cannot be written");
            return;
        }
        std::atomic<bool> go{false};
        server.Start(plan.tcpLines, plan.runTime, go);

        QSettings profile(QString::fromLatin1(folder) + "/profile.ini", QSettings::IniFormat);
        auto frame = std::make_unique<CMainFrame>(nullptr, &profile);
        if (frame->StartUp(StartConfiguration::Standard) != 1 || !frame->GetUdpReader(0)) {
            state.SkipWithError("the frame did not start");
            go = true;
            return;
        }
        long long tcpTaken = 0, udpTaken = 0;
        int peakTargets = 0;
        std::unordered_map<std::string_view, std::size_t> lineIndex;
        std::vector<std::atomic<bool>> taken(plan.untilEachTaken ? plan.udpLines.size() : 0);
        std::size_t takenCount = 0;
        Clock::time_point allTakenAt{};
        double rssAllTaken = 0.0;
        if (plan.untilEachTaken)
            for (std::size_t n = 0; n < plan.udpLines.size(); ++n) lineIndex.emplace(Bare(plan.udpLines[n]), n);
        frame->SetLineSink([&](std::uint16_t port, const std::string& line) {
            (port == server.port ? tcpTaken : udpTaken)++;
            frame->GetSentenceDispatch()->DispatchSentence(port, line);
            peakTargets = std::max(peakTargets, frame->GetAis()->GetCount());
            if (plan.untilEachTaken && port != server.port)
                if (const auto found = lineIndex.find(Bare(line)); found != lineIndex.end() && !taken[found->second]) {
                    taken[found->second] = true;
                    if (++takenCount == taken.size()) {
                        allTakenAt = Clock::now();
                        rssAllTaken = ProcessMegabytes("VmRSS");
                    }
                }
        });
        MarkerWatch watch;
        frame->installEventFilter(&watch);
        const std::uint16_t udpPort = frame->GetUdpReader(0)->BoundPort();

        std::atomic<bool> marking{true};
        std::mutex markersLock;
        std::vector<Clock::time_point> markers;
        QObject* target = frame.get();
        // What the start left queued (the first layout and paint of the frame and its panes) is
        // done before the run, so that the first answers measure the flood, not the start.
        for (const auto settled = Clock::now() + 500ms; Clock::now() < settled;)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        const double rssStarted = ProcessMegabytes("VmRSS");
        const auto start = Clock::now();
        go = true;
        std::thread marker([&] {
            while (marking) {
                const auto now = Clock::now();
                {
                    std::lock_guard guard(markersLock);
                    markers.push_back(now);
                }
                QCoreApplication::postEvent(target, new MarkerEvent(now));
                std::this_thread::sleep_until(now + kMarkerPeriod);
            }
        });
        std::atomic<long long> floodSent{0};
        std::thread flood([&] {
            if (plan.untilEachTaken)
                FloodUntilTaken(udpPort, plan.udpLines, taken, FloodRate(), plan.udpTime, floodSent);
            else
                flood::Flood(udpPort, plan.udpLines, FloodRate(), plan.udpTime, floodSent);
        });
        // The frame's loop waits for its events as the program's does (the markers come every
        // 10 ms): a loop that polled without waiting kept a core busy beside the frame's work.
        while (Clock::now() - start < plan.runTime) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        marking = false;
        marker.join();
        flood.join();
        server.Join();
        // What is queued still comes through: 2 s at most.
        while (Clock::now() - start < plan.runTime + 2s && watch.answered < static_cast<long long>(markers.size()))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const auto end = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        frame->removeEventFilter(&watch);

        std::vector<std::pair<Clock::time_point, double>> run = watch.answers;
        for (std::size_t i = run.size(); i < markers.size(); ++i)
            run.push_back({markers[i], std::chrono::duration<double, std::milli>(end - markers[i]).count()});
        std::vector<double> all;
        const int windows = static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(plan.runTime).count()) / kWindowSeconds;
        std::vector<std::vector<double>> byWindow(static_cast<std::size_t>(std::max(windows, 1)));
        for (const auto& [at, ms] : run) {
            all.push_back(ms);
            const auto w = static_cast<std::size_t>(std::chrono::duration_cast<std::chrono::seconds>(at - start).count() / kWindowSeconds);
            if (w < byWindow.size()) byWindow[w].push_back(ms);
        }
        state.counters["answer_max_ms"] = all.empty() ? 0 : *std::max_element(all.begin(), all.end());
        // When the slowest answer was asked for (seconds from the start).
        if (const auto worst = std::max_element(run.begin(), run.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
            worst != run.end())
            state.counters["answer_max_at_s"] = std::chrono::duration<double>(worst->first - start).count();
        state.counters["answer_p99_ms"] = P99(all);
        state.counters["answers_over_100ms"] = static_cast<double>(std::count_if(all.begin(), all.end(), [](double ms) { return ms > 100.0; }));
        for (std::size_t w = 0; w < byWindow.size(); ++w)
            state.counters["answer_p99_" + std::to_string(w * kWindowSeconds) + "_" + std::to_string((w + 1) * kWindowSeconds) + "s_ms"] =
                P99(byWindow[w]);
        state.counters["tcp_lines"] = static_cast<double>(tcpTaken);
        state.counters["udp_lines"] = static_cast<double>(udpTaken);
        state.counters["targets"] = frame->GetAis()->GetCount();
        // What the inputs dropped (the frame behind, or the kernel's queue full).
        state.counters["udp_dropped"] = static_cast<double>(frame->GetUdpReader(0)->Dropped());
        state.counters["tcp_dropped"] =
            frame->GetTcpClient(0) ? static_cast<double>(frame->GetTcpClient(0)->Buffer()->Dropped()) : 0.0;
        state.counters["peak_targets"] = peakTargets;
        state.counters["udp_sent"] = static_cast<double>(floodSent);
        // The process's memory (MB): once the frame started, when it had taken every station
        // of a flood that goes on until then, and its peak over the whole run (the bench's own
        // lines of the flood included: some 20 MB for 100,000 stations).
        state.counters["rss_started_mb"] = rssStarted;
        if (plan.untilEachTaken) state.counters["rss_all_taken_mb"] = rssAllTaken;
        state.counters["vm_hwm_mb"] = ProcessMegabytes("VmHWM");
        // When the frame had taken every station of a flood that goes on until then; -1 never.
        if (plan.untilEachTaken)
            state.counters["all_taken_at_s"] =
                takenCount == taken.size() ? std::chrono::duration<double>(allTakenAt - start).count() : -1.0;
        frame->StopEverything();
        frame.reset();
        std::filesystem::remove_all(folder);
    }
}

// Position reports of `count` stations never heard before (MMSIs 300000000 on), placed at
// random within about 30 NM of the GPS log's fixes.
std::vector<std::string> NewStations(int count)
{
    std::mt19937 random(2);
    std::uniform_real_distribution<double> lat(47.2, 48.2), lon(-122.8, -121.8), sog(0.0, 25.0), cog(0.0, 359.9);
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        lines.push_back(flood::PositionReport(300000000u + static_cast<std::uint32_t>(i), lat(random), lon(random), sog(random),
                                              cog(random)));
    return lines;
}

bool ReadLogs(benchmark::State& state, std::vector<std::string>& gps, std::vector<std::string>& ais)
{
    gps = flood::ReadLog("quectel-l76k-nmea.log", '$');
    ais = flood::ReadLog("ais-18-27.log", '!');
    if (gps.empty() || ais.empty()) {
        state.SkipWithError("the NMEA logs cannot be read");
        return false;
    }
    return true;
}

// The UDP flood of the GPS log with the reports of its stations (FLOOD_TARGETS, or kTargets)
// for the whole run.
FloodPlan StationsFlood(const std::vector<std::string>& gps)
{
    const char* targetsText = std::getenv("FLOOD_TARGETS");
    const int targets = targetsText && std::atoi(targetsText) > 0 ? std::atoi(targetsText) : kTargets;
    FloodPlan plan;
    plan.udpLines = GpsWithAisStations(gps, targets);
    plan.udpTime = plan.runTime = FloodTime();
    return plan;
}

void BM_FrameAnswerThroughLongUdpFlood(benchmark::State& state)
{
    std::vector<std::string> gps, ais;
    if (!ReadLogs(state, gps, ais)) return;
    FloodPlan plan = StationsFlood(gps);
    plan.tcpLines = ais;
    RunFlood(state, plan);
}
BENCHMARK(BM_FrameAnswerThroughLongUdpFlood)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FrameAnswerWithNewStationsEverySecond(benchmark::State& state)
{
    std::vector<std::string> gps, ais;
    if (!ReadLogs(state, gps, ais)) return;
    FloodPlan plan = StationsFlood(gps);
    // One new station a line, for the whole run (and a little more: never one heard twice).
    plan.tcpLines = NewStations(static_cast<int>(kTcpRate * std::chrono::duration<double>(plan.runTime).count()) + 1000);
    RunFlood(state, plan);
}
BENCHMARK(BM_FrameAnswerWithNewStationsEverySecond)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FrameAnswerThroughTheTimeOutOfAFullList(benchmark::State& state)
{
    std::vector<std::string> gps, ais;
    if (!ReadLogs(state, gps, ais)) return;
    constexpr int kStations = CAis::kTargetBound;
    FloodPlan plan;
    plan.udpLines = NewStations(kStations);
    // Until the frame took every station (20 s at most), and not again.
    plan.udpTime = std::chrono::seconds(20);
    plan.untilEachTaken = true;
    plan.tcpLines = gps;
    plan.aisTimeOut = 60;
    plan.runTime = plan.udpTime + std::chrono::seconds(plan.aisTimeOut + 13);
    RunFlood(state, plan);
}
BENCHMARK(BM_FrameAnswerThroughTheTimeOutOfAFullList)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
