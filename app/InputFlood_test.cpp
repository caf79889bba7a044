// The frame under a flooding UDP input, on 127.0.0.1: its event loop keeps answering, a TCP
// feed arrives whole meanwhile, and what the inputs lose is shown and written to the logbook.
#include "app/AppTestSupport.h"
#include "app/FrameStartTest.h"
#include "app/MainFrame.h"
#include "app/QuorlStatusBar.h"
#include "controls/TestSettingsDrive.h"
#include "foundation/ProgramOptions.h"
#include "foundation/RegisteredMessages.h"
#include "instruments/InputTestSupport.h"
#include "instruments/NetworkInputSettings.h"
#include "instruments/qt/InputQtTestSupport.h"
#include "instruments/qt/UdpReader.h"
#include "outside/notifex/RecordingSink.h"
#include "recorders/LogBook.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSettings>
#include <QUdpSocket>

#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

namespace {

using input_test::PumpUntil;

const QEvent::Type kMarker = static_cast<QEvent::Type>(QEvent::registerEventType());

// Watches the frame's events: the hand-overs it takes, and when a marker comes through.
class EventWatch : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (static_cast<std::uint32_t>(event->type()) == UM_RECEIVE_DATA)
            ++handOvers;
        if (event->type() == kMarker) {
            markerSeenAt = handOvers;
            return true;
        }
        return false;
    }
    int handOvers = 0;
    int markerSeenAt = -1;
};

// A TCP server on its own thread, on 127.0.0.1, that sends its text to the one client once
// `go` is set.
class FeedServer {
public:
    ~FeedServer()
    {
        if (m_thread.joinable())
            m_thread.join();
        if (m_client >= 0)
            ::close(m_client);
    }
    void Serve(const std::string& text, std::atomic<bool>& go)
    {
        m_thread = std::thread([this, text, &go] {
            m_client = m_listener.Accept();
            for (int i = 0; i < 10000 && !go; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            for (std::size_t at = 0; m_client >= 0 && at < text.size();) {
                const ssize_t put = ::send(m_client, text.data() + at, text.size() - at, MSG_NOSIGNAL);
                if (put <= 0)
                    break;
                at += static_cast<std::size_t>(put);
            }
        });
    }
    input_test::LoopbackListener m_listener;
    const std::uint16_t port = m_listener.port;

private:
    int m_client = -1;
    std::thread m_thread;
};

class InputFlood : public FrameStartTest {
protected:
    notifex::RecordingSink sink;
};

// 100,000 datagrams as fast as the loopback takes them, while the frame spends 20 us on each
// line (a frame with its monitors open takes fewer lines a second than the flood brings). A
// marker posted to the frame mid-flood comes through behind at most one hand-over per input;
// the TCP feed's lines all arrive, in order; the flood's losses are counted.
TEST_F(InputFlood, FrameAnswersBetweenBoundedHandOversAndTakesTheTcpFeedWhole)
{
    const auto log = input_test::LogLines("ais-18-27.log");
    std::string feed;
    for (const auto& line : log)
        feed += line;
    FeedServer server;
    std::atomic<bool> flooding{false};
    server.Serve(feed, flooding);
    TcpClientSettings tcp;
    tcp.address = HostToNetworkOrder(0x7F000001u);
    tcp.portNo = server.port;
    ASSERT_TRUE(tcp.Save());

    auto frame = MakeFrame();
    std::vector<std::string> tcpLines;
    long long udpLines = 0;
    frame->SetLineSink([&](std::uint16_t port, const std::string& line) {
        if (port == server.port)
            tcpLines.push_back(line + "\n");
        else
            ++udpLines;
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(20);
        while (std::chrono::steady_clock::now() < until) {
        }
    });
    ASSERT_EQ(frame->StartUp(StartConfiguration::Standard), 1);
    CUdpReader* udp = frame->GetUdpReader(0);
    const std::uint16_t udpPort = udp->BoundPort();
    ASSERT_NE(udpPort, 0);
    EventWatch watch;
    frame->installEventFilter(&watch);

    std::atomic<long long> sent{0};
    std::thread flood([&] {
        QUdpSocket socket;
        const QByteArray datagram("$GPGLL,5000.00,N,00100.00,W,120000,A*00\r\n");
        for (int i = 0; i < 100000; ++i)
            if (socket.writeDatagram(datagram, QHostAddress::LocalHost, udpPort) > 0)
                ++sent;
    });
    flooding = true;
    ASSERT_TRUE(PumpUntil([&] { return udpLines > 2000; }));
    const int before = watch.handOvers;
    QCoreApplication::postEvent(frame.get(), new QEvent(kMarker));
    ASSERT_TRUE(PumpUntil([&] { return watch.markerSeenAt >= 0; }));
    const int inputs = 2;  // the UDP reader and the TCP client
    EXPECT_LE(watch.markerSeenAt - before, inputs);

    ASSERT_TRUE(PumpUntil([&] { return tcpLines.size() >= log.size(); }, 20000));
    EXPECT_EQ(tcpLines, log);
    flood.join();
    PumpUntil([&] { return udp->Datagrams() + udp->Dropped() >= static_cast<std::uint64_t>(sent); }, 2000);
    EXPECT_GT(udp->Dropped(), 0u);
    EXPECT_LE(udp->Datagrams() + udp->NoRoomDropped(), static_cast<std::uint64_t>(sent));
    frame->removeEventFilter(&watch);
}

// A datagram too large for the input: the status bar shows the loss, with every count in its
// tool tip, and the logbook gets a row for the input (logging on).
TEST_F(InputFlood, InputLossesShowInTheStatusBarAndGoToTheLogbook)
{
    auto frame = MakeFrame();
    ASSERT_EQ(frame->StartUp(StartConfiguration::Standard), 1);
    frame->SwitchLogging(true);
    CQuorlStatusBar* bar = frame->GetStatusBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->IsInputLossShown());
    const std::uint16_t udpPort = frame->GetUdpReader(0)->BoundPort();
    const std::string name = "UDP " + std::to_string(udpPort);
    QUdpSocket sender;
    sender.writeDatagram(QByteArray(5000, 'A'), QHostAddress::LocalHost, udpPort);

    ASSERT_TRUE(PumpUntil([&] { return bar->IsInputLossShown(); }, 10000));
    EXPECT_EQ(bar->InputLossText().toStdString(), name + ": 1 dropped");
    EXPECT_NE(bar->InputLossDetails().toStdString().find(name + ": 1 dropped (kernel 0, no room 0, sender 0, size 1)"),
              std::string::npos);
    const std::string book = quorl::test::ReadFileBytes(frame->GetLogBook()->GetLogPath());
    const std::size_t row = book.find("\r\nDATA,");
    ASSERT_NE(row, std::string::npos) << book;
    tagLogBookRecord record;
    ASSERT_TRUE(ParseLogBookRow(book.substr(row + 2, book.find("\r\n", row + 2) - row - 2), record));
    EXPECT_EQ(record.id, "DATA");
    EXPECT_EQ(record.source, name);
    EXPECT_EQ(record.comment, "1 dropped (kernel 0, no room 0, sender 0, size 1), 0 bytes lost, 0 lines cut");
}

}  // namespace
