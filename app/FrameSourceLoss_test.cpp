// What a skipper sees when a source stops: every value computed from the lost fix, heading or
// depth reads "n/a" in the lost colour (in the console's groups, its alarm rows and the
// steering panes) as soon as the source's own group does, and comes back with the source. A
// serial port that times out takes its GPS with it at once. Outside the console too: the
// status bar's cursor range and bearing, the AIS panes' range and CPA, the AIS targets'
// labels on the chart, the course-to-steer window, and what goes to the autopilot.
#include "app/AisTestSentences.h"
#include "app/AppTestSupport.h"
#include "app/ConsolePane.h"
#include "app/FrameChartViewLinks.h"
#include "app/FrameLayout.h"
#include "app/FrameMeasuring.h"
#include "app/FrameMonitors.h"
#include "app/FrameTestFixture.h"
#include "app/FrameViewWindowLinks.h"
#include "app/MainFrame.h"
#include "app/NmeaTestSentences.h"
#include "app/ObjectCommands.h"
#include "app/QuorlStatusBar.h"
#include "charts/GeoTiffChart.h"
#include "charts/qt/ChartMappingAdapter.h"
#include "charts/qt/ChartRenderer.h"
#include "chartview/QuorlView.h"
#include "foundation/DateTime.h"
#include "foundation/DelimitedText.h"
#include "foundation/ProgramOptions.h"
#include "foundation/RegisteredMessages.h"
#include "instruments/Ais.h"
#include "instruments/BathyUnit.h"
#include "instruments/ComArray.h"
#include "instruments/Gps.h"
#include "instruments/Gyro.h"
#include "instruments/InputMessages.h"
#include "instruments/InputTestSupport.h"
#include "instruments/InstrumentTestSupport.h"
#include "instruments/ReceiveBuffer.h"
#include "instruments/SentenceType.h"
#include "instruments/Vessel.h"
#include "instruments/qt/AisLayer.h"
#include "outside/aislib/AisPanes.h"
#include "outside/depthex/EchoSounderPane.h"
#include "outside/helmsby/AutoPilot.h"
#include "outside/guidance/GuidancePanes.h"
#include "outside/panes/ValueRows.h"
#include "outside/tide/CourseToSteerDlg.h"
#include "outside/zivav/LargePanes.h"
#include "platform/qt/MessagePosting.h"
#include "recorders/LogBook.h"
#include "recorders/RecorderTestSupport.h"
#include "routes/Route.h"
#include "routes/RouteList.h"
#include "tides/DiamondTestSupport.h"
#include "tides/StandardPorts.h"
#include "tides/TidalDiamond.h"

#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QMenu>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr double kRad = 3.14159265358979323846 / 180.0;
constexpr std::uint16_t kGpsPort = 3;
constexpr std::uint16_t kPilotPort = 5;
constexpr std::uint16_t kAisPort = 6;
constexpr std::uint16_t kEchoPort = 8;
constexpr std::int32_t kTargetMmsi = 235000007;

struct DerivedRow {
    int group;
    int row;
    const char* name;
};

// Every console row the test's voyage fills from the fix: the waypoint's range, bearing,
// VMG, TTG, ETA, XTE, side to steer, arrival and distance, the two off-track alarms, the
// cursor's range and bearing from the vessel, and the vessel's SOG and COG.
const DerivedRow kDerivedRows[] = {
    {kConsoleWaypoint, 5, "Range"},      {kConsoleWaypoint, 6, "Bearing"},
    {kConsoleWaypoint, 7, "VMG"},        {kConsoleWaypoint, 8, "TTG"},
    {kConsoleWaypoint, 9, "ETA"},        {kConsoleWaypoint, 10, "XTE"},
    {kConsoleWaypoint, 11, "Steer"},     {kConsoleWaypoint, 12, "Arrival"},
    {kConsoleWaypoint, 13, "Distance"},  {kConsoleAlarms, 0, "XTE alarm"},
    {kConsoleAlarms, 1, "Predictor XTE alarm"}, {kConsoleCursor, 4, "Cursor Range"},
    {kConsoleCursor, 5, "Cursor Bearing"}, {kConsoleGps, 8, "SOG"},
    {kConsoleGps, 9, "COG"},
};

// A read-out beside the console showing a value computed from the own fix: the value it shows
// now, and whether it shows it in the lost colour.
struct FixReadOut {
    const char* name;
    std::function<QString()> text;
    std::function<bool()> lost;
};

// The value after `label` in the course-to-steer window, up to the next blank.
QString WindowValue(const CCourseToSteerDlg& window, const QString& label)
{
    const QString shown = window.ShownText();
    const qsizetype at = shown.indexOf(label);
    if (at < 0)
        return {};
    const qsizetype from = at + label.size();
    qsizetype end = from;
    while (end < shown.size() && shown[end] != QLatin1Char(' ') && shown[end] != QLatin1Char('\n'))
        ++end;
    return shown.mid(from, end - from);
}

// The fields of the sentences written to the autopilot's line since the last look, by their
// address ("GPRMB"), each without its checksum; the line is emptied. The port's reader writes
// them: taken once the last of a round (the APB) is whole.
std::map<std::string, std::vector<std::string>> TakeSentences(input_test::FakeLine& line)
{
    std::string written;
    {
        std::unique_lock guard(line.lock);
        line.changed.wait_for(guard, std::chrono::seconds(10), [&line] {
            const std::size_t apb = line.fromPort.find("$GPAPB");
            const std::size_t star = apb == std::string::npos ? apb : line.fromPort.find('*', apb);
            return star != std::string::npos && line.fromPort.size() >= star + 3;
        });
        written.swap(line.fromPort);
    }
    return NmeaSentencesByAddress(written);
}

class FrameSourceLoss : public FrameTestFixture {
protected:
    instruments_test::SteppedClock clock;

    void TearDown() override
    {
        GetRouteList().RemoveAll();
        FrameTestFixture::TearDown();
    }

    static const CConsoleGrid& Console(CMainFrame& frame)
    {
        auto* console = qobject_cast<CConsolePane*>(frame.GetPane(framelayout::kConsolePane));
        EXPECT_NE(console, nullptr);
        return console->Values().Grid();
    }

    static void Receive(CMainFrame& frame, std::uint16_t port, const std::vector<std::string>& bodies)
    {
        auto buffer = std::make_shared<CReceiveBuffer>();
        for (std::string body : bodies) {
            if (body.find('*') == std::string::npos)
                AppendNmeaChecksum(body);
            buffer->Write(body + "\r\n");
        }
        platform::qt::SendRegisteredMessage(&frame, UM_RECEIVE_DATA, port, 0, std::any(ReceiveBufferPtr(buffer)));
    }

    // One second of the feed: a fix 0.3 mile east of the route's track heading north at 5
    // knots, the gyro's heading unless `withHeading` is false, and a depth; then the frame's
    // clock tick.
    void Feed(CMainFrame& frame, int second, bool withHeading = true)
    {
        char time[16];
        std::snprintf(time, sizeof time, "1200%02d.00", second % 60);
        std::vector<std::string> lines = {
            std::string("$GPGGA,") + time + ",5042.000,N,00117.500,W,1,09,0.9,5.0,M,47.0,M,,",
            std::string("$GPRMC,") + time + ",A,5042.000,N,00117.500,W,5.0,000.0,151226,,,A"};
        if (withHeading)
            lines.push_back("$HEHDT,010.0,T");
        lines.push_back("$SDDPT,12.0,0.5");
        Receive(frame, kGpsPort, lines);
        frame.OnTimer(CMainFrame::kClockTimer);
    }

