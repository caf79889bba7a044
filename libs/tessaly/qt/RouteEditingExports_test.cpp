// The route editing exports with their dialogs driven as a user would, answers scripted and a
// host window that counts the chart refresh messages it is posted.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QComboBox>
#include <QLabel>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <limits>

#include "controls/ListCtrl.h"
#include "foundation/DataFolders.h"
#include "foundation/DisplayMode.h"
#include "foundation/FileHelpers.h"
#include "foundation/RegisteredMessages.h"
#include "libs/tessaly/RouteDialogsTestRoutes.h"
#include "libs/tessaly/RouteEditing.h"
#include "libs/tessaly/TessalyScripted.h"
#include "libs/tessaly/TessalyTestDrive.h"
#include "libs/tessaly/WaypointExports.h"
#include "libs/tessaly/BoundaryExports.h"
#include "controls/EditAngle.h"
#include <QLineEdit>
#include "libs/tessaly/qt/ActivationDlgs.h"
#include "libs/tessaly/qt/BoundaryMarkDlg.h"
#include "libs/tessaly/qt/BoundaryListDlg.h"
#include "libs/tessaly/qt/BoundarySheet.h"
#include "controls/ColourPropertySheet.h"
#include "libs/tessaly/qt/ExtractWaypointsDlg.h"
#include "libs/tessaly/qt/MergeRtzDlgs.h"
#include "libs/tessaly/qt/ReportLists.h"
#include "libs/tessaly/qt/WaypointSelectDlg.h"
#include "libs/tessaly/qt/WaypointSheet.h"
#include "libs/tessaly/GridTestDatum.h"
#include "outside/notifex/RecordingSink.h"
#include <QGroupBox>
#include <QPrinter>
#include <QMouseEvent>
#include "platform/qt/Gdi.h"
#include "platform/qt/Text1252.h"
#include "controls/ColourPickerComboBox.h"
#include "controls/EditNumber.h"
#include "controls/ImagePickers.h"
#include "controls/UnitPickers.h"
#include "outside/buoys/Buoys.h"
#include "libs/tessaly/qt/WptListDlg.h"
#include "libs/tessaly/qt/WptSelectionDlg.h"
#include <QListWidget>
#include "libs/tessaly/qt/SolentMarkDlg.h"

using quorl::test::ReadFileBytes;
using quorl::test::WriteFileBytes;

namespace {

// The host's window: counts what it is posted.
class HostWindow : public QWidget {
public:
    // Goes up when the event loop delivers a message, not when it is posted, so a test has to run
    // the events before it reads the count.
    int refreshes = 0;
    std::vector<std::pair<std::uintptr_t, std::intptr_t>> params;

protected:
    bool event(QEvent* event) override
    {
        // The registered message number arrives as the event's type. Returning true marks it as
        // handled, and other events go on to QWidget.
        if (static_cast<std::uint32_t>(event->type()) == UM_REFRESHT_CHART) {
            ++refreshes;
            return true;
        }
        return QWidget::event(event);
    }
};

// Runs `act` on the modal dialog of the given kind once it shows.
template <typename Dialog>
void WhenShown(std::function<void(Dialog&)> act)
{
    // The zero timer fires once an event loop runs, so this is called before the export whose
    // exec() starts that loop. `act` then runs inside the modal loop and has to end the dialog, or
    // exec() would not return. It is captured by value because this function has returned by then.
    QTimer::singleShot(0, [act] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // The type and the visibility both count: with one dialog open above another, a nested
            // call finds the inner one by its type, and a dialog that was built but not shown is
            // passed over.
            if (auto* dialog = dynamic_cast<Dialog*>(widget); dialog && dialog->isVisible()) {
                act(*dialog);
                return;
            }
        }
        ADD_FAILURE() << "no dialog shown";
    });
}

// A database "Range" holding one boundary "Zone" (no files), emptied at the end.
struct ZoneList {
    tessaly::CBoundaryList list;
    // The same object that the list holds, so a test can see through this pointer what a dialog
    // changed in the list.
    tessaly::CBoundary* zone = new tessaly::CBoundary;
    ZoneList()
    {
        list.m_databaseName = "Range";
        zone->Reset();
        zone->m_name = "Zone";
        list.Add(zone);
    }
    ~ZoneList() { list.RemoveAll(); }
};

// Two routes of two and three points with the first one active, and an empty waypoint list. The
// sizes differ so that a test can tell the routes apart: the second shows 3 rows, and both merged
// give 5 points. The tests make their TessalyTestDrive before this, so that the route files have
// their folders, and it is destroyed after this.
struct RouteLists {
    tessaly::CRouteList routes;
    tessaly::CWaypointList waypoints;
    RouteLists()
    {
        routes.m_databaseName = "Coast";
        routes.AddRoute(WriteTestRoute("One", {"A", "B"}));
        routes.AddRoute(WriteTestRoute("Two", {"C", "D", "E"}));
        routes.m_activeRoute = 0;
    }
    // Empties the waypoints too, so a test that adds its own does not have to do it.
    ~RouteLists()
    {
        routes.RemoveAll();
        waypoints.RemoveAll();
    }
};

}  // namespace

// A double click on the second row stands for choosing it and pressing OK. The active route goes
// from 0 to 1, the active waypoint is cleared both in memory and in the settings file, and the
// host is told once.
TEST(TessalyActivateRoute, DoubleClickActivatesPostsOnceAndEndsWithOk)
{
    TessalyTestDrive drive;
    RouteLists lists;
    // Any value but -1 would do; it makes the clearing to -1 visible.
    lists.waypoints.m_activeWaypoint = 3;
    HostWindow host;
    WhenShown<tessaly::CActivateRouteDlg>([](tessaly::CActivateRouteDlg& dialog) {
        std::vector<int> selected;
        dialog.List()->GetSelectedItems(selected);
        EXPECT_EQ(selected, std::vector<int>{0});  // the active route's row
        EXPECT_FALSE(dialog.DeactivateButton()->isHidden());
        // The number column counts from 1 and is padded to four digits, so the route at index 1
        // shows as 0002.
        EXPECT_EQ(dialog.List()->GetItemText(1, 0), "0002");
        EXPECT_EQ(dialog.List()->GetItemText(1, 1), "Two");
        dialog.OnListDoubleClick(1);
    });
    EXPECT_TRUE(tessaly::ActivateRoute(&host, &lists.routes, &lists.waypoints));
    EXPECT_EQ(lists.routes.m_activeRoute, 1);
    EXPECT_EQ(lists.waypoints.m_activeWaypoint, -1);
    EXPECT_EQ(host.refreshes, 0);  // posted, not sent
    QCoreApplication::processEvents();
    EXPECT_EQ(host.refreshes, 1);
    EXPECT_NE(ReadFileBytes(GetMySettingsFolder() + "Waypoint_List.INI").find("Active Waypoint = -1"),
              std::string::npos);
}

// Deactivating works on the list at once and the cancel after it does not bring route 0 back, so
// the list ends with -1 although the export returns false and no refresh is posted.
TEST(TessalyActivateRoute, DeactivateThenCancelPostsNothing)
{
    TessalyTestDrive drive;
    RouteLists lists;
    HostWindow host;
    WhenShown<tessaly::CActivateRouteDlg>([](tessaly::CActivateRouteDlg& dialog) {
        dialog.OnDeactivate();
        EXPECT_TRUE(dialog.DeactivateButton()->isHidden());
        dialog.reject();
    });
    EXPECT_FALSE(tessaly::ActivateRoute(&host, &lists.routes, &lists.waypoints));
    // A posted message would still be waiting at this point, so without running the events the
    // zero below would prove nothing.
    QCoreApplication::processEvents();
    EXPECT_EQ(lists.routes.m_activeRoute, -1);
    EXPECT_EQ(host.refreshes, 0);

    // OK without a selection is a cancel; no window given posts nowhere.
    lists.routes.m_activeRoute = -1;
    WhenShown<tessaly::CActivateRouteDlg>([](tessaly::CActivateRouteDlg& dialog) {
        // With no active route there is nothing to deactivate, and no row is selected that OK
        // could take.
        EXPECT_TRUE(dialog.DeactivateButton()->isHidden());
        dialog.OnOK();
    });
    EXPECT_FALSE(tessaly::ActivateRoute(nullptr, &lists.routes, &lists.waypoints));
}

