// The main frame's life: start-up in both configurations with broken inputs, its timers and
// messages, and a shut-down that stops every input and thread while data still arrives.
#include "app/AppTestSupport.h"
#include "app/InternetCheck.h"
#include "app/MainFrame.h"
#include "app/QuorlApp.h"
#include "app/RecentFiles.h"
#include "chartview/ChartTools.h"
#include "controls/TestSettingsDrive.h"
#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"
#include "foundation/DateTime.h"
#include "foundation/VersionInfo.h"
#include "foundation/DelimitedText.h"
#include "foundation/RegisteredMessages.h"
#include "instruments/GarminReader.h"
#include "instruments/InputTestSupport.h"
#include "outside/notifex/RecordingSink.h"
#include "charts/ManualNotices.h"
#include "routes/BoundaryList.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"
#include "tests/support/TestSupport.h"
#include "tests/support/EventWait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSettings>
#include <QTcpServer>
#include <QToolBar>
#include <QUdpSocket>
#include <atomic>
#include <filesystem>
#include <map>
#include <thread>
#include <gtest/gtest.h>

namespace {

using input_test::FakeSerialSystem;

// Looks for the part anywhere in the text of each box recorded so far, not in the titles; the case
// of letters counts.
bool SinkShowed(const notifex::RecordingSink& sink, const std::string& part)
{
    for (const auto& box : sink.boxes)
        if (box.text.find(part) != std::string::npos)
            return true;
    return false;
}

// A start says once what tide data could not be used; the tests here look at the other boxes.
void DropTideDataNotice(notifex::RecordingSink& sink)
{
    // rfind with position 0 matches at the start of the text only, so a box that merely mentions
    // tide data stays. Tests that expect no box, or exactly one, call this first.
    std::erase_if(sink.boxes, [](const notifex::Box& box) {
        return box.text.rfind("Some tide data could not be used:", 0) == 0;
    });
}

// Makes the parent folders first, since a fresh drive may not have the database folders yet.
void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    quorl::test::WriteFileBytes(path, bytes);
}

// A receiver that never answers: its reader keeps running until it is stopped.
class SilentReceiver : public IGarminTransport {
public:
    // Counts itself in here and out in the destructor, so a count of 0 after a shut-down shows
    // that each receiver opened was also destroyed.
    explicit SilentReceiver(std::atomic<int>& open) : open_(open) { ++open_; }
    ~SilentReceiver() override { --open_; }
    std::size_t PacketSize() const override { return 64; }
    bool Write(const std::vector<std::uint8_t>&) override { return true; }
    // Returns at once, without waiting out the time it is given, so a reader is never held up in
    // here when it is told to stop.
    Result ReadInterrupt(std::vector<std::uint8_t>&, int) override { return Result::Nothing; }
    Result ReadBulk(std::vector<std::uint8_t>&, std::size_t, int) override { return Result::Nothing; }

private:
    std::atomic<int>& open_;
};

// Garmin receivers on a pretend USB bus; the frame asks it from the user-interface thread only.
class FakeGarminBus : public IGarminBus {
public:
    // Each call is counted, which lets a test tell a timer that looked and found nothing new from
    // one that did not look at all.
    std::vector<std::string> Devices() override
    {
        ++looks;
        return ids;
    }
    // Does not refuse a device that is already open; a second opening shows as a count of 2 for
    // its id.
    std::unique_ptr<IGarminTransport> Open(const std::string& id) override
    {
        ++opens[id];
        return std::make_unique<SilentReceiver>(openReceivers);
    }
    // A test plugs a receiver in by adding to this list between two looks.
    std::vector<std::string> ids;
    std::map<std::string, int> opens;
    int looks = 0;
    // Each receiver keeps a reference to this count, so the bus must outlive the frame. The tests
    // declare the bus first for that reason.
    std::atomic<int> openReceivers{0};
};

// Tests build their frames as locals, so a frame is destroyed before the fixture's drive, profile,
// sink and serial system, which it uses through pointers or paths.
class LifecycleTest : public ::testing::Test {
protected:
    TestSettingsDrive settings;
    // Declared after the drive because its path is built from it; members are initialised in the
    // order of declaration.
    QSettings profile{QString::fromStdString((settings.drive.path() / "profile.ini").string()), QSettings::IniFormat};
    notifex::RecordingSink sink;
    FakeSerialSystem serial;

    // The options and the lists are shared by the whole process, so what one test left must be
    // cleared for the next. The test of broken inputs calls this again for each case.
    void SetUp() override
    {
        ProgramOptions = ProgramOptionsDef{};
        ProgramOptions.CheckComPortsAtStart = false;
        // Saved as well as set, so that the options file on the drive agrees with the values in
        // memory when the frame starts.
        ASSERT_TRUE(SaveProgramOptions());
        // The network inputs listen on the loopback only, on a free port.
        UseUdpPort(0);
        // Contents and name both go: a database still named here would look open to the next test.
        for (CWaypointList* list : {&GetWaypointList()}) {
            list->RemoveAll();
            list->name.clear();
        }
        GetRouteList().RemoveAll();
        GetRouteList().name.clear();
        GetBoundaryList().RemoveAll();
        GetBoundaryList().name.clear();
    }

