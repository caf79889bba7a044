// The frame under a flooding UDP input, on 127.0.0.1: its event loop keeps answering, a TCP
// feed arrives whole meanwhile, and what the inputs lose is shown and written to the logbook.
#include "app/AppTestSupport.h"
#include "app/MainFrame.h"
#include "app/QuorlStatusBar.h"
#include "controls/TestSettingsDrive.h"
#include "foundation/ProgramOptions.h"
#include "foundation/RegisteredMessages.h"
#include "instruments/InputTestSupport.h"
#include "instruments/NetworkInputSettings.h"
#include "instruments/qt/UdpReader.h"
#include "outside/notifex/RecordingSink.h"
#include "recorders/LogBook.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QSettings>
#include <QUdpSocket>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

template <class Condition>
bool ProcessEventsUntil(Condition condition, int ms = 20000)
{
    QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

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

// A TCP server on its own thread, on 127.0.0.1, that sends its text to the one client.
class FeedServer {
public:
    FeedServer()
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_listen, 1);
        socklen_t size = sizeof address;
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &size);
        port = ntohs(address.sin_port);
    }
    ~FeedServer()
    {
        if (m_thread.joinable())
            m_thread.join();
        if (m_client >= 0)
            ::close(m_client);
        ::close(m_listen);
    }
    void Serve(const std::string& text, std::atomic<bool>& go)
    {
        m_thread = std::thread([this, text, &go] {
            pollfd waiting{m_listen, POLLIN, 0};
            if (::poll(&waiting, 1, 10000) != 1)
                return;
            m_client = ::accept(m_listen, nullptr, nullptr);
            for (int i = 0; i < 10000 && !go; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            for (std::size_t at = 0; at < text.size();) {
                const ssize_t put = ::send(m_client, text.data() + at, text.size() - at, MSG_NOSIGNAL);
                if (put <= 0)
                    break;
                at += static_cast<std::size_t>(put);
            }
        });
    }
    std::uint16_t port = 0;

private:
    int m_listen = -1;
    int m_client = -1;
    std::thread m_thread;
};

class InputFlood : public ::testing::Test {
protected:
    TestSettingsDrive settings;
    QSettings profile{QString::fromStdString((settings.drive.path() / "profile.ini").string()), QSettings::IniFormat};
    notifex::RecordingSink sink;
    input_test::FakeSerialSystem serial;

    void SetUp() override
    {
        ProgramOptions = ProgramOptionsDef{};
        ProgramOptions.CheckComPortsAtStart = false;
        ASSERT_TRUE(SaveProgramOptions());
        ASSERT_TRUE(UseLoopbackUdpPort(0));
    }
    std::unique_ptr<CMainFrame> MakeFrame()
    {
        auto frame = std::make_unique<CMainFrame>(nullptr, &profile);
        frame->SetSerialSystem(&serial);
        return frame;
    }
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
    ASSERT_TRUE(ProcessEventsUntil([&] { return udpLines > 2000; }));
    const int before = watch.handOvers;
    QCoreApplication::postEvent(frame.get(), new QEvent(kMarker));
    ASSERT_TRUE(ProcessEventsUntil([&] { return watch.markerSeenAt >= 0; }));
    const int inputs = 2;  // the UDP reader and the TCP client
    EXPECT_LE(watch.markerSeenAt - before, inputs);

    ASSERT_TRUE(ProcessEventsUntil([&] { return tcpLines.size() >= log.size(); }));
    EXPECT_EQ(tcpLines, log);
    flood.join();
    ProcessEventsUntil([&] { return udp->Datagrams() + udp->Dropped() >= static_cast<std::uint64_t>(sent); }, 2000);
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

    ASSERT_TRUE(ProcessEventsUntil([&] { return bar->IsInputLossShown(); }, 10000));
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
