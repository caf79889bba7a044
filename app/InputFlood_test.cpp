// The frame under a flooding UDP input, on 127.0.0.1: its event loop keeps answering, a TCP
// feed arrives whole meanwhile, what the inputs lose is shown and written to the logbook, and
// the work a turn of lines costs does not grow with the AIS stations heard.
#include "app/AisTestSentences.h"
#include "app/AppTestSupport.h"
#include "app/FrameMonitors.h"
#include "app/FrameStartTest.h"
#include "app/MainFrame.h"
#include "app/SentenceDispatch.h"
#include "app/QuorlStatusBar.h"
#include "controls/TestSettingsDrive.h"
#include "foundation/DelimitedText.h"
#include "foundation/FileReadLimit.h"
#include "foundation/ProgramOptions.h"
#include "foundation/RegisteredMessages.h"
#include "foundation/Units.h"
#include "instruments/Ais.h"
#include "instruments/Gps.h"
#include "instruments/InputTestSupport.h"
#include "instruments/NetworkInputSettings.h"
#include "instruments/qt/InputQtTestSupport.h"
#include "instruments/qt/UdpReader.h"
#include "outside/notifex/RecordingSink.h"
#include "outside/zivav/LargePanes.h"
#include "recorders/LogBook.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSettings>
#include <QUdpSocket>

#include <atomic>
#include <chrono>
#include <cstdio>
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