    // The autopilot's serial line of its own, named in the port file the frame reads at start.
    static std::shared_ptr<input_test::FakeLine> AutopilotLine(input_test::FakeSerialSystem& serial)
    {
        std::shared_ptr<input_test::FakeLine> line = serial.Add("/dev/fake-pilot");
        input_test::WritePortFile(kPilotPort, "/dev/fake-pilot", 4800, true);
        return line;
    }

    // The autopilot on that line, as the autopilot's settings switch it on.
    static void SwitchAutopilotOn(CMainFrame& frame, input_test::FakeSerialSystem& serial)
    {
        CComArray& ports = *frame.GetComArray();
        ASSERT_EQ(ports.OpenPorts(frame.Port(), &serial, true), 1);
        ports.StartReaders();
        // The port's reader opens the line.
        for (int looks = 0; looks < 1000 && !ports.FindOpenPort(kPilotPort); ++looks)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_NE(ports.FindOpenPort(kPilotPort), nullptr);
        frame.GetAutoPilot()->settings.active = true;
        frame.GetAutoPilot()->settings.portNo = kPilotPort;
    }

    // Second by second without data, until the console's GPS group says the fix is lost.
    void WaitUntilTheFixIsLost(CMainFrame& frame, const CConsoleGrid& grid)
    {
        int waited = 0;
        while (grid.Group(kConsoleGps).captionColour != ConsoleColour::Error && waited < 120) {
            clock.Advance(1);
            frame.OnTimer(CMainFrame::kClockTimer);
            ++waited;
        }
        ASSERT_EQ(grid.Group(kConsoleGps).captionColour, ConsoleColour::Error) << "after " << waited << " s";
        EXPECT_LE(waited, frame.GetGps()->m_interval + 1);
    }

    // The route north, activated from the route database as the user does.
    static void ActivateNorthRoute(CMainFrame& frame)
    {
        CRouteList& routes = GetRouteList();
        routes.name = "Solent";
        routes.Add(NorthRoute());
        QAction* activate = frame.FindMenuCommand(objcommands::kActivateRoute);
        ASSERT_NE(activate, nullptr);
        // The menu, opened, enables what the databases allow.
        auto* menu = qobject_cast<QMenu*>(activate->parent());
        ASSERT_NE(menu, nullptr);
        emit menu->aboutToShow();
        ASSERT_TRUE(activate->isEnabled());
        activate->trigger();
        ASSERT_EQ(frame.GetVessel()->GetActiveRoute(), routes.GetAt(1));
    }

    // How many of the frame's AIS targets the chart's AIS layer draws on the Solent chart,
    // in a window of 400 by 300 pixels (about 10 by 7 km) centred on 50 42' N, 1 18' W.
    static int TargetsOnTheChart(CMainFrame& frame)
    {
        CGeoTiffChart chart;
        EXPECT_EQ(chart.Open(std::string(QUORL_SOURCE_DIR) + "/tools/demo-chart/SOLENT-0.GTX"), 1);
        chart.SetViewRect({0, 0, 400, 300});
        const double centre[2] = {-1.3 * kRad, 50.7 * kRad};
        EXPECT_EQ(chart.CentreOn(centre), 1);
        QImage window(400, 300, QImage::Format_RGB32);
        QPainter painter(&window);
        CChartRenderer renderer;
        EXPECT_EQ(renderer.Render(chart, painter), 1);
        CGeoTiffChartMapping mapping(chart);
        return DrawAisTargets(painter, *frame.GetAis(), mapping, [&chart](const tagXY& p) {
            const double position[2] = {p.x, p.y};
            return chart.GetPixelsPerMetre(position);
        });
    }

    // The gyro (taking HDT), the echo sounder and the GPS switched on, as their settings do.
    static void SwitchInstrumentsOn(CMainFrame& frame)
    {
        frame.GetGyro()->m_headingSentenceType = kSentenceHDT;
        frame.GetEchoSounder()->m_active = true;
        frame.SwitchGpsModeOn();
    }

    // The logbook switched on, writing into `folder`, one file whatever the hour.
    static void StartLogBook(CMainFrame& frame, const std::string& folder)
    {
        CLogBook& book = *frame.GetLogBook();
        book.SetFolder(folder);
        book.Settings().automaticFileNames = false;
        book.Settings().fileName = "VOYAGE";
        book.SetStatus(true);
    }

    // The logbook's rows as they read back, without the header.
    static std::vector<tagLogBookRecord> LogRows(CMainFrame& frame)
    {
        std::vector<tagLogBookRecord> rows;
        for (const std::string& line : recorders_test::FileLines(frame.GetLogBook()->GetLogPath())) {
            tagLogBookRecord row;
            if (ParseLogBookRow(line, row))
                rows.push_back(row);
        }
        return rows;
    }

    // A row written while the fix is lost says so and presents no position, speed or course.
    static void ExpectNoFixRecorded(const tagLogBookRecord& row)
    {
        SCOPED_TRACE(row.id + " row at " + row.time);
        EXPECT_EQ(row.latitude, kNoValue);
        EXPECT_EQ(row.longitude, kNoValue);
        EXPECT_EQ(row.quality, "No Fix");
        EXPECT_EQ(row.sog, kNoValue);
        EXPECT_EQ(row.cog, kNoValue);
    }

    // Every derived row shows a value of its own; the alarm rows keep their alarm colours.
    static void ExpectDerivedRowsLive(const CConsoleGrid& grid)
    {
        for (const DerivedRow& d : kDerivedRows) {
            SCOPED_TRACE(d.name);
            const ConsoleRow& row = grid.Row(d.group, d.row);
            EXPECT_TRUE(row.visible);
            EXPECT_NE(row.text, "n/a");
            if (d.group != kConsoleAlarms)
                EXPECT_EQ(row.colour, ConsoleColour::None);
        }
    }
};

}  // namespace

