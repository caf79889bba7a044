// The user-interface thread while a UDP input floods, on 127.0.0.1:
//
// - a sender floods a UDP input with 50,000 sentences a second for 3 s (a faulty device, an
//   AIS feed gone wrong);
// - a TCP server feeds the TCP input 500 AIS sentences a second meanwhile;
// - both inputs hand their lines to a receiver on the main thread, which takes each line as the
//   frame does (the sentence receiver) and spends 25 us on it in all, the cost of a frame with
//   its panes and monitors open: 40,000 lines a second, below the flood;
// - a thread posts a marker to the receiver every 10 ms; the time until the receiver takes it is
//   the user-interface thread's answer.
//
// Counters: answer_max_ms and answer_p99_ms (markers still waiting at the end count with the
// time they waited), tcp_share (TCP lines taken of those sent), tcp_lines_per_s,
// tcp_send_block_ms (the longest send of the server), udp_taken, udp_dropped (by the kernel and
// for want of room) and udp_lost_bytes (overwritten in the receive buffer).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "bench/FloodTraffic.h"
#include "bench/QtBenchmarkMain.h"
#include "foundation/RegisteredMessages.h"
#include "instruments/InputMessages.h"
#include "instruments/NetworkInputSettings.h"
#include "instruments/SentenceReceiver.h"
#include "instruments/qt/InputQtTestSupport.h"
#include "instruments/qt/TcpClient.h"
#include "instruments/qt/UdpReader.h"
#include "platform/qt/MessagePosting.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr double kFloodRate = 50000;
constexpr double kTcpRate = 500;
constexpr auto kFloodTime = 3s;
constexpr auto kLineCost = 25us;
constexpr auto kMarkerPeriod = 10ms;

const int kMarkerEvent = QEvent::registerEventType();

struct MarkerEvent : QEvent {
    explicit MarkerEvent(Clock::time_point at) : QEvent(static_cast<QEvent::Type>(kMarkerEvent)), sent(at) {}
    Clock::time_point sent;
};

// The frame's place on the main thread.
class Receiver : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (e->type() == kMarkerEvent) {
            const auto sent = static_cast<MarkerEvent*>(e)->sent;
            answers.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
            ++answered;
            return true;
        }
        if (static_cast<std::uint32_t>(e->type()) == UM_RECEIVE_DATA) {
            const auto& message = static_cast<platform::qt::RegisteredMessageEvent*>(e)->message();
            const auto port = static_cast<std::uint16_t>(message.wParam);
            TakeHandOver(message, [&](const std::string& line) { TakeLine(port, line); });
            ContinueHandOver(&self, message);
            return true;
        }
        return QObject::event(e);
    }

    void TakeLine(std::uint16_t port, const std::string& line)
    {
        const auto until = Clock::now() + kLineCost;
        receiver.Receive(line, port);
        if (port == tcpPort) ++tcpLines;
        while (Clock::now() < until) {
        }
    }

    platform::qt::QObjectMessagePort self{this};
    CSentenceReceiver receiver;
    std::uint16_t tcpPort = 0;
    long long tcpLines = 0;
    std::vector<double> answers;
    std::atomic<long long> answered{0};
};

