// A box that the reception itself raises (a log that cannot be written, an SMS alarm that
// cannot be sent) waits for its OK as long as nobody is at the PC; the program does not wait
// with it. Under a feed on 127.0.0.1, on the real clock, while the box stands the GPS and the
// vessel take every fix, the AIS list takes every station, the UDP input drops nothing, the
// status bar keeps showing the log that is not written, and once the log's folder is there
// again the logs are written again, all before anyone answers the box.
#include "app/AisTestSentences.h"
#include "app/FrameStartTest.h"
#include "app/MainFrame.h"
#include "app/QuorlStatusBar.h"
#include "app/StatusBarText.h"
#include "foundation/DataFolders.h"
#include "foundation/DelimitedText.h"
#include "instruments/Ais.h"
#include "instruments/Gps.h"
#include "instruments/InputTestSupport.h"
#include "instruments/ReceiveBuffer.h"
#include "instruments/Sms.h"
#include "instruments/Vessel.h"
#include "instruments/qt/InputQtTestSupport.h"
#include "instruments/qt/UdpReader.h"
#include "outside/notifex/RecordingSink.h"
#include "recorders/LogBook.h"
#include "recorders/RawLog.h"
#include "routes/Boundary.h"
#include "routes/BoundaryList.h"
#include "tests/support/TestSupport.h"

#include <QHostAddress>
#include <QUdpSocket>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace {

using input_test::PumpUntil;

constexpr double kStationLatitude = 50.70;
constexpr double kStationLongitude = -1.30;

// An instrument feed on 127.0.0.1: one datagram with an RMC fix, each a second after the one
// before and a little further north, and a position report of a station not heard before, at
// the station's place; until stopped or after 6000. The next goes 10 ms after the frame has
// taken every line of the one before (a receiver's next fix comes a second later), so the
// feed runs as fast as the frame takes it, busy machine or not, and stops while the frame
// takes nothing.
class LoopbackFeed {
public:
    explicit LoopbackFeed(const CUdpReader& reader)
        : thread_([this, &reader, port = reader.BoundPort()] {
              QUdpSocket socket;
              for (int n = 0; n < 6000 && !stop_; ++n) {
                  while (!stop_ && (reader.Datagrams() + reader.Dropped() < static_cast<std::uint64_t>(sent) ||
                                    reader.Buffer()->Count() != 0))
                      std::this_thread::sleep_for(std::chrono::milliseconds(1));
                  const int seconds = 10 * 3600 + n;
                  char fix[128];
                  std::snprintf(fix, sizeof fix, "$GPRMC,%02d%02d%02d.00,A,%08.3f,N,00118.000,W,5.0,000.0,151226,,,A",
                                seconds / 3600, seconds / 60 % 60, seconds % 60, 5030.0 + 0.001 * n);
                  std::string datagram = fix;
                  AppendNmeaChecksum(datagram);
                  datagram += "\r\n" +
                              AisPositionSentence(235000000u + static_cast<std::uint32_t>(n), kStationLatitude,
                                                  kStationLongitude) +
                              "\r\n";
                  if (socket.writeDatagram(QByteArray::fromStdString(datagram), QHostAddress::LocalHost, port) > 0)
                      ++sent;
                  std::this_thread::sleep_for(std::chrono::milliseconds(10));
              }
          })
    {
    }
    ~LoopbackFeed() { Stop(); }
    void Stop()
    {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
    }

    std::atomic<long long> sent{0};

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// A box that stands until someone answers it: while it is up the event loop runs, as under a
// real modal box, and `whileStanding` looks at the program meanwhile.
class StandingBox : public notifex::RecordingSink {
public:
    explicit StandingBox(std::string prefix) : prefix_(std::move(prefix)) {}

    int Show(const notifex::Box& box) override
    {
        const int answer = RecordingSink::Show(box);
        if (box.text.rfind(prefix_, 0) == 0 && ++stood == 1 && whileStanding)
            whileStanding();
        return answer;
    }