TEST_F(FrameSourceLoss, EveryValueComputedFromTheFixReadsNotAvailableWithTheGpsAndComesBackWithIt)
{
    ProgramOptions.ProgramMode = kVesselMode;
    CMainFrame frame(nullptr, &profile);
    const CConsoleGrid& grid = Console(frame);
    CVessel& vessel = *frame.GetVessel();
    vessel.predictorDuration = 6;  // minutes: the course predictor's end is off track too
    SwitchInstrumentsOn(frame);
    ActivateNorthRoute(frame);
    const panes::CValueRows& largeGps = frame.GetMonitors()->LargeGps()->Rows();
    const panes::CValueRows& depth = frame.GetMonitors()->EchoSounder()->Rows();
    CLeftRightIndicatorView* leftRight = frame.GetMonitors()->LeftRight();
    CRollingRoadPane* road = frame.GetMonitors()->RollingRoad();
    ASSERT_NE(leftRight, nullptr);
    ASSERT_NE(road, nullptr);

    Feed(frame, 0);
    ReportFrameCursor(frame, tagXY{-1.3 * kRad, 50.8 * kRad});
    clock.Advance(1);
    Feed(frame, 1);
    ASSERT_TRUE(grid.Group(kConsoleWaypoint).visible);
    ExpectDerivedRowsLive(grid);
    EXPECT_NE(grid.Row(kConsoleAlarms, 0).text.find("off track."), std::string::npos);
    EXPECT_TRUE(leftRight->CrossTrackKnown());
    EXPECT_FALSE(leftRight->IsLost());
    EXPECT_FALSE(road->IsLost());
    EXPECT_NEAR(road->Direction(), 10.0, 1e-6);
    EXPECT_FALSE(largeGps.IsLost(CLargeGpsPane::kLatitude));
    EXPECT_EQ(depth.Value(CEchoSounderPane::kDepth), QStringLiteral("12.0 m"));

    // The feed stops. Second by second, until the GPS group says its source is lost: at that
    // same tick every value computed from the fix says so too.
    WaitUntilTheFixIsLost(frame, grid);
    if (HasFatalFailure())
        return;
    for (const DerivedRow& d : kDerivedRows) {
        SCOPED_TRACE(d.name);
        const ConsoleRow& row = grid.Row(d.group, d.row);
        EXPECT_TRUE(row.visible);
        EXPECT_EQ(row.text, "n/a");
        EXPECT_EQ(row.colour, ConsoleColour::Error);
    }
    EXPECT_TRUE(vessel.positionStale);  // no predictor is drawn from it
    EXPECT_TRUE(vessel.headingStale);
    EXPECT_TRUE(leftRight->IsLost());
    EXPECT_FALSE(leftRight->CrossTrackKnown());
    EXPECT_EQ(leftRight->Caption(), QStringLiteral("NORTH  n/a"));
    EXPECT_TRUE(road->IsLost());
    // The large read-outs of the fix and the depth, too.
    for (int row : {CLargeGpsPane::kLatitude, CLargeGpsPane::kSog}) {
        EXPECT_EQ(largeGps.Value(row), QStringLiteral("n/a")) << row;
        EXPECT_TRUE(largeGps.IsLost(row)) << row;
    }
    EXPECT_EQ(depth.Value(CEchoSounderPane::kDepth), QStringLiteral("n/a"));
    EXPECT_TRUE(depth.IsLost(CEchoSounderPane::kDepth));

    // Minutes later nothing has crept back.
    clock.Advance(120);
    frame.OnTimer(CMainFrame::kClockTimer);
    for (const DerivedRow& d : kDerivedRows)
        EXPECT_EQ(grid.Row(d.group, d.row).text, "n/a") << d.name;

    // The feed comes back, and every value with it.
    Feed(frame, 10);

    EXPECT_EQ(grid.Group(kConsoleGps).captionColour, ConsoleColour::None);
    ExpectDerivedRowsLive(grid);
    EXPECT_EQ(grid.Row(kConsoleAlarms, 1).colour, ConsoleColour::Warning);  // the predictor's own colour
    EXPECT_FALSE(vessel.positionStale);
    EXPECT_FALSE(vessel.headingStale);
    EXPECT_FALSE(leftRight->IsLost());
    EXPECT_TRUE(leftRight->CrossTrackKnown());
    EXPECT_FALSE(road->IsLost());
    EXPECT_FALSE(largeGps.IsLost(CLargeGpsPane::kLatitude));
    EXPECT_NE(largeGps.Value(CLargeGpsPane::kLatitude), QStringLiteral("n/a"));
    EXPECT_EQ(depth.Value(CEchoSounderPane::kDepth), QStringLiteral("12.0 m"));
    EXPECT_FALSE(depth.IsLost(CEchoSounderPane::kDepth));
    frame.StopEverything();
}

TEST_F(FrameSourceLoss, ALostGyroLeavesTheRoadSteeringByTheCourse)
{
    ProgramOptions.ProgramMode = kVesselMode;
    CMainFrame frame(nullptr, &profile);
    const CConsoleGrid& grid = Console(frame);
    frame.GetGyro()->m_headingSentenceType = kSentenceHDT;
    frame.SwitchGpsModeOn();
    ActivateNorthRoute(frame);
    CRollingRoadPane* road = frame.GetMonitors()->RollingRoad();
    ASSERT_NE(road, nullptr);
    Feed(frame, 0);
    EXPECT_NEAR(road->Direction(), 10.0, 1e-6);

    // The fixes go on; the heading stops.
    int second = 0;
    while (grid.Group(kConsoleGyro).captionColour != ConsoleColour::Error && second < 120) {
        clock.Advance(1);
        Feed(frame, ++second, false);
    }
    ASSERT_EQ(grid.Group(kConsoleGyro).captionColour, ConsoleColour::Error);
    EXPECT_EQ(grid.Row(kConsoleGyro, 0).text, "n/a");
    EXPECT_TRUE(frame.GetVessel()->headingStale);
    EXPECT_FALSE(frame.GetVessel()->positionStale);
    EXPECT_FALSE(road->IsLost());
    EXPECT_NEAR(road->Direction(), 0.0, 1e-6);  // the course over the ground
    EXPECT_NE(grid.Row(kConsoleWaypoint, 5).text, "n/a");  // the fix is still current
    frame.StopEverything();
}

