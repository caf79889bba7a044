// The program's main frame through a long UDP flood with a slow TCP feed, on 127.0.0.1:
//
// - the frame is started as the program starts it (settings on a scratch drive C:, the UDP
//   input on the loopback, the TCP input a client of a server of this program), with its
//   panes, monitors and dispatch as they are;
// - a sender floods the UDP input at 50,000 sentences a second for 60 s with the GPS
//   sentences of a real receiver's log (a fix in about every fifth), each followed by a
//   position report of one of 5,000 AIS stations in turn (a busy strait: every station is
//   heard within the first seconds and stays, as none times out within the run);
// - a TCP server feeds the TCP input the AIS sentences of a real log at 1,000 lines a second
//   meanwhile;
// - a thread posts a marker event to the frame every 10 ms; the time until the frame's event
//   loop takes it is the user interface's answer.
//
// Counters: answer_max_ms and answer_p99_ms over the whole flood (markers still waiting at the
// end count with the time they waited), and answer_p99_ms of each 10 s of the flood
// (answer_p99_0_10s_ms ... answer_p99_50_60s_ms): a frame in which something grows with the
// flood answers ever later. The goal is under 100 ms throughout. tcp_lines and udp_lines are
// the lines the frame took from each input.
//
// Run by hand (a minute): build-bench/bench/frame_flood_bench. FLOOD_SECONDS shortens the run;
// FLOOD_RATE sets the UDP sentences a second (an unoptimised build keeps up with a few
// thousand, so that its answer is measured with the frame keeping up rather than saturated).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QSettings>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <netinet/in.h>
#include <random>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "app/MainFrame.h"
#include "app/SentenceDispatch.h"
#include "bench/FloodTraffic.h"
#include "foundation/ProgramOptions.h"
#include "instruments/NetworkInputSettings.h"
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

// A listening TCP socket on 127.0.0.1 that sends `lines` at kTcpRate to its one client.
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
                                              lat(random), lon(random), sog(random), cog(random)) + "\r\n");
    }
    return lines;
}

double P99(std::vector<double> values)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() * 99 / 100];
}

void BM_FrameAnswerThroughLongUdpFlood(benchmark::State& state)
{
    const char* seconds = std::getenv("FLOOD_SECONDS");
    const auto floodTime = std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(seconds ? std::atoi(seconds) : 60));
    const auto gps = flood::ReadLog("quectel-l76k-nmea.log", '$');
    const auto ais = flood::ReadLog("ais-18-27.log", '!');
    if (gps.empty() || ais.empty()) {
        state.SkipWithError("the NMEA logs cannot be read");
        return;
    }
    const char* targetsText = std::getenv("FLOOD_TARGETS");
    const int targets = targetsText && std::atoi(targetsText) > 0 ? std::atoi(targetsText) : kTargets;
    const auto udpLines = GpsWithAisStations(gps, targets);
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
        SaveProgramOptions();
        UdpReaderSettings udpSettings;
        udpSettings.portNo = 0;
        udpSettings.bindAddress = "127.0.0.1";
        udpSettings.Save();
        FeedServer server;
        TcpClientSettings tcpSettings;
        tcpSettings.address = HostToNetworkOrder(0x7F000001u);
        tcpSettings.portNo = server.port;
        tcpSettings.Save();
        std::atomic<bool> go{false};
        server.Start(ais, floodTime, go);

        QSettings profile(QString::fromLatin1(folder) + "/profile.ini", QSettings::IniFormat);
        auto frame = std::make_unique<CMainFrame>(nullptr, &profile);
        if (frame->StartUp(StartConfiguration::Standard) != 1 || !frame->GetUdpReader(0)) {
            state.SkipWithError("the frame did not start");
            go = true;
            return;
        }
        long long tcpTaken = 0, udpTaken = 0;
        frame->SetLineSink([&](std::uint16_t port, const std::string& line) {
            (port == server.port ? tcpTaken : udpTaken)++;
            frame->GetSentenceDispatch()->DispatchSentence(port, line);
        });
        MarkerWatch watch;
        frame->installEventFilter(&watch);
        const std::uint16_t udpPort = frame->GetUdpReader(0)->BoundPort();

        std::atomic<bool> marking{true};
        std::mutex markersLock;
        std::vector<Clock::time_point> markers;
        QObject* target = frame.get();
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
        const char* rateText = std::getenv("FLOOD_RATE");
        const double rate = rateText && std::atof(rateText) > 0 ? std::atof(rateText) : kFloodRate;
        std::thread flood([&] { flood::Flood(udpPort, udpLines, rate, floodTime, floodSent); });
        while (Clock::now() - start < floodTime) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        marking = false;
        marker.join();
        flood.join();
        server.Join();
        // What is queued still comes through: 2 s at most.
        while (Clock::now() - start < floodTime + 2s && watch.answered < static_cast<long long>(markers.size()))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const auto end = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        frame->removeEventFilter(&watch);

        std::vector<std::pair<Clock::time_point, double>> run = watch.answers;
        for (std::size_t i = run.size(); i < markers.size(); ++i)
            run.push_back({markers[i], std::chrono::duration<double, std::milli>(end - markers[i]).count()});
        std::vector<double> all;
        const int windows = static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(floodTime).count()) / kWindowSeconds;
        std::vector<std::vector<double>> byWindow(static_cast<std::size_t>(std::max(windows, 1)));
        for (const auto& [at, ms] : run) {
            all.push_back(ms);
            const auto w = static_cast<std::size_t>(std::chrono::duration_cast<std::chrono::seconds>(at - start).count() / kWindowSeconds);
            if (w < byWindow.size()) byWindow[w].push_back(ms);
        }
        state.counters["answer_max_ms"] = all.empty() ? 0 : *std::max_element(all.begin(), all.end());
        state.counters["answer_p99_ms"] = P99(all);
        for (std::size_t w = 0; w < byWindow.size(); ++w)
            state.counters["answer_p99_" + std::to_string(w * kWindowSeconds) + "_" + std::to_string((w + 1) * kWindowSeconds) + "s_ms"] =
                P99(byWindow[w]);
        state.counters["tcp_lines"] = static_cast<double>(tcpTaken);
        state.counters["udp_lines"] = static_cast<double>(udpTaken);
        state.counters["targets"] = frame->GetAis()->GetCount();
        frame->StopEverything();
        frame.reset();
        std::filesystem::remove_all(folder);
    }
}
BENCHMARK(BM_FrameAnswerThroughLongUdpFlood)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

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