// The dialog is driven without exec(): its slots are called directly and result() tells how it
// ended. RouteLists starts with route 0 active, so the change to -1 shows that choosing a database
// waypoint switches the route off.
TEST(TessalyActivateWaypoint, DatabaseWaypointClearsTheActiveRouteAndPosts)
{
    TessalyTestDrive drive;
    RouteLists lists;
    auto* buoy = new tessaly::CWaypoint;
    buoy->m_name = "Buoy";
    lists.waypoints.Add(buoy);
    HostWindow host;
    tessaly::CActivateWaypointDlg dialog(&host, tessaly::WaypointActivation::kDatabaseWaypoints, &lists.routes,
                                         &lists.waypoints);
    EXPECT_EQ(dialog.windowTitle(), "Activate Waypoint");
    EXPECT_EQ(dialog.List()->GetItemCount(), 1);
    EXPECT_TRUE(dialog.DeactivateButton()->isHidden());
    dialog.List()->SelectItem(0, true);
    dialog.OnOK();
    // Delivers the refresh that OK has posted, so that it is counted below.
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(lists.waypoints.m_activeWaypoint, 0);
    EXPECT_EQ(lists.routes.m_activeRoute, -1);
    EXPECT_EQ(host.refreshes, 1);
}

// Appends the second route to the first through the dialog, then cancels a second dialog. The
// result is read from the caller's own list, which holds the longer route only because the export
// reads the database again after the merge.
TEST(TessalyMergeRoute, MergeThroughTheDialogAndTheListReadsItsDatabaseAgain)
{
    TessalyTestDrive drive;
    RouteLists lists;
    // The dialog is not given the list, so the two routes have to be in the stored database for
    // the boxes to offer them.
    EXPECT_EQ(lists.routes.WriteDatabase(), SaveOutcome::kWritten);
    WhenShown<tessaly::CMergeRoutesDlg>([](tessaly::CMergeRoutesDlg& dialog) {
        EXPECT_EQ(dialog.BaseBox()->count(), 2);
        // The merge is not offered for the starting selection; picking the second route to append
        // makes the button appear.
        EXPECT_TRUE(dialog.MergeButton()->isHidden());
        dialog.AppendBox()->setCurrentIndex(1);  // "Two" onto "One"
        EXPECT_FALSE(dialog.MergeButton()->isHidden());
        dialog.OnMerge();
    });
    EXPECT_TRUE(tessaly::MergeRoute(&lists.routes));
    ASSERT_EQ(lists.routes.GetSize(), 2);
    // The base route took the points in place: 2 of "One" and 3 of "Two" make 5, and the list
    // still has two routes.
    EXPECT_EQ(lists.routes.GetAt(0)->GetSize(), 5);

    WhenShown<tessaly::CMergeRoutesDlg>([](tessaly::CMergeRoutesDlg& dialog) { dialog.reject(); });
    EXPECT_FALSE(tessaly::MergeRoute(&lists.routes));
}

// Loads the same file twice, first ending with a cancel and then with OK, and compares the
// database file and the route list after each run.
TEST(TessalyLoadRTZFile, LoadThroughTheFileDialogThenOkOrCancel)
{
    TessalyTestDrive drive;
    TessalyScripted user;
    // The name without folder and extension is what the file label shows after loading, so this
    // path gives "Passage".
    const std::string rtz = drive.drive.path().string() + "/Passage.rtz";
    ASSERT_TRUE(WriteFileBytes(rtz, "<route><routeInfo routeName=\"Passage\"/><waypoints>"
                                    "<waypoint name=\"A\"><position lat=\"50.5\" lon=\"-1.25\"/></waypoint>"
                                    "<waypoint name=\"B\"><position lat=\"50.6\" lon=\"-1.25\"/></waypoint>"
                                    "</waypoints></route>"));
    RouteLists lists;
    EXPECT_EQ(lists.routes.WriteDatabase(), SaveOutcome::kWritten);
    const std::string database = GetRoutesFolder() + "Coast.RFL";
    // Kept to show that loading and then cancelling leaves the stored database byte for byte the
    // same.
    const std::string before = ReadFileBytes(database);

    // Answers one file dialog. Each run of OnLoad() asks once, so the path is pushed again before
    // the second run, and two requests are counted at the end.
    user.files.push_back(rtz);
    WhenShown<tessaly::CLoadRTZDlg>([](tessaly::CLoadRTZDlg& dialog) {
        dialog.OnLoad();
        EXPECT_EQ(dialog.FileLabel()->text(), "Passage");
        // The second column is the number of waypoints, 2 for the points A and B written above.
        EXPECT_EQ(dialog.List()->GetItemText(0, 1), "2");
        dialog.reject();
    });
    EXPECT_FALSE(tessaly::LoadRTZFile(&lists.routes));
    EXPECT_EQ(ReadFileBytes(database), before);
    // The cancel puts back what the load replaced: the two routes of "Coast" and the active route
    // 0.
    EXPECT_EQ(lists.routes.GetSize(), 2);
    EXPECT_EQ(lists.routes.m_activeRoute, 0);

    user.files.push_back(rtz);
    WhenShown<tessaly::CLoadRTZDlg>([](tessaly::CLoadRTZDlg& dialog) {
        dialog.OnLoad();
        dialog.OnOK();
    });
    EXPECT_TRUE(tessaly::LoadRTZFile(&lists.routes));
    // After OK the database has a single line, the full path of the RTZ file, in place of the two
    // routes it named before.
    EXPECT_EQ(ReadFileBytes(database), rtz + "\n");
    ASSERT_EQ(user.fileRequests.size(), 2u);
    EXPECT_EQ(user.fileRequests[0].filter, "RTZ Files (*.rtz)|*.rtz||");
}

// Chooses a waypoint from the database list first, then opens the dialog on the points of the
// active route. The first part checks that OK stores both settings files, since choosing the
// waypoint also clears the active route.
TEST(TessalyActivateWaypoint, ExportsStoreBothListsOnOkOnly)
{
    TessalyTestDrive drive;
    RouteLists lists;
    auto* buoy = new tessaly::CWaypoint;
    buoy->m_name = "Buoy";
    lists.waypoints.Add(buoy);
    HostWindow host;
    WhenShown<tessaly::CActivateWaypointDlg>([](tessaly::CActivateWaypointDlg& dialog) {
        EXPECT_EQ(dialog.List()->GetItemCount(), 1);
        dialog.OnListDoubleClick(0);
    });
    EXPECT_TRUE(tessaly::ActivateWaypoint(&host, &lists.waypoints, &lists.routes));
    EXPECT_EQ(lists.waypoints.m_activeWaypoint, 0);
    // The waypoint list names row 0 as active while the route list below is stored with -1, so the
    // two files agree that the waypoint is the active one.
    EXPECT_NE(ReadFileBytes(GetMySettingsFolder() + "Waypoint_List.INI").find("Active Waypoint = 0"), std::string::npos);
    EXPECT_NE(ReadFileBytes(GetMySettingsFolder() + "Route_List.INI").find("Active Route = -1"), std::string::npos);
    QCoreApplication::processEvents();
    EXPECT_EQ(host.refreshes, 1);

    // The active route's points: without an active route nothing is shown.
    {
        TessalyScripted user;
        // The size is one past the last index, so with two routes this is 2. An index outside the
        // list has to count as no active route just as -1 does.
        lists.routes.m_activeRoute = lists.routes.GetSize();
        EXPECT_FALSE(tessaly::ActivateRouteWaypoint(&host, &lists.waypoints, &lists.routes));
        // The message box is the whole answer: no dialog is expected here, so no WhenShown() is
        // set up, and the export returns false.
        ASSERT_EQ(user.boxes.boxes.size(), 1u);
        EXPECT_EQ(user.boxes.boxes[0].text, "No Active Route");
    }
    lists.routes.m_activeRoute = 1;
    WhenShown<tessaly::CActivateWaypointDlg>([](tessaly::CActivateWaypointDlg& dialog) {
        EXPECT_EQ(dialog.List()->GetItemCount(), 3);  // C, D, E
        dialog.reject();
    });
    EXPECT_FALSE(tessaly::ActivateRouteWaypoint(&host, &lists.waypoints, &lists.routes));
    // A null waypoint list returns before any dialog is shown; one that did open would find nobody
    // to close it.
    EXPECT_FALSE(tessaly::ActivateWaypoint(&host, nullptr, &lists.routes));
}