    // Port 0 lets the system choose a free port, and a test then asks BoundPort() for the number.
    // It is static so that a case can call it from a lambda that does not capture the fixture.
    static void UseUdpPort(std::uint16_t port) { ASSERT_TRUE(UseLoopbackUdpPort(port)); }

    // The frame comes back unstarted, with the fake serial ports already in place. The test can
    // still write port files, set a line sink or a Garmin bus before it calls StartUp.
    std::unique_ptr<CMainFrame> MakeFrame()
    {
        auto frame = std::make_unique<CMainFrame>(nullptr, &profile);
        frame->SetSerialSystem(&serial);
        return frame;
    }
};

TEST_F(LifecycleTest, StandardStartOpensEachInputKeepsPortStatesAndRuns)
{
    auto gps = serial.Add("/dev/fake-gps");
    gps->anyRate = true;
    serial.Add("/dev/fake-off");
    // The last argument says whether the port is switched on: port 1 is to be opened and port 2 to
    // stay shut.
    input_test::WritePortFile(1, "/dev/fake-gps", 4800, true);
    input_test::WritePortFile(2, "/dev/fake-off", 4800, false);
    // Kept from before the start, to show below that the start left the file as it was.
    const std::string offFileBefore = input_test::ReadPortFile("COM02");

    auto frame = MakeFrame();
    std::vector<std::pair<std::uint16_t, std::string>> lines;
    frame->SetLineSink([&](std::uint16_t port, const std::string& line) { lines.emplace_back(port, line); });
    ASSERT_EQ(frame->StartUp(StartConfiguration::Standard), 1);
    DropTideDataNotice(sink);

    const auto& report = frame->GetStartUpReport();
    // Both ports are counted, the one that is switched off too.
    EXPECT_EQ(report.serialPorts, 2);
    EXPECT_TRUE(report.udpListening);
    EXPECT_FALSE(report.tcpConnecting);  // no server set
    EXPECT_TRUE(report.tidalStreamThread);
    EXPECT_TRUE(frame->isVisible());
    // 16 is the length of the words compared; the version that follows them is not tested here.
    EXPECT_EQ(frame->windowTitle().left(16), QStringLiteral("Keelora Version:"));
    EXPECT_TRUE(frame->GetGps()->m_active);
    // The port the user switched off stays off, and its file is not rewritten.
    EXPECT_EQ(input_test::ReadPortFile("COM02"), offFileBefore);
    EXPECT_FALSE(frame->GetComArray()->FindOpenPort(2));

    // Serial and UDP lines both reach the frame.
    gps->Send("$GPGLL,5000.00,N,00100.00,W,120000,A*00\r\n");
    QUdpSocket sender;
    const QByteArray datagram("!AIVDM,1,1,,A,15M67FC000G?ufbE`FepT@3n00Sa,0*5C\r\n");
    // The port was chosen by the system, so it has to be asked for before anything can be sent to
    // it.
    const quint16 udpPort = frame->GetUdpReader(0)->BoundPort();
    ASSERT_NE(udpPort, 0);
    sender.writeDatagram(datagram, QHostAddress::LocalHost, udpPort);
    ASSERT_TRUE(ProcessEventsUntil([&] { return lines.size() >= 2; }));
    bool serialLine = false, udpLine = false;
    // The serial and the UDP line may arrive in either order, so each is recognised by its port
    // and its first characters, not by its place.
    for (const auto& [port, line] : lines) {
        serialLine |= port == 1 && line.rfind("$GPGLL", 0) == 0;
        udpLine |= port == udpPort && line.rfind("!AIVDM", 0) == 0;
    }
    EXPECT_TRUE(serialLine);
    EXPECT_TRUE(udpLine);

    // Every frame timer runs with its period.
    for (int id : CMainFrame::kTimerIds) {
        ASSERT_NE(frame->GetFrameTimer(id), nullptr) << id;
        EXPECT_TRUE(frame->GetFrameTimer(id)->isActive()) << id;
        EXPECT_EQ(frame->GetFrameTimer(id)->interval(), CMainFrame::TimerPeriodMs(id)) << id;
    }
    // The loop above only compares the timers with TimerPeriodMs itself; these lines fix the
    // values that it returns.
    EXPECT_EQ(CMainFrame::TimerPeriodMs(3), 60000);
    EXPECT_EQ(CMainFrame::TimerPeriodMs(4), 1000);
    EXPECT_EQ(CMainFrame::TimerPeriodMs(6), 5000);
    EXPECT_EQ(CMainFrame::TimerPeriodMs(7), 1000);
    EXPECT_TRUE(sink.boxes.empty()) << sink.boxes.front().text;
}