TEST_F(FrameSourceLoss, APortTimeOutMarksItsGpsLostAtOnce)
{
    struct Case {
        const char* name;
        std::uint16_t port;
        std::intptr_t reason;
        bool lost;
    };
    const Case cases[] = {
        {"the GPS's port falls silent", kGpsPort, kPortSilent, true},
        {"the GPS's port is unplugged", kGpsPort, kPortLost, true},
        {"another port falls silent", 7, kPortSilent, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramOptions.ProgramMode = kVesselMode;
        CMainFrame frame(nullptr, &profile);
        const CConsoleGrid& grid = Console(frame);
        frame.SwitchGpsModeOn();
        ActivateNorthRoute(frame);
        Feed(frame, 0);
        ASSERT_EQ(frame.GetGps()->m_portNo, kGpsPort);
        ASSERT_EQ(grid.Group(kConsoleGps).captionColour, ConsoleColour::None);

        // Well within the GPS's own interval, posted as the port's reader posts it.
        clock.Advance(1);
        ASSERT_TRUE(PostDataTimeout(frame.Port(), c.port, c.reason));
        QCoreApplication::sendPostedEvents(&frame);
        EXPECT_EQ(frame.GetGps()->HasGoneSilent(), c.lost);
        EXPECT_EQ(grid.Group(kConsoleGps).captionColour, c.lost ? ConsoleColour::Error : ConsoleColour::None);
        EXPECT_EQ(grid.Row(kConsoleGps, 1).text == "n/a", c.lost);
        EXPECT_EQ(grid.Row(kConsoleWaypoint, 5).text == "n/a", c.lost);
        EXPECT_EQ(frame.GetVessel()->positionStale, c.lost);
        EXPECT_EQ(frame.GetStatusBar()->IsStale(CQuorlStatusBar::kGps), c.lost);

        // The next fix brings it back.
        Feed(frame, 2);
        EXPECT_FALSE(frame.GetGps()->HasGoneSilent());
        EXPECT_EQ(grid.Group(kConsoleGps).captionColour, ConsoleColour::None);
        EXPECT_NE(grid.Row(kConsoleWaypoint, 5).text, "n/a");
        frame.StopEverything();
        GetRouteList().RemoveAll();
    }
}

TEST_F(FrameSourceLoss, ReadOutsBesideTheConsoleAndTheAutopilotFollowTheFixOutAndBack)
{
    ProgramOptions.ProgramMode = kVesselMode;
    input_test::FakeSerialSystem serial;
    const std::shared_ptr<input_test::FakeLine> pilot = AutopilotLine(serial);
    CMainFrame frame(nullptr, &profile);
    SwitchAutopilotOn(frame, serial);
    if (HasFatalFailure())
        return;
    const CConsoleGrid& grid = Console(frame);
    frame.SwitchGpsModeOn();
    ActivateNorthRoute(frame);
    ConnectFrameChartViewLinks(frame);
    CQuorlView::Links().showCourseToSteer();  // what the chart menu's "Course To Steer" does
    const auto* steer = frame.findChild<CCourseToSteerDlg*>();
    ASSERT_NE(steer, nullptr);
    CFrameMonitors& monitors = *frame.GetMonitors();
    const panes::CValueRows& small = monitors.AisTarget()->Rows();
    const panes::CValueRows& large = monitors.LargeAis()->Rows();
    const CQuorlStatusBar& bar = *frame.GetStatusBar();

    // A ship to the north-west crossing eastwards, chosen in the targets list; the cursor ashore.
    Feed(frame, 0);
    Receive(frame, kAisPort, {AisPositionSentence(kTargetMmsi, 50.72, -1.32)});
    emit monitors.AisTargets()->cellDoubleClicked(monitors.AisTargets()->RowOf(kTargetMmsi), 0);
    ASSERT_EQ(monitors.AisTarget()->Mmsi(), kTargetMmsi);
    ReportFrameCursor(frame, tagXY{-1.3 * kRad, 50.8 * kRad});

    const auto cell = [](const panes::CValueRows& pane, int row, const char* name) {
        return FixReadOut{name, [&pane, row] { return pane.Value(row); }, [&pane, row] { return pane.IsLost(row); }};
    };
    const auto barPane = [&bar](int pane, const char* name) {
        return FixReadOut{name, [&bar, pane] { return bar.PaneText(pane); }, [&bar, pane] { return bar.IsPaneLost(pane); }};
    };
    const auto window = [steer](const char* label, const char* name) {
        return FixReadOut{name, [steer, label] { return WindowValue(*steer, QString::fromLatin1(label)); },
                          [steer] { return steer->ShowsLost(); }};
    };
    const CAisTargetsPane& list = *monitors.AisTargets();
    const auto listCell = [&list](int column, const char* name) {
        return FixReadOut{name, [&list, column] { return list.CellText(list.RowOf(kTargetMmsi), column); },
                          [&list, column] { return list.IsLost(list.RowOf(kTargetMmsi), column); }};
    };
    const FixReadOut readOuts[] = {
        barPane(statusbar::kRange, "status bar cursor range"),
        barPane(statusbar::kBearing, "status bar cursor bearing"),
        listCell(CAisTargetsPane::kRange, "AIS targets list range"),
        listCell(CAisTargetsPane::kBearing, "AIS targets list bearing"),
        listCell(CAisTargetsPane::kCpa, "AIS targets list CPA"),
        listCell(CAisTargetsPane::kTcpa, "AIS targets list TCPA"),
        cell(small, CAisPane::kRange, "AIS pane range"),
        cell(small, CAisPane::kBearing, "AIS pane bearing"),
        cell(small, CAisPane::kCpa, "AIS pane CPA"),
        cell(small, CAisPane::kTcpa, "AIS pane TCPA"),
        cell(large, CLargeAisPane::kRange, "large AIS pane range"),
        cell(large, CLargeAisPane::kBearing, "large AIS pane bearing"),
        cell(large, CLargeAisPane::kCpa, "large AIS pane CPA"),
        cell(large, CLargeAisPane::kTcpa, "large AIS pane TCPA"),
        window("Track: ", "course-to-steer track"),
        window("Distance: ", "course-to-steer distance"),
        window("Course to Steer: ", "course to steer"),
    };
    const auto expectLive = [&] {
        for (const FixReadOut& r : readOuts) {
            SCOPED_TRACE(r.name);
            EXPECT_FALSE(r.text().isEmpty());
            EXPECT_NE(r.text(), QStringLiteral("-"));
            EXPECT_NE(r.text(), QStringLiteral("n/a"));
            EXPECT_FALSE(r.lost());
        }
    };
    const auto expectLost = [&] {
        for (const FixReadOut& r : readOuts) {
            SCOPED_TRACE(r.name);
            EXPECT_EQ(r.text(), QStringLiteral("n/a"));
            EXPECT_TRUE(r.lost());
        }
    };
    // The ship's label on the chart, with its range and bearing, its CPA and its crossing of
    // the own course line, as the AIS settings dialog's label options ask for them.
    CAis& ais = *frame.GetAis();
    ais.settings.labelRangeBearing = ais.settings.labelCpa = ais.settings.labelCrossing = true;
    const auto label = [&ais] {
        CAisTarget* target = nullptr;
        return ais.FindTarget(kTargetMmsi, &target) ? ais.GetTargetToolTip(target) : std::string();
    };
    const auto expectLabelLive = [&] {
        CAisTarget* target = nullptr;
        ASSERT_TRUE(ais.FindTarget(kTargetMmsi, &target));
        EXPECT_EQ(label(), target->rangeText + "  " + target->bearingText + "\n" + target->tcpaText + "  " +
                               target->cpaText + "\nXing: " + target->crossingTimeText + " Rng: " +
                               target->crossingRangeText);
        EXPECT_EQ(label().find("n/a"), std::string::npos) << label();
    };
    // While the fix is lost every figure measured from it says so, in the label's own layout.
    const std::string lostLabel = "n/a  n/a\nn/a  n/a\nXing: n/a Rng: n/a";
    // What the autopilot is told: the fix and the steering data valid, and each with its values.
    const auto expectSteering = [&](const char* when) {
        SCOPED_TRACE(when);
        auto sentences = TakeSentences(*pilot);
        ASSERT_EQ(sentences.size(), 4u);
        const auto& gga = sentences["GPGGA"];
        const auto& rmc = sentences["GPRMC"];
        const auto& rmb = sentences["GPRMB"];
        const auto& apb = sentences["GPAPB"];
        ASSERT_TRUE(gga.size() > 8 && rmc.size() > 8 && rmb.size() > 14 && apb.size() > 15);
        EXPECT_EQ(gga[6], "1");
        EXPECT_FALSE(gga[2].empty());
        EXPECT_EQ(rmc[2], "A");
        EXPECT_FALSE(rmc[3].empty());
        EXPECT_EQ(rmb[1], "A");
        EXPECT_FALSE(rmb[2].empty());  // cross-track error
        EXPECT_FALSE(rmb[10].empty());  // range
        EXPECT_EQ(apb[1], "A");
        EXPECT_EQ(apb[2], "A");
        EXPECT_FALSE(apb[3].empty());
        EXPECT_FALSE(apb[13].empty());  // heading to steer
    };

    TakeSentences(*pilot);  // what the first fix sent
    clock.Advance(1);
    Feed(frame, 1);
    Receive(frame, kAisPort, {AisPositionSentence(kTargetMmsi, 50.7201, -1.3195)});
    expectLive();
    expectLabelLive();
    expectSteering("with the feed");

    // The feed stops: every read-out says "n/a" in the lost colour at the tick the GPS group does.
    WaitUntilTheFixIsLost(frame, grid);
    if (HasFatalFailure())
        return;
    expectLost();
    EXPECT_EQ(label(), lostLabel);
    // The ship's next report and the echo sounder's next depth change nothing of that, and
    // the depth's reception tells the autopilot the fix and steering data are not valid, with
    // no value computed from the lost fix.
    clock.Advance(1);
    Receive(frame, kAisPort, {AisPositionSentence(kTargetMmsi, 50.721, -1.318)});
    ASSERT_EQ(monitors.AisTarget()->Mmsi(), kTargetMmsi);
    TakeSentences(*pilot);  // what that reception sent
    clock.Advance(1);
    Receive(frame, kEchoPort, {"$SDDPT,12.0,0.5"});
    expectLost();
    EXPECT_EQ(label(), lostLabel);
    {
        auto sentences = TakeSentences(*pilot);
        for (const char* address : {"GPGGA", "GPRMC", "GPRMB", "GPAPB"}) {
            SCOPED_TRACE(address);
            const std::vector<std::string>& fields = sentences[address];
            ASSERT_GT(fields.size(), 8u);
            // The status fields (the fix quality, the data-valid flags) and the values.
            const std::string name(address);
            if (name == "GPGGA") {
                EXPECT_EQ(fields[6], "0");
                EXPECT_EQ(fields[2], "");  // latitude
                EXPECT_EQ(fields[4], "");  // longitude
            } else if (name == "GPRMC") {
                EXPECT_EQ(fields[2], "V");
                EXPECT_EQ(fields[3], "");
                EXPECT_EQ(fields[7], "");  // SOG
                EXPECT_EQ(fields[8], "");  // COG
            } else if (name == "GPRMB") {
                ASSERT_GT(fields.size(), 14u);
                EXPECT_EQ(fields[1], "V");
                EXPECT_EQ(fields[2], "");  // cross-track error
                EXPECT_EQ(fields[3], "");  // direction to steer
                EXPECT_EQ(fields[10], "");  // range
                EXPECT_EQ(fields[11], "");  // bearing
                EXPECT_EQ(fields[12], "");  // closing speed
                EXPECT_EQ(fields[14], "N");
            } else {
                ASSERT_GT(fields.size(), 15u);
                EXPECT_EQ(fields[1], "V");
                EXPECT_EQ(fields[2], "V");
                EXPECT_EQ(fields[3], "");  // cross-track error
                EXPECT_EQ(fields[4], "");  // direction to steer
                EXPECT_EQ(fields[11], "");  // bearing to the destination
                EXPECT_EQ(fields[13], "");  // heading to steer
                EXPECT_EQ(fields[15], "N");
            }
        }
    }

    // Minutes later still nothing has crept back.
    clock.Advance(120);
    frame.OnTimer(CMainFrame::kClockTimer);
    expectLost();
    EXPECT_EQ(label(), lostLabel);

    // The feed comes back, and every read-out with it. The frame processes a position at
    // most once a second of real time: once that has passed, as it has at sea after a loss,
    // the first fix back is processed at once and ends the loss itself, before the clock's tick.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    clock.Advance(1);
    Feed(frame, 10);
    expectLive();
    expectLabelLive();
    expectSteering("with the feed back");
    frame.StopEverything();
}

// The range filter judges by the range measured from the own fix. While the fix is lost that
// range may be minutes old: a ship hidden as far away then may be close now, so no target is
// hidden by it until the next fix measures again.
TEST_F(FrameSourceLoss, TheRangeFilterHidesNoShipByARangeMeasuredFromTheLostFix)
{
    ProgramOptions.ProgramMode = kVesselMode;
    CMainFrame frame(nullptr, &profile);
    const CConsoleGrid& grid = Console(frame);
    frame.SwitchGpsModeOn();
    CAis& ais = *frame.GetAis();
    ais.settings.rangeFilter = true;  // as the AIS settings dialog sets it: ships within a mile
    ais.settings.rangeFilterDistance = 1;
    Feed(frame, 0);
    // A ship under half a mile to the north-west and one 1.6 miles off.
    Receive(frame, kAisPort, {AisPositionSentence(kTargetMmsi + 1, 50.705, -1.298),
                              AisPositionSentence(kTargetMmsi, 50.72, -1.32)});
    clock.Advance(1);
    Feed(frame, 1);
    ASSERT_EQ(ais.GetCount(), 2);
    EXPECT_EQ(TargetsOnTheChart(frame), 1);

    WaitUntilTheFixIsLost(frame, grid);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(TargetsOnTheChart(frame), 2);
    // The far ship's next report, heard while the fix is lost, hides it no more.
    clock.Advance(1);
    Receive(frame, kAisPort, {AisPositionSentence(kTargetMmsi, 50.7201, -1.3195)});
    EXPECT_EQ(TargetsOnTheChart(frame), 2);

    // The next fix measures again: the far ship is filtered out again.
    clock.Advance(1);
    Feed(frame, 10);
    EXPECT_FALSE(frame.GetGps()->HasGoneSilent());
    EXPECT_EQ(TargetsOnTheChart(frame), 1);
    frame.StopEverything();
}

// Watching AIS only, the targets' figures are measured from the base station, which does not
// move: a GPS that falls silent meanwhile takes nothing from the labels, the panes or the chart.
TEST_F(FrameSourceLoss, WatchingAisOnlyTheTargetsFiguresDoNotFollowTheGps)
{
    CMainFrame frame(nullptr, &profile);
    ProgramOptions.ProgramMode = kAisMonitorMode;  // as Program Options sets it
    frame.GetBaseStation()->position = {-1.3 * kRad, 50.7 * kRad};
    frame.SwitchGpsModeOn();
    CAis& ais = *frame.GetAis();
    ais.settings.labelRangeBearing = true;
    ais.settings.rangeFilter = true;
    ais.settings.rangeFilterDistance = 1;
    CFrameMonitors& monitors = *frame.GetMonitors();
    const panes::CValueRows& large = monitors.LargeAis()->Rows();
    Feed(frame, 0);
    Receive(frame, kAisPort, {AisPositionSentence(kTargetMmsi, 50.72, -1.32)});
    emit monitors.AisTargets()->cellDoubleClicked(monitors.AisTargets()->RowOf(kTargetMmsi), 0);
    ASSERT_EQ(monitors.LargeAis()->Mmsi(), kTargetMmsi);
    const CAisTarget& target = *ais.GetTarget(0);
    const std::string measured = target.rangeText + "  " + target.bearingText;
    ASSERT_NE(target.rangeText.find("Nm"), std::string::npos);  // 1.4 miles from the station
    ASSERT_EQ(ais.GetTargetToolTip(&target), measured);
    ASSERT_EQ(TargetsOnTheChart(frame), 0);

    int waited = 0;
    while (!frame.GetGps()->HasGoneSilent() && waited < 120) {
        clock.Advance(1);
        frame.OnTimer(CMainFrame::kClockTimer);
        ++waited;
    }
    ASSERT_TRUE(frame.GetGps()->HasGoneSilent());
    clock.Advance(1);
    Receive(frame, kAisPort, {AisPositionSentence(kTargetMmsi, 50.7201, -1.3195)});
    EXPECT_EQ(ais.GetTargetToolTip(&target), target.rangeText + "  " + target.bearingText);
    EXPECT_NE(target.rangeText.find("Nm"), std::string::npos);
    EXPECT_EQ(large.Value(CLargeAisPane::kRange), QString::fromStdString(target.rangeText));
    EXPECT_FALSE(large.IsLost(CLargeAisPane::kRange));
    EXPECT_EQ(TargetsOnTheChart(frame), 0);
    frame.StopEverything();
}

// A receiver that loses its fix goes on talking: every second a GGA of quality 0 with empty
// position fields (or, from a receiver that sends no GGA, an RMC marked not valid), its GSA
// and GSV. Its time-out is renewed each second, so the GPS group stays as the receiver says
// ("No Fix"), but from the first such second nothing computed from the last position looks
// live, the autopilot is told the data are not valid, and the vessel neither moves nor is
// drawn as current; the next sentence with a fix brings everything back.
TEST_F(FrameSourceLoss, AReceiverThatSaysItHasNoFixLosesTheDerivedValuesAtOnceThoughItKeepsTalking)
{
    struct Receiver {
        const char* name;
        std::vector<std::string> fix;    // one second with a fix; "hhmmss" is the time
        std::vector<std::string> noFix;  // one second without
    };
    const Receiver receivers[] = {
        {"GGA and RMC",
         {"$GPGGA,hhmmss,5042.000,N,00117.500,W,1,09,0.9,5.0,M,47.0,M,,",
          "$GPRMC,hhmmss,A,5042.000,N,00117.500,W,5.0,000.0,151226,,,A"},
         {"$GPGGA,hhmmss,,,,,0,00,99.9,,M,,M,,", "$GPRMC,hhmmss,V,,,,,,,151226,,,N",
          "$GPGSA,A,1,,,,,,,,,,,,,99.9,99.9,99.9", "$GPGSV,1,1,02,05,40,083,,12,22,301,"}},
        {"RMC only",
         {"$GPRMC,hhmmss,A,5042.000,N,00117.500,W,5.0,000.0,151226,,,A"},
         {"$GPRMC,hhmmss,V,,,,,,,151226,,,N", "$GPGSA,A,1,,,,,,,,,,,,,99.9,99.9,99.9",
          "$GPGSV,1,1,02,05,40,083,,12,22,301,"}},
    };
    for (const Receiver& receiver : receivers) {
        SCOPED_TRACE(receiver.name);
        ProgramOptions.ProgramMode = kVesselMode;
        input_test::FakeSerialSystem serial;
        const std::shared_ptr<input_test::FakeLine> pilot = AutopilotLine(serial);
        CMainFrame frame(nullptr, &profile);
        SwitchAutopilotOn(frame, serial);
        if (HasFatalFailure())
            return;
        const CConsoleGrid& grid = Console(frame);
        CVessel& vessel = *frame.GetVessel();
        frame.SwitchGpsModeOn();
        ActivateNorthRoute(frame);
        CFrameMonitors& monitors = *frame.GetMonitors();
        const panes::CValueRows& largeGps = monitors.LargeGps()->Rows();
        const panes::CValueRows& largeAis = monitors.LargeAis()->Rows();
        CLeftRightIndicatorView* leftRight = monitors.LeftRight();
        CRollingRoadPane* road = monitors.RollingRoad();
        ASSERT_NE(leftRight, nullptr);
        ASSERT_NE(road, nullptr);
        const CQuorlStatusBar& bar = *frame.GetStatusBar();

        int second = 0;
        const auto send = [&](const std::vector<std::string>& lines) {
            char time[16];
            std::snprintf(time, sizeof time, "1200%02d.00", second % 60);
            std::vector<std::string> bodies;
            for (std::string line : lines) {
                if (const std::size_t at = line.find("hhmmss"); at != std::string::npos)
                    line.replace(at, 6, time);
                bodies.push_back(line);
            }
            clock.Advance(1);
            ++second;
            Receive(frame, kGpsPort, bodies);
            frame.OnTimer(CMainFrame::kClockTimer);
        };
        // What the autopilot was last told: the fix quality, the RMC's, RMB's and APB's
        // data-valid flags, and whether the RMB carries a cross-track error.
        const auto toldThePilot = [&pilot] {
            auto sentences = TakeSentences(*pilot);
            std::string told;
            for (const auto& [address, at] : std::vector<std::pair<std::string, std::size_t>>{
                     {"GPGGA", 6}, {"GPRMC", 2}, {"GPRMB", 1}, {"GPAPB", 1}})
                told += (sentences[address].size() > at ? sentences[address][at] : std::string("-")) + " ";
            const std::vector<std::string>& rmb = sentences["GPRMB"];
            return told + (rmb.size() > 2 && !rmb[2].empty() ? "XTE" : "no XTE");
        };
        const auto expectLive = [&](const char* when) {
            SCOPED_TRACE(when);
            ExpectDerivedRowsLive(grid);
            EXPECT_EQ(grid.Group(kConsoleGps).captionColour, ConsoleColour::None);
            EXPECT_NE(grid.Row(kConsoleGps, 1).text, "n/a");  // the latitude
            EXPECT_FALSE(vessel.positionStale);
            EXPECT_FALSE(bar.IsStale(CQuorlStatusBar::kGps));
            EXPECT_NE(bar.PaneText(statusbar::kRange), QStringLiteral("n/a"));
            EXPECT_FALSE(leftRight->IsLost());
            EXPECT_FALSE(road->IsLost());
            EXPECT_FALSE(largeGps.IsLost(CLargeGpsPane::kLatitude));
            EXPECT_FALSE(largeAis.IsLost(CLargeAisPane::kRange));
            EXPECT_EQ(toldThePilot(), "1 A A A XTE");
        };

        quorl::test::TempDir logs;
        StartLogBook(frame, logs.folder());
        send(receiver.fix);
        Receive(frame, kAisPort, {AisPositionSentence(kTargetMmsi, 50.72, -1.32)});
        emit monitors.AisTargets()->cellDoubleClicked(monitors.AisTargets()->RowOf(kTargetMmsi), 0);
        ASSERT_EQ(monitors.LargeAis()->Mmsi(), kTargetMmsi);
        ReportFrameCursor(frame, tagXY{-1.3 * kRad, 50.8 * kRad});
        TakeSentences(*pilot);
        send(receiver.fix);
        const tagXY lastFix = vessel.position;
        expectLive("with the fix");
        // The ship's figures as the last fix measured them, and the logbook's rows so far.
        const CAisTarget& ship = *frame.GetAis()->GetTarget(0);
        const auto figures = [&ship] {
            return ship.rangeText + " " + ship.bearingText + " " + ship.cpaText + " " + ship.tcpaText;
        };
        const std::string figuresAtFix = figures();
        ASSERT_FALSE(ship.cpaText.empty());
        const std::size_t rowsAtFix = LogRows(frame).size();
        ASSERT_GT(rowsAtFix, 0u);

        // The fix is lost: from the first second without it, well within the time-out. The
        // frame processes a position at most once a second of real time: that second has
        // passed, so the first sentences without a fix reach the vessel.
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));
        for (int s = 0; s < 3; ++s) {
            // The GPS icon's flash of the last fix has run out.
            frame.GetStatusBar()->OnFlashTimer(CQuorlStatusBar::kGps);
            send(receiver.noFix);
            SCOPED_TRACE("second " + std::to_string(s + 1) + " without a fix");
            // No sentence without a fix lights the GPS icon, or measures the ship's figures
            // again from the last position while the ship moves on.
            EXPECT_FALSE(bar.IsFlashing(statusbar::kGpsIcon));
            EXPECT_EQ(bar.PaneIcon(statusbar::kGpsIcon), statusbar::Icon::Stale);
            EXPECT_EQ(figures(), figuresAtFix);
            Receive(frame, kAisPort, {AisPositionSentence(kTargetMmsi, 50.72 + 0.002 * (s + 1), -1.32)});
            EXPECT_FALSE(frame.GetGps()->HasGoneSilent());
            EXPECT_TRUE(frame.GetGps()->IsFixLost());
            for (const DerivedRow& d : kDerivedRows) {
                SCOPED_TRACE(d.name);
                EXPECT_EQ(grid.Row(d.group, d.row).text, "n/a");
                EXPECT_EQ(grid.Row(d.group, d.row).colour, ConsoleColour::Error);
            }
            // The GPS group says what the receiver says; its position is not shown as current.
            EXPECT_NE(grid.Group(kConsoleGps).captionColour, ConsoleColour::Error);
            EXPECT_EQ(grid.Row(kConsoleGps, 0).text, "No Fix");
            EXPECT_EQ(grid.Row(kConsoleGps, 1).text, "n/a");
            EXPECT_EQ(largeGps.Value(CLargeGpsPane::kFix), QStringLiteral("No fix"));
            EXPECT_TRUE(largeGps.IsLost(CLargeGpsPane::kLatitude));
            EXPECT_TRUE(vessel.positionStale);  // the red ring, no predictor
            EXPECT_TRUE(bar.IsStale(CQuorlStatusBar::kGps));
            EXPECT_EQ(bar.PaneText(statusbar::kRange), QStringLiteral("n/a"));
            EXPECT_TRUE(leftRight->IsLost());
            EXPECT_TRUE(road->IsLost());
            EXPECT_TRUE(largeAis.IsLost(CLargeAisPane::kRange));
            EXPECT_EQ(toldThePilot(), "0 V V V no XTE");
            // The empty position fields move nothing.
            EXPECT_EQ(vessel.position.x, lastFix.x);
            EXPECT_EQ(vessel.position.y, lastFix.y);
        }
        // The vessel's rows in the logbook meanwhile record the lost fix, not the last one.
        {
            const std::vector<tagLogBookRecord> rows = LogRows(frame);
            int vesselRows = 0;
            for (std::size_t r = rowsAtFix; r < rows.size(); ++r) {
                if (rows[r].id != "VESL")
                    continue;
                ++vesselRows;
                ExpectNoFixRecorded(rows[r]);
            }
            EXPECT_GE(vesselRows, 1);
        }

        // The next sentence with a fix brings it all back. The frame processes a position at
        // most once a second of real time, as at sea after a loss.
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));
        send(receiver.fix);
        EXPECT_FALSE(frame.GetGps()->IsFixLost());
        expectLive("with the fix back");
        EXPECT_TRUE(bar.IsFlashing(statusbar::kGpsIcon));
        EXPECT_NE(figures(), figuresAtFix);  // measured again, from the new fix
        {
            const tagLogBookRecord row = LogRows(frame).back();
            EXPECT_EQ(row.id, "VESL");
            EXPECT_NEAR(row.latitude, 50.7, 1e-9);
            EXPECT_EQ(row.sog, 5.0);
        }
        frame.StopEverything();
        GetRouteList().RemoveAll();
    }
}

