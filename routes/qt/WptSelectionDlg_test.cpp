// The route-from-database dialog driven with the mouse: the route database gets the route
// only on "Ok".

#include "routes/qt/WptSelectionDlg.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "controls/ColourButton.h"
#include "controls/ListCtrl.h"
#include "outside/notifex/RecordingSink.h"
#include "routes/ActivationTestFakes.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"
#include "routes/qt/DialogResults.h"
#include "tests/support/TestSupport.h"

namespace {

using activation_test::At;

// Gives each test three waypoints, added out of alphabetical order so that sorting by name has
// something to do, and a route database in a temporary folder.
struct WaypointSelectionDialog : ::testing::Test {
    WaypointSelectionDialog()
    {
        SetRouteDatabaseFolder(drive.folder());
        routes.name = "RDB1";
        waypoints.name = "WDB1";
        waypoints.Add(At("Charlie", 50.3, -1.0));
        waypoints.Add(At("Alpha", 50.1, -1.2));
        waypoints.Add(At("Bravo", 50.2, -1.1));
    }
    ~WaypointSelectionDialog() override { SetRouteDatabaseFolder(""); }
    // Clicks the middle of the row's first cell. The click goes to the viewport, which receives an
    // item view's mouse events and whose coordinates visualRect uses.
    static void Click(CMyListCtrl* list, int row)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->Model()->index(row, 0)).center());
    }
    // A double click is a press, a release and the second press.
    static void DoubleClick(CMyListCtrl* list, int row)
    {
        Click(list, row);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->Model()->index(row, 0)).center());
    }

    // Must stay declared before `c`, which takes its path. Members are destroyed in reverse, so
    // the environment variable is put back before the folder is deleted.
    quorl::test::TempDir drive;
    quorl::test::ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    CWaypointList waypoints;
    CRouteList routes;
    notifex::RecordingSink sink;
};

TEST_F(WaypointSelectionDialog, MouseBuildsTheRouteAndOkAddsItToTheDatabase)
{
    // exec() blocks the test, so the user's actions are queued first and run inside the dialog's
    // own event loop.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<CWptSelectionDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->OkButton()->isHidden());
        dialog->OnDatabaseColumnClick(0);  // sorted by name: Alpha, Bravo, Charlie
        ASSERT_EQ(dialog->DatabaseList()->GetItemText(0, 0), "Alpha");
        Click(dialog->DatabaseList(), 2);
        EXPECT_FALSE(dialog->AddButton()->isHidden());
        QTest::mouseClick(dialog->AddButton(), Qt::LeftButton);  // Charlie
        DoubleClick(dialog->DatabaseList(), 0);                  // Alpha
        DoubleClick(dialog->DatabaseList(), 1);                  // Bravo
        ASSERT_EQ(dialog->RouteList()->GetItemCount(), 3);
        EXPECT_FALSE(dialog->OkButton()->isHidden());
        // The route is now Charlie, Alpha, Bravo. Row 2 is the last, so Up is offered and Down is
        // not.
        Click(dialog->RouteList(), 2);  // Bravo up
        EXPECT_FALSE(dialog->UpButton()->isHidden());
        EXPECT_TRUE(dialog->DownButton()->isHidden());
        QTest::mouseClick(dialog->UpButton(), Qt::LeftButton);
        EXPECT_EQ(dialog->RouteList()->GetItemText(1, 0), "Bravo");
        // The route is Charlie, Bravo, Alpha by now; taking out row 0 leaves two points, the
        // fewest that Ok accepts.
        DoubleClick(dialog->RouteList(), 0);  // Charlie out
        QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    });
    ASSERT_EQ(CreateRouteFromWaypointDatabase(routes, waypoints, nullptr, {}), kIdOk);
    ASSERT_EQ(routes.GetCount(), 1);
    // Routes and points are counted from 1 here, unlike the rows of the lists, which start at 0.
    const CRoute* route = routes.GetAt(1);
    EXPECT_EQ(route->name, "R1");
    ASSERT_EQ(route->GetPointCount(), 2);
    EXPECT_EQ(route->GetPointAt(1)->waypoint.name, "Bravo");
    EXPECT_EQ(route->GetPointAt(2)->waypoint.name, "Alpha");
    // A second list with the same name reads the database back, which shows that the route was
    // written to disk and not just added in memory.
    CRouteList read;
    read.name = "RDB1";
    read.Read();
    EXPECT_EQ(read.GetCount(), 1);
}

// The dialog adds a waypoint before it is cancelled, so a count of 1 afterwards shows that the
// edit reached only the working copy.
TEST_F(WaypointSelectionDialog, CancelLeavesTheRouteAndTheDatabase)
{
    CRoute route;
    route.name = "Kept";
    route.AppendPoint(At("Start", 50.0, -1.0));
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<CWptSelectionDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        DoubleClick(dialog->DatabaseList(), 0);
        // Ends the dialog through the slot that the Cancel button is connected to.
        dialog->reject();
    });
    EXPECT_EQ(SelectRouteWaypoints(route, waypoints, nullptr), kIdCancel);
    EXPECT_EQ(route.GetPointCount(), 1);
    EXPECT_EQ(routes.GetCount(), 0);
}

// A route of one point is no route for the route database: Ok stays hidden and the dialog
// does not end with it, as the route sheet would refuse it.
TEST_F(WaypointSelectionDialog, OnePointIsNotARoute)
{
    // Queued before the command, as exec() returns only when these steps have closed the dialog.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<CWptSelectionDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        DoubleClick(dialog->DatabaseList(), 0);
        ASSERT_EQ(dialog->RouteList()->GetItemCount(), 1);
        // Selecting the only point makes ShowButtons run again, this time with a route row
        // selected; Ok must stay hidden then too.
        Click(dialog->RouteList(), 0);
        EXPECT_TRUE(dialog->OkButton()->isHidden());
        // The override finds the model's ok false and returns before the base class can close the
        // dialog.
        dialog->accept();  // as the Enter key would
        EXPECT_TRUE(dialog->isVisible());
        // The second point brings the route to the minimum of two, so the same check now lets Ok
        // appear.
        DoubleClick(dialog->DatabaseList(), 1);
        ASSERT_EQ(dialog->RouteList()->GetItemCount(), 2);
        EXPECT_FALSE(dialog->OkButton()->isHidden());
        QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    });
    ASSERT_EQ(CreateRouteFromWaypointDatabase(routes, waypoints, nullptr, {}), kIdOk);
    ASSERT_EQ(routes.GetCount(), 1);
    EXPECT_EQ(routes.GetAt(1)->GetPointCount(), 2);
}

}  // namespace