// Loads a GPX file with one mark into a list named "Harbour", first cancelling and then accepting,
// to show which state each ending leaves behind.
TEST(TessalyLoadSolentMarks, LoadThenOkKeepsTheMarksAndCancelGoesBack)
{
    TessalyTestDrive drive;
    TessalyScripted user;
    const std::string gpx = drive.drive.path().string() + "/Solent.gpx";
    ASSERT_TRUE(WriteFileBytes(gpx, "<gpx version=\"1.1\"><wpt lat=\"50.75\" lon=\"-1.3\"><name>Gurnard</name>"
                                    "<sym>YB</sym></wpt></gpx>"));
    tessaly::CWaypointList list;
    list.m_databaseName = "Harbour";
    list.SaveSettings();

    user.files.push_back(gpx);
    WhenShown<tessaly::CSolentMarkDlg>([](tessaly::CSolentMarkDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Solent Marks");
        dialog.OnLoad();
        EXPECT_EQ(dialog.NameLabel()->text(), "Solent");
        // An ASSERT because the cells of row 0 are read next. It returns from this lambda only,
        // not from the test.
        ASSERT_EQ(dialog.List()->GetItemCount(), 1);
        EXPECT_EQ(dialog.List()->GetItemText(0, 0), "Gurnard");
        // The name cell shows the mark's symbol.
        const QModelIndex name = dialog.List()->model()->index(0, 0);
        EXPECT_FALSE(dialog.List()->model()->data(name, Qt::DecorationRole).isNull());
        dialog.reject();
    });
    EXPECT_FALSE(tessaly::LoadSolentMarks(&list));
    // Loading had already put "Solent" on the dialog's label, so the old name and the empty list
    // show that the cancel undid the load.
    EXPECT_EQ(list.m_databaseName, "Harbour");
    EXPECT_EQ(list.GetSize(), 0);
    EXPECT_EQ(user.fileRequests.at(0).title, "Solent Mark....");

    user.files.push_back(gpx);
    WhenShown<tessaly::CSolentMarkDlg>([](tessaly::CSolentMarkDlg& dialog) {
        dialog.OnLoad();
        dialog.OnOK();
    });
    EXPECT_TRUE(tessaly::LoadSolentMarks(&list));
    // On OK the list takes the file's base name as its database name, and a database file of that
    // name is written with one line for the mark.
    EXPECT_EQ(list.m_databaseName, "Solent");
    EXPECT_EQ(ReadFileBytes(GetWaypointsFolder() + "Solent.WPL"), "Gurnard\n");
    list.RemoveAll();
}

// Takes points out of a stored route, changes their order and keeps them on OK, then adds another
// point in a run that is cancelled. The buttons are checked after each step because they appear
// and disappear with the selection.
TEST(TessalyExtractWaypoints, RoutePointsAddedThroughTheDialogAndKeptOnOk)
{
    TessalyTestDrive drive;
    // The route database is written by hand, one line naming one route of three points; the dialog
    // finds it in the folder, so its box has one entry.
    WriteFileBytes(GetRoutesFolder() + "Coast.RFL", WriteTestRoute("Short", {"A", "B", "C"}) + "\n");
    tessaly::CWaypointList list;
    list.m_databaseName = "Marks";

    WhenShown<tessaly::CExtractWaypointsDlg>([](tessaly::CExtractWaypointsDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Extract Waypoints");
        EXPECT_EQ(dialog.DatabaseBox()->count(), 1);
        EXPECT_EQ(dialog.RouteCount()->text(), "3");
        // There is nothing to keep and nothing selected yet, so neither OK nor Add is offered.
        EXPECT_TRUE(dialog.OkButton()->isHidden());
        EXPECT_TRUE(dialog.AddButton()->isHidden());
        dialog.RouteList()->SelectItem(0, true);
        dialog.RouteList()->SelectItem(2, true);
        // Selecting through the list's own method is no click, so the slot that updates the
        // buttons is called here.
        dialog.OnRouteListClick();
        EXPECT_FALSE(dialog.AddButton()->isHidden());
        // Rows 0 and 2 are selected, so A and C are added and B is left out; C therefore becomes
        // row 1.
        dialog.OnAdd();
        EXPECT_EQ(dialog.WaypointList()->GetItemCount(), 2);
        EXPECT_EQ(dialog.WaypointList()->GetItemText(1, 0), "C");
        const QModelIndex symbol = dialog.WaypointList()->model()->index(1, 0);
        EXPECT_FALSE(dialog.WaypointList()->model()->data(symbol, Qt::DecorationRole).isNull());
        EXPECT_FALSE(dialog.OkButton()->isHidden());
        dialog.WaypointList()->SelectItem(1, true);
        dialog.OnWaypointListClick();
        // Row 1 is the last of two, so it can move up but not down.
        EXPECT_FALSE(dialog.UpButton()->isHidden());
        EXPECT_TRUE(dialog.DownButton()->isHidden());
        // Swaps the two rows, which turns A, C into C, A. This is the order found in the database
        // file after OK.
        dialog.OnUp();
        EXPECT_EQ(dialog.WaypointList()->GetItemText(0, 0), "C");
        EXPECT_FALSE(dialog.RemoveButton()->isHidden());
        // Moving into the route list leaves only its selection: the waypoint buttons go.
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        // The event is sent straight to the list, so the test does not depend on the window system
        // giving the window the focus.
        QApplication::sendEvent(dialog.RouteList(), &in);
        EXPECT_TRUE(tessaly::SelectedRows(dialog.WaypointList()).empty());
        EXPECT_TRUE(dialog.RemoveButton()->isHidden());
        dialog.OnOK();
    });
    EXPECT_TRUE(tessaly::ExtractWaypointsFromRoute(&list, nullptr));
    EXPECT_EQ(ReadFileBytes(GetWaypointsFolder() + "Marks.WPL"), "C\nA\n");

    WhenShown<tessaly::CExtractWaypointsDlg>([](tessaly::CExtractWaypointsDlg& dialog) {
        dialog.RouteList()->SelectItem(1, true);
        // Adds B in the dialog only; after the cancel the list still has the two waypoints of the
        // first run.
        dialog.OnAdd();
        dialog.reject();
    });
    EXPECT_FALSE(tessaly::ExtractWaypointsFromRoute(&list, nullptr));
    EXPECT_EQ(list.GetSize(), 2);
    list.RemoveAll();
}

// The mark is edited in the dialog's fields and written back on OK alone. The first run changes
// the name and cancels, the second changes the name and the longitude and accepts, and a null mark
// is refused without a dialog.
TEST(TessalyEditBoundaryMark, OkStoresNameAndPositionCancelNothing)
{
    tessaly::WptDef mark;
    mark.Name = "BM2";
    // Positions are in radians, as the edit field's angle shows: 0.88 is about 50.4 degrees.
    mark.Latitude = 0.88;
    mark.Longitude = -0.02;
    WhenShown<tessaly::CBoundaryMarkDlg>([](tessaly::CBoundaryMarkDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Boundary Mark Position");
        EXPECT_EQ(dialog.NameEdit()->text(), "BM2");
        EXPECT_DOUBLE_EQ(dialog.LatitudeEdit()->angle.radians, 0.88);
        dialog.NameEdit()->setText("Pier");
        dialog.reject();
    });
    EXPECT_FALSE(tessaly::EditBoundaryMark(&mark));
    EXPECT_EQ(mark.Name, "BM2");

    WhenShown<tessaly::CBoundaryMarkDlg>([](tessaly::CBoundaryMarkDlg& dialog) {
        dialog.NameEdit()->setText("Pier");
        dialog.LongitudeEdit()->SetAngle(-0.03);
        dialog.OnOK();
    });
    EXPECT_TRUE(tessaly::EditBoundaryMark(&mark));
    EXPECT_EQ(mark.Name, "Pier");
    EXPECT_DOUBLE_EQ(mark.Longitude, -0.03);
    // The latitude field was not touched, so it must come back through the dialog without any
    // loss.
    EXPECT_DOUBLE_EQ(mark.Latitude, 0.88);
    EXPECT_FALSE(tessaly::EditBoundaryMark(nullptr));
}

