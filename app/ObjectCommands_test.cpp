// Adding single objects by keyboard, the All Labels entries and the enable rules of the
// object items, with the dialogs scripted as editors.

#include "app/ObjectCommands.h"

#include <gtest/gtest.h>

#include "controls/TestSettingsDrive.h"
#include "foundation/DataFolders.h"
#include "foundation/ProgramOptions.h"
#include "instruments/ComArray.h"
#include "instruments/Gps.h"
#include "outside/notifex/RecordingSink.h"
#include "routes/ActivationTestFakes.h"
#include "routes/BoundaryList.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"

namespace {

using namespace objcommands;
using activation_test::At;

// Checks each command against four states, each built on the one before: nothing open, empty
// databases, databases with objects, and everything active.
TEST(ObjectCommandRules, ItemsFollowTheDatabasesAndTheChartWindow)
{
    ObjectState none;
    ObjectState open;
    open.routesOpen = open.waypointsOpen = open.boundariesOpen = true;
    ObjectState filled = open;
    filled.routeCount = 1;
    filled.waypointCount = 2;
    ObjectState active = filled;
    // Each of these three flags enables one more item: kActivateRouteWaypoint needs the active
    // route, kAddWaypointByMouse the chart window and kExportToGps the GPS.
    active.routeActive = true;
    active.chartWindow = true;
    active.gpsEnabled = true;
    // The four flags are the expected `enabled` in the states of the same names. The last two
    // commands have no rule of their own and so are enabled even with nothing open.
    struct Case {
        int command;
        bool none, open, filled, active;
    } cases[] = {
        {kAddRouteByKeyboard, false, true, true, true},
        {kMergeRoute, false, true, true, true},
        {kRouteFromWaypoints, false, false, true, true},
        {kAddWaypointByKeyboard, false, true, true, true},
        {kAddWaypointByMouse, false, false, false, true},
        {kAddBoundaryByKeyboard, false, true, true, true},
        {kActivateRoute, false, false, true, true},
        {kActivateRouteWaypoint, false, false, false, true},
        {kActivateDatabaseWaypoint, false, false, true, true},
        {kExportToGps, false, false, false, true},
        {kLoadPlnFile, true, true, true, true},
        {kExtractWaypoints, true, true, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ObjectItemRule(c.command, none).enabled, c.none) << c.command;
        EXPECT_EQ(ObjectItemRule(c.command, open).enabled, c.open) << c.command;
        EXPECT_EQ(ObjectItemRule(c.command, filled).enabled, c.filled) << c.command;
        EXPECT_EQ(ObjectItemRule(c.command, active).enabled, c.active) << c.command;
    }
}

// Points the three database folders at those of the test's settings drive and puts the folders and
// program options back afterwards, so that one test's changes do not reach the next.
class ObjectCommandsTest : public ::testing::Test {
protected:
    ObjectCommandsTest()
    {
        SetWaypointDatabaseFolder(GetWaypointsFolder());
        SetRouteDatabaseFolder(GetRoutesFolder());
        SetBoundaryFolder(GetBoundariesFolder());
    }
    ~ObjectCommandsTest() override
    {
        SetWaypointDatabaseFolder("");
        SetRouteDatabaseFolder("");
        SetBoundaryFolder("");
        ProgramOptions = saved;
    }
    // As a member it is built before the constructor body asks for the folders, and it is
    // destroyed only after the destructor body has reset them.
    TestSettingsDrive drive;
    notifex::RecordingSink sink;
    // Copied before a test body runs, since tests change the global options directly.
    ProgramOptionsDef saved = ProgramOptions;
    int redraws = 0;
    // Captures `this`, so each call counts in this fixture's `redraws`.
    std::function<void()> redraw = [this] { ++redraws; };
};

TEST_F(ObjectCommandsTest, AllLabelsSetsEveryWaypointAndChecksTheCommonMode)
{
    CWaypointList list;
    list.name = "WDB1";
    // With an empty list every entry is disabled, even though the datum has a grid.
    for (int mode = 0; mode < 7; ++mode)
        EXPECT_FALSE(AllLabelsRule(list, kAllLabelsModes[mode], true).enabled);
    list.Add(At("A", 50, -1));
    list.Add(At("B", 51, -1));
    EXPECT_EQ(SetAllLabels(list, 5), 1);
    EXPECT_EQ(AllLabelsRule(list, 5, true), (menurules::ItemState{true, true, ""}));
    // Enabled because the list has waypoints, but unchecked because they all have mode 5.
    EXPECT_EQ(AllLabelsRule(list, 3, true), (menurules::ItemState{true, false, ""}));
    // Without a grid the three grid entries are disabled.
    for (int mode : {5, 6, 7})
        EXPECT_FALSE(AllLabelsRule(list, mode, false).enabled) << mode;
    EXPECT_TRUE(AllLabelsRule(list, 3, false).enabled);
    // Changed in memory only. One differing waypoint is enough to clear the check mark, while the
    // file read below still has mode 5 for both.
    list.GetAt(2)->labelMode = 1;
    EXPECT_FALSE(AllLabelsRule(list, 5, true).checked);
    // A second list of the same name reads the file back, which shows that SetAllLabels wrote it.
    CWaypointList read;
    read.name = "WDB1";
    ASSERT_EQ(read.Read(), 1);
    EXPECT_EQ(read.GetAt(1)->labelMode, 5);
    EXPECT_EQ(read.GetAt(2)->labelMode, 5);
}

TEST_F(ObjectCommandsTest, WaypointByKeyboardOffersTheOriginAndKeepsTheSymbolSize)
{
    ProgramOptions.WaypointLabelMode = 3;
    CWaypointList list;
    list.name = "WDB1";
    list.symbolSize = 2;
    std::vector<std::string> offered;
    // Makes an editor that notes what it was offered, changes the symbol size and position, and
    // then gives the chosen answer: 1 confirms, 2 does not.
    const auto editor = [&](int answer) {
        return [&offered, answer](CWaypoint& waypoint, int* symbolSize) {
            offered.push_back(waypoint.name + " " + std::to_string(waypoint.position.x) + " " +
                              std::to_string(waypoint.position.y) + " " + std::to_string(waypoint.labelMode));
            *symbolSize = 4;
            waypoint.position = {0.01, 0.02};
            return answer;
        };
    };
    EXPECT_FALSE(AddWaypointByKeyboard(list, editor(2), redraw));
    EXPECT_EQ(list.GetCount(), 0);
    // The editor set its copy to 4, but an unconfirmed dialog must leave the list's 2.
    EXPECT_EQ(list.symbolSize, 2);
    EXPECT_TRUE(AddWaypointByKeyboard(list, editor(1), redraw));
    // Both dialogs offer WP1, because the unconfirmed waypoint did not use up the name. The
    // position is the origin and the last 3 is the label mode from the options.
    EXPECT_EQ(offered, (std::vector<std::string>{"WP1 0.000000 0.000000 3", "WP1 0.000000 0.000000 3"}));
    EXPECT_EQ(list.symbolSize, 4);
    // Only the confirmed waypoint redraws.
    EXPECT_EQ(redraws, 1);
    CWaypointList read;
    read.name = "WDB1";
    ASSERT_EQ(read.Read(), 1);
    EXPECT_EQ(read.GetCount(), 1);
    EXPECT_TRUE(sink.boxes.empty());
}

TEST_F(ObjectCommandsTest, RouteAndBoundaryByKeyboardAreWrittenWhenConfirmed)
{
    CRouteList routes;
    routes.name = "RDB1";
    int indexGiven = 0;
    // The editor stands in for the dialog: it gives the route two points and confirms.
    EXPECT_TRUE(AddRouteByKeyboard(
        routes,
        [&](CRoute& route, int index) {
            indexGiven = index;
            route.AppendPoint(At("P1", 50, -1));
            route.AppendPoint(At("P2", 51, -1));
            return 1;
        },
        redraw));
    // The list was empty, so the route is offered as number 0 + 1.
    EXPECT_EQ(indexGiven, 1);
    EXPECT_EQ(routes.GetAt(1)->name, "R1");
    CRouteList readRoutes;
    readRoutes.name = "RDB1";
    ASSERT_EQ(readRoutes.Read(), 1);
    EXPECT_EQ(readRoutes.GetCount(), 1);

    CBoundaryList boundaries;
    boundaries.name = "BDB1";
    std::string offered;
    EXPECT_FALSE(AddBoundaryByKeyboard(
        boundaries,
        [&](CBoundary& boundary) {
            offered = boundary.name;
            // Any answer but 1 counts as cancelled, so the boundary does not reach the list.
            return 2;
        },
        redraw));
    EXPECT_EQ(offered, "BNDRY1");
    EXPECT_EQ(boundaries.GetCount(), 0);
    // Still the one redraw from the route; the cancelled boundary added none.
    EXPECT_EQ(redraws, 1);
}

// Unlike the keyboard command, which offers the origin by default, this one leaves the position
// unset until a click gives it.
TEST_F(ObjectCommandsTest, WaypointForTheMouseHasNoPositionYet)
{
    CWaypointList list;
    list.name = "WDB1";
    EXPECT_TRUE(AddWaypointForMouse(list));
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetAt(1)->name, "WP1");
    EXPECT_FALSE(list.GetAt(1)->HasPosition());
}