namespace {

// Opens of the speed unit's settings file, by any reader.
std::atomic<int> speedUnitReads{0};
void CountSpeedUnitReads(const std::string& path)
{
    if (path.ends_with("Speed_Units.INI"))
        ++speedUnitReads;
}

// An RMC fix at 50 42' N, 1 17.5' W moved `step` tenths of a minute north, at 5 + step knots
// on a course of 10 * step degrees, at 12:00:`step`.
std::string MovingFix(int step)
{
    char line[128];
    std::snprintf(line, sizeof line, "$GPRMC,1200%02d.00,A,%08.3f,N,00117.500,W,%.1f,%05.1f,151226,,,A", step,
                  5042.0 + 0.1 * step, 5.0 + step, 10.0 * step);
    std::string sentence = line;
    AppendNmeaChecksum(sentence);
    return sentence + "\r\n";
}

// A flood of stations and fixes through the loopback UDP input: 300 stations heard, then ten
// fixes in one datagram, all ten in one turn of the frame (at most kLinesPerHandOver lines).
// The whole list's CPA is measured at most once a turn, not once a fix (ten fixes in a turn
// cost ten times the list, which grew with every station of the flood), and from the last fix
// with the speed and course it brought: each target's range, bearing, CPA and TCPA are what a
// list measuring from that fix alone finds. The large GPS pane shows each fix
// without opening the speed unit's file for it, and shows the unit the user chooses next.
TEST_F(InputFlood, AStationFloodCostsOneMeasureOfTheListATurnFromItsLastFix)
{
    ASSERT_TRUE(SetSpeedUnit(SPEED_KNOTS));
    auto frame = MakeFrame();
    ASSERT_EQ(frame->StartUp(StartConfiguration::Standard), 1);
    const std::uint16_t udpPort = frame->GetUdpReader(0)->BoundPort();
    ASSERT_NE(udpPort, 0);
    EventWatch watch;
    frame->installEventFilter(&watch);
    QUdpSocket sender;
    const auto send = [&](const std::string& datagram) {
        ASSERT_LE(datagram.size(), static_cast<std::size_t>(CUdpReader::kLargestDatagram));
        ASSERT_EQ(sender.writeDatagram(QByteArray::fromStdString(datagram), QHostAddress::LocalHost, udpPort),
                  static_cast<qint64>(datagram.size()));
    };
    CAis& ais = *frame->GetAis();
    const CGps& gps = *frame->GetGps();

    // A first fix, then the stations, 50 reports a datagram, within 10 miles of it.
    send(MovingFix(0));
    ASSERT_TRUE(PumpUntil([&] { return gps.m_utcSeconds > 0.0; }));
    constexpr int kStations = 300;
    std::vector<std::string> reports;
    for (int i = 0; i < kStations; ++i)
        reports.push_back(AisPositionSentence(232000000u + static_cast<std::uint32_t>(i), 50.6 + 0.01 * (i % 20),
                                              -1.45 + 0.01 * (i / 20)) + "\r\n");
    for (int first = 0; first < kStations; first += 50) {
        std::string datagram;
        for (int i = first; i < first + 50; ++i)
            datagram += reports[static_cast<std::size_t>(i)];
        send(datagram);
        ASSERT_TRUE(PumpUntil([&] { return ais.GetCount() >= first + 50; })) << ais.GetCount();
    }

    constexpr int kFixes = 10;
    std::string fixes;
    for (int step = 1; step <= kFixes; ++step)
        fixes += MovingFix(step);
    const std::uint64_t measuresBefore = ais.CpaComputations();
    const int handOversBefore = watch.handOvers;
    speedUnitReads = 0;
    const ReadObserver previous = SetReadObserver(CountSpeedUnitReads);
    send(fixes);
    const bool lastFixTaken = PumpUntil([&] { return gps.m_utcSeconds == 12 * 3600 + kFixes; });
    SetReadObserver(previous);
    ASSERT_TRUE(lastFixTaken) << gps.m_utcSeconds;
    const int turns = watch.handOvers - handOversBefore;
    ASSERT_GE(turns, 1);
    EXPECT_LE(speedUnitReads.load(), turns);
    // Measured at the turn's end, or within the second when the list was measured less than a
    // second before.
    ASSERT_TRUE(PumpUntil([&] { return ais.CpaComputations() > measuresBefore; }));
    EXPECT_LE(ais.CpaComputations() - measuresBefore, static_cast<std::uint64_t>(turns));

    // The list as measured from the last fix alone.
    EXPECT_NEAR(gps.m_latitude * 180.0 / 3.14159265358979323846, 50.0 + (42.0 + 0.1 * kFixes) / 60.0, 1e-9);
    CAis reference;
    reference.SetOwnShip(gps.m_latitude, gps.m_longitude, gps.m_sog, gps.m_cog);
    for (const std::string& report : reports)
        reference.DecodeSentence(report, nullptr, 1);
    reference.UpdateAllCpa(gps.m_latitude, gps.m_longitude);
    ASSERT_EQ(ais.GetCount(), kStations);
    int measuredElsewhere = 0;
    std::string first;
    for (int n = 0; n < kStations; ++n) {
        const CAisTarget& target = *ais.GetTarget(n);
        CAisTarget* expected = nullptr;
        ASSERT_TRUE(reference.FindTarget(target.MMSI, &expected));
        ASSERT_TRUE(expected->cpaValid);
        if (target.cpaValid && target.range == expected->range && target.bearing == expected->bearing &&
            target.CPA == expected->CPA && target.TCPA == expected->TCPA)
            continue;
        if (++measuredElsewhere == 1)
            first = std::to_string(target.MMSI) + ": CPA " + std::to_string(target.CPA) + " m, TCPA " +
                    std::to_string(target.TCPA) + " s; from the last fix " + std::to_string(expected->CPA) +
                    " m, " + std::to_string(expected->TCPA) + " s";
    }
    EXPECT_EQ(measuredElsewhere, 0) << first;

    // The unit the user chooses next shows with the next fix.
    const panes::CValueRows& largeGps = frame->GetMonitors()->LargeGps()->Rows();
    const auto speed = [&largeGps] { return largeGps.Value(CLargeGpsPane::kSog).toStdString(); };
    EXPECT_TRUE(speed().ends_with("Kts.")) << speed();
    ASSERT_TRUE(SetSpeedUnit(SPEED_KPH));
    send(MovingFix(kFixes + 1));
    ASSERT_TRUE(PumpUntil([&] { return gps.m_utcSeconds == 12 * 3600 + kFixes + 1; }));
    EXPECT_TRUE(speed().ends_with("kph")) << speed();
    frame->removeEventFilter(&watch);
}

}  // namespace
