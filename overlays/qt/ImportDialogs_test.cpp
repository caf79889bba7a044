/*
 * Runs the import dialogs for CSV, .pln, wreck search and waypoint extraction without a user. A
 * test writes its input into the settings drive's folder, calls the dialog methods behind the
 * menus and buttons, then checks both the dialog's table and the list the dialog was given.
 * Message boxes land in the fixture's sink, so a test can count them and read their text.
 * Positions are in radians, table rows count from 0 and GetAt counts from 1.
 */
#include <gtest/gtest.h>

#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <cstring>
#include <memory>
#include <string>

#include "controls/ListCtrl.h"
#include "controls/TestSettingsDrive.h"
#include "overlays/ShapeTestFiles.h"
#include "outside/notifex/RecordingSink.h"
#include "outside/notifex/RefusalBoxesForTests.h"
#include "overlays/qt/CsvImportDialogs.h"
#include "overlays/qt/DolphinDlg.h"
#include "overlays/qt/ExtractWaypointsDlg.h"
#include "overlays/qt/WreckSearchDlg.h"
#include "routes/BoundaryList.h"
#include "routes/DatabaseLimits.h"
#include "routes/FullDatabasesForTests.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"
#include "tests/support/TestSupport.h"

using quorl::test::WriteFileBytes;

