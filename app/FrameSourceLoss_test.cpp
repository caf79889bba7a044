// What a skipper sees when a source stops: every value computed from the lost fix, heading or
// depth reads "n/a" in the lost colour (in the console's groups, its alarm rows and the
// steering panes) as soon as the source's own group does, and comes back with the source. A
// serial port that times out takes its GPS with it at once.
#include "app/AppTestSupport.h"
#include "app/ConsolePane.h"
#include "app/FrameLayout.h"
#include "app/FrameMeasuring.h"
#include "app/FrameMonitors.h"
#include "app/FrameTestFixture.h"
#include "app/MainFrame.h"
#include "app/ObjectCommands.h"
#include "app/QuorlStatusBar.h"
#include "foundation/DelimitedText.h"
#include "foundation/ProgramOptions.h"
#include "foundation/RegisteredMessages.h"
#include "instruments/BathyUnit.h"
#include "instruments/Gps.h"
#include "instruments/Gyro.h"
#include "instruments/InputMessages.h"
#include "instruments/InstrumentTestSupport.h"
#include "instruments/ReceiveBuffer.h"
#include "instruments/SentenceType.h"
#include "instruments/Vessel.h"
#include "outside/depthex/EchoSounderPane.h"
#include "outside/guidance/GuidancePanes.h"
#include "outside/panes/ValueRows.h"
#include "outside/zivav/LargePanes.h"
#include "platform/qt/MessagePosting.h"
#include "routes/Route.h"
#include "routes/RouteList.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr double kRad = 3.14159265358979323846 / 180.0;
constexpr std::uint16_t kGpsPort = 3;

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
    frame.GetGyro()->m_headingSentenceType = kSentenceHDT;
    frame.GetEchoSounder()->m_active = true;
    frame.SwitchGpsModeOn();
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
    int waited = 0;
    while (grid.Group(kConsoleGps).captionColour != ConsoleColour::Error && waited < 120) {
        clock.Advance(1);
        frame.OnTimer(CMainFrame::kClockTimer);
        ++waited;
    }
    ASSERT_EQ(grid.Group(kConsoleGps).captionColour, ConsoleColour::Error) << "after " << waited << " s";
    EXPECT_LE(waited, frame.GetGps()->m_interval + 1);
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