// The GPS falls silent while the gyro and the echo sounder go on talking. Their data still
// bring the vessel's processing round and the logbook its vessel and depth rows, but from the
// moment the fix is lost none of those rows records the last position, its fix quality,
// speed or course as current: they say "No Fix", and keep the heading and the depth, which
// are current. The first fix back is recorded as a fix again.
TEST_F(FrameSourceLoss, TheLogBookRecordsNoLostFixAsCurrentWhileTheGyroAndSounderTalk)
{
    ProgramOptions.ProgramMode = kVesselMode;
    quorl::test::TempDir logs;
    CMainFrame frame(nullptr, &profile);
    const CConsoleGrid& grid = Console(frame);
    SwitchInstrumentsOn(frame);
    StartLogBook(frame, logs.folder());
    const auto heardWithoutTheGps = [&] {
        clock.Advance(1);
        Receive(frame, kEchoPort, {"$HEHDT,010.0,T", "$SDDPT,12.0,0.5"});
        frame.OnTimer(CMainFrame::kClockTimer);
    };
    const auto rowKinds = [](const std::vector<tagLogBookRecord>& rows, std::size_t from) {
        std::map<std::string, int> kinds;
        for (std::size_t r = from; r < rows.size(); ++r)
            ++kinds[rows[r].id];
        return kinds;
    };

    Feed(frame, 0);
    clock.Advance(1);
    Feed(frame, 1);
    std::vector<tagLogBookRecord> rows = LogRows(frame);
    ASSERT_GE(rowKinds(rows, 0)["VESL"], 1);
    ASSERT_GE(rowKinds(rows, 0)["DPTH"], 1);
    for (const tagLogBookRecord& row : rows) {
        EXPECT_NEAR(row.latitude, 50.7, 1e-9) << row.id;
        EXPECT_EQ(row.quality, row.id == "VESL" ? "3D Fix" : "") << row.id;
    }

    // Second by second, the gyro and the sounder alone, until the GPS group says the fix is lost.
    int waited = 0;
    while (grid.Group(kConsoleGps).captionColour != ConsoleColour::Error && waited < 120) {
        heardWithoutTheGps();
        ++waited;
    }
    ASSERT_EQ(grid.Group(kConsoleGps).captionColour, ConsoleColour::Error);
    const std::size_t atLoss = LogRows(frame).size();
    // A minute of it. The frame processes a position at most once a second of real time.
    for (int second = 0; second < 60; ++second) {
        if (second % 20 == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1100));
        heardWithoutTheGps();
    }
    rows = LogRows(frame);
    std::map<std::string, int> kinds = rowKinds(rows, atLoss);
    EXPECT_EQ(kinds["DPTH"], 60);
    EXPECT_GE(kinds["VESL"], 3);
    for (std::size_t r = atLoss; r < rows.size(); ++r) {
        ExpectNoFixRecorded(rows[r]);
        if (rows[r].id == "VESL")
            EXPECT_EQ(rows[r].heading, 10.0);
        else
            EXPECT_EQ(rows[r].depth, 12.0);
    }

    // The fix comes back, and is recorded as one.
    const std::size_t beforeFix = rows.size();
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    clock.Advance(1);
    Feed(frame, 10);
    rows = LogRows(frame);
    kinds = rowKinds(rows, beforeFix);
    EXPECT_EQ(kinds["VESL"], 1);
    EXPECT_EQ(kinds["DPTH"], 1);
    for (std::size_t r = beforeFix; r < rows.size(); ++r) {
        EXPECT_NEAR(rows[r].latitude, 50.7, 1e-9) << rows[r].id;
        EXPECT_NE(rows[r].quality, "No Fix") << rows[r].id;
    }
    frame.StopEverything();
}