// A TCP server on 127.0.0.1 that sends `lines` at kTcpRate to its one client.
class FeedServer {
public:
    ~FeedServer()
    {
        if (m_thread.joinable()) m_thread.join();
        if (m_client >= 0) ::close(m_client);
    }
    // Accepts within 5 s, then sends for kFloodTime on its own thread.
    bool Accept()
    {
        m_client = m_listener.Accept(5000);
        return m_client >= 0;
    }
    void Start(const std::vector<std::string>& lines)
    {
        m_thread = std::thread([this, &lines] {
            const auto start = Clock::now();
            for (long long i = 0; Clock::now() - start < kFloodTime; ++i) {
                std::this_thread::sleep_until(start + std::chrono::microseconds(static_cast<long long>(1e6 * static_cast<double>(i) / kTcpRate)));
                const std::string& line = lines[static_cast<std::size_t>(i) % lines.size()];
                const auto before = Clock::now();
                if (::send(m_client, line.data(), line.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(line.size())) break;
                longestSend = std::max(longestSend, std::chrono::duration<double, std::milli>(Clock::now() - before).count());
                ++sent;
            }
        });
    }
    void Join()
    {
        if (m_thread.joinable()) m_thread.join();
    }

    input_test::LoopbackListener m_listener;
    const std::uint16_t port = m_listener.port;
    long long sent = 0;
    double longestSend = 0;

private:
    int m_client = -1;
    std::thread m_thread;
};

void BM_UiThreadUnderUdpFlood(benchmark::State& state)
{
    const auto gps = flood::ReadLog("quectel-l76k-nmea.log", '$');
    const auto ais = flood::ReadLog("ais-18-27.log", '!');
    std::vector<double> answers;
    double tcpShare = 0, tcpRate = 0, sendBlock = 0, udpTaken = 0, udpDropped = 0, udpLost = 0;
    for (auto _ : state) {
        Receiver receiver;
        platform::MessagePort& port = receiver.self;
        CUdpReader udp;
        udp.m_settings.bindAddress = "127.0.0.1";
        if (!udp.Start(&port, 0)) {
            state.SkipWithError("cannot bind a UDP port on 127.0.0.1");
            return;
        }
        FeedServer server;
        CTcpClient tcp;
        tcp.m_settings.address = HostToNetworkOrder(0x7F000001u);
        tcp.m_settings.portNo = server.port;
        receiver.tcpPort = server.port;
        if (!tcp.Connect(&port) || !server.Accept()) {
            state.SkipWithError("the TCP input could not connect");
            return;
        }
        std::atomic<bool> marking{true};
        std::atomic<long long> posted{0}, floodSent{0};
        std::mutex markersLock;
        std::vector<Clock::time_point> markers;
        const auto start = Clock::now();
        std::thread marker([&] {
            while (marking) {
                const auto now = Clock::now();
                {
                    std::lock_guard guard(markersLock);
                    markers.push_back(now);
                }
                QCoreApplication::postEvent(&receiver, new MarkerEvent(now));
                ++posted;
                std::this_thread::sleep_until(now + kMarkerPeriod);
            }
        });
        server.Start(ais);
        std::thread flood([&] { flood::Flood(udp.BoundPort(), gps, kFloodRate, kFloodTime, floodSent); });
        // The flood and 2 s more at most for what is queued.
        while (Clock::now() - start < kFloodTime + 2s) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (Clock::now() - start > kFloodTime && receiver.answered == posted && receiver.tcpLines >= server.sent) break;
        }
        const auto end = Clock::now();
        marking = false;
        marker.join();
        flood.join();
        server.Join();
        // Markers not answered count with the time they waited.
        std::vector<double> run = receiver.answers;
        for (std::size_t i = run.size(); i < markers.size(); ++i)
            run.push_back(std::chrono::duration<double, std::milli>(end - markers[i]).count());
        answers.insert(answers.end(), run.begin(), run.end());
        tcpShare += server.sent ? static_cast<double>(receiver.tcpLines) / static_cast<double>(server.sent) : 0.0;
        tcpRate += static_cast<double>(receiver.tcpLines) / std::chrono::duration<double>(kFloodTime).count();
        sendBlock = std::max(sendBlock, server.longestSend);
        udpTaken += static_cast<double>(udp.Datagrams());
        udpDropped += static_cast<double>(floodSent - static_cast<long long>(udp.Datagrams()));
        udpLost += static_cast<double>(udp.Buffer()->LostBytes());
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        udp.Close();
        tcp.Disconnect();
        QCoreApplication::removePostedEvents(&receiver);
    }
    std::sort(answers.begin(), answers.end());
    const double runs = static_cast<double>(state.iterations());
    state.counters["answer_max_ms"] = answers.empty() ? 0 : answers.back();
    state.counters["answer_p99_ms"] = answers.empty() ? 0 : answers[answers.size() * 99 / 100];
    state.counters["tcp_share"] = tcpShare / runs;
    state.counters["tcp_lines_per_s"] = tcpRate / runs;
    state.counters["tcp_send_block_ms"] = sendBlock;
    state.counters["udp_taken"] = udpTaken / runs;
    state.counters["udp_dropped"] = udpDropped / runs;
    state.counters["udp_lost_bytes"] = udpLost / runs;
}
BENCHMARK(BM_UiThreadUnderUdpFlood)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksWithQt(argc, argv);
}