TEST_F(ObjectCommandsTest, ToolBarObjectsForTheMouseStartWithOnePoint)
{
    // A mode chosen here shows below that the mark takes its label mode from the options.
    ProgramOptions.BoundaryLabelMode = 2;
    CBoundaryList boundaries;
    boundaries.name = "BDB1";
    EXPECT_TRUE(AddBoundaryForMouse(boundaries));
    ASSERT_EQ(boundaries.GetCount(), 1);
    const CBoundary& boundary = *boundaries.GetAt(1);
    EXPECT_EQ(boundary.name, "BNDRY1");
    ASSERT_EQ(boundary.GetMarkCount(), 1);
    EXPECT_EQ(boundary.GetMark(1)->name, "BM1");
    EXPECT_EQ(boundary.GetMark(1)->labelMode, 2);
    // The mark starts at 0, 0, where a waypoint for the mouse starts with no position.
    EXPECT_EQ(boundary.GetMark(1)->position.x, 0.0);
    EXPECT_EQ(boundary.GetMark(1)->position.y, 0.0);

    CRouteList routes;
    routes.name = "RDB1";
    // With one route already in the list the new one is number 2, so the check of GetEditRoute()
    // shows that the new route is the one edited, not the first.
    routes.Add(CRoute());
    EXPECT_TRUE(AddRouteForMouse(routes));
    ASSERT_EQ(routes.GetCount(), 2);
    EXPECT_EQ(routes.GetEditRoute(), 2);
    EXPECT_EQ(routes.GetAt(2)->GetPointCount(), 1);
    EXPECT_TRUE(sink.boxes.empty());
}

TEST_F(ObjectCommandsTest, GpsExportWithoutWaypointsOrPortsSendsNothing)
{
    CComArray ports;
    CGps gps;
    CWaypointList list;
    list.name = "WDB1";
    // Here both the list and the ports are empty; the second call has a waypoint but still no
    // port. Each gives 0, and the last check shows that neither is reported as a communications
    // problem.
    EXPECT_EQ(ExportWaypointsToGps(list, ports, gps), 0);
    list.Add(At("A", 50, -1));
    EXPECT_EQ(ExportWaypointsToGps(list, ports, gps), 0);  // no serial port at all
    EXPECT_TRUE(sink.boxes.empty());
}

}  // namespace
