// The route-from-database rules without widgets: the buttons for the selections, duplicate
// names, and ">>", "<<", "Up" and "Down" on the working route.

#include "routes/WaypointSelectionModel.h"

#include <gtest/gtest.h>

#include "routes/ActivationTestFakes.h"
#include "routes/Route.h"
#include "routes/WaypointList.h"

namespace {

using activation_test::At;
using Names = std::vector<std::string>;

// The database holds two waypoints named "A" at different positions, so a test can tell which of
// them a name lookup picked. The model keeps references to the list and the route, so both live in
// the fixture and outlast the model made in each test.
class WaypointSelectionModelTest : public ::testing::Test {
protected:
    WaypointSelectionModelTest()
    {
        waypoints.Add(At("A", 50.0, -1.0));
        waypoints.Add(At("B", 50.1, -1.1));
        waypoints.Add(At("A", 50.2, -1.2));  // a second "A"
        waypoints.Add(At("C", 50.3, -1.3));
    }
    Names PointNames() const
    {
        Names names;
        // Points count from 1 while the model's rows count from 0: row 0 of the route list is
        // point 1.
        for (int p = 1; p <= route.GetPointCount(); ++p)
            names.push_back(route.GetPointAt(p)->waypoint.name);
        return names;
    }
    CWaypointList waypoints;
    CRoute route;
};

// (database selection, route selection, route points) -> buttons shown.
TEST_F(WaypointSelectionModelTest, ButtonsFollowTheSelections)
{
    // One model serves every case because it refers to the fixture's route and so sees each
    // refill.
    CWaypointSelectionModel model(waypoints, route, nullptr);
    struct Case {
        std::vector<int> database, route;
        int points;
        bool add, remove, up, down, ok;
    } cases[] = {
        {{}, {}, 0, false, false, false, false, false},
        {{1}, {}, 0, true, false, false, false, false},
        {{1}, {}, 2, true, false, false, false, true},
        {{}, {0}, 3, false, true, false, true, true},
        {{}, {1}, 3, false, true, true, true, true},
        {{}, {2}, 3, false, true, true, false, true},
        {{}, {0, 1}, 3, false, true, false, false, true},
        {{}, {0}, 1, false, true, false, false, false},  // one point is no route
        {{1}, {}, 1, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        // The route is shared by the cases, so it is emptied first; otherwise the points of
        // earlier cases would add up and the last row and "ok" would come out wrong.
        route.RemoveAllPoints();
        for (int p = 0; p < c.points; ++p)
            route.AppendPoint(*waypoints.GetAt(2));
        // "Up" and "Down" need exactly one selected route row with a neighbour on that side: with
        // 3 points, row 2 gets only "Up", and rows 0 and 1 together get neither.
        const WaypointSelectionButtons b = model.Buttons(c.database, c.route);
        EXPECT_EQ(b.add, c.add);
        EXPECT_EQ(b.remove, c.remove);
        EXPECT_EQ(b.up, c.up);
        EXPECT_EQ(b.down, c.down);
        EXPECT_EQ(b.ok, c.ok);
    }
}

TEST_F(WaypointSelectionModelTest, StepsBuildAndReorderTheRoute)
{
    CWaypointSelectionModel model(waypoints, route, nullptr);
    EXPECT_EQ(model.Columns(), (Names{"Name", "Latitude", "Longitude"}));
    ASSERT_EQ(model.DatabaseRows().size(), 4u);
    // Either "A" row adds the first "A".
    EXPECT_EQ(model.Add({"A", "C", "A", "B"}), 4);
    EXPECT_EQ(PointNames(), (Names{"A", "C", "A", "B"}));
    // Point 3 came from the second "A" asked for, yet it has the position of database waypoint 1,
    // not 3.
    EXPECT_EQ(route.GetPointAt(3)->waypoint.position, waypoints.GetAt(1)->position);
    EXPECT_EQ(model.Add({"Z"}), 0);

    // The comment is put on point 2, which holds "C" (row 1). After the move, point 2 holds "A"
    // and still has the comment.
    route.GetPointAt(2)->MakePlan().comment = "kept";
    EXPECT_EQ(model.Up(1), 0);  // "C" up
    EXPECT_EQ(PointNames(), (Names{"C", "A", "A", "B"}));
    EXPECT_EQ(route.GetPointAt(2)->Plan().comment, "kept");  // only the waypoints were exchanged
    EXPECT_EQ(model.Up(0), -1);
    EXPECT_EQ(model.Down(3), -1);
    EXPECT_EQ(model.Down(2), 3);
    EXPECT_EQ(PointNames(), (Names{"C", "A", "B", "A"}));
    EXPECT_GT(route.GetPointAt(1)->legDistance, 0.0);

    EXPECT_EQ(model.Remove(3), 2);  // the last row: the new last row is selected
    // The next point slides into the removed row, so row 0 stays the one to select.
    EXPECT_EQ(model.Remove(0), 0);
    EXPECT_EQ(model.Remove(5), -1);
    EXPECT_EQ(PointNames(), (Names{"A", "B"}));
    EXPECT_EQ(model.Remove(0), 0);
    // Removing the last point also gives -1, the same as a row out of range, so only the point
    // count tells the two apart.
    EXPECT_EQ(model.Remove(0), -1);
    EXPECT_EQ(route.GetPointCount(), 0);
    EXPECT_FALSE(model.Buttons({}, {}).ok);
}

}  // namespace
