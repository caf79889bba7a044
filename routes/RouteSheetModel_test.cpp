// The route sheet's Ok and Cancel without widgets, the layout of its position table and the
// table's settings and picture name.

#include "routes/RouteSheetModel.h"

#include <gtest/gtest.h>

#include "routes/ActivationTestFakes.h"
#include "routes/RouteList.h"
#include "routes/RouteWaypointPositions.h"
#include "routes/WaypointList.h"
#include "tests/support/TestSupport.h"

namespace {

using activation_test::At;

// Gives each test two listed routes, "First" and "Second", of three points each, with a fake
// vessel and a temporary folder for the route database. Nothing is saved during the setup, so a
// file exists only once a test has caused a write.
class RouteSheetModelTest : public ::testing::Test {
protected:
    RouteSheetModelTest()
    {
        SetRouteDatabaseFolder(drive.folder());
        routes.name = "RDB1";
        for (const char* name : {"First", "Second"}) {
            CRoute r;
            r.name = name;
            // The latitudes are 50.1, 50.2 and 50.3 degrees; the chart limit of 50.15 in
            // TableFillsBlocksSideBySide counts on them.
            for (int i = 1; i <= 3; ++i)
                r.AppendPoint(At(std::string(name) + ".WP" + std::to_string(i), 50.0 + i / 10.0, -1.0));
            routes.Add(r);
        }
    }
    // The destructor's body runs before the members go, so the folder setting changes while the
    // temporary folder still exists.
    ~RouteSheetModelTest() override { SetRouteDatabaseFolder(""); }
    int FileCount(int route) const
    {
        // A fresh list under the same database name takes its routes from the file, not from the
        // fixture's memory. -1 means that the file gave no such route.
        CRouteList read;
        read.name = "RDB1";
        read.Read();
        return read.GetAt(route) ? read.GetAt(route)->GetPointCount() : -1;
    }
    // What the waypoints page does when the user activates point p of the copy.
    void ActivateOnCopy(CRoute& copy, int p)
    {
        // Only the listed route's flag is cleared; routes.activeIndex stays, so the sheet can't
        // rely on the index to notice the change.
        if (CRoute* listed = routes.GetAt(routes.activeIndex))
            listed->SetActive(false);
        copy.SetActive(true);
        copy.activePoint = p;
        copy.GetPointAt(p)->waypoint.SetActive(true);
        // This pointer leads into the model's copy and is good only as long as the model lives.
        vessel.SetActiveWaypoint(&copy.GetPointAt(p)->waypoint);
        vessel.SetActiveRoute(&copy);
    }