// The port file and its device are there on purpose: that no serial port is in the array
// afterwards shows that this configuration passes over them, not that there were none.
TEST_F(LifecycleTest, SimulationStartListensOnlyOnTheSimulationPortWithBuiltInTides)
{
    serial.Add("/dev/fake-gps");
    input_test::WritePortFile(1, "/dev/fake-gps", 4800, true);
    auto frame = MakeFrame();
    std::vector<std::string> lines;
    frame->SetLineSink([&](std::uint16_t port, const std::string& line) {
        if (port == CUdpReader::kSimulationPort)
            lines.push_back(line);
    });
    ASSERT_EQ(frame->StartUp(StartConfiguration::Simulation), 1);

    EXPECT_EQ(frame->GetComArray()->GetSize(), 0);
    EXPECT_FALSE(frame->GetUdpReader(0)->IsRunning());
    EXPECT_FALSE(frame->GetNP159()->ports.empty());
    EXPECT_FALSE(frame->GetStandardPortList()->ports.empty());
    EXPECT_FALSE(frame->GetTidalDiamond()->diamonds.empty());
    ASSERT_NE(frame->GetTidalStreamThread(), nullptr);
    // Paused unless the chart shows streams.
    EXPECT_EQ(frame->GetTidalStreamThread()->IsPaused(), !frame->GetTidalDiamond()->NeedsStreams());

    // The simulation port is a fixed number, so it can be taken already, unlike the free ports
    // used elsewhere. The checks above are done by then, and only the sending is skipped.
    if (!frame->GetStartUpReport().udpListening) {
        // Another program holds the port: said, and the program runs.
        EXPECT_TRUE(SinkShowed(sink, "1954"));
        GTEST_SKIP() << "UDP port 1954 is in use on this machine";
    }
    QUdpSocket sender;
    sender.writeDatagram(QByteArray("$GPGLL,5000.00,N,00100.00,W,120000,A*00\r\n"), QHostAddress::LocalHost,
                         CUdpReader::kSimulationPort);
    ASSERT_TRUE(ProcessEventsUntil([&] { return !lines.empty(); }));
    EXPECT_EQ(lines.front().rfind("$GPGLL", 0), 0u);
}

TEST_F(LifecycleTest, ReceivedLinesReachTheGpsAndTheAisList)
{
    auto frame = MakeFrame();
    ASSERT_EQ(frame->StartUp(StartConfiguration::Standard), 1);
    const quint16 udpPort = frame->GetUdpReader(0)->BoundPort();
    ASSERT_NE(udpPort, 0);
    QUdpSocket sender;
    // One datagram carries two sentences, each with its own line end, so they must be split before
    // one reaches the GPS and the other the AIS list.
    sender.writeDatagram(QByteArray("$GNGGA,055304.000,4739.71870,N,12219.58353,W,1,14,0.9,76.5,M,-21.6,M,,*46\r\n"
                                    "!AIVDM,1,1,,A,15RTgt0PAso;90TKcjM8h6g208CQ,0*4A\r\n"),
                         QHostAddress::LocalHost, udpPort);
    ASSERT_TRUE(ProcessEventsUntil([&] {
        return frame->GetGps()->m_positionSource != -1 && frame->GetAis()->GetCount() > 0;
    }));
    // The sentence gives degrees and minutes: 4739.71870 is 47 degrees and 39.71870 minutes, or
    // about 47.66198 degrees. m_latitude is in radians, hence the conversion before comparing.
    EXPECT_NEAR(frame->GetGps()->m_latitude * 180.0 / 3.14159265358979323846, 47.0 + 39.71870 / 60.0, 1e-9);
    CAisTarget* target = nullptr;
    EXPECT_TRUE(frame->GetAis()->FindTarget(371798000, &target));
}

// Broken inputs at start: each is said (where there is something to say) and the program runs.
struct BrokenInput {
    const char* name;
    // Run on a fresh drive after SetUp and before the frame is made, so it can write files or
    // change shared lists that the start will meet.
    std::function<void()> arrange;
    const char* message;  // part of the message shown; null: nothing is shown
    // Given the started frame, before it is stopped.
    std::function<void(CMainFrame&)> check;
};