    std::function<void()> whileStanding;
    int stood = 0;

private:
    std::string prefix_;
};

// What the program did while the box stood, from the moment it came up.
struct WhileStanding {
    double fixesTaken = 0;    // seconds of fix time the GPS moved on
    int stationsHeard = 0;    // stations the AIS list took
    int vesselMoves = 0;      // new positions the vessel took
    std::uint64_t datagrams = 0;

    std::string Said() const
    {
        return "fixes " + std::to_string(fixesTaken) + " s, stations " + std::to_string(stationsHeard) +
               ", vessel moves " + std::to_string(vesselMoves) + ", datagrams " + std::to_string(datagrams);
    }
};

class ReceptionBehindBoxes : public FrameStartTest {
protected:
    // Runs the event loop, as a box waiting for its OK does, until the frame has taken five
    // seconds of fixes, five stations and two new vessel positions, or twenty seconds passed.
    static WhileStanding GoesOnMeanwhile(CMainFrame& frame)
    {
        const CGps& gps = *frame.GetGps();
        CAis& ais = *frame.GetAis();
        const CVessel& vessel = *frame.GetVessel();
        const CUdpReader& udp = *frame.GetUdpReader(0);
        const double fixAtBox = gps.m_utcSeconds;
        const int stationsAtBox = ais.GetCount();
        const std::uint64_t datagramsAtBox = udp.Datagrams();
        WhileStanding seen;
        double lastLatitude = vessel.position.y;
        PumpUntil(
            [&] {
                if (vessel.position.y != lastLatitude) {
                    lastLatitude = vessel.position.y;
                    ++seen.vesselMoves;
                }
                seen.fixesTaken = gps.m_utcSeconds - fixAtBox;
                seen.stationsHeard = ais.GetCount() - stationsAtBox;
                seen.datagrams = udp.Datagrams() - datagramsAtBox;
                return seen.fixesTaken >= 5 && seen.stationsHeard >= 5 && seen.vesselMoves >= 2;
            },
            20000);
        return seen;
    }

    static bool Goes(const WhileStanding& seen)
    {
        return seen.fixesTaken >= 5 && seen.stationsHeard >= 5 && seen.vesselMoves >= 2;
    }
};

}  // namespace

// The raw log and the logbook's folder is a file: the first line received raises the box
// that says so. While it stands, the fixes and the stations go on being taken, the status bar
// shows the logs not written; the folder made again, both logs are written again.
TEST_F(ReceptionBehindBoxes, ALogThatCannotBeWrittenLeavesTheReceptionAndTheLogsGoingWhileItsBoxWaits)
{
    StandingBox box("The raw log \"");
    quorl::test::TempDir logs;
    const std::string notAFolder = logs.folder() + "LOGS";
    std::ofstream(notAFolder) << "not a folder";

    auto frame = MakeFrame();
    frame->GetRawLog()->SetFolder(notAFolder + "/");
    frame->GetLogBook()->SetFolder(notAFolder + "/");
    frame->GetLogBook()->Settings().logAis = true;
    ASSERT_EQ(frame->StartUp(StartConfiguration::Standard), 1);
    frame->SwitchLogging(true);
    ASSERT_TRUE(frame->GetRawLog()->IsLogging());
    const CQuorlStatusBar& bar = *frame->GetStatusBar();
    CUdpReader& udp = *frame->GetUdpReader(0);
    ASSERT_NE(udp.BoundPort(), 0);

    WhileStanding failing, healed;
    bool redWhileFailing = false, writtenAgain = false;
    std::string rawLogPath;
    box.whileStanding = [&] {
        failing = GoesOnMeanwhile(*frame);
        redWhileFailing = bar.ShowsNotLogging(statusbar::kRawLogName) && bar.ShowsNotLogging(statusbar::kLogBookName);
        // The folder comes back while the box still stands.
        std::filesystem::remove(notAFolder);
        std::filesystem::create_directories(notAFolder);
        writtenAgain = PumpUntil(
            [&] {
                rawLogPath = frame->GetRawLog()->GetFilePath();
                return !frame->GetRawLog()->WriteFails() && !frame->GetLogBook()->WriteFails() &&
                       std::filesystem::exists(rawLogPath) && std::filesystem::file_size(rawLogPath) > 0 &&
                       !bar.ShowsNotLogging(statusbar::kRawLogName) && !bar.ShowsNotLogging(statusbar::kLogBookName);
            },
            20000);
        healed = GoesOnMeanwhile(*frame);
    };

    LoopbackFeed feed(udp);
    ASSERT_TRUE(PumpUntil([&] { return box.stood > 0; }, 20000)) << "the box never came";
    feed.Stop();
    PumpUntil([&] { return udp.Datagrams() + udp.Dropped() >= static_cast<std::uint64_t>(feed.sent); }, 10000);

    EXPECT_TRUE(Goes(failing)) << "while the box stood, the log failing: " << failing.Said();
    EXPECT_TRUE(redWhileFailing) << "the status bar stopped showing the logs not written";
    EXPECT_TRUE(writtenAgain) << "the logs were not written again before the box's OK";
    EXPECT_TRUE(Goes(healed)) << "while the box stood, the log written again: " << healed.Said();
    EXPECT_EQ(udp.Dropped(), 0u) << feed.sent << " sent, " << udp.Datagrams() << " taken";
    EXPECT_EQ(box.stood, 1);
    frame->StopEverything();
}