// Builds a route from the waypoints of a database. The export returns 1 for OK, 2 for a cancel and
// -1 for a null route, so its result must not be read as a bool.
TEST(TessalyAddWaypointsToRoute, OkCopiesTheRouteBackCancelLeavesIt)
{
    TessalyTestDrive drive;
    // The waypoints of a database: the selection offers those a database names.
    tessaly::CWaypointList marks;
    marks.m_databaseName = "Marks";
    for (const char* title : {"A", "B"}) {
        auto* waypoint = new tessaly::CWaypoint;
        waypoint->SetDefaults();
        waypoint->m_fileTitle = title;
        waypoint->m_name = title;
        waypoint->m_latitude = 0.88;
        waypoint->m_longitude = title[0] == 'A' ? -0.02 : -0.03;
        // The files are written one by one here and the database after the loop, since the
        // database holds no more than their titles.
        EXPECT_EQ(waypoint->WriteFile(), SaveOutcome::kWritten);
        marks.Add(waypoint);
    }
    EXPECT_EQ(marks.WriteDatabase(), SaveOutcome::kWritten);
    tessaly::CRoute route;
    route.SetFileName("Passage");
    WhenShown<tessaly::CWptSelectionDlg>([](tessaly::CWptSelectionDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Create Route From Waypoint Database");
        // These labels have no accessor, so they are found by their control number, which serves
        // as the object name.
        const auto* databaseText = dialog.findChild<QLabel*>(QStringLiteral("1084"));
        const auto* routeText = dialog.findChild<QLabel*>(QStringLiteral("1085"));
        // Both pointers are used right below, so a label that is not found ends the steps here
        // instead of crashing.
        ASSERT_TRUE(databaseText && routeText);
        EXPECT_EQ(databaseText->text(), "Waypoint Database:");
        EXPECT_EQ(routeText->text(), "Route:");
        EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("1086"))->text(), "Passage");
        EXPECT_TRUE(dialog.OkButton()->isHidden());
        dialog.WaypointList()->SelectItem(0, true);
        dialog.WaypointList()->SelectItem(1, true);
        dialog.OnWaypointListClick();
        EXPECT_FALSE(dialog.AddButton()->isHidden());
        dialog.OnAdd();
        EXPECT_EQ(dialog.RouteList()->GetItemCount(), 2);
        EXPECT_FALSE(dialog.OkButton()->isHidden());
        dialog.reject();
    });
    EXPECT_EQ(tessaly::AddWaypointsToRoute(&route), 2);
    // Two points had been added in the dialog, but it worked on its own copy and the cancel left
    // the caller's route empty.
    EXPECT_EQ(route.GetSize(), 0);

    WhenShown<tessaly::CWptSelectionDlg>([](tessaly::CWptSelectionDlg& dialog) {
        // B is added before A, so the dialog's route reads B, A. Row 1 is then the last one, which
        // hides the Down button, and moving it up gives A, B.
        dialog.WaypointList()->SelectItem(1, true);
        dialog.OnAdd();
        dialog.WaypointList()->SelectItem(0, true);
        dialog.OnAdd();
        dialog.RouteList()->SelectItem(1, true);
        dialog.OnRouteListClick();
        EXPECT_TRUE(dialog.DownButton()->isHidden());
        dialog.OnUp();
        EXPECT_EQ(dialog.RouteList()->GetItemText(0, 0), "A");
        dialog.OnOK();
    });
    EXPECT_EQ(tessaly::AddWaypointsToRoute(&route), 1);
    ASSERT_EQ(route.GetSize(), 2);
    EXPECT_EQ(route.GetAt(0).Name, "A");
    // OK also writes the route, to a file named after the title given with SetFileName().
    EXPECT_TRUE(std::filesystem::exists(GetRoutesFolder() + "Passage.RTA"));
    EXPECT_EQ(tessaly::AddWaypointsToRoute(nullptr), -1);
}

// Two waypoint files exist and the database list is still empty. One file is removed and the other
// chosen in the first run; the second run presses OK with nothing selected.
TEST(TessalySelectWaypoint, ChosenFileAddedRemoveDeletesTheFileOkWithoutSelectionCancels)
{
    TessalyTestDrive drive;
    for (const char* title : {"Buoy", "Pier"}) {
        tessaly::CWaypoint waypoint;
        waypoint.SetDefaults();
        waypoint.m_fileTitle = title;
        // The name differs from the file title on purpose: the dialog and the database show the
        // title "Pier", while the waypoint that was read from the file is called "The Pier".
        waypoint.m_name = std::string("The ") + title;
        EXPECT_EQ(waypoint.WriteFile(), SaveOutcome::kWritten);
    }
    tessaly::CWaypointList list;
    list.m_databaseName = "Marks";
    WhenShown<tessaly::CWaypointSelectDlg>([](tessaly::CWaypointSelectDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Select Waypoint");
        ASSERT_EQ(dialog.List()->count(), 2);
        dialog.List()->setCurrentRow(0);
        // Takes the waypoint's file off the disk as well as its entry off the list, as the check
        // after the dialog shows.
        dialog.OnRemove();
        ASSERT_EQ(dialog.List()->count(), 1);
        EXPECT_EQ(dialog.List()->item(0)->text(), "Pier");
        // Row 0 is "Pier" now that "Buoy" is gone; the double click chooses it and ends the dialog
        // with OK.
        dialog.OnDoubleClick(0);
    });
    EXPECT_TRUE(tessaly::SelectWaypoint(&list, nullptr));
    EXPECT_FALSE(std::filesystem::exists(tessaly::CWaypoint::GetFilePath("Buoy")));
    ASSERT_EQ(list.GetSize(), 1);
    EXPECT_EQ(list.GetAt(0)->m_name, "The Pier");
    EXPECT_EQ(ReadFileBytes(GetWaypointsFolder() + "Marks.WPL"), "Pier\n");

    WhenShown<tessaly::CWaypointSelectDlg>([](tessaly::CWaypointSelectDlg& dialog) {
        // OK with no entry selected counts as a cancel, so the list keeps the one waypoint it had.
        dialog.List()->clearSelection();
        dialog.OnOK();
    });
    EXPECT_FALSE(tessaly::SelectWaypoint(&list, nullptr));
    EXPECT_EQ(list.GetSize(), 1);
    list.RemoveAll();
}

// A right click opens the property sheet above the selection dialog. The edits there go to the
// waypoint's file and to the dialog's entry, and the symbol size reaches the list that the export
// was given.
TEST(TessalySelectWaypoint, RightClickEditsTheFileAndTheListTakesThePickedSize)
{
    TessalyTestDrive drive;
    tessaly::CWaypoint buoy;
    buoy.SetDefaults();
    buoy.m_fileTitle = "Buoy";
    buoy.m_name = "Buoy";
    buoy.m_symbolType = 4;
    EXPECT_EQ(buoy.WriteFile(), SaveOutcome::kWritten);
    tessaly::CWaypointList list;
    list.m_databaseName = "Marks";
    list.m_symbolSize = 2;
    WhenShown<tessaly::CWaypointSelectDlg>([](tessaly::CWaypointSelectDlg& dialog) {
        ASSERT_EQ(dialog.List()->count(), 1);
        // The item carries the symbol's number as user data, which lets the test tell which
        // picture it shows.
        EXPECT_EQ(dialog.List()->item(0)->data(Qt::UserRole).toInt(), 4);
        EXPECT_FALSE(dialog.List()->item(0)->icon().isNull());
        // Set up before OnRightClick(), because that call runs the sheet's own modal loop and
        // returns only when the sheet has been closed.
        WhenShown<CColourPropertySheet>([](CColourPropertySheet& sheet) {
            ASSERT_EQ(sheet.GetPageCount(), 3);
            auto* general = dynamic_cast<tessaly::CWptGeneralPP*>(sheet.GetPage(0));
            ASSERT_NE(general, nullptr);
            EXPECT_FALSE(general->LatitudeEdit()->isReadOnly());
            general->NameEdit()->setText("Fairway buoy");
            general->SizeBox()->setCurrentIndex(4);
            general->OnSymbolPicked(9);
            sheet.accept();
        });
        dialog.OnRightClick(0);
        EXPECT_TRUE(dialog.isVisible());  // the dialog stays open
        EXPECT_EQ(dialog.List()->item(0)->data(Qt::UserRole).toInt(), 9);  // the new symbol shown
        // Changing the name does not rename the file, so the entry is still chosen by its title
        // "Buoy" while its name is "Fairway buoy".
        EXPECT_EQ(dialog.ChosenTitle(), "Buoy");
        dialog.List()->setCurrentRow(0);
        dialog.OnOK();
    });
    EXPECT_TRUE(tessaly::SelectWaypoint(&list, nullptr));
    ASSERT_EQ(list.GetSize(), 1);
    EXPECT_EQ(list.GetAt(0)->m_name, "Fairway buoy");
    // The size goes with the list, not with the single waypoint: picking 4 in the sheet replaces
    // the 2 set above.
    EXPECT_EQ(list.m_symbolSize, 4);
    list.RemoveAll();
}