namespace {

constexpr double kDeg = 0.017453292519943;

// TestSettingsDrive is a base, so the drive exists before the members are built and `folders` can
// use its path in its initialiser.
struct ImportDialogs : ::testing::Test, TestSettingsDrive {
    shape_test::ScopedDatabaseFolders folders{drive.folder()};
    // The name is appended directly, so drive.folder() has to end in a separator. A failed write
    // marks the test failed but still returns the path.
    std::string File(const std::string& name, const std::string& bytes)
    {
        const std::string path = drive.folder() + name;
        EXPECT_TRUE(WriteFileBytes(path, bytes));
        return path;
    }
    notifex::RecordingSink sink;
};

TEST_F(ImportDialogs, CsvWaypointsAreLoadedAssignedAndImported)
{
    CWaypointList waypoints;
    waypoints.name = "Marks";
    // Three lines: a header, a good row, and N2, whose latitude cannot be read. That gives 3 rows
    // at first, 2 once the header line is taken as titles, and 1 imported waypoint.
    const std::string path = File("Buoys.csv", "Name,Lat,Lon\r\nN1,50 30.0N,001 15.0W\r\nN2,bad,001 16.0W\r\n");
    CImportWaypointsFromCSVFile dialog;
    EXPECT_EQ(dialog.windowTitle(), "Import Waypoints from CSV File");
    dialog.SetWaypointList(&waypoints);
    dialog.LoadFile(path);
    // Without the header line every line is a row and nothing is assigned.
    EXPECT_EQ(dialog.Table()->model()->rowCount(), 3);
    dialog.RowMenuCommand(CsvImportGrid::kHeaderToggle);
    ASSERT_EQ(dialog.Table()->model()->rowCount(), 2);
    EXPECT_EQ(dialog.Table()->model()->headerData(1, Qt::Horizontal), "Lat DMS");
    EXPECT_EQ(dialog.Table()->model()->index(0, 0).data(), "N1");

    const CsvImportReport report = dialog.Import();
    EXPECT_EQ(report.imported, 1);
    ASSERT_EQ(sink.boxes.size(), 1u);
    ASSERT_EQ(waypoints.GetCount(), 1);
    // 50 30.0N is 50 + 30/60 = 50.5 degrees, compared in radians.
    EXPECT_NEAR(waypoints.GetAt(1)->position.y, 50.5 * kDeg, 1e-12);

    // Deleting the name column moves latitude to column 0 and longitude to column 1, which is why
    // the next command clears column 1 to unassign "Lon DMS".
    dialog.HeaderMenuCommand(0, CsvImportGrid::kDeleteColumn);
    EXPECT_EQ(dialog.Table()->model()->columnCount(), 2);
    EXPECT_EQ(dialog.Table()->model()->headerData(0, Qt::Horizontal), "Lat DMS");
    dialog.HeaderMenuCommand(1, CsvImportGrid::kClear);
    EXPECT_EQ(dialog.Grid().ColumnOf("Lon DMS"), -1);

    // The assignment was saved: a new dialog finds the header flag set.
    CImportWaypointsFromCSVFile again;
    EXPECT_TRUE(again.Grid().headerIsFirstLine);
    EXPECT_EQ(CImportBoundariesFromCSVFile().windowTitle(), "Import Routes from CSV File");
}

// Builds a .pln image: a 236-byte header followed by one 230-byte record per point, so 4 points
// make 236 + 4 * 230 = 1156 bytes. The count goes into a single byte, which limits this helper to
// small numbers.
std::string PlnBytes(int count)
{
    std::string b(236, '\0');
    std::memcpy(b.data(), "Crossing", 8);
    b[208] = static_cast<char>(count);
    for (int i = 0; i < count; ++i) {
        std::string r(230, '\0');
        r[0] = static_cast<char>(i + 1);
        r[2] = static_cast<char>('A' + i);
        // Kept as float because exactly four bytes of each are copied into the record. The values
        // are degrees: point 0 lies at 50 north, point 3 at 53 north, all at 1 west.
        const float lat = 50.0f + i, lon = -1.0f;
        std::memcpy(r.data() + 32, &lat, 4);
        std::memcpy(r.data() + 36, &lon, 4);
        r[40] = 1;
        b += r;
    }
    return b;
}

TEST_F(ImportDialogs, PlnFileBecomesTheRouteDatabase)
{
    CRouteList routes;
    CDolphinDlg dialog(routes);
    dialog.LoadFile(File("Crossing.pln", PlnBytes(4)));
    EXPECT_EQ(dialog.NameText()->text(), "Crossing");
    ASSERT_EQ(dialog.Table()->GetItemCount(), 4);
    EXPECT_EQ(dialog.Table()->GetItemText(0, 4), "Rhumb Line");
    // Called directly in place of a click on OK. The whole file becomes one route holding its four
    // points.
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(routes.GetCount(), 1);
    EXPECT_EQ(routes.name, "Crossing");
    EXPECT_EQ(routes.GetAt(1)->GetPointCount(), 4);

    // A file that cannot be read leaves the table empty, and OK the database alone.
    CDolphinDlg second(routes);
    second.LoadFile(drive.folder() + "none.pln");
    EXPECT_EQ(second.Table()->GetItemCount(), 0);
    second.accept();
    EXPECT_EQ(routes.GetCount(), 1);
}

// OK when the new route database cannot be written (its folder is a regular file): said, the
// open database and the vessel's route kept, the dialog still open.
TEST_F(ImportDialogs, PlnFileThatCannotBeSavedKeepsTheOpenDatabase)
{
    CRouteList routes;
    routes.name = "Home";
    CRoute home;
    home.name = "H1";
    routes.Add(home);
    const std::string pln = File("Crossing.pln", PlnBytes(3));
    ASSERT_TRUE(WriteFileBytes(drive.folder() + "blocked", "a file, not a folder"));
    // A path below a regular file cannot be a folder, so writing the new database has to fail.
    SetRouteDatabaseFolder(drive.folder() + "blocked/");
    CDolphinDlg dialog(routes);
    // Counts calls of the replacing callback. It must stay 0, since nothing is replaced when the
    // write fails.
    int replaced = 0;
    dialog.SetReplacing([&replaced] { ++replaced; });
    dialog.LoadFile(pln);
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(sink.boxes.size(), 1u);
    // Only the low byte of the style is compared, so flags in the higher bits do not matter.
    EXPECT_EQ(sink.boxes[0].style & 0xFF, 0x10u);
    EXPECT_NE(sink.boxes[0].text.find("Crossing"), std::string::npos);
    EXPECT_EQ(replaced, 0);
    EXPECT_EQ(routes.name, "Home");
    ASSERT_EQ(routes.GetCount(), 1);
    EXPECT_EQ(routes.GetAt(1)->name, "H1");
}

TEST_F(ImportDialogs, WreckSearchListsTheRouteCorridor)
{
    CRouteList routes;
    CRoute route;
    route.name = "North";
    route.portWidth = route.starboardWidth = 500;
    // The route runs due north along longitude 0. At latitude 50.05 a degree of longitude is about
    // 71 km, so "Near" at 0.001 degrees lies some 71 m off the line and "Far" at 0.1 degrees some
    // 7 km, well outside the 500 on either side.
    for (double lat : {50.0, 50.1}) {
        CWaypoint w;
        w.position = {0, lat * kDeg};
        route.AppendPoint(w);
    }
    routes.Add(route);
    CWreckList wrecks, search;
    WreckDef near, far;
    near.data.SetPosition(0.001 * kDeg, 50.05 * kDeg);
    near.data.SetWreckCategory(1);
    near.name = "Near";
    far.data.SetPosition(0.1 * kDeg, 50.05 * kDeg);
    far.data.SetWreckCategory(1);
    wrecks.AddResult(&near);
    wrecks.AddResult(&far);
    WreckSearchSources sources;
    sources.routes = &routes;
    CWreckSearchDlg dialog(sources, wrecks, search);
    // Only the routes source is set, so the waypoint kind is not offered and the route kind is
    // preselected.
    EXPECT_TRUE(dialog.KindButton(kWreckSearchWaypoint)->isHidden());
    EXPECT_TRUE(dialog.KindButton(kWreckSearchRoute)->isChecked());
    EXPECT_EQ(dialog.ValueText()->text(), "500");
    dialog.Search();
    ASSERT_EQ(dialog.Table()->GetItemCount(), 1);
    EXPECT_EQ(dialog.Table()->GetItemText(0, 1), "Near");
    // The row leads back to the caller's own record, not to a copy.
    EXPECT_EQ(dialog.RecordOfRow(0), &near);
    // Row icons: the kind in the first column, the danger of a wreck in "Category"; no
    // country and no state on this record.
    const QAbstractItemModel* model = dialog.Table()->Model();
    // Asks the model itself for the decoration. An invalid variant means the cell has no icon.
    const auto icon = [model](int column) { return model->data(model->index(0, column), Qt::DecorationRole); };
    EXPECT_FALSE(icon(0).value<QIcon>().isNull());
    EXPECT_FALSE(icon(1).isValid());
    EXPECT_FALSE(icon(model->columnCount() - 1).value<QIcon>().isNull());
    EXPECT_FALSE(icon(model->columnCount() - 4).isValid());
    dialog.SetGridMode(true);
    EXPECT_EQ(dialog.Table()->Model()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "Easting");
    dialog.accept();
    // The lists hold the addresses of `near` and `far`, which are declared later and so destroyed
    // first. Emptying the lists here keeps them from outliving their records.
    wrecks.clear();
    search.clear();
}

TEST_F(ImportDialogs, ExtractWaypointsCancelDropsTheChanges)
{
    CRouteList database;
    database.name = "Passage";
    CRoute route;
    route.name = "Out";
    for (const char* name : {"A", "B"}) {
        CWaypoint w;
        w.name = name;
        w.position = {0.01, 0.9};
        route.AppendPoint(w);
    }
    database.Add(route);
    // The dialog is not handed the route list, so the route must be on disk before the dialog is
    // built.
    ASSERT_GE(database.Write(), 0);

    CWaypointList waypoints;
    waypoints.name = "Marks";
    CExtractWaypointsDlg dialog(waypoints, nullptr);
    EXPECT_TRUE(dialog.OkButton()->isHidden());
    ASSERT_EQ(dialog.RouteList()->GetItemCount(), 2);
    // Row 1 is the second point, "B". The test calls UpdateButtons itself after selecting, before
    // it looks at the buttons.
    dialog.RouteList()->SelectItem(1, true);
    dialog.UpdateButtons();
    EXPECT_FALSE(dialog.AddButton()->isHidden());
    // Add changes the caller's list at once, and that makes OK appear. Cancel therefore has to
    // take the waypoint out again, which the last check proves.
    dialog.Add();
    EXPECT_EQ(waypoints.GetCount(), 1);
    EXPECT_EQ(waypoints.GetAt(1)->name, "B");
    EXPECT_FALSE(dialog.OkButton()->isHidden());
    dialog.reject();
    EXPECT_EQ(waypoints.GetCount(), 0);
}

// OK on a waypoint database that its limit refuses: the refusal is the one box, the window
// stays open for waypoints to be removed, and Cancel leaves both databases as they were, the
// files byte for byte.
TEST_F(ImportDialogs, ExtractWaypointsOkPastTheDatabasesLimitSaysTheRefusalOnceAndChangesNothing)
{
    const RefusalsInBoxes refusalsInBoxes;  // as the program says them
    CRouteList database;
    database.name = "Passage";
    CRoute route;
    route.name = "Out";
    for (const char* name : {"A", "B"}) {
        CWaypoint w;
        w.name = name;
        w.position = {0.01, 0.9};
        route.AppendPoint(w);
    }
    database.Add(route);
    ASSERT_EQ(database.Write(), 1);
    CWaypointList waypoints;
    // Filled close to the byte limit: the list can still be written as it stands, but not with two
    // more waypoints.
    routes::fulldatabases::FillWaypoints(waypoints, routes::kMostWaypointDatabaseBytes, 16, 4000);
    waypoints.name = "Survey";
    ASSERT_EQ(waypoints.Write(), 1);
    const int count = waypoints.GetCount();
    const std::string waypointBytes = quorl::test::ReadFileBytes(waypoints.GetDatabasePath());
    const std::string routeBytes = quorl::test::ReadFileBytes(database.GetDatabasePath());

    CExtractWaypointsDlg dialog(waypoints, nullptr);
    // Shown for real, because isVisible() below is true only for a window that has been shown.
    dialog.show();
    dialog.RouteList()->SelectItem(0, true);
    dialog.RouteList()->SelectItem(1, true);
    dialog.UpdateButtons();
    dialog.Add();
    // Adding is not held back by the limit; the refusal comes only when OK tries to write.
    ASSERT_EQ(waypoints.GetCount(), count + 2);
    dialog.OkButton()->click();
    ASSERT_EQ(sink.boxes.size(), 1u);
    // rfind with position 0 can match only at the start, so this tests that the text begins with
    // the sentence.
    EXPECT_EQ(sink.boxes[0].text.rfind("The waypoint database \"" + waypoints.GetDatabasePath() + "\" would hold ", 0), 0u)
        << sink.boxes[0].text;
    EXPECT_TRUE(dialog.isVisible());
    dialog.reject();
    EXPECT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(waypoints.GetCount(), count);
    // Compared inside EXPECT_TRUE so that a failure does not print two whole database files.
    EXPECT_TRUE(quorl::test::ReadFileBytes(waypoints.GetDatabasePath()) == waypointBytes);
    EXPECT_TRUE(quorl::test::ReadFileBytes(database.GetDatabasePath()) == routeBytes);
}

}  // namespace