TEST_F(LifecycleTest, EachBrokenInputIsSaidAndTheProgramRuns)
{
    // Holds a free port for the whole test, so that the case that is told to listen on this number
    // cannot.
    QUdpSocket holder;
    ASSERT_TRUE(holder.bind(QHostAddress::LocalHost, 0));
    const auto heldPort = static_cast<std::uint16_t>(holder.localPort());

    const std::vector<BrokenInput> cases = {
        {"no data folders at all", [] {}, nullptr, [](CMainFrame& f) { EXPECT_EQ(f.GetStartUpReport().waypointRead, 0); }},
        {"unreadable options file", [] { WriteBytes(CConfigFile().MakeFilePath("Keelora Options"), std::string("\xff\x00\x01garbage", 10)); },
         nullptr, [](CMainFrame&) { EXPECT_EQ(ProgramOptions.ProgramMode, kVesselMode); }},
        {"corrupt waypoint database",
         [] {
             // The name is set first, which also writes it to the settings, so the start looks for
             // BROKEN.WPT and finds a file that is no database.
             GetWaypointList().SetFileName("BROKEN");
             WriteBytes(GetWaypointsFolder() + "BROKEN.WPT", "not a waypoint database");
         },
         "BROKEN",
         [](CMainFrame& f) {
             // 1 is the answer for a database that was read. The test does not fix which other
             // value a broken one gives.
             EXPECT_NE(f.GetStartUpReport().waypointRead, 1);
             EXPECT_TRUE(GetWaypointList().name.empty());
         }},
        {"corrupt route database",
         [] {
             // For the route list the test writes the settings itself after naming the database,
             // so that the start will look for it.
             GetRouteList().SetFileName("BROKEN");
             ASSERT_TRUE(GetRouteList().WriteSettings());
             WriteBytes(GetRoutesFolder() + "BROKEN.RTE", std::string(7, '\x7f'));
         },
         "BROKEN",
         [](CMainFrame& f) {
             EXPECT_NE(f.GetStartUpReport().routeRead, 1);
             EXPECT_EQ(GetRouteList().count, 0);
         }},
        {"corrupt boundary database",
         [] {
             GetBoundaryList().SetFileName("BROKEN");
             WriteBytes(GetBoundariesFolder() + "BROKEN.BDY", "\x01\x02\x03");
         },
         "BROKEN.BDY",
         [](CMainFrame& f) {
             EXPECT_NE(f.GetStartUpReport().boundaryRead, 1);
             // Not open for this run, so nothing is saved over it; its settings stay, so the
             // next start tries it again.
             EXPECT_TRUE(GetBoundaryList().name.empty());
             EXPECT_EQ(GetBoundaryList().count, 0);
             // A new list reads the name from the settings on the drive; the shared list cannot
             // show it, as its own name was cleared.
             CBoundaryList next;
             EXPECT_TRUE(next.ReadFileName());
             EXPECT_EQ(next.name, "BROKEN");
         }},
        {"UDP port held by another program", [heldPort] { UseUdpPort(heldPort); }, "cannot listen on port",
         [](CMainFrame& f) { EXPECT_FALSE(f.GetStartUpReport().udpListening); }},
        {"serial device that cannot be opened",
         [this] {
             // The port file says the port is on while the fake device refuses to open. The start
             // shows no box for this and leaves the port shut.
             serial.Add("/dev/fake-dead")->openable = false;
             input_test::WritePortFile(3, "/dev/fake-dead", 4800, true);
         },
         nullptr, [](CMainFrame& f) { EXPECT_FALSE(f.GetComArray()->FindOpenPort(3)); }},
    };
    for (const BrokenInput& c : cases) {
        SCOPED_TRACE(c.name);
        TestSettingsDrive drive;  // a fresh drive per case
        // Called again after the new drive is in place, so that the default options are saved
        // there. It also clears what the last case left in the shared lists and sets the UDP port
        // back to 0 after the case that changed it.
        SetUp();
        c.arrange();
        // Cleared after arranging, so only boxes of the start itself are judged.
        sink.boxes.clear();
        auto frame = MakeFrame();
        ASSERT_EQ(frame->StartUp(StartConfiguration::Standard), 1);
        DropTideDataNotice(sink);
        EXPECT_TRUE(frame->isVisible());
        if (c.message)
            EXPECT_TRUE(SinkShowed(sink, c.message));
        else
            EXPECT_TRUE(sink.boxes.empty()) << sink.boxes.front().text;
        c.check(*frame);
        // Stops the inputs while the case's drive still exists and before the next frame starts
        // its own.
        frame->StopEverything();
    }
}

// Notices to mariners of an earlier week are said once at start; up-to-date ones say nothing.
TEST_F(LifecycleTest, StartUpSaysWhenTheInstalledNoticesAreOutOfDate)
{
    // The index begins with the week and the year, here week 12 of 2020, which is what the message
    // must name.
    WriteBytes(GetNtmFolder() + "NTM.IDX", "12,2020\r\n2045,2045A.TXT\r\n");
    {
        auto frame = MakeFrame();
        ASSERT_EQ(frame->StartUp(StartConfiguration::Standard), 1);
        EXPECT_TRUE(SinkShowed(sink, "The Notices to Mariners installed are for week 12 of 2020"));
        frame->StopEverything();
    }
    sink.boxes.clear();
    int year = 0;
    const int day = GetLocalDayOfYear(&year);
    // The week is worked out with the program's own function from today's local date, so the index
    // is up to date whenever the test runs.
    WriteBytes(GetNtmFolder() + "NTM.IDX", std::to_string(NoticeWeekNumber(day, year)) + "," + std::to_string(year) +
                                               "\r\n2045,2045A.TXT\r\n");
    auto frame = MakeFrame();
    ASSERT_EQ(frame->StartUp(StartConfiguration::Standard), 1);
    // Looks for fewer words than the first half does, so a message about any other week would be
    // found too.
    EXPECT_FALSE(SinkShowed(sink, "Notices to Mariners"));
    frame->StopEverything();
}