// A station entering a boundary watched for AIS targets is sent by SMS; with no phone number
// active the box says no SMS alarm can be sent. While it stands, the reception goes on.
TEST_F(ReceptionBehindBoxes, AnSmsAlarmThatCannotBeSentLeavesTheReceptionGoingWhileItsBoxWaits)
{
    StandingBox box("No SMS alarm can be sent");
    // A GSM modem on port 1, no phone number.
    ASSERT_TRUE(quorl::test::WriteFileBytes(GetMySettingsFolder() + "SMS.INI", "Port = 1\r\n"));
    auto modem = serial.Add("/dev/fake-modem");
    modem->anyRate = true;
    input_test::WritePortFile(1, "/dev/fake-modem", 9600, true);

    auto frame = MakeFrame();
    ASSERT_EQ(frame->StartUp(StartConfiguration::Standard), 1);
    ASSERT_EQ(frame->GetSms()->m_portNumber, 1);
    // "HARBOUR", watched for AIS targets, around the place every station reports.
    CBoundary harbour;
    harbour.name = "HARBOUR";
    harbour.SetLogAisTargets(true);
    constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
    for (const auto& [dLat, dLon] : {std::pair{-0.05, -0.05}, {-0.05, 0.05}, {0.05, 0.05}, {0.05, -0.05}}) {
        BoundaryMarkDef mark;
        mark.position = {(kStationLongitude + dLon) * kRadiansPerDegree, (kStationLatitude + dLat) * kRadiansPerDegree};
        harbour.AddMark(mark);
    }
    ASSERT_EQ(GetBoundaryList().Add(harbour), 1);
    CUdpReader& udp = *frame->GetUdpReader(0);

    WhileStanding standing;
    box.whileStanding = [&] { standing = GoesOnMeanwhile(*frame); };
    LoopbackFeed feed(udp);
    const bool came = PumpUntil([&] { return box.stood > 0; }, 20000);
    feed.Stop();
    PumpUntil([&] { return udp.Datagrams() + udp.Dropped() >= static_cast<std::uint64_t>(feed.sent); }, 10000);
    GetBoundaryList().RemoveAll();
    ASSERT_TRUE(came) << "the box never came";

    EXPECT_TRUE(Goes(standing)) << "while the box stood: " << standing.Said();
    EXPECT_EQ(udp.Dropped(), 0u) << feed.sent << " sent, " << udp.Datagrams() << " taken";
    EXPECT_EQ(box.stood, 1);
    frame->StopEverything();
}
