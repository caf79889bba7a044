// The guidance of a followed route ends wholly, whatever ends it: the route is no longer active
// (its flag, its active point, the route list's active route), the vessel steers to nothing,
// the autopilot is sent no RMB or APB, and the console's waypoint rows and the target's alarm
// rows go. Ended by the navigation console's "Deactvate Waypoint" button, and by the route
// losing its last point.
#include "app/ConsolePane.h"
#include "app/FrameMonitors.h"
#include "app/MainFrame.h"
#include "app/ObjectCommands.h"
#include "app/PilotFrameFixture.h"
#include "foundation/NotAvailable.h"
#include "instruments/Vessel.h"
#include "outside/guidance/GuidancePanes.h"
#include "outside/panes/PropertyGrid.h"
#include "routes/Route.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>

#include <string>

namespace {

// The console's rows looked at: the waypoint's name, the off-track alarm and the arrival row
// with its button.
constexpr int kWpName = 0;
constexpr int kAlarmXte = 0;
constexpr int kAlarmWaypoint = 2;

class GuidanceEnds : public PilotFrameFixture {
protected:
    void TearDown() override
    {
        GetRouteList().RemoveAll();
        GetWaypointList().RemoveAll();
        FrameTestFixture::TearDown();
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
        EXPECT_EQ(RmbName(sentences), "NORTH");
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
