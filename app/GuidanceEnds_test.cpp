// The guidance of a followed route ends wholly, whatever ends it: the route is no longer active
// (its flag, its active point, the route list's active route), the vessel steers to nothing,
// the autopilot is sent no RMB or APB, and the console's waypoint rows and the target's alarm
// rows go. Ended by the navigation console's "Deactvate Waypoint" button, and by the route
// losing its last point.
#include "app/AppTestSupport.h"
#include "app/ConsolePane.h"
#include "app/FrameLayout.h"
#include "app/FrameMonitors.h"
#include "app/FrameTestFixture.h"
#include "app/MainFrame.h"
#include "app/NmeaTestSentences.h"
#include "app/ObjectCommands.h"
#include "foundation/DelimitedText.h"
#include "foundation/NotAvailable.h"
#include "foundation/RegisteredMessages.h"
#include "instruments/ComArray.h"
#include "instruments/InputMessages.h"
#include "instruments/InputTestSupport.h"
#include "instruments/InstrumentTestSupport.h"
#include "instruments/ReceiveBuffer.h"
#include "instruments/Vessel.h"
#include "outside/guidance/GuidancePanes.h"
#include "outside/helmsby/AutoPilot.h"
#include "outside/panes/PropertyGrid.h"
#include "platform/qt/MessagePosting.h"
#include "routes/Route.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"
#include "tests/support/EventWait.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::uint16_t kGpsPort = 3;
constexpr std::uint16_t kPilotPort = 5;
// The console's rows looked at: the waypoint's name, the off-track alarm and the arrival row
// with its button.
constexpr int kWpName = 0;
constexpr int kAlarmXte = 0;
constexpr int kAlarmWaypoint = 2;

class GuidanceEnds : public FrameTestFixture {
protected:
    void TearDown() override
    {
        GetRouteList().RemoveAll();
        GetWaypointList().RemoveAll();
        FrameTestFixture::TearDown();
    }

    // The GPS and the autopilot on a serial line of its own, switched on as their settings do.
    void SwitchNavigationOn(CMainFrame& frame)
    {
        frame.SwitchGpsModeOn();
        frame.GetVessel()->recentreVesselOnScreen = false;
        pilot = serial.Add("/dev/fake-pilot");
        pilot->anyRate = true;
        input_test::WritePortFile(kPilotPort, "/dev/fake-pilot", 4800, true);
        CComArray& ports = *frame.GetComArray();
        ASSERT_EQ(ports.OpenPorts(frame.Port(), &serial, true), 1);
        ports.StartReaders();
        ASSERT_TRUE(ProcessEventsUntil([&ports] { return ports.FindOpenPort(kPilotPort) != nullptr; }));
        frame.GetAutoPilot()->settings.active = true;
        frame.GetAutoPilot()->settings.portNo = kPilotPort;
    }

    void Receive(CMainFrame& frame, std::string body)
    {
        AppendNmeaChecksum(body);
        auto buffer = std::make_shared<CReceiveBuffer>();
        buffer->Write(body + "\r\n");
        platform::qt::SendRegisteredMessage(&frame, UM_RECEIVE_DATA, kGpsPort, 0, std::any(ReceiveBufferPtr(buffer)));
    }

    // A fix at 50 42' N 1 18' W, processed as the frame processes a new position; then one
    // round of what the autopilot is sent, from one GGA to the next.
    std::map<std::string, std::vector<std::string>> Fix(CMainFrame& frame)
    {
        const std::string rmc = "$GPRMC,120000.00,A,5042.0000,N,00118.0000,W,5.0,000.0,151226,,,A";
        {
            std::lock_guard guard(pilot->lock);
            pilot->fromPort.clear();
        }
        clock.Advance(1);
        Receive(frame, rmc);
        frame.GetSentenceDispatch()->ProcessNewPosition();
        for (int round = 0; round < 2; ++round) {
            clock.Advance(1);
            Receive(frame, rmc);
        }
        std::string written;
        {
            std::unique_lock guard(pilot->lock);
            const auto ggas = [this] {
                int n = 0;
                for (std::size_t at = pilot->fromPort.find("$GPGGA"); at != std::string::npos;
                     at = pilot->fromPort.find("$GPGGA", at + 1))
                    ++n;
                return n;
            };
            EXPECT_TRUE(pilot->changed.wait_for(guard, std::chrono::seconds(10), [&] { return ggas() >= 3; }))
                << pilot->fromPort;
            written = pilot->fromPort;
        }
        const std::size_t first = written.find("$GPGGA");
        const std::size_t second = first == std::string::npos ? first : written.find("$GPGGA", first + 1);
        const std::size_t third = second == std::string::npos ? second : written.find("$GPGGA", second + 1);
        return NmeaSentencesByAddress(third == std::string::npos ? std::string() : written.substr(second, third - second));
    }

    static const CConsoleGrid& Console(CMainFrame& frame)
    {
        auto* console = qobject_cast<CConsolePane*>(frame.GetPane(framelayout::kConsolePane));
        EXPECT_NE(console, nullptr);
        return console->Values().Grid();
    }