TEST_F(LifecycleTest, TimersRunTheirWorkThroughTheEventLoop)
{
    auto gps = serial.Add("/dev/fake-ais");
    input_test::WritePortFile(1, "/dev/fake-ais", 4800, true);
    auto frame = MakeFrame();
    ASSERT_EQ(frame->StartUp(StartConfiguration::Standard), 1);
    // The periodic report goes to the port the transponder was heard on, addressed to the
    // station the user set.
    frame->GetAis()->settings.reportOn = true;
    frame->GetAis()->settings.reportInterval = 2;
    frame->GetAis()->settings.reportMmsi = 235012345;
    // Stands in for a transponder heard on port 1; the report is then expected on that port's fake
    // device.
    frame->SetLastAisPort(1);
    frame->PeriodicAisReport(true);
    {
        // The bytes are written from outside this thread, so they are read under the line's lock,
        // and the wait ends after ten seconds if none come.
        std::unique_lock lock(gps->lock);
        ASSERT_TRUE(gps->changed.wait_for(lock, std::chrono::seconds(10), [&] { return !gps->fromPort.empty(); }));
        EXPECT_EQ(gps->fromPort.rfind("!", 0), 0u) << gps->fromPort;
        // The commas on both sides make it the whole field, not a part of a longer number.
        EXPECT_NE(gps->fromPort.find(",235012345,"), std::string::npos) << gps->fromPort;
        // Emptied so that the last check of the test sees only what was written after this first
        // report.
        gps->fromPort.clear();
    }
    // Not due again before its interval: nothing more is written.
    frame->PeriodicAisReport(false);

    // Each timer, made short, fires its handler from the event loop.
    for (int id : CMainFrame::kTimerIds) {
        SCOPED_TRACE(id);
        // The count is taken before the interval is shortened, so a rise can only come from a turn
        // after this point. At its normal period, up to a minute, a timer would keep the test
        // waiting.
        const std::uint64_t before = frame->TimerTicks(id);
        frame->GetFrameTimer(id)->setInterval(1);
        EXPECT_TRUE(ProcessEventsUntil([&] { return frame->TimerTicks(id) > before; }));
    }
    // None of the timers' turns above may have sent a second report either, as its interval has
    // not passed.
    std::lock_guard lock(gps->lock);
    EXPECT_TRUE(gps->fromPort.empty()) << gps->fromPort;
}

TEST_F(LifecycleTest, GarminReceiversAreReadFromTheStartAndWhenPluggedInUntilShutDown)
{
    FakeGarminBus bus;
    bus.ids = {"usb:1-1"};
    auto frame = MakeFrame();
    // The bus must be set before StartUp, which makes the readers and looks for receivers at once.
    frame->SetGarminBus(&bus);
    ASSERT_EQ(frame->StartUp(StartConfiguration::Standard), 1);
    DropTideDataNotice(sink);
    CGarminReaders* readers = frame->GetGarminReaders();
    ASSERT_NE(readers, nullptr);
    EXPECT_EQ(readers->RunningCount(), 1);

    // A receiver plugged in later is found by the device timer; the first is not opened again.
    bus.ids.push_back("usb:1-2");
    // The wait below asks for two more looks than this: from 1 look it needs 3. The timer has then
    // looked again with both receivers known, so a wrong second opening would show in the counts.
    const int looks = bus.looks;
    frame->GetFrameTimer(CMainFrame::kDeviceTimer)->setInterval(1);
    ASSERT_TRUE(ProcessEventsUntil([&] { return readers->RunningCount() == 2 && bus.looks > looks + 1; }));
    EXPECT_EQ(bus.opens["usb:1-1"], 1);
    EXPECT_EQ(bus.opens["usb:1-2"], 1);

    // Shut-down joins every reader and closes every receiver.
    frame->StopEverything();
    // The readers have been deleted with the stop, so the pointer taken above must not be used
    // from here on.
    EXPECT_EQ(frame->GetGarminReaders(), nullptr);
    EXPECT_EQ(bus.openReceivers, 0);
    EXPECT_TRUE(sink.boxes.empty()) << sink.boxes.front().text;
}