// A new boundary gets its name and fill in the sheet. OK adds it to the list and writes the
// database; a second sheet that is cancelled adds nothing.
TEST(TessalyAddBoundary, TheSheetNamesTheBoundaryAndTheListIsWritten)
{
    TessalyTestDrive drive;
    tessaly::CBoundaryList list;
    list.m_databaseName = "Range";
    WhenShown<CColourPropertySheet>([](CColourPropertySheet& sheet) {
        EXPECT_EQ(sheet.windowTitle(), "Boundary");
        ASSERT_EQ(sheet.GetPageCount(), 2);
        auto* general = dynamic_cast<tessaly::CBoundaryGeneralPP*>(sheet.GetPage(0));
        ASSERT_NE(general, nullptr);
        // The pattern can be picked only while the boundary is filled, so the check box is set
        // before the box is used.
        EXPECT_FALSE(general->PatternBox()->isEnabled());
        general->NameEdit()->setText("Zone/1");
        general->FilledCheck()->setChecked(true);
        general->PatternBox()->setCurrentIndex(1);
        sheet.accept();
    });
    EXPECT_TRUE(tessaly::AddBoundary(&list, true));
    ASSERT_EQ(list.GetSize(), 1);
    EXPECT_EQ(list.GetAt(0)->m_name, "Zone/1");
    // A slash cannot be part of a file name, so the title has an underscore in its place while the
    // name keeps what was typed.
    EXPECT_EQ(list.GetAt(0)->m_fileTitle, "Zone_1");
    // The stored style is the box index less 2, so entry 1 gives -1. In the same way a style of -2
    // shows as entry 0, and entry 3 is stored as 1.
    EXPECT_EQ(list.GetAt(0)->m_fillStyle, -1);
    EXPECT_TRUE(list.GetAt(0)->m_fill);
    EXPECT_EQ(ReadFileBytes(GetBoundariesFolder() + "Range.BDL"), "Zone_1\n");

    WhenShown<CColourPropertySheet>([](CColourPropertySheet& sheet) { sheet.reject(); });
    EXPECT_FALSE(tessaly::AddBoundary(&list, false));
    EXPECT_EQ(list.GetSize(), 1);
    list.RemoveAll();
}

// The page is tested by itself, without a sheet. The small pictures in its boxes are read pixel by
// pixel to see that they use the boundary's colour, and that they are drawn again as soon as
// another colour is picked.
TEST(TessalyBoundaryGeneralPage, SamplesAreDrawnInTheBoundarysColourAndFollowThePickedOne)
{
    TessalyTestDrive drive;
    tessaly::CBoundary zone;
    zone.Reset();
    const int green = 2, red = 5;
    zone.SetColour(GetStandardColour(green));
    zone.m_fillStyle = -2;
    zone.m_symbolType = 3;
    // These two values are checked again at the end: a page made without the alarm options must
    // not write anything over them.
    zone.m_alarmOnEntry = false;
    zone.m_alarmState[0] = true;
    // The colour a sample shows at its centre.
    const auto centre = [](QComboBox* box, int entry) {
        return box->itemIcon(entry).pixmap(16, 16).toImage().pixelColor(8, 8);
    };
    // Walks along the middle row of the symbol picture from the left edge to the centre and
    // returns the first pixel that is neither clear nor white, which is the circle's outline. If
    // there is none, the invalid colour returned makes the comparison fail.
    const auto circleEdge = [](QComboBox* box) {
        const QImage image = box->itemIcon(3).pixmap(16, 16).toImage();
        for (int x = 0; x < 8; ++x)
            if (image.pixelColor(x, 8).alpha() > 0 && image.pixelColor(x, 8) != Qt::white)
                return image.pixelColor(x, 8);
        return QColor();
    };
    tessaly::CBoundaryGeneralPP page(&zone, false);
    ASSERT_EQ(page.PatternBox()->count(), 8);
    // Style -2 is entry 0, which has no fill and so no colour to look at; the centre is therefore
    // taken from entry 1.
    EXPECT_EQ(page.PatternBox()->currentIndex(), 0);  // no fill
    EXPECT_EQ(page.PatternBox()->itemText(6), "Horizontal Cross");
    EXPECT_EQ(centre(page.PatternBox(), 1), platform::qt::ToQColor(GetStandardColour(green)));
    EXPECT_EQ(page.ColourBox()->currentIndex(), green);
    ASSERT_EQ(page.SymbolBox()->count(), 6);
    EXPECT_EQ(page.SymbolBox()->currentIndex(), 3);
    EXPECT_EQ(circleEdge(page.SymbolBox()), platform::qt::ToQColor(GetStandardColour(green)));
    EXPECT_EQ(page.findChild<CDisplayModeComboBox*>("1044")->count(), 4);  // no datum: no grid modes
    // The parent of the position box is the group around the mark settings, and the symbol box has
    // to be in the same one.
    auto* marks = page.findChild<CDisplayModeComboBox*>("1044")->parentWidget();
    ASSERT_NE(qobject_cast<QGroupBox*>(marks), nullptr);
    EXPECT_EQ(qobject_cast<QGroupBox*>(marks)->title(), "Marks");
    EXPECT_EQ(page.SymbolBox()->parentWidget(), marks);

    page.ColourBox()->setCurrentIndex(red);
    // The samples change on the pick itself, before the page has stored anything through
    // OnKillActive().
    EXPECT_EQ(centre(page.PatternBox(), 1), platform::qt::ToQColor(GetStandardColour(red)));
    EXPECT_EQ(circleEdge(page.SymbolBox()), platform::qt::ToQColor(GetStandardColour(red)));
    EXPECT_EQ(page.SymbolBox()->currentIndex(), 3);  // the symbol stays chosen

    page.PatternBox()->setCurrentIndex(3);
    // Leaving the page stores its choices in the boundary: entry 3 becomes style 1, and the colour
    // and symbol follow.
    EXPECT_TRUE(page.OnKillActive());
    EXPECT_EQ(zone.m_fillStyle, 1);
    EXPECT_EQ(zone.m_colour, GetStandardColour(red));
    EXPECT_EQ(zone.m_symbolType, 3);
    EXPECT_FALSE(zone.m_alarmOnEntry);  // without the alarm options the alarm is left alone
    EXPECT_TRUE(zone.m_alarmState[0]);
}

// Runs one command of the context menu and prints the table, on a dialog that is built but never
// shown.
TEST(TessalyEditBoundaryList, ContextMenuCommandsAndPrinting)
{
    TessalyTestDrive drive;
    ZoneList zones;
    tessaly::CBoundaryList& list = zones.list;
    tessaly::CBoundary* zone = zones.zone;
    tessaly::CBoundaryListDlg dialog(&list, true);
    dialog.List()->SelectItem(0, true);
    // The row is selected and then reported as clicked, since a selection made in code does not
    // call the click slot.
    dialog.OnClick(0);
    ASSERT_EQ(dialog.ContextMenu().size(), 8u);
    // The flag is compared with its earlier value, so the test holds whichever way a new boundary
    // starts.
    const bool logging = zone->m_logAIS;
    dialog.RunCommand(tessaly::BoundaryListDialog::kLogAIS);
    EXPECT_NE(zone->m_logAIS, logging);

    const std::string pdf = drive.drive.path().string() + "/boundaries.pdf";
    QPrinter printer;
    // Printing to a PDF file needs no printer. The size check further down shows that something
    // was written, not what it looks like.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    EXPECT_TRUE(dialog.PrintTable(printer));
    EXPECT_GT(std::filesystem::file_size(pdf), 500u);
}

