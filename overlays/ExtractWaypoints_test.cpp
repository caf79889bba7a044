/*
 * Checks which edit buttons the extract-waypoints dialog offers, then drives its model against
 * route databases written to a test drive. The fixture writes those databases and holds the
 * waypoint list, which the model changes in place, so the tests read results from that list
 * directly. The long test is one sequence: browse, add, reorder, remove, cancel, add again,
 * accept, reopen. Its steps depend on their order, since the final file and the reopened selection
 * come from what earlier steps left.
 */
#include "overlays/ExtractWaypoints.h"

#include <gtest/gtest.h>

#include "controls/TestSettingsDrive.h"
#include "overlays/ShapeTestFiles.h"
#include "foundation/ConfigFile.h"

namespace {

TEST(ExtractWaypointsButtons, ShownByTheSelections)
{
    // The first case also selects waypoint row 1 of 3, which alone would give Up, Down and Remove,
    // so it proves that a route selection overrides the waypoint selection. The ok column follows
    // the count alone.
    struct Case {
        const char* what;
        int routeRows;
        std::vector<int> waypointRows;
        int count;
        bool add, up, down, remove, ok;
    } const cases[] = {
        {"route rows selected", 2, {1}, 3, true, false, false, false, true},
        {"the first of three", 0, {0}, 3, false, false, true, true, true},
        {"the middle one", 0, {1}, 3, false, true, true, true, true},
        {"the last one", 0, {2}, 3, false, true, false, true, true},
        {"the only one", 0, {0}, 1, false, false, false, true, true},
        {"several", 0, {0, 2}, 3, false, false, false, true, true},
        {"none", 0, {}, 3, false, false, false, false, true},
        {"empty database", 0, {}, 0, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        const ExtractWaypointsButtons b = ExtractWaypointsButtonStates(c.routeRows, c.waypointRows, c.count);
        EXPECT_EQ(b.add, c.add) << c.what;
        EXPECT_EQ(b.up, c.up) << c.what;
        EXPECT_EQ(b.down, c.down) << c.what;
        EXPECT_EQ(b.remove, c.remove) << c.what;
        EXPECT_EQ(b.ok, c.ok) << c.what;
    }
}

struct ExtractWaypoints : ::testing::Test, TestSettingsDrive {
    // Base classes are constructed before members, so the drive exists by the time its folder is
    // passed here.
    shape_test::ScopedDatabaseFolders folders{drive.folder()};
    void WriteDatabase(const std::string& name, const std::vector<std::vector<std::string>>& routePoints)
    {
        CRouteList list;
        list.name = name;
        // Runs on across the routes, so no two points of a database share a latitude: Alpha's A,
        // B, A, C lie at 0.871, 0.872, 0.873 and 0.874.
        double lat = 0.87;
        for (std::size_t r = 0; r < routePoints.size(); ++r) {
            CRoute route;
            route.name = name + " route " + std::to_string(r + 1);
            for (const std::string& point : routePoints[r]) {
                CWaypoint w;
                w.name = point;
                w.position = {0.01, lat += 0.001};
                route.AppendPoint(w);
            }
            list.Add(route);
        }
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_GE(list.Write(), 0);
    }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        // The list counts from 1, while the model's rows count from 0.
        for (int i = 1; i <= waypoints.GetCount(); ++i)
            names.push_back(waypoints.GetAt(i)->name);
        return names;
    }

    CWaypointList waypoints;
};

TEST_F(ExtractWaypoints, AddsByNameMovesRemovesAndCancels)
{
    WriteDatabase("Alpha", {{"A", "B", "A", "C"}});
    WriteDatabase("Bravo", {{"X"}, {"Y", "Z"}});
    // A file that is no route database offers no route.
    ASSERT_TRUE(quorl::test::WriteFileBytes(drive.folder() + "Charlie.RTE", "not a database"));
    {
        // Stored as the program's own route database setting, to be compared after the dialog has
        // browsed others and been accepted.
        CRouteList mine;
        mine.name = "Mine";
        ASSERT_TRUE(mine.WriteSettings());
    }
    waypoints.name = "Marks";
    CWaypoint existing;
    existing.name = "Home";
    existing.position = {0.02, 0.9};
    waypoints.Add(existing);

    ExtractWaypointsModel model(waypoints, nullptr);
    model.Open();
    ASSERT_EQ(model.databases, (std::vector<std::string>{"Alpha", "Bravo", "Charlie"}));
    EXPECT_EQ(model.RoutePointCountText(), "4");
    EXPECT_EQ(model.Columns().size(), 3u);

    // Rows are matched by name: the second "A" row adds the first point called A.
    EXPECT_EQ(model.Add({"C", "A", "B"}), 3);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Home", "C", "A", "B"}));
    // Position 3 is the added A: 0.871 is Alpha's first A, where the second would give 0.873.
    EXPECT_DOUBLE_EQ(waypoints.GetAt(3)->position.y, 0.871);

    EXPECT_EQ(model.MoveUp(1), 0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"C", "Home", "A", "B"}));
    EXPECT_EQ(model.MoveUp(0), -1);
    std::string message;
    EXPECT_EQ(model.MoveDown(3, &message), -1);
    EXPECT_EQ(message, "Select one Waypoint only");
    // C, Home, A, B becomes C, Home, B, A, so removing row 3 drops A and selects the new last row,
    // 2.
    EXPECT_EQ(model.MoveDown(2), 3);
    EXPECT_EQ(model.Remove(3), 2);
    EXPECT_EQ(Names(), (std::vector<std::string>{"C", "Home", "B"}));
    EXPECT_EQ(model.WaypointCountText(), "3");

    model.Cancel();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Home"}));

    model.SelectDatabase(1);
    model.SelectRoute(1);
    EXPECT_EQ(model.RouteNames(), (std::vector<std::string>{"Bravo route 1", "Bravo route 2"}));
    EXPECT_EQ(model.RouteRows().size(), 2u);
    model.Add({"Z"});
    ASSERT_EQ(model.Accept(), 1);

    // The browsing left the program's route database setting alone.
    CRouteList program;
    ASSERT_TRUE(program.ReadSettings());
    EXPECT_EQ(program.name, "Mine");

    CWaypointList reread;
    reread.name = "Marks";
    ASSERT_GE(reread.Read(), 0);
    // Home, kept by Cancel, and Z, added afterwards.
    EXPECT_EQ(reread.GetCount(), 2);

    // The next opening comes back to the same database and route.
    CWaypointList other;
    // A separate model and an empty list, so the indexes can only come from the settings Accept
    // wrote.
    ExtractWaypointsModel again(other, nullptr);
    again.Open();
    EXPECT_EQ(again.routeFileIndex, 1);
    EXPECT_EQ(again.routeIndex, 1);
    again.SelectDatabase(2);
    EXPECT_EQ(again.RoutePointCountText(), "N/A");
    EXPECT_FALSE(again.RouteHasPoints());
    // The list is empty, so there is no row to remove or select.
    EXPECT_EQ(again.Remove(0), -1);
}

TEST_F(ExtractWaypoints, NoDatabasesLeavesTheRouteSideEmpty)
{
    ExtractWaypointsModel model(waypoints, nullptr);
    model.Open();
    EXPECT_TRUE(model.databases.empty());
    EXPECT_EQ(model.RoutePointCountText(), "N/A");
    EXPECT_TRUE(model.RouteRows().empty());
    EXPECT_EQ(model.Add({"A"}), 0);
}

}  // namespace