TEST_F(LifecycleTest, TheSimulationLooksForNoGarminReceiver)
{
    FakeGarminBus bus;
    bus.ids = {"usb:1-1"};
    auto frame = MakeFrame();
    frame->SetGarminBus(&bus);
    // Runs whether or not UDP port 1954 is free (another test may hold it).
    ASSERT_EQ(frame->StartUp(StartConfiguration::Simulation), 1);
    // At least three turns of the timer are waited for; otherwise a count of no looks might only
    // mean that it had not run yet.
    const std::uint64_t ticks = frame->TimerTicks(CMainFrame::kDeviceTimer);
    frame->GetFrameTimer(CMainFrame::kDeviceTimer)->setInterval(1);
    ASSERT_TRUE(ProcessEventsUntil([&] { return frame->TimerTicks(CMainFrame::kDeviceTimer) > ticks + 2; }));
    EXPECT_EQ(bus.looks, 0);
    EXPECT_EQ(bus.openReceivers, 0);
}

TEST_F(LifecycleTest, AnSmsAlarmWhoseModemStopsAnsweringIsEndedAndSaid)
{
    auto frame = MakeFrame();
    ASSERT_EQ(frame->StartUp(StartConfiguration::Standard), 1);
    DropTideDataNotice(sink);
    // Accepts each write but never brings an answer, so a message sent through it stays waiting
    // until it is given up.
    const auto toModem = [](std::uint16_t, std::string_view) { return true; };
    QTimer* deviceTimer = frame->GetFrameTimer(CMainFrame::kDeviceTimer);
    deviceTimer->setInterval(1);

    // A modem still within its time is left waiting.
    CSMS& sms = *frame->GetSms();
    // Assigned into the frame's own object, which is the one its device timer looks at.
    sms = CSMS({{true, "Skipper", "+447700900123"}, {true, "Office", "+447700900456"}}, 9);
    ASSERT_TRUE(sms.SendMessage(toModem, "MOB alarm", CMainFrame::NowMs()));
    const std::uint64_t ticks = frame->TimerTicks(CMainFrame::kDeviceTimer);
    ASSERT_TRUE(ProcessEventsUntil([&] { return frame->TimerTicks(CMainFrame::kDeviceTimer) > ticks + 2; }));
    EXPECT_FALSE(sms.IsIdle());
    EXPECT_TRUE(sink.boxes.empty()) << sink.boxes.front().text;

    // One silent for longer is given up, and the user is told which number was not served.
    sms = CSMS({{true, "Skipper", "+447700900123"}}, 9);
    // The sending is dated back by the whole reply time, so it is overdue at the timer's next turn
    // and the test need not wait that long.
    ASSERT_TRUE(sms.SendMessage(toModem, "MOB alarm", CMainFrame::NowMs() - CSMS::kModemReplyMs));
    // The box comes after the device timer's turn that gave up, not within it.
    ASSERT_TRUE(ProcessEventsUntil([&] { return sms.IsIdle() && !sink.boxes.empty(); }));
    EXPECT_TRUE(SinkShowed(sink, "did not answer while sending to Skipper")) << (sink.boxes.empty() ? "" : sink.boxes.front().text);
    // Exactly one box: later turns of the fast timer must not say it again.
    EXPECT_EQ(sink.boxes.size(), 1u);
}

TEST_F(LifecycleTest, ManualNoticesThatCouldNotBeReadAreSaidAtStartAndKept)
{
    const std::string path = CManualNtmList().GetFilePath();
    WriteBytes(path, "Version:2\r\nShort,1,2\r\n");
    auto frame = MakeFrame();
    ASSERT_EQ(frame->StartUp(StartConfiguration::Standard), 1);
    DropTideDataNotice(sink);
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_NE(sink.boxes.front().text.find("Some manual notices to mariners could not be read"), std::string::npos);
    EXPECT_NE(sink.boxes.front().text.find(path + ", line 2"), std::string::npos) << sink.boxes.front().text;
    // The line that could not be read is still held by the list, not dropped.
    EXPECT_EQ(frame->GetManualNtmList()->UnreadLines().size(), 1u);
}