// A box can show only palette entries, so a colour from outside has to survive the page being
// opened and left. Once an entry is picked, the palette colour takes over.
TEST(TessalyBoundaryGeneralPage, AColourOutsideThePaletteStaysUntilAnotherEntryIsPicked)
{
    TessalyTestDrive drive;
    tessaly::CBoundary zone;
    zone.Reset();
    zone.SetColour(0x123456);
    // Makes sure the test value really lies outside the palette: the colour found for its index
    // must be another one.
    ASSERT_NE(GetStandardColour(GetStandardColourIndex(0x123456)), 0x123456u);  // not a palette colour
    tessaly::CBoundaryGeneralPP page(&zone, false);
    // Entry 0 is shown because none matches, yet leaving the page does not store it.
    EXPECT_EQ(page.ColourBox()->currentIndex(), 0);
    EXPECT_TRUE(page.OnKillActive());
    EXPECT_EQ(zone.m_colour, 0x123456u);
    page.ColourBox()->setCurrentIndex(4);
    page.OnKillActive();
    EXPECT_EQ(zone.m_colour, GetStandardColour(4));
    // This is the entry that was shown at the start, but now it has been picked by moving from 4
    // to 0, so it counts and is stored.
    page.ColourBox()->setCurrentIndex(0);
    page.OnKillActive();
    EXPECT_EQ(zone.m_colour, GetStandardColour(0));
}

// Two marks are added so that the table has rows, and the page prints itself to a PDF file without
// being shown.
TEST(TessalyBoundaryMarks, ThePagePrintsItsMarks)
{
    TessalyTestDrive drive;
    tessaly::CBoundary zone;
    zone.Reset();
    zone.m_name = "Zone";
    zone.Add(tessaly::WptDef{0.01, 0.88, "BM1"});
    zone.Add(tessaly::WptDef{0.02, 0.89, "BM2"});
    tessaly::CBoundaryMarksPP page(&zone);
    ASSERT_GT(page.List()->GetItemCount(), 0);
    const std::string pdf = drive.drive.path().string() + "/marks.pdf";
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    EXPECT_TRUE(page.PrintTable(printer));
    EXPECT_GT(std::filesystem::file_size(pdf), 500u);
}

// Sends real mouse events to the list's viewport to check both ways a click is reported: with the
// row that was hit, or with -1 for the space below the rows.
TEST(TessalyBoundaryMarks, AClickMakesItsRowCurrentAndAPressBesideTheRowsNone)
{
    TessalyTestDrive drive;
    tessaly::CBoundary zone;
    zone.Reset();
    zone.Add(tessaly::WptDef{0.01, 0.88, "BM1"});
    zone.Add(tessaly::WptDef{0.02, 0.89, "BM2"});
    tessaly::CBoundaryMarksPP page(&zone);
    page.resize(600, 400);
    page.show();
    // The row rectangles and the viewport's height used below are right only after the page has
    // been shown and laid out.
    QApplication::processEvents();
    EXPECT_EQ(page.Model().CurrentRow(), 0);
    QWidget* viewport = page.List()->viewport();
    // The press and the release are both sent because the view reports a click only when the two
    // have come on the same item.
    const auto click = [viewport](QPoint at) {
        QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(viewport, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &release);
    };
    // The second row's first cell; row 0 was current before, so the change to 1 can be seen.
    click(page.List()->visualRect(page.List()->model()->index(1, 0)).center());
    EXPECT_EQ(page.Model().CurrentRow(), 1);
    // Five pixels above the lower edge, well below two rows in a page 400 high, so the press hits
    // no cell.
    click(QPoint(5, viewport->height() - 5));
    EXPECT_EQ(page.Model().CurrentRow(), -1);
}

// An insert is final: the mark dialog's OK puts the mark into the boundary and its file, and
// rejecting the sheet afterwards takes neither back. The test compares the boundary in memory with
// one read again from the file.
TEST(TessalyEditBoundary, CancelAfterAnInsertKeepsTheInsertedMarkAndItsFiles)
{
    TessalyTestDrive drive;
    tessaly::CBoundary zone;
    zone.Reset();
    zone.m_fileTitle = "Zone";
    zone.m_name = "Zone";
    zone.Add(tessaly::WptDef{0.01, 0.88, "BM1"});
    zone.Add(tessaly::WptDef{0.02, 0.89, "BM2"});
    EXPECT_EQ(zone.WriteFile(), SaveOutcome::kWritten);
    WhenShown<CColourPropertySheet>([](CColourPropertySheet& sheet) {
        auto* marks = dynamic_cast<tessaly::CBoundaryMarksPP*>(sheet.GetPage(1));
        ASSERT_NE(marks, nullptr);
        // The page opens with its first row current, so the selection is cleared to leave the
        // second row alone as the place for the new mark.
        marks->List()->ClearSelection();
        marks->List()->SelectItem(1, true);
        // Has to be set up before OnInsert(), which opens the mark dialog and waits in it.
        WhenShown<tessaly::CBoundaryMarkDlg>([](tessaly::CBoundaryMarkDlg& dialog) {
            EXPECT_EQ(dialog.NameEdit()->text(), "BM2");  // proposed for the second place
            dialog.LatitudeEdit()->SetAngle(0.885);
            dialog.LongitudeEdit()->SetAngle(0.015);
            dialog.OnOK();
        });
        marks->OnInsert();
        EXPECT_EQ(marks->List()->GetItemCount(), 3);
        sheet.reject();
    });
    EXPECT_FALSE(tessaly::EditBoundary(&zone, false));
    const auto names = [](const tessaly::CBoundary& boundary) {
        std::vector<std::string> shown;
        for (int i = 0; i < boundary.GetSize(); ++i)
            shown.push_back(boundary.GetAt(i).Name);
        return shown;
    };
    // The new mark takes the name and place of the second one, and the old BM2 moves down and
    // becomes BM3.
    EXPECT_EQ(names(zone), (std::vector<std::string>{"BM1", "BM2", "BM3"}));
    EXPECT_DOUBLE_EQ(zone.GetAt(1).Latitude, 0.885);
    tessaly::CBoundary stored;
    // A fresh object reads the file, so it cannot show values that exist only in memory.
    ASSERT_TRUE(stored.Open("Zone"));
    EXPECT_EQ(names(stored), names(zone));
    // The small tolerance allows for rounding on the way through the file.
    EXPECT_NEAR(stored.GetAt(1).Longitude, 0.015, 1e-12);
}

// Asks to remove a boundary in the list window and a mark on the page, answers No to both, and
// checks which window each question was given as its parent.
TEST(TessalyBoundaryRemove, TheQuestionBelongsToTheWindowAsking)
{
    TessalyTestDrive drive;
    ZoneList zones;
    tessaly::CBoundaryList& list = zones.list;
    tessaly::CBoundary* zone = zones.zone;
    zone->Add(tessaly::WptDef{0.01, 0.88, "BM1"});
    TessalyScripted user;
    // One answer for each of the two questions, in the order they are asked.
    user.boxes.Script({notifex::kNo, notifex::kNo});

    tessaly::CBoundaryListDlg dialog(&list, false);
    dialog.List()->SelectItem(0, true);
    dialog.OnRemove();
    tessaly::CBoundaryMarksPP page(zone);
    page.List()->SelectItem(0, true);
    page.OnRemove();

    ASSERT_EQ(user.boxes.boxes.size(), 2u);
    EXPECT_EQ(user.boxes.boxes[0].text, "Are you sure you want to remove Zone");
    // The parent is compared by address: the list window for the first question and the page, not
    // some window around it, for the second.
    EXPECT_EQ(user.boxes.boxes[0].parent, &dialog);
    EXPECT_EQ(user.boxes.boxes[1].text, "Do you want to delete Mark BM1");
    EXPECT_EQ(user.boxes.boxes[1].parent, &page);
    // After the two answers of No, the boundary and its mark are both still there.
    EXPECT_EQ(list.GetSize(), 1);
    EXPECT_EQ(zone->GetSize(), 1);
}

