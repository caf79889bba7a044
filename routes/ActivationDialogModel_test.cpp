#include "routes/ActivationDialogModel.h"

#include <gtest/gtest.h>

#include "routes/ActivationTestFakes.h"

#include "foundation/AngleSettings.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"
#include "tests/support/TestSupport.h"

using quorl::test::ScopedEnv;
using quorl::test::TempDir;

namespace {

using activation_test::At;
using activation_test::Vessel;

struct ActivationDialog : ::testing::Test {
    ActivationDialog()
    {
        EXPECT_TRUE(SetGeographicalsPreference(1));
        EXPECT_TRUE(SetDecimalsForType(5, 2));
        for (const char* name : {"North", "South"}) {
            CRoute r;
            r.name = name;
            r.AppendPoint(At("A", 50.5, -1.25));
            r.AppendPoint(At("B", -33.75, 151.5));
            routes.Add(r);
        }
        waypoints.Add(At("W1", 0.0, 179.99));
    }
    ActivationDialogModel Model(ActivationDialogModel::Kind kind)
    {
        return ActivationDialogModel(c, kind, &lock, [this] { ++redraws; });
    }

    TempDir drive;
    ScopedEnv driveC{"QUORL_DRIVE_C", drive.path().c_str()};
    ScopedEnv driveD{"QUORL_DRIVE_D", nullptr};
    ScopedEnv driveE{"QUORL_DRIVE_E", nullptr};
    CRouteList routes;
    CWaypointList waypoints;
    Vessel vessel;
    std::mutex lock;
    int redraws = 0;
    ActivationContext c{routes, waypoints, vessel, {}};
};

TEST_F(ActivationDialog, ListsShowNumbersNamesAndPositionsInTheUsersStyle)
{
    using Kind = ActivationDialogModel::Kind;
    EXPECT_EQ(Model(Kind::Routes).Rows(), (std::vector<std::vector<std::string>>{{"0001", "North"}, {"0002", "South"}}));
    EXPECT_TRUE(Model(Kind::RoutePoints).Rows().empty());  // no route active
    const auto waypointRows = Model(Kind::DatabaseWaypoints).Rows();
    ASSERT_EQ(waypointRows.size(), 1u);
    EXPECT_EQ(waypointRows[0][0], "0001");
    EXPECT_EQ(waypointRows[0][1], "W1");
    EXPECT_EQ(waypointRows[0][3].find("179"), 0u) << waypointRows[0][3];
    ASSERT_TRUE(Model(Kind::Routes).Activate(1));
    const auto points = Model(Kind::RoutePoints).Rows();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[1][0], "0002");
    EXPECT_EQ(points[1][2], "33\xB0 45'.00S");  // Windows-1252, as the list shows it
    EXPECT_EQ(Model(Kind::RoutePoints).Columns(), (std::vector<std::string>{"Index", "Name", "Latitude", "Longitude"}));
}

TEST_F(ActivationDialog, ActiveRowFollowsEachActivation)
{
    using Kind = ActivationDialogModel::Kind;
    auto routeDialog = Model(Kind::Routes);
    auto pointDialog = Model(Kind::RoutePoints);
    auto databaseDialog = Model(Kind::DatabaseWaypoints);
    struct Step {
        std::function<bool()> action;
        bool done;
        int routeRow, pointRow, databaseRow;
    } const steps[] = {
        {[&] { return routeDialog.Activate(1); }, true, 1, 0, -1},
        {[&] { return pointDialog.Activate(1); }, true, 1, 1, -1},
        {[&] { return pointDialog.Activate(2); }, false, 1, 1, -1},  // no third point
        {[&] { return databaseDialog.Activate(0); }, true, -1, -1, 0},
        {[&] { return pointDialog.Activate(0); }, false, -1, -1, 0},  // no route active
        {[&] { return routeDialog.Activate(5); }, false, -1, -1, 0},
        {[&] { databaseDialog.Deactivate(); return true; }, true, -1, -1, -1},
        {[&] { return routeDialog.Activate(0); }, true, 0, 0, -1},
        {[&] { routeDialog.Deactivate(); return true; }, true, -1, -1, -1},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        EXPECT_EQ(steps[i].action(), steps[i].done) << i;
        EXPECT_EQ(routeDialog.ActiveRow(), steps[i].routeRow) << i;
        EXPECT_EQ(pointDialog.ActiveRow(), steps[i].pointRow) << i;
        EXPECT_EQ(databaseDialog.ActiveRow(), steps[i].databaseRow) << i;
        // The lock is never left held.
        ASSERT_TRUE(lock.try_lock()) << i;
        lock.unlock();
    }
    EXPECT_EQ(vessel.waypoint, nullptr);
}

TEST_F(ActivationDialog, DeactivatingWithNothingActiveDoesNothing)
{
    auto dialog = Model(ActivationDialogModel::Kind::Routes);
    dialog.Deactivate();
    EXPECT_EQ(redraws, 0);
    ASSERT_TRUE(dialog.Activate(0));
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(vessel.route, routes.GetAt(1));
    dialog.Deactivate();
    EXPECT_EQ(redraws, 2);
    EXPECT_EQ(vessel.route, nullptr);
    EXPECT_FALSE(routes.GetAt(1)->active);
}

}  // namespace