TEST_F(LifecycleTest, MessagesFromWorkersReachTheirHandlers)
{
    auto frame = MakeFrame();
    ASSERT_EQ(frame->StartUp(StartConfiguration::Simulation), 1);
    CTidalStreamThread* thread = frame->GetTidalStreamThread();
    ASSERT_NE(thread, nullptr);

    // A tide window sets a time to simulate, then goes back to real time.
    platform::qt::PostRegisteredMessage(frame.get(), UM_SIMULATE_TIME, 1, 0, std::int64_t{1700000000});
    ASSERT_TRUE(ProcessEventsUntil([&] { return !thread->IsRealTime(); }));
    platform::qt::PostRegisteredMessage(frame.get(), UM_SIMULATE_TIME, 0, 0);
    ASSERT_TRUE(ProcessEventsUntil([&] { return thread->IsRealTime(); }));

    // The wreck loader's result is adopted, and the Wreck bar follows the list.
    WreckSearchResult result;
    result.loaded = true;
    result.title = "Wrecks";
    // An empty record is enough here, as only the list's no longer being empty is tested.
    WreckDef wreck{};
    result.records.push_back(wreck);
    // Puts the list in the state it has while a loader is at work, before that loader's result is
    // posted.
    frame->GetWreckList()->loading = true;
    platform::qt::PostRegisteredMessage(frame.get(), UM_END_THREAD, 0, 0, std::move(result));
    ASSERT_TRUE(ProcessEventsUntil([&] { return !frame->GetWreckList()->empty(); }));
    EXPECT_FALSE(frame->GetToolBar(framelayout::kWreck)->isHidden());

    // The answers senders rely on.
    EXPECT_EQ(platform::qt::SendRegisteredMessage(frame.get(), UM_CLEAR_AIS_DATA), 1);
    // Clearing the radar data empties the target list.
    std::string ttm = "$RATTM,05,1.0,010.0,T,0,,T,,,N,,T,,,";
    // The sentence is written by hand, so its checksum is worked out here. Parsing it first
    // matters: an empty list would pass the count below whether it was cleared or not.
    AppendNmeaChecksum(ttm);
    ASSERT_EQ(frame->GetArpa()->ParseSentence(ttm), 5);
    EXPECT_EQ(platform::qt::SendRegisteredMessage(frame.get(), UM_CLEAR_ARPA_DATA), 1);
    EXPECT_EQ(frame->GetArpa()->GetCount(), 0);
    EXPECT_EQ(platform::qt::SendRegisteredMessage(frame.get(), UM_AIS_TARGET_DATA), 1);
    // This message is answered with its own number, unlike the others above, which answer 1.
    EXPECT_EQ(platform::qt::SendRegisteredMessage(frame.get(), UWM_QUORL_IDENTIFY_WINDOW),
              static_cast<std::intptr_t>(UWM_QUORL_IDENTIFY_WINDOW));
}

TEST_F(LifecycleTest, AnsweringNoToTheExitQuestionLeavesEverythingRunning)
{
    auto frame = MakeFrame();
    ASSERT_EQ(frame->StartUp(StartConfiguration::Standard), 1);
    // Scripts the answer to the question that close() asks; with No the close event is refused and
    // close() returns false.
    sink.Script({notifex::kNo});
    EXPECT_FALSE(frame->close());
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(frame->GetUdpReader(0)->IsRunning());
    EXPECT_TRUE(frame->GetFrameTimer(CMainFrame::kAisAgeingTimer)->isActive());
    EXPECT_FALSE(frame->GetTidalStreamThread()->IsEnded());
}

TEST_F(LifecycleTest, ShutDownUnderLoadStopsAndJoinsEveryInputAndThread)
{
    auto line = serial.Add("/dev/fake-gps");
    line->anyRate = true;
    input_test::WritePortFile(1, "/dev/fake-gps", 4800, true);
    auto frame = MakeFrame();
    std::atomic<int> received{0};
    frame->SetLineSink([&](std::uint16_t, const std::string&) { ++received; });
    ASSERT_EQ(frame->StartUp(StartConfiguration::Standard), 1);
    const quint16 udpPort = frame->GetUdpReader(0)->BoundPort();

    // A sender that keeps sending until the frame is gone, and a serial line cut mid-sentence.
    std::atomic<bool> sending{true};
    // The socket is made inside the thread that uses it, as a Qt socket belongs to the thread that
    // created it.
    std::thread sender([&] {
        QUdpSocket socket;
        const QByteArray datagram("$GPGLL,5000.00,N,00100.00,W,120000,A*00\r\n");
        while (sending)
            socket.writeDatagram(datagram, QHostAddress::LocalHost, udpPort);
    });
    // No line end is sent, so the reader still holds half a sentence when it is stopped.
    line->Send("$GPGGA,120000,5000.0000,N,00100.0");
    // Waits until lines are really flowing, so that the shut-down happens under load and not
    // before the first datagram.
    ASSERT_TRUE(ProcessEventsUntil([&] { return received > 10; }));

    sink.Script({notifex::kYes});
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(frame->GetComArray()->GetSize(), 0);
    EXPECT_FALSE(frame->GetUdpReader(0)->IsRunning());
    EXPECT_TRUE(frame->GetTidalStreamThread()->IsEnded());
    for (int id : CMainFrame::kTimerIds)
        EXPECT_FALSE(frame->GetFrameTimer(id)->isActive()) << id;
    // The frame is freed while the sender is still sending, and only then is the sender told to
    // stop. Stopping it first would take away the load this test is about.
    frame.reset();
    sending = false;
    sender.join();
    // Nothing posted by a reader reaches the freed frame.
    QCoreApplication::processEvents();
}

TEST_F(LifecycleTest, WithoutAChartWindowTheChartAccessorsGiveNone)
{
    auto frame = MakeFrame();
    ASSERT_EQ(frame->StartUp(StartConfiguration::Standard), 1);
    // The empty drive has no chart: no window, no notices, no view, and a tool cancel is safe.
    EXPECT_EQ(frame->GetActiveNtmList(), nullptr);
    EXPECT_EQ(frame->GetLastChartView(), nullptr);
    frame->CancelActiveViewTool();
    // The own vessel follows the GPS and its active waypoint blinks.
    EXPECT_TRUE(frame->GetVessel()->active);
    EXPECT_TRUE(frame->GetVessel()->tracking);
}