// Opens the list window through its export, looks at the cells and switches the boundary's display
// off. The export has no result, so the change is checked in the list itself afterwards.
TEST(TessalyEditBoundaryList, TheWindowShowsTheListUntilExit)
{
    TessalyTestDrive drive;
    ZoneList zones;
    tessaly::CBoundaryList& list = zones.list;
    tessaly::CBoundary* zone = zones.zone;
    WhenShown<tessaly::CBoundaryListDlg>([](tessaly::CBoundaryListDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Boundary Database - Range");
        EXPECT_EQ(dialog.List()->GetItemCount(), 1);
        EXPECT_EQ(dialog.List()->GetColumnCount(), 3);
        EXPECT_TRUE(dialog.AlarmButton()->isHidden());
        EXPECT_FALSE(dialog.PrintButton()->isHidden());
        // Reads the model anew on every call, so the same lambda serves before and after
        // OnDisplay().
        const auto cell = [&dialog](int column, int role) {
            return dialog.List()->model()->index(0, column).data(role);
        };
        // The alignment value also holds a vertical part, which the mask removes before the
        // comparison.
        EXPECT_EQ(cell(1, Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
                  Qt::AlignHCenter);
        EXPECT_FALSE(cell(2, Qt::DecorationRole).isNull());  // the yes image beside "Yes"
        EXPECT_TRUE(cell(0, Qt::DecorationRole).isNull());
        // Switches the boundary from shown to hidden; both the text and the picture of the third
        // column have to follow.
        dialog.OnDisplay();
        EXPECT_EQ(dialog.List()->GetItemText(0, 2), "No");
        EXPECT_FALSE(cell(2, Qt::DecorationRole).isNull());  // now the no image
        dialog.accept();
    });
    tessaly::EditBoundaryList(&list, false);
    EXPECT_FALSE(list.GetAt(0)->m_displayStatus);
}

// Goes through the waypoint sheet three times: a cancel that restores the name, an OK that writes
// the file and hands back the picked size, and a cancel on a waypoint that has no file.
TEST(TessalyEditWaypoint, OkWritesTheFileCancelRestoresAndKeepsThePickedSize)
{
    TessalyTestDrive drive;
    tessaly::CWaypoint waypoint;
    waypoint.SetDefaults();
    waypoint.m_fileTitle = "Buoy";
    waypoint.m_name = "Buoy";
    waypoint.m_latitude = 0.88;
    EXPECT_EQ(waypoint.WriteFile(), SaveOutcome::kWritten);
    int size = 2;
    WhenShown<CColourPropertySheet>([](CColourPropertySheet& sheet) {
        EXPECT_EQ(sheet.windowTitle(), "Buoy");
        // Both flags are false in this run, which leaves one page and no size box; the run with
        // both set to true has three pages.
        EXPECT_EQ(sheet.GetPageCount(), 1);  // the general page only
        auto* general = dynamic_cast<tessaly::CWptGeneralPP*>(sheet.GetPage(0));
        ASSERT_NE(general, nullptr);
        EXPECT_TRUE(general->SizeBox()->isHidden());
        general->NameEdit()->setText("Changed");
        sheet.reject();
    });
    EXPECT_FALSE(tessaly::EditWaypoint(&waypoint, false, false, nullptr, &size));
    // The typed name is dropped on cancel and the size is still the 2 passed in.
    EXPECT_EQ(waypoint.m_name, "Buoy");
    EXPECT_EQ(size, 2);

    WhenShown<CColourPropertySheet>([](CColourPropertySheet& sheet) {
        ASSERT_EQ(sheet.GetPageCount(), 3);
        auto* general = dynamic_cast<tessaly::CWptGeneralPP*>(sheet.GetPage(0));
        general->NameEdit()->setText("Fairway");
        general->SizeBox()->setCurrentIndex(4);
        QPlainTextEdit* description = dynamic_cast<tessaly::CWptDescriptionPP*>(sheet.GetPage(2))->Edit();
        EXPECT_EQ(description->lineWrapMode(), QPlainTextEdit::NoWrap);
        description->setPlainText("Safe water");
        sheet.accept();
    });
    EXPECT_TRUE(tessaly::EditWaypoint(&waypoint, true, true, nullptr, &size));
    // The size comes back through the pointer, from 2 to the picked entry 4, as it is no part of
    // the waypoint.
    EXPECT_EQ(size, 4);
    // Another object opens the file by its title, which shows that the name and the description
    // from two different pages were written.
    tessaly::CWaypoint read;
    read.Open("Buoy");
    EXPECT_EQ(read.m_name, "Fairway");
    EXPECT_EQ(read.m_description, "Safe water");

    // A waypoint without a file keeps what it held on cancel.
    tessaly::CWaypoint fresh;
    fresh.SetDefaults();
    fresh.m_name = "Wpt 5";
    fresh.m_latitude = 0.5;
    WhenShown<CColourPropertySheet>([](CColourPropertySheet& sheet) { sheet.reject(); });
    EXPECT_FALSE(tessaly::EditWaypoint(&fresh, false, true, nullptr, &size));
    EXPECT_EQ(fresh.m_name, "Wpt 5");
    EXPECT_DOUBLE_EQ(fresh.m_latitude, 0.5);
}

// The general page is built twice on the same waypoint: with a datum that has a grid, where the
// grid fields work and can move the waypoint, and with one that has none, where they are hidden.
TEST(TessalyWaypointPages, GridFieldsSymbolAndLabelOnTheGeneralPage)
{
    GridDatum grid;
    tessaly::CWaypoint waypoint;
    waypoint.SetDefaults();
    // The degrees are given as latitude, then longitude, while the two targets come the other way
    // round: this is 50.25 north and 3.5 east.
    tessaly::SetPositionFromDegrees(waypoint.m_longitude, waypoint.m_latitude, 50.25, 3.5);
    waypoint.m_labelMode = 5;
    int size = 3;
    {
        // Position fixed: latitude and longitude are read-only, the grid still moves the waypoint.
        tessaly::CWptGeneralPP page(&waypoint, true, true, &size, &grid.datum);
        EXPECT_TRUE(page.LatitudeEdit()->isReadOnly());
        EXPECT_FALSE(page.EastingEdit()->isHidden());
        EXPECT_EQ(platform::qt::ToWindows1252(page.GridText()->text()), grid.grid.m_GridLabel);
        EXPECT_FALSE(page.SpheroidText()->text().isEmpty());
        EXPECT_EQ(page.EastingEdit()->WindowText(), "535647.295");
        EXPECT_EQ(page.LabelBox()->count(), 8);  // a grid gives the grid label modes too
        EXPECT_EQ(page.LabelBox()->currentIndex(), 5);
        EXPECT_EQ(page.SizeBox()->currentIndex(), 3);
        const double latitude = waypoint.m_latitude;
        // The easting is raised by 2000, from 535647.295 to 537647.295, which moves the waypoint
        // east: the longitude has to pass 3.5 degrees while the latitude hardly changes.
        page.EastingEdit()->setText("537647.295");
        // Setting the text in code does not leave the field, so the slot that applies the grid
        // position is called directly.
        page.OnGridLeft();
        EXPECT_GT(waypoint.m_longitude, 3.5 * tessaly::kDegreesToRadians);
        EXPECT_NEAR(waypoint.m_latitude, latitude, 1e-5);  // the northing as shown applied
        EXPECT_NEAR(page.LongitudeEdit()->angle.radians, waypoint.m_longitude, 1e-6);

        page.SymbolButton()->Pick(3);
        // The picked symbol is looked at only after the pending events have run.
        QApplication::processEvents();
        EXPECT_EQ(waypoint.m_symbolType, 3);
        EXPECT_EQ(page.SymbolLabel()->text().toStdString(), CBuoys::SymbolName(3));
        // Written through the pointer as soon as it is picked, without the page having to be
        // closed.
        page.SizeBox()->setCurrentIndex(1);
        EXPECT_EQ(size, 1);
    }
    {
        // A geographic-only datum and a route point's page: no grid, no symbol name or size.
        CDatum geographic;
        geographic.m_DatumType = -1;
        tessaly::CWptGeneralPP page(&waypoint, false, false, &size, &geographic);
        for (QWidget* hidden : std::initializer_list<QWidget*>{page.EastingEdit(), page.NorthingEdit(), page.GridText(),
                                                               page.SpheroidText(), page.SymbolLabel(), page.SizeBox(),
                                                               page.LabelBox()})
            EXPECT_TRUE(hidden->isHidden());
        EXPECT_FALSE(page.SymbolButton()->isHidden());
        EXPECT_FALSE(page.LatitudeEdit()->isReadOnly());
    }
}

// Sets up a ring with a colour outside the palette, a thin line and no radius, then works through
// the controls. The settings are read after each change, since the page writes straight into the
// waypoint.
TEST(TessalyWaypointPages, ArrivalCircleColourWidthAndStyle)
{
    tessaly::CWaypoint waypoint;
    waypoint.SetDefaults();
    RangeRingSettings& rings = waypoint.m_rangeRings.settings;
    rings.ringColour = 0x123456;  // not a palette colour
    rings.lineWidth = 1;
    rings.lineStyle = 3;
    // The largest double stands for a radius that is not set, which the field shows as "n/a".
    rings.rangeNauticalMiles = std::numeric_limits<double>::max();
    tessaly::CWptArrivalRadiusPP page(&waypoint);
    EXPECT_EQ(page.RadiusEdit()->WindowText(), "n/a");
    EXPECT_EQ(page.ColourBox()->count(), 28);
    EXPECT_EQ(page.ColourBox()->currentIndex(), 0);
    EXPECT_EQ(rings.ringColour, 0x123456u);  // kept until another entry is picked
    EXPECT_FALSE(page.StyleBox()->isHidden());
    EXPECT_EQ(page.StyleBox()->currentIndex(), 3);

    page.WidthBox()->setCurrentIndex(1);  // "Medium"
    // The width is the box index plus 1, so entry 1 gives a line width of 2.
    EXPECT_EQ(rings.lineWidth, 2);
    // Line styles are offered for the thin line alone. The box goes away at other widths, but the
    // style 3 is remembered and comes back with the thin line.
    EXPECT_TRUE(page.StyleBox()->isHidden());
    EXPECT_TRUE(page.StyleText()->isHidden());
    page.WidthBox()->setCurrentIndex(0);  // back to "Thin": the previous style again
    EXPECT_EQ(rings.lineWidth, 1);
    EXPECT_FALSE(page.StyleBox()->isHidden());
    EXPECT_EQ(page.StyleBox()->currentIndex(), 3);

    page.ColourBox()->setCurrentIndex(4);
    EXPECT_EQ(rings.ringColour, page.ColourBox()->GetSelectedColour());
    // The style box draws its samples with its own pen colour, which has to follow the ring's
    // colour.
    EXPECT_EQ(page.StyleBox()->penColour, rings.ringColour);
    page.StyleBox()->setCurrentIndex(2);
    EXPECT_EQ(rings.lineStyle, 2);
    page.RadiusEdit()->setText("2.5");
    // Stands for leaving the field after typing, since text set in code does not trigger that.
    page.OnRadiusLeft();
    EXPECT_DOUBLE_EQ(rings.rangeNauticalMiles, 2.5);
    // The box is set to the opposite of the current value, so the check works whatever the default
    // is.
    page.ShowCheck()->setChecked(!rings.drawRings);
    EXPECT_EQ(rings.drawRings, page.ShowCheck()->isChecked());
}

// Tries printing on an empty list first, then uses a list with one waypoint for the state
// pictures, the button colours, the Copy button and a printed table.
TEST(TessalyEditWaypointList, StateImagesContextMenuAndPrinting)
{
    TessalyTestDrive drive;
    tessaly::CWaypointList list;
    list.m_databaseName = "Harbour";
    {
        tessaly::CWptListDlg dialog(&list, nullptr);
        // Takes the message boxes shown within this block, so printing an empty table can be
        // checked without a user to close the box.
        notifex::RecordingSink boxes;
        dialog.OnPrint();
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].text, "No Data in Table");
        EXPECT_EQ(dialog.ContextMenu().size(), 2u);  // "New Waypoint" and "Import"
    }
    auto* buoy = new tessaly::CWaypoint;
    buoy->SetDefaults();
    buoy->m_name = "Buoy";
    list.Add(buoy);
    tessaly::CWptListDlg dialog(&list, nullptr);
    // Column 4 shows the active state and column 0 the number with a picture beside it; both need
    // an image.
    const QModelIndex active = dialog.List()->model()->index(0, 4);
    const QModelIndex number = dialog.List()->model()->index(0, 0);
    EXPECT_FALSE(dialog.List()->model()->data(active, Qt::DecorationRole).isNull());
    EXPECT_FALSE(dialog.List()->model()->data(number, Qt::DecorationRole).isNull());
    EXPECT_EQ(dialog.DisplayButton()->Colours().normalFace, 0x008000u);  // green: displayed
    EXPECT_EQ(dialog.ContextMenu().back().text, "Print");

    dialog.RunCommand(tessaly::WaypointListDialog::kActivate);
    EXPECT_EQ(list.m_activeWaypoint, 0);
    // The button takes the same green for an active waypoint as the display button does for a
    // shown one, and the display button changes to another colour once the waypoint is hidden.
    EXPECT_EQ(dialog.ActivateButton()->Colours().normalFace, 0x008000u);
    dialog.RunCommand(tessaly::WaypointListDialog::kDisplay);
    EXPECT_FALSE(buoy->m_display);
    EXPECT_EQ(dialog.DisplayButton()->Colours().normalFace, 0xCC7B00u);

    // "Copy" follows the drives; a click beside the rows hides it until a drive comes or goes.
    const int drives = CountRemovableDrives();
    dialog.OnDrivesLooked(drives + 1);
    EXPECT_FALSE(dialog.CopyButton()->isHidden());
    // A list of this size leaves the point used below, 280 down, under the only row.
    dialog.List()->resize(600, 300);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(300, 280), QPointF(300, 280), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(dialog.List()->viewport(), &press);  // empty space below the row
    EXPECT_TRUE(dialog.CopyButton()->isHidden());
    dialog.OnDrivesLooked(drives + 1);  // the same drives: still hidden
    EXPECT_TRUE(dialog.CopyButton()->isHidden());
    // One more than the last count is a change again, so the button comes back although no row has
    // been clicked.
    dialog.OnDrivesLooked(drives + 2);
    EXPECT_FALSE(dialog.CopyButton()->isHidden());
    // With no drive there is nothing to copy to, so the button is hidden although the count has
    // changed.
    dialog.OnDrivesLooked(0);
    EXPECT_TRUE(dialog.CopyButton()->isHidden());

    const std::string pdf = drive.drive.path().string() + "/waypoints.pdf";
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    EXPECT_TRUE(dialog.PrintTable(printer));
    EXPECT_GT(std::filesystem::file_size(pdf), 500u);
    list.RemoveAll();
}

