/*
 * Drives the route and waypoint activation dialogs, the merge dialog and the boundary CSV export,
 * then checks the vessel, the lists and the files they leave behind. A shared fixture supplies two
 * routes, one database waypoint and a vessel, and counts the redraw and leg-load callbacks.
 * Dialogs built directly in a test are not run modally, but the commands run theirs, so an answer
 * must be queued before such a command is called. List rows count from 0, while routes, waypoints
 * and route points count from 1.
 */
#include "routes/qt/ActivationDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>

#include "controls/ColourButton.h"
#include "controls/ListCtrl.h"
#include "foundation/DataFolders.h"
#include "instruments/Vessel.h"
#include "outside/notifex/RecordingSink.h"
#include "routes/BoundaryList.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"
#include "routes/qt/MergeRoutesDlg.h"
#include "routes/qt/WaypointMessages.h"
#include "tests/support/TestSupport.h"

using quorl::test::ReadFileBytes;
using quorl::test::ScopedEnv;
using quorl::test::TempDir;

namespace {

// Radians per degree (pi / 180): positions are held in radians, so 50.9 degrees becomes about
// 0.888.
constexpr double kDeg = 0.017453292519943295;

// Takes latitude first, the reverse of the stored order, where x is longitude and y is latitude.
CWaypoint At(const std::string& name, double lat, double lon)
{
    CWaypoint w;
    w.name = name;
    w.position = {lon * kDeg, lat * kDeg};
    return w;
}

// The dialog that the command opens next is answered by `answer` once it runs modally.
template <class Dialog>
void Answer(std::function<void(Dialog&)> answer)
{
    // A zero timer fires only once an event loop runs, here the one inside the dialog's own exec,
    // so call this before the command that blocks there. The cast gives null for a dialog of
    // another class, which then stays unanswered.
    QTimer::singleShot(0, [answer] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget()))
            answer(*dialog);
    });
}

struct ActivationDialogs : ::testing::Test {
    // The routes run south-west from their first points, and the vessel lies north-east of those;
    // the bearing check depends on this layout. Inbound becomes route 1 and Outbound route 2.
    ActivationDialogs()
    {
        SetRouteDatabaseFolder(drive.folder());
        for (const char* name : {"Inbound", "Outbound"}) {
            CRoute r;
            r.name = name;
            r.AppendPoint(At(std::string(name) + ".WP1", 50.80, -1.10));
            r.AppendPoint(At(std::string(name) + ".WP2", 50.70, -1.30));
            r.AppendPoint(At(std::string(name) + ".WP3", 50.60, -1.50));
            routes.Add(r);
        }
        routes.name = "RDB1";
        waypoints.Add(At("Buoy", 50.75, -1.20));
        vessel.position = {-1.0 * kDeg, 50.9 * kDeg};
    }
    // This body runs before the members are destroyed, so the database folder is set back while
    // drive is still alive.
    ~ActivationDialogs() override { SetRouteDatabaseFolder(""); }

    TempDir drive;
    // Reads drive's path, so it must be declared after drive: members are built in declaration
    // order.
    ScopedEnv driveC{"QUORL_DRIVE_C", drive.path().c_str()};
    ScopedEnv driveD{"QUORL_DRIVE_D", nullptr};
    ScopedEnv driveE{"QUORL_DRIVE_E", nullptr};
    CRouteList routes;
    CWaypointList waypoints;
    CVessel vessel;
    std::mutex lock;
    int redraws = 0;
    int legLoads = 0;
    ActivationContext activation{routes, waypoints, vessel, {}};
    ActivationCommandContext commands{activation, &lock, [this] { ++redraws; }, [this] { ++legLoads; }, nullptr};
};