    // The order of the members matters: the environment setting uses the folder's path, and the
    // activation context is built from the three objects above it.
    quorl::test::TempDir drive;
    quorl::test::ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    CWaypointList waypoints;
    CRouteList routes;
    activation_test::Vessel vessel;
    ActivationContext activation{routes, waypoints, vessel, {}};
};

// (points left in the copy) -> (result, message, route and file after).
TEST_F(RouteSheetModelTest, OkNeedsTwoWaypoints)
{
    struct Case {
        int keep;
        int result;
        const char* message;
    } cases[] = {
        {2, 1, ""},
        {1, 2, "Route - \"Second\" only consists of 1 waypoint. A route must consist of at least 2 waypoints.\n"},
        {0, 2, "Route -\"Second\" doesn't contain any waypoints. A route must consist of at least 2 waypoints.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keep);
        // Read anew for each case, because the first one is accepted and shortens the route from 3
        // points to 2.
        const int before = routes.GetAt(2)->GetPointCount();
        CRouteSheetModel model(*routes.GetAt(2), 2, activation);
        EXPECT_EQ(model.Caption(), "Route Properties - Second");
        // Keeping 2 of 3 deletes points 3 to 3; keeping 0 of the remaining 2 deletes 1 to 2.
        model.Working().DeletePoints(c.keep + 1, model.Working().GetPointCount());
        std::string message;
        EXPECT_EQ(model.Ok(&message), c.result);
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(routes.GetAt(2)->GetPointCount(), c.result == 1 ? c.keep : before);
        // After a refusal the file still holds the first case's route, so the count is compared
        // only after an accepted Ok.
        if (c.result == 1)
            EXPECT_EQ(FileCount(2), c.keep);
    }
}

TEST_F(RouteSheetModelTest, CancelNeverChangesTheRoute)
{
    // Both the name and the points of the copy are edited, to show that neither reaches the listed
    // route.
    CRouteSheetModel model(*routes.GetAt(1), 1, activation);
    model.Working().name = "Renamed";
    model.Working().DeletePoint(1, true);
    EXPECT_EQ(model.Cancel(), 2);
    EXPECT_EQ(routes.GetAt(1)->name, "First");
    EXPECT_EQ(routes.GetAt(1)->GetPointCount(), 3);
    EXPECT_EQ(FileCount(1), -1);  // nothing written
}

// (route active at the opening, point activated on the copy) -> the activation after Cancel.
TEST_F(RouteSheetModelTest, CancelPutsTheActivationBackAndLeavesNothingOfTheCopy)
{
    // The snapshot to come back to is route 1, point 2.
    ASSERT_TRUE(ActivateRoute(activation, 1));
    ASSERT_TRUE(ActivateRoutePoint(activation, 2));
    {
        // The model ends with this block, so the checks below run when the copy is gone and a
        // pointer left on it would lead nowhere.
        CRouteSheetModel model(*routes.GetAt(2), 2, activation);
        ActivateOnCopy(model.Working(), 3);
        EXPECT_EQ(model.Cancel(), 2);
    }
    EXPECT_EQ(routes.activeIndex, 1);
    EXPECT_TRUE(routes.GetAt(1)->active);
    EXPECT_EQ(routes.GetAt(1)->activePoint, 2);
    // Compared by address: an equal waypoint in another route would not do.
    EXPECT_EQ(vessel.waypoint, &routes.GetAt(1)->GetPointAt(2)->waypoint);
    EXPECT_EQ(vessel.route, routes.GetAt(1));
    EXPECT_FALSE(routes.GetAt(2)->active);

    // The edited route itself was active and the user moved to another of its points.
    {
        CRouteSheetModel model(*routes.GetAt(1), 1, activation);
        // The vessel moves from point 2 of the listed route to point 3 of the copy, and Cancel
        // must bring it back to point 2.
        ActivateOnCopy(model.Working(), 3);
        EXPECT_EQ(model.Cancel(), 2);
    }
    EXPECT_EQ(vessel.waypoint, &routes.GetAt(1)->GetPointAt(2)->waypoint);
    EXPECT_TRUE(routes.GetAt(1)->active);

    // Nothing was active: Cancel leaves nothing active.
    DeactivateWaypoint(activation);
    {
        // The snapshot holds neither a route nor a waypoint, so restoring stops after the
        // deactivation.
        CRouteSheetModel model(*routes.GetAt(2), 2, activation);
        ActivateOnCopy(model.Working(), 1);
        EXPECT_EQ(model.Cancel(), 2);
    }
    EXPECT_EQ(vessel.waypoint, nullptr);
    EXPECT_EQ(routes.activeIndex, -1);
}

TEST_F(RouteSheetModelTest, OkOnAnActivatedCopySteersToTheListedRoute)
{
    {
        CRouteSheetModel model(*routes.GetAt(2), 2, activation);
        ActivateOnCopy(model.Working(), 2);
        // ActivateOnCopy leaves the list's index alone, so it is set here to name the edited
        // route.
        routes.SetActiveRoute(2);
        EXPECT_EQ(model.Ok(), 1);
    }
    // Ok carries the active flag and point 2 over with the copy, then aims the vessel at the
    // listed route's own point.
    EXPECT_EQ(vessel.waypoint, &routes.GetAt(2)->GetPointAt(2)->waypoint);
    EXPECT_EQ(vessel.route, routes.GetAt(2));
}

// (n, by columns, rows, blocks) -> (rows, blocks).
TEST(RouteWaypointPositions, LayoutFollowsColumnsOrRows)
{
    // Divisions round up: 10 points in 3 blocks need 4 rows. Block counts of 0 and 12 are pulled
    // to 1 and 8. By rows, 80 points in tens just fit 8 blocks, while 100 would need 10 and fall
    // back to one.
    struct Case {
        int n;
        bool byColumns;
        int rows, blocks;
        int wantRows, wantBlocks;
    } cases[] = {
        {10, true, 0, 3, 4, 3},  {10, true, 0, 0, 10, 1},  {10, true, 0, 12, 2, 8}, {0, true, 50, 2, 0, 2},
        {10, false, 4, 1, 4, 3}, {10, false, 0, 5, 10, 1}, {10, false, -3, 2, 10, 1}, {100, false, 10, 1, 100, 1},
        {80, false, 10, 1, 10, 8}, {0, false, 50, 1, 0, 1},
    };
    for (const Case& c : cases) {
        const RouteWaypointPositionsLayout layout = LayOutRouteWaypointPositions(c.n, c.byColumns, c.rows, c.blocks);
        EXPECT_EQ(layout.rowsPerColumn, c.wantRows) << c.n << " " << c.byColumns << " " << c.rows;
        EXPECT_EQ(layout.columnBlocks, c.wantBlocks) << c.n << " " << c.byColumns << " " << c.rows;
    }
}

TEST_F(RouteSheetModelTest, TableFillsBlocksSideBySide)
{
    const CRoute& route = *routes.GetAt(1);
    // Three points in blocks of two rows: points 1 and 3 share the first row with four cells, and
    // point 2 stands alone in the second with two.
    const auto table = MakeRouteWaypointPositionsTable(route, nullptr, false, 2, {});
    EXPECT_EQ(table.columns, (std::vector<std::string>{"Latitude", "Longitude", "Latitude", "Longitude"}));
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0].size(), 4u);
    EXPECT_EQ(table.rows[1].size(), 2u);
    // Only the points inside the chart: none inside gives an empty table.
    EXPECT_TRUE(MakeRouteWaypointPositionsTable(route, nullptr, true, 2, [](const tagXY&) { return false; }).rows.empty());
    // Positions are in radians, so the limit is converted; 50.2 and 50.3 lie above it.
    EXPECT_EQ(CountRoutePointsInsideChart(route, [](const tagXY& p) { return p.y > 50.15 * 0.0174532925; }), 2);
}

TEST_F(RouteSheetModelTest, SettingsAndPictureName)
{
    RouteWaypointPositionsSettings settings;
    settings.Read();
    EXPECT_EQ(settings.rowsPerColumn, 50);  // no file: the defaults
    settings.byColumns = true;
    settings.columnBlocks = 3;
    settings.includeHeader = true;
    ASSERT_TRUE(settings.Write());
    // A second object starts from the defaults, so the values checked below can only have come
    // from the file.
    RouteWaypointPositionsSettings read;
    read.Read();
    EXPECT_TRUE(read.byColumns);
    EXPECT_EQ(read.columnBlocks, 3);
    EXPECT_TRUE(read.includeHeader);
    EXPECT_FALSE(read.onChartOnly);
    // Route names come from imported files: they never leave the Pictures folder.
    EXPECT_EQ(RouteWaypointPositionsPicturePath("/home/u/Pictures", "../../x\r"), "/home/u/Pictures/.._.._x_RPL.JPEG");
    // A folder that already ends in a slash gets no second one.
    EXPECT_EQ(RouteWaypointPositionsPicturePath("/p/", "Solent"), "/p/Solent_RPL.JPEG");
}

}  // namespace