// Opens the waypoint list through its export and activates the one waypoint in it. As the export
// returns nothing, the list is checked after the window has been closed.
TEST(TessalyEditWaypointList, TheWindowShowsTheListUntilExit)
{
    TessalyTestDrive drive;
    tessaly::CWaypointList list;
    list.m_databaseName = "Harbour";
    auto* buoy = new tessaly::CWaypoint;
    buoy->SetDefaults();
    buoy->m_name = "Buoy";
    list.Add(buoy);
    WhenShown<tessaly::CWptListDlg>([](tessaly::CWptListDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Waypoint Database - Harbour");
        EXPECT_EQ(dialog.List()->GetItemCount(), 1);
        EXPECT_EQ(dialog.List()->GetItemText(0, 1), "Buoy");
        const QVariant alignment = dialog.List()->model()->index(0, 1).data(Qt::TextAlignmentRole);
        EXPECT_EQ(alignment.value<Qt::Alignment>() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        // The button is a switch: once the waypoint is active, its text offers the way back.
        dialog.OnActivate();
        EXPECT_EQ(dialog.ActivateButton()->text(), "Deactivate");
        dialog.accept();
    });
    tessaly::EditWaypointList(&list, nullptr);
    // The activation was made in the caller's list and outlives the window.
    EXPECT_EQ(list.m_activeWaypoint, 0);
    list.RemoveAll();
}