// The fix comes back somewhere else after a loss (the vessel went on meanwhile). The rows of
// the turn that brought it, the depth's included, are written from that fix: none carries the
// position from before the loss as current, though the vessel itself takes the new fix only
// when the frame processes a position.
TEST_F(FrameSourceLoss, TheFirstRowsAfterALossCarryTheFixThatEndedIt)
{
    ProgramOptions.ProgramMode = kVesselMode;
    quorl::test::TempDir logs;
    CMainFrame frame(nullptr, &profile);
    const CConsoleGrid& grid = Console(frame);
    SwitchInstrumentsOn(frame);
    StartLogBook(frame, logs.folder());
    // One second of the feed with the fix at `minutes` past 50 N, 1 17.5' W.
    int second = 0;
    const auto feedAt = [&](double minutes) {
        char lat[16], time[16];
        std::snprintf(lat, sizeof lat, "50%06.3f", minutes);
        std::snprintf(time, sizeof time, "1200%02d.00", ++second % 60);
        clock.Advance(1);
        Receive(frame, kGpsPort,
                {std::string("$GPGGA,") + time + "," + lat + ",N,00117.500,W,1,09,0.9,5.0,M,47.0,M,,",
                 std::string("$GPRMC,") + time + ",A," + lat + ",N,00117.500,W,5.0,000.0,151226,,,A",
                 "$HEHDT,010.0,T", "$SDDPT,12.0,0.5"});
        frame.OnTimer(CMainFrame::kClockTimer);
    };

    feedAt(42.0);
    feedAt(42.0);
    ASSERT_FALSE(LogRows(frame).empty());
    // The GPS falls silent while the gyro and the sounder talk on, until the fix is lost.
    int waited = 0;
    while (grid.Group(kConsoleGps).captionColour != ConsoleColour::Error && waited < 120) {
        clock.Advance(1);
        Receive(frame, kEchoPort, {"$HEHDT,010.0,T", "$SDDPT,12.0,0.5"});
        frame.OnTimer(CMainFrame::kClockTimer);
        ++waited;
    }
    ASSERT_EQ(grid.Group(kConsoleGps).captionColour, ConsoleColour::Error);

    // The fix comes back a mile further north. The frame processes a position at most once a
    // second of real time: that second has passed, as at sea after a loss.
    const std::size_t beforeFix = LogRows(frame).size();
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    feedAt(43.0);
    const std::vector<tagLogBookRecord> rows = LogRows(frame);
    std::map<std::string, int> firsts;
    for (std::size_t r = beforeFix; r < rows.size(); ++r) {
        if (firsts[rows[r].id]++ > 0)
            continue;
        SCOPED_TRACE("the first " + rows[r].id + " row after the loss");
        EXPECT_NEAR(rows[r].latitude, 50.0 + 43.0 / 60.0, 1e-9);
        EXPECT_NE(rows[r].quality, "No Fix");
    }
    EXPECT_EQ(firsts["DPTH"], 1);
    EXPECT_EQ(firsts["VESL"], 1);
    frame.StopEverything();
}