TEST_F(ActivationDialogs, RouteDialogActivatesTheChosenRouteOnTheRealVessel)
{
    CActivateRouteDlg dialog(activation, &lock, [this] { ++redraws; });
    EXPECT_EQ(dialog.TemplateId(), 515);
    EXPECT_EQ(dialog.List()->GetItemCount(), 2);
    EXPECT_TRUE(dialog.DeactivateButton()->isHidden());  // nothing active yet
    dialog.OnOk();                                         // no row chosen: cancelled
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(vessel.GetActiveWaypoint(), nullptr);

    dialog.List()->SelectItem(1, true);
    dialog.OnOk();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(vessel.GetActiveRoute(), routes.GetAt(2));
    EXPECT_EQ(vessel.GetActiveWaypoint(), &routes.GetAt(2)->GetPointAt(1)->waypoint);
    // The vessel starts its leg where it is, heading for the route's first point.
    EXPECT_EQ(vessel.GetLegStart().y, vessel.position.y);
    // The first point is 0.1 degrees south and 0.1 degrees west of the vessel, so the bearing must
    // fall in the south-west quarter, at about 212 degrees.
    EXPECT_GT(vessel.GetLegBearing(), 180.0);
    EXPECT_LT(vessel.GetLegBearing(), 270.0);
    EXPECT_EQ(redraws, 1);

    CActivateRouteDlg again(activation, &lock);
    again.ShowActivation();
    EXPECT_FALSE(again.DeactivateButton()->isHidden());
    std::vector<int> selected;
    again.List()->GetSelectedItems(selected);
    EXPECT_EQ(selected, std::vector<int>{1});
    again.OnListClick(-1);  // the empty area below the rows
    EXPECT_TRUE(again.DeactivateButton()->isHidden());
    again.OnDoubleClick(-1);
    EXPECT_EQ(vessel.GetActiveRoute(), routes.GetAt(2));
    again.OnDeactivate();  // stays open, nothing active any more
    // Deactivating clears both sides: the vessel's waypoint and leg, and the list's index and the
    // route's own flag.
    EXPECT_EQ(vessel.GetActiveWaypoint(), nullptr);
    EXPECT_EQ(vessel.GetLegBearing(), kNoValue);
    EXPECT_EQ(routes.activeIndex, -1);
    EXPECT_FALSE(routes.GetAt(2)->active);
}

TEST_F(ActivationDialogs, WaypointDialogsSteerToARoutePointOrADatabaseWaypoint)
{
    ASSERT_TRUE(ActivateRoute(activation, 1));
    // The flag picks the source of the rows: true lists the active route's points, which is why a
    // route is activated first, and false lists the database waypoints.
    CActivateWaypointDlg points(activation, true);
    EXPECT_EQ(points.TemplateId(), 513);
    EXPECT_EQ(points.List()->GetItemCount(), 3);
    EXPECT_EQ(points.List()->GetItemText(2, 1), "Inbound.WP3");
    points.OnDoubleClick(2);
    EXPECT_EQ(points.result(), QDialog::Accepted);
    EXPECT_EQ(routes.GetAt(1)->activePoint, 3);
    EXPECT_EQ(vessel.GetActiveWaypoint()->name, "Inbound.WP3");

    CActivateWaypointDlg database(activation, false);
    EXPECT_EQ(database.List()->GetItemCount(), 1);
    database.List()->SelectItem(0, true);
    database.OnOk();
    EXPECT_EQ(vessel.GetActiveWaypoint(), waypoints.GetAt(1));
    // Steering to a database waypoint ends the route: the vessel and the list both drop it.
    EXPECT_EQ(vessel.GetActiveRoute(), nullptr);
    EXPECT_EQ(routes.activeIndex, -1);
}