TEST_F(LifecycleTest, CancellingTheBuoyToolTakesOutTheUnplacedBuoy)
{
    auto frame = MakeFrame();
    // The chart tools' objects are there as soon as the frame is made, without a start, and are
    // gone again once it is destroyed, as the last check shows.
    ASSERT_EQ(GetChartToolObjects() != nullptr, true);
    CBuoys& buoys = *frame->GetBuoys();
    // Closed first, so that the count of 0 below concerns only the buoy added here.
    buoys.CloseDatabase();
    BuoyDef buoy;
    buoys.SetDefault(buoy);
    buoys.SetFollower(buoys.Add(buoy));  // as Add Buoy > By Mouse makes it
    GetChartToolObjects()->RemoveFollowingBuoy();
    EXPECT_EQ(buoys.GetSize(), 0);
    // The tools are given the very lists the program and the frame use, not copies, so the
    // pointers must be equal.
    EXPECT_EQ(GetChartToolObjects()->Routes(), &GetRouteList());
    EXPECT_EQ(GetChartToolObjects()->Dividers(), frame->GetDividerList());
    EXPECT_EQ(GetChartToolObjects()->Buoys(), &buoys);
    // A divider being placed when the tool is cancelled goes with it.
    ASSERT_TRUE(AddNewDivider(*frame->GetDividerList(), false));
    // A new divider is taken out of the list again here because the tool named is the one that was
    // placing it.
    UndoUnfinishedTool(TOOL_NEW_DIVIDER, *GetChartToolObjects(), false);
    EXPECT_EQ(frame->GetDividerList()->GetCount(), 0);
    frame.reset();
    EXPECT_EQ(GetChartToolObjects(), nullptr);
}

// Stopping must work when no input or thread was ever made, and a second time after a first stop.
TEST_F(LifecycleTest, AFrameNeverStartedStopsCleanly)
{
    auto frame = MakeFrame();
    frame->StopEverything();
    frame->StopEverything();
    EXPECT_EQ(frame->GetTidalStreamThread(), nullptr);
}

TEST(InternetCheck, ReachableOnlyWhereSomethingListens)
{
    // The server never accepts. The system completes the connection for a listening port by
    // itself, so no event loop has to run.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    EXPECT_TRUE(IsHostReachable(QStringLiteral("127.0.0.1"), server.serverPort(), 5000));
    // Read before close(), after which the server no longer has a port. Nothing listens there
    // then, so the connection is refused.
    const quint16 closedPort = server.serverPort();
    server.close();
    EXPECT_FALSE(IsHostReachable(QStringLiteral("127.0.0.1"), closedPort, 5000));
}

TEST(RecentFiles, NewestFirstAtMostFourAndKeptInTheProfile)
{
    quorl::test::TempDir folder;
    QSettings profile(QString::fromStdString((folder.path() / "profile.ini").string()), QSettings::IniFormat);
    CRecentFileList list;
    for (const char* path : {"a.tif", "b.tif", "c.tif", "d.tif", "e.tif", "c.tif", ""})
        list.Add(QString::fromLatin1(path));
    // After a to d the list is d, c, b, a. Adding e drops a, adding c again moves it to the front
    // instead of listing it twice, and the empty path is ignored.
    EXPECT_EQ(list.Files(), (QStringList{"c.tif", "e.tif", "d.tif", "b.tif"}));
    list.WriteList(profile);
    EXPECT_EQ(profile.value("Recent File List/File1").toString(), QStringLiteral("c.tif"));

    CRecentFileList again;
    again.ReadList(profile);
    EXPECT_EQ(again.Files(), list.Files());
    again.Remove(QStringLiteral("e.tif"));
    again.WriteList(profile);
    // Three files are left after the removal, so the fourth entry written earlier must be taken
    // out of the profile; otherwise the next reading would bring it back.
    EXPECT_FALSE(profile.contains("Recent File List/File4"));
}

TEST(QuorlAppAbout, TheAboutBoxNamesTheProgramAndItsVersion)
{
    notifex::RecordingSink sink;
    // The folder does not exist and InitInstance is not called: the About box needs neither.
    CQuorlApp quorl(QStringLiteral("/nonexistent"));
    quorl.OnAppAbout();
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].title, "About Quorl");
    EXPECT_NE(sink.boxes[0].text.find(GetVersionText()), std::string::npos);
    // The program's own name comes first in the arguments, and without the switch the standard
    // configuration is chosen.
    EXPECT_EQ(CQuorlApp::ConfigurationFromArguments({"quorl", "--simulation"}), StartConfiguration::Simulation);
    EXPECT_EQ(CQuorlApp::ConfigurationFromArguments({"quorl"}), StartConfiguration::Standard);
}

}  // namespace