// The console's tidal stream is the stream at the vessel's fix. With no fix yet, or no stream
// known where the vessel is, its set and drift read "n/a" in the lost colour, never a stream
// of 0 in the ordinary colour; a diamond's stream at the fix reads in the ordinary colour, and
// a lost fix takes it away again.
TEST_F(FrameSourceLoss, TidalSetAndDriftReadNotAvailableWithoutAFixOrAKnownStream)
{
    ProgramOptions.ProgramMode = kVesselMode;
    CMainFrame frame(nullptr, &profile);
    const CConsoleGrid& grid = Console(frame);
    SwitchInstrumentsOn(frame);
    auto& diamonds = frame.GetTidalDiamond()->diamonds;
    diamonds.clear();  // no tide data
    const auto expectNotAvailable = [&grid](const char* when) {
        SCOPED_TRACE(when);
        ASSERT_TRUE(grid.Group(kConsoleTidalStream).visible);
        for (int r : {0, 1}) {
            const ConsoleRow& row = grid.Row(kConsoleTidalStream, r);
            EXPECT_TRUE(row.visible) << row.caption;
            EXPECT_EQ(row.text, "n/a") << row.caption;
            EXPECT_EQ(row.colour, ConsoleColour::Error) << row.caption;
        }
    };

    // The gyro and the sounder talk; there has been no fix.
    Receive(frame, kEchoPort, {"$HEHDT,010.0,T", "$SDDPT,12.0,0.5"});
    frame.OnTimer(CMainFrame::kClockTimer);
    expectNotAvailable("no fix, no tide data");

    // A fix; still no tide data. The frame processes a position at most once a second.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    clock.Advance(1);
    Feed(frame, 1);
    ASSERT_TRUE(frame.GetVessel()->HasPosition());
    expectNotAvailable("no tide data");

    // A diamond at the fix, whose standard port had high water two hours ago: its stream now.
    CStandardPort port = tidetest::MakePort();
    port.days.front()->points.clear();
    const std::int64_t now = GetSystemTimeAsTimeT();
    for (int i = -4; i <= 4; ++i) {
        auto p = std::make_unique<TurningPointDef>();
        p->time = now - 7200 + i * 6 * 3600;
        p->highWater = (i % 2) == 0;
        port.days.front()->points.push_back(std::move(p));
    }
    auto diamond = std::make_unique<TidalDiamondDef>(tidetest::Diamond049A());
    diamond->standardPort = &port;
    diamond->position = frame.GetVessel()->position;
    diamonds.push_back(std::move(diamond));
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    clock.Advance(1);
    Feed(frame, 2);
    EXPECT_EQ(grid.Group(kConsoleTidalStream).caption, "Tidal Diamond 049A");
    for (int r : {0, 1}) {
        const ConsoleRow& row = grid.Row(kConsoleTidalStream, r);
        EXPECT_TRUE(row.visible) << row.caption;
        EXPECT_NE(row.text, "n/a") << row.caption;
        EXPECT_FALSE(row.text.empty()) << row.caption;
        EXPECT_EQ(row.colour, ConsoleColour::None) << row.caption;
    }

    // The fix is lost: the stream at the last position is not shown as current.
    WaitUntilTheFixIsLost(frame, grid);
    if (HasFatalFailure())
        return;
    expectNotAvailable("the fix lost");
    frame.StopEverything();
    diamonds.clear();
}