TEST_F(ActivationDialogs, CommandsOpenTheirDialogsOnlyWhenThereIsSomethingToChoose)
{
    Answer<CActivationListDlg>([](CActivationListDlg& d) {
        d.List()->SelectItem(0, true);
        d.OnOk();
    });
    EXPECT_EQ(OnActivateRoute(commands), QDialog::Accepted);
    EXPECT_EQ(routes.activeIndex, 1);
    EXPECT_EQ(legLoads, 1);

    // A route is active: the Routes menu's "Activate Waypoint" goes straight to its points.
    Answer<CActivateWaypointDlg>([](CActivateWaypointDlg& d) {
        d.List()->ClearSelection();  // the active point is shown selected
        d.List()->SelectItem(1, true);
        d.OnOk();
    });
    EXPECT_EQ(OnActivateRouteWaypoint(commands), QDialog::Accepted);
    EXPECT_EQ(routes.GetAt(1)->activePoint, 2);
    // Still 1: moving to another point of the active route does not trigger the leg load again.
    EXPECT_EQ(legLoads, 1);

    CWaypointList none;
    ActivationContext empty{routes, none, vessel, {}};
    ActivationCommandContext emptyCommands{empty, &lock, {}, {}, nullptr};
    // No answer is queued here, so a dialog would wait with nobody to close it. The -1 is distinct
    // from Rejected, which is 0.
    EXPECT_EQ(OnActivateDatabaseWaypoint(emptyCommands), -1);
    routes.RemoveAt(2);
    EXPECT_EQ(OnActivateRoute(commands), -1);  // a single route is not offered
}

TEST_F(ActivationDialogs, MergeDialogCancelChangesNothingAndMergeRedraws)
{
    ASSERT_EQ(routes.Write(), 1);
    const std::string before = ReadFileBytes(routes.GetDatabasePath());
    Answer<CMergeRoutesDlg>([](CMergeRoutesDlg& d) { d.reject(); });
    EXPECT_EQ(OnMergeRoutes(routes, [this] { ++redraws; }), QDialog::Rejected);
    EXPECT_EQ(ReadFileBytes(routes.GetDatabasePath()), before);
    EXPECT_EQ(redraws, 0);

    Answer<CMergeRoutesDlg>([](CMergeRoutesDlg& d) {
        EXPECT_TRUE(d.MergeButton()->isHidden());  // Inbound onto itself
        d.AppendCombo()->setCurrentIndex(1);
        EXPECT_FALSE(d.MergeButton()->isHidden());
        EXPECT_EQ(d.AppendCount()->text(), "3");
        d.OnMerge();
    });
    EXPECT_EQ(OnMergeRoutes(routes, [this] { ++redraws; }), QDialog::Accepted);
    EXPECT_EQ(routes.GetAt(1)->GetPointCount(), 6);
    // Outbound's three points follow Inbound's three and take its prefix, so Outbound.WP3 becomes
    // point 3 + 3 = 6, Inbound.WP6.
    EXPECT_EQ(routes.GetAt(1)->GetPointAt(6)->waypoint.name, "Inbound.WP6");
    // The test writes nothing after the merge, so changed bytes show that the merge itself stored
    // the routes.
    EXPECT_NE(ReadFileBytes(routes.GetDatabasePath()), before);
    EXPECT_EQ(redraws, 1);
}

TEST_F(ActivationDialogs, BoundaryCsvExportIsReportedAndAFailureIsSaid)
{
    // Has to exist before the exports, whose message boxes it records.
    notifex::RecordingSink sink;
    CBoundaryList list;
    list.name = "BDB1";
    EXPECT_EQ(ExportBoundariesToCSV(list), 0);
    EXPECT_TRUE(sink.boxes.empty());
    CBoundary boundary;
    boundary.name = "Farm";
    list.Add(boundary);
    EXPECT_EQ(ExportBoundariesToCSV(list), 1);
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].title, "Export to CSV");
    EXPECT_EQ(sink.boxes[0].text, "BDB1_???.CSV\nWritten to\n" + GetMyOutputFolder());
    EXPECT_TRUE(std::filesystem::exists(GetMyOutputFolder() + "BDB1_Farm.CSV"));

    // A folder where the file should go: nothing can be written, and that is said.
    std::filesystem::remove(GetMyOutputFolder() + "BDB1_Farm.CSV");
    // A directory of that name makes opening the file for writing fail. The file from the first
    // export must be removed before the directory can take its name.
    std::filesystem::create_directory(GetMyOutputFolder() + "BDB1_Farm.CSV");
    EXPECT_EQ(ExportBoundariesToCSV(list), 0);
    ASSERT_EQ(sink.boxes.size(), 2u);
    EXPECT_EQ(sink.boxes[1].style, notifex::kErrorStyle);
}

}  // namespace