    // "North" from SOUTH to NORTH, activated from the Routes menu as the user does, with the GPS
    // and the autopilot on; the vessel within NORTH's arrival circle of 10 miles, so that the
    // arrival row and its button show. Then a first fix, which steers to NORTH.
    CRoute& FollowNorth(CMainFrame& frame)
    {
        frame.GetVessel()->active = true;
        CRoute north = NorthRoute();
        north.GetPointAt(2)->waypoint.arrivalRadius = 10.0;
        CRouteList& routes = GetRouteList();
        routes.Add(north);
        QAction* activate = frame.FindMenuCommand(objcommands::kActivateRoute);
        EXPECT_NE(activate, nullptr);
        emit qobject_cast<QMenu*>(activate->parent())->aboutToShow();
        activate->trigger();
        CRoute& route = *routes.GetAt(1);
        EXPECT_EQ(frame.GetVessel()->GetActiveRoute(), &route);
        SwitchNavigationOn(frame);

        auto sentences = Fix(frame);
        EXPECT_EQ(frame.GetVessel()->GetActiveWaypoint(), &route.GetPointAt(2)->waypoint);
        EXPECT_GT(sentences["GPRMB"].size(), 5u);
        EXPECT_EQ(sentences["GPRMB"].size() > 5 ? sentences["GPRMB"][5] : std::string(), "NORTH");
        const CConsoleGrid& grid = Console(frame);
        EXPECT_TRUE(grid.Group(kConsoleWaypoint).visible);
        EXPECT_EQ(grid.Row(kConsoleWaypoint, kWpName).text, "NORTH");
        EXPECT_TRUE(grid.Row(kConsoleAlarms, kAlarmWaypoint).visible);
        return route;
    }

    // Nothing is steered to any more, and the route is not active.
    static void ExpectGuidanceEnded(CMainFrame& frame, const CRoute& route)
    {
        const CVessel& vessel = *frame.GetVessel();
        EXPECT_FALSE(route.active);
        EXPECT_EQ(route.activePoint, -1);
        EXPECT_EQ(GetRouteList().activeIndex, -1);
        for (int p = 1; p <= route.GetPointCount(); ++p)
            EXPECT_FALSE(route.GetPointAt(p)->waypoint.active) << p;
        EXPECT_EQ(vessel.GetActiveRoute(), nullptr);
        EXPECT_EQ(vessel.GetActiveWaypoint(), nullptr);
        const CConsoleGrid& grid = Console(frame);
        EXPECT_FALSE(grid.Group(kConsoleWaypoint).visible);
        EXPECT_FALSE(grid.Row(kConsoleAlarms, kAlarmWaypoint).visible);
        EXPECT_FALSE(grid.Row(kConsoleAlarms, kAlarmXte).visible);
        EXPECT_TRUE(frame.GetMonitors()->RollingRoad()->Legs().empty());
    }

    // The next fix: the autopilot is sent the fix, and no waypoint to steer to.
    void ExpectNothingSteeredAtTheNextFix(CMainFrame& frame, const CRoute& route)
    {
        const auto sentences = Fix(frame);
        EXPECT_EQ(sentences.count("GPGGA"), 1u);
        EXPECT_EQ(sentences.count("GPRMB"), 0u);
        EXPECT_EQ(sentences.count("GPAPB"), 0u);
        ExpectGuidanceEnded(frame, route);
    }

    instruments_test::SteppedClock clock;  // the devices' clock: the autopilot's interval
    input_test::FakeSerialSystem serial;
    std::shared_ptr<input_test::FakeLine> pilot;
};

TEST_F(GuidanceEnds, TheConsoleButtonEndsTheGuidanceOfTheFollowedRoute)
{
    CMainFrame frame(nullptr, &profile);
    CRoute& route = FollowNorth(frame);
    ASSERT_FALSE(HasFailure());

    // The button, pressed in the console's own grid: the rows of the target go at once.
    auto* console = qobject_cast<CConsolePane*>(frame.GetPane(framelayout::kConsolePane));
    QTreeWidgetItem* row = console->Grid()->topLevelItem(kConsoleAlarms)->child(kAlarmWaypoint);
    auto* button = qobject_cast<QPushButton*>(console->Grid()->itemWidget(row, 1));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("Deactvate Waypoint"));
    button->click();
    ExpectGuidanceEnded(frame, route);
    ExpectNothingSteeredAtTheNextFix(frame, route);
    frame.StopEverything();
}

// No control of the program leaves a followed route without points (the route's pages, menus
// and tools keep two, or remove the route whole); the route list's own removal does, here.
TEST_F(GuidanceEnds, ARouteLeftWithNoPointsIsNoLongerFollowed)
{
    CMainFrame frame(nullptr, &profile);
    CRoute& route = FollowNorth(frame);
    ASSERT_FALSE(HasFailure());
    ASSERT_NE(frame.GetVessel()->distanceToGo, kNoValue);

    ASSERT_EQ(route.DeletePoints(1, route.GetPointCount()), 1);
    ASSERT_EQ(route.GetPointCount(), 0);
    ExpectNothingSteeredAtTheNextFix(frame, route);
    EXPECT_EQ(frame.GetVessel()->distanceToGo, kNoValue);
    EXPECT_EQ(frame.GetVessel()->GetNavigationMode(), kNavigateNothing);
    frame.StopEverything();
}

}  // namespace
