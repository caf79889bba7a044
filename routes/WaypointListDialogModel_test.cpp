// The waypoint database window's rules without widgets: sorting, the button states, and the
// Activate, Add and Remove steps checked against the database (and its file) afterwards.
// Removal on a sorted table removes the waypoints the selected rows show.

#include "routes/WaypointListDialogModel.h"

#include <gtest/gtest.h>

#include "foundation/ProgramOptions.h"
#include "routes/ActivationTestFakes.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"
#include "tests/support/TestSupport.h"

namespace {

using activation_test::At;
using Names = std::vector<std::string>;

// Sets up four waypoints whose list order differs from their order by name, by latitude and by
// longitude, so a step that confuses a row with a list position shows up as a wrong name. The
// database exists only in memory until a step under test saves it.
class WaypointListModelTest : public ::testing::Test {
protected:
    WaypointListModelTest()
    {
        SetWaypointDatabaseFolder(drive.folder());
        waypoints.name = "WDB1";
        waypoints.Add(At("WP1", 50.3, -1.0));
        waypoints.Add(At("Bravo", 50.1, -1.2));
        waypoints.Add(At("WP3", 50.2, -1.1));
        waypoints.Add(At("Alpha", 50.4, -1.3));
        CRoute r;
        r.name = "R1";
        r.AppendPoint(At("R1.WP1", 50.0, -1.0));
        r.AppendPoint(At("R1.WP2", 50.1, -1.0));
        routes.Add(r);
        // The sort mode is static and would carry over from the previous test; 1 makes row numbers
        // equal list positions.
        CWaypointListDialogModel::SortMode() = 1;
    }
    ~WaypointListModelTest() override
    {
        // The folder and the options are process-wide, so they are reset for the next test. This
        // body runs before the members are destroyed, while the temporary directory still exists.
        SetWaypointDatabaseFolder("");
        ProgramOptions = saved;
    }
    Names ListNames() const
    {
        Names names;
        for (int i = 1; i <= waypoints.GetCount(); ++i)
            names.push_back(waypoints.GetAt(i)->name);
        return names;
    }
    // Reads the model's cached name cells in display order, so it also reveals texts that were not
    // refreshed after a change.
    Names RowNames(const CWaypointListDialogModel& model) const
    {
        Names names;
        for (int r = 0; r < model.RowCount(); ++r)
            names.push_back(model.Row(r)[1]);
        return names;
    }
    // Loads the database file into a second list, which shows what was really saved and not what
    // is in memory. The name must be set first, because Read without a path builds the file name
    // from it.
    Names FileNames() const
    {
        CWaypointList read;
        read.name = "WDB1";
        read.Read();
        Names names;
        for (int i = 1; i <= read.GetCount(); ++i)
            names.push_back(read.GetAt(i)->name);
        return names;
    }

    // The declaration order matters: the environment variable takes its value from this
    // directory's path, and the activation context at the end is built from the lists and the
    // vessel declared before it.
    quorl::test::TempDir drive;
    quorl::test::ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    // Copied before a test body can change the options; the destructor puts this copy back.
    ProgramOptionsDef saved = ProgramOptions;
    CWaypointList waypoints;
    CRouteList routes;
    activation_test::Vessel vessel;
    ActivationContext activation{routes, waypoints, vessel, {}};
};

TEST_F(WaypointListModelTest, RowsSortByTheClickedColumn)
{
    // Without a datum there is no grid, so only four columns appear and the easting cell stays
    // empty.
    CWaypointListDialogModel model(activation, nullptr, {});
    EXPECT_EQ(model.Columns(), (Names{"No.", "Name", "Latitude", "Longitude"}));
    EXPECT_EQ(model.Row(0)[0], "00001");
    EXPECT_EQ(model.Row(0)[4], "");
    // (column clicked) -> (sort mode, row order by name).
    struct Case {
        int column, mode;
        Names order;
    } cases[] = {
        {1, 2, {"Alpha", "Bravo", "WP1", "WP3"}},
        {1, -2, {"WP3", "WP1", "Bravo", "Alpha"}},
        {1, 2, {"Alpha", "Bravo", "WP1", "WP3"}},  // twice: back to ascending
        {2, 3, {"Bravo", "WP3", "WP1", "Alpha"}},  // latitude
        {3, 4, {"Alpha", "Bravo", "WP3", "WP1"}},  // longitude, west first
        {0, 1, {"WP1", "Bravo", "WP3", "Alpha"}},
        {0, -1, {"Alpha", "WP3", "Bravo", "WP1"}},
    };
    // The cases build on each other: each click starts from the mode the previous one left,
    // beginning with mode 1 from the fixture.
    for (const Case& c : cases) {
        model.ClickColumn(c.column);
        EXPECT_EQ(CWaypointListDialogModel::SortMode(), c.mode);
        EXPECT_EQ(RowNames(model), c.order);
    }
    // Easting and northing compare equal: the order stays.
    model.ClickColumn(4);
    EXPECT_EQ(RowNames(model), (Names{"Alpha", "WP3", "Bravo", "WP1"}));
}

// (selection, vessel) -> buttons.
TEST_F(WaypointListModelTest, ButtonsFollowTheSelection)
{
    // Only the flag is set, without a real activation, because Buttons looks at nothing else. List
    // item 2 is row 1 while the table is sorted by number.
    waypoints.GetAt(2)->active = true;
    struct Case {
        std::vector<int> selected;
        // The values in order: active vessel, man overboard, GPS enabled, port present.
        WaypointListEnvironment environment;
        bool properties, activate, remove, exportGps;
        const char* activateText;
    } cases[] = {
        {{}, {true, false, true, true}, false, false, false, false, "Activate"},
        {{0}, {true, false, true, true}, true, true, true, true, "Activate"},
        {{1}, {true, false, true, true}, true, true, true, true, "De-activate"},
        {{1}, {false, false, false, true}, true, false, true, false, "De-activate"},
        {{0}, {true, true, true, true}, true, false, true, true, "Activate"},
        {{0, 2}, {true, false, true, true}, false, false, true, true, "Activate"},
    };
    for (const Case& c : cases) {
        // The environment is fixed when a model is built, so each case needs its own.
        CWaypointListDialogModel model(activation, nullptr, c.environment);
        const WaypointListButtons b = model.Buttons(c.selected);
        EXPECT_EQ(b.properties, c.properties);
        EXPECT_EQ(b.activate, c.activate);
        EXPECT_EQ(b.remove, c.remove);
        EXPECT_EQ(b.exportGps, c.exportGps);
        EXPECT_EQ(b.activateText, c.activateText);
        EXPECT_TRUE(b.add);
        EXPECT_TRUE(b.exportCsv);
        EXPECT_TRUE(b.print);
    }
    // An empty database turns off printing, while adding and the CSV export stay enabled.
    waypoints.RemoveAll();
    CWaypointListDialogModel empty(activation, nullptr, {});
    const WaypointListButtons b = empty.Buttons({});
    EXPECT_FALSE(b.print);
    EXPECT_TRUE(b.add && b.exportCsv);
}

TEST_F(WaypointListModelTest, ActivatingAWaypointEndsTheActiveRoute)
{
    // The route is made active first, so that activating a waypoint has something to end.
    ASSERT_TRUE(ActivateRoute(activation, 1));
    CWaypointListDialogModel model(activation, nullptr, {});
    // RowOf takes the 0-based position 1; the same waypoint is item 2 for GetAt and activeIndex
    // below.
    const int row = model.RowOf(1);  // "Bravo"
    EXPECT_EQ(model.Activate(row), CWaypointListDialogModel::ActivateResult::Activated);
    EXPECT_EQ(routes.activeIndex, -1);
    EXPECT_FALSE(routes.GetAt(1)->active);
    EXPECT_EQ(vessel.route, nullptr);
    EXPECT_EQ(vessel.waypoint, waypoints.GetAt(2));
    EXPECT_EQ(waypoints.activeIndex, 2);
    EXPECT_EQ(model.Buttons({row}).activateText, "De-activate");
    EXPECT_EQ(model.Activate(row), CWaypointListDialogModel::ActivateResult::Deactivated);
    EXPECT_EQ(vessel.waypoint, nullptr);
    EXPECT_EQ(waypoints.activeIndex, -1);

    // A second model on the same context, now without a vessel. The refusal comes before the
    // activation is touched, so the active index stays -1.
    CWaypointListDialogModel noVessel(activation, nullptr, {false, false, false, false});
    EXPECT_EQ(noVessel.Activate(row), CWaypointListDialogModel::ActivateResult::NoVessel);
    EXPECT_EQ(noVessel.NoVesselMessage(row), "Cannot activate waypoint - \"Bravo\". There is no active vessel.");
    EXPECT_EQ(waypoints.activeIndex, -1);
}

TEST_F(WaypointListModelTest, RemovingSortedRowsRemovesTheWaypointsTheyShow)
{
    ProgramOptions.AutoResequenceWaypointNames = true;
    CWaypointListDialogModel::SortMode() = 2;  // by name: Alpha, Bravo, WP1, WP3
    // The active index and the vessel's pointer are set to agree by hand, so the removal has to
    // clear both.
    waypoints.SetActiveWaypoint(2);            // Bravo
    vessel.waypoint = waypoints.GetAt(2);
    CWaypointListDialogModel model(activation, nullptr, {});
    ASSERT_EQ(RowNames(model), (Names{"Alpha", "Bravo", "WP1", "WP3"}));
    EXPECT_EQ(model.RemoveQuestion({1}),
              "Bravo is the active waypoint.\nAre you sure you want to remove the selected waypoint?");
    EXPECT_EQ(model.RemoveQuestion({0}), "Are you sure you want to remove the waypoint - \"Alpha\"?");
    EXPECT_EQ(model.RemoveQuestion({0, 1}), "The selected waypoints contains the active waypoint -\"Bravo\".\n"
                                            "Are you sure you want to remove the selected waypoints?");
    EXPECT_EQ(model.RemoveQuestion({0, 2}), "Are you sure you want to remove the selected waypoints?");

    int select = -2;
    // The rows show list positions 1 and 2. Afterwards Alpha has moved from position 3 to 1, yet
    // its row is still first by name.
    ASSERT_EQ(model.Remove({1, 3}, select), 1);  // Bravo and WP3 as shown, not list items 2 and 4
    // Left: WP1, Alpha; "WP1" stays first and keeps its name, default names renumbered.
    EXPECT_EQ(ListNames(), (Names{"WP1", "Alpha"}));
    EXPECT_EQ(FileNames(), ListNames());
    EXPECT_EQ(RowNames(model), (Names{"Alpha", "WP1"}));
    // The number cell follows the list position, not the row: WP1 is shown second but is item 1.
    EXPECT_EQ(model.Row(1)[0], "00001");
    EXPECT_EQ(select, 0);  // the row before the first removed one: Alpha
    EXPECT_EQ(waypoints.activeIndex, -1);
    EXPECT_EQ(vessel.waypoint, nullptr);

    // With every row removed, no position is kept and the selection becomes -1; renumbering is
    // skipped for an empty list.
    ASSERT_EQ(model.Remove({0, 1}, select), 1);
    EXPECT_EQ(model.RowCount(), 0);
    EXPECT_EQ(select, -1);
    EXPECT_FALSE(model.Buttons({}).print);
}

TEST_F(WaypointListModelTest, RemovalRenumbersDefaultNames)
{
    ProgramOptions.AutoResequenceWaypointNames = true;
    CWaypointListDialogModel::SortMode() = 1;
    CWaypointListDialogModel model(activation, nullptr, {});
    int select = -2;
    // WP3 moves from position 3 to 2 and is renamed WP2, while Bravo and Alpha do not have the
    // default form and keep their names. Removing the first row selects the new first row.
    ASSERT_EQ(model.Remove({0}, select), 1);  // WP1
    EXPECT_EQ(ListNames(), (Names{"Bravo", "WP2", "Alpha"}));
    // The file must already hold WP2, which proves that the renaming happens before the save.
    EXPECT_EQ(FileNames(), ListNames());
    EXPECT_EQ(select, 0);
}

TEST_F(WaypointListModelTest, AddAppendsAndSelectsTheNewWaypoint)
{
    ProgramOptions.WaypointLabelMode = 3;
    CWaypointListDialogModel::SortMode() = 2;
    CWaypointListDialogModel model(activation, nullptr, {});
    CWaypoint w = model.NewWaypoint();
    // The search starts at count + 1, which is 5 for four waypoints, and no waypoint has that
    // name.
    EXPECT_EQ(w.name, "WP5");
    EXPECT_EQ(w.labelMode, 3);
    EXPECT_EQ(w.position, (tagXY{0.0, 0.0}));
    w.name = "Able";
    int row = -1;
    ASSERT_EQ(model.AddConfirmed(w, 4, row), 1);
    EXPECT_EQ(row, 0);  // sorted by name, "Able" comes first
    // The waypoint is appended at list position 4 even though the sort shows it in row 0.
    EXPECT_EQ(model.RowWaypoint(row), 4);
    EXPECT_EQ(waypoints.symbolSize, 4);
    // The file keeps list order; sorting the table does not reorder the database.
    EXPECT_EQ(FileNames(), (Names{"WP1", "Bravo", "WP3", "Alpha", "Able"}));
}

TEST_F(WaypointListModelTest, SortModeIsKeptInItsSettingsFile)
{
    CWaypointListDialogModel::ReadSortMode();
    EXPECT_EQ(CWaypointListDialogModel::SortMode(), -1);  // no file yet
    CWaypointListDialogModel::SortMode() = -3;
    ASSERT_TRUE(CWaypointListDialogModel::WriteSortMode());
    // Overwrites the value in memory, so the -3 expected below can only come from the file.
    CWaypointListDialogModel::SortMode() = 0;
    CWaypointListDialogModel::ReadSortMode();
    EXPECT_EQ(CWaypointListDialogModel::SortMode(), -3);
}

}  // namespace
