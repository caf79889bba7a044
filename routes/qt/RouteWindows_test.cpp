// The route database window and the route waypoints page driven through their widgets.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "controls/ColourButton.h"
#include "controls/ColourPropertySheet.h"
#include "controls/ListCtrl.h"
#include "controls/TestSettingsDrive.h"
#include "controls/UnitPickers.h"
#include "instruments/ReceiverUpload.h"
#include "outside/notifex/RecordingSink.h"
#include "routes/ActivationTestFakes.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"
#include "routes/qt/RouteWaypointsPP.h"
#include "instruments/Vessel.h"
#include "routes/qt/RouteWindowCommands.h"
#include "routes/qt/RouteWindowServices.h"
#include "routes/qt/RteListDlg.h"

using activation_test::At;

namespace {

// Gives the route points named "Solent.WP1" and so on, each a tenth of a degree further north and
// west, so no two coincide.
CRoute MakeRoute(const std::string& name, int points)
{
    CRoute r;
    r.name = name;
    for (int p = 1; p <= points; ++p)
        r.AppendPoint(At(name + ".WP" + std::to_string(p), 50.0 + 0.1 * p, -1.0 - 0.1 * p));
    return r;
}

// Three routes of three points each, in the order Solent, Approach, Needles, so GetAt(1) is Solent
// whatever order a window shows. The database folder is a global setting: it points to the test's
// own folder while the fixture lives and is reset afterwards, so that later tests don't write
// there.
struct RouteWindows : ::testing::Test {
    RouteWindows()
    {
        SetRouteDatabaseFolder(drive.drive.folder());
        // The name is also the database's file name, under which the tests read the routes back
        // from disk.
        routes.name = "RDB1";
        for (const char* name : {"Solent", "Approach", "Needles"})
            routes.Add(MakeRoute(name, 3));
        env.vesselActive = [] { return true; };
        env.manOverboard = [] { return false; };
        env.gpsInputEnabled = [] { return false; };
    }
    ~RouteWindows() override { SetRouteDatabaseFolder(""); }

    TestSettingsDrive drive;
    notifex::RecordingSink boxes;
    CRouteList routes;
    CWaypointList waypoints;
    activation_test::Vessel vessel;
    ActivationContext context{routes, waypoints, vessel, {}};
    RouteWindowEnvironment env;
};

TEST_F(RouteWindows, DatabaseWindowActivatesAndRemovesThroughItsButtons)
{
    CRteListDlg dialog(context, env, 2, nullptr);  // Approach, Needles, Solent
    dialog.show();
    EXPECT_FALSE(dialog.ExportGpsButton()->isVisible());  // no output port
    dialog.List()->ClearSelection();
    // In name order row 1 is Needles, which is route 3 in the list. Activation has to translate
    // the row into that number, as the checks on index 3 show.
    dialog.List()->SelectItem(1, true);
    EXPECT_EQ(dialog.ActivateButton()->text(), "Activate");
    QTest::mouseClick(dialog.ActivateButton(), Qt::LeftButton);
    EXPECT_EQ(routes.activeIndex, 3);
    EXPECT_EQ(vessel.route, routes.GetAt(3));
    EXPECT_EQ(dialog.ActivateButton()->text(), "De-activate");
    EXPECT_EQ(dialog.List()->GetItemText(1, 2), "Yes");

    dialog.List()->ClearSelection();
    // Rows 1 and 2 are Needles, still active, and Solent. Two selected rows switch Activate off
    // but leave Remove usable, and removing the active route must also free the vessel.
    dialog.List()->SelectItem(1, true);
    dialog.List()->SelectItem(2, true);
    EXPECT_FALSE(dialog.ActivateButton()->isEnabled());
    boxes.Script({notifex::kYes});
    QTest::mouseClick(dialog.RemoveButton(), Qt::LeftButton);
    ASSERT_EQ(routes.GetCount(), 1);
    EXPECT_EQ(routes.GetAt(1)->name, "Approach");
    EXPECT_EQ(vessel.route, nullptr);

    // A second list reads the file, which shows that the removal reached the disk and not just the
    // list in memory.
    CRouteList reread;
    reread.SetFileName("RDB1");
    ASSERT_EQ(reread.Read(), 1);
    ASSERT_EQ(reread.GetCount(), 1);
    EXPECT_EQ(reread.GetAt(1)->name, "Approach");

    // A click on the first column's heading changes the order, and the choice must be stored by
    // the time the window is closed.
    dialog.OnColumnClick(0);
    dialog.close();
    EXPECT_EQ(RouteListDialogModel::ReadSortMode(), 1);
}

TEST_F(RouteWindows, DatabaseWindowCopyFollowsTheClickedRow)
{
    CRteListDlg dialog(context, env, 0, nullptr);
    dialog.show();
    // A click on no row, given as -1, hides Copy; a click on row 0 brings it back.
    dialog.OnListClick(-1);
    EXPECT_FALSE(dialog.CopyButton()->isVisible());
    dialog.OnListClick(0);
    dialog.List()->ClearSelection();
    dialog.List()->SelectItem(0, true);
    ASSERT_TRUE(dialog.CopyButton()->isVisible());
    QTest::mouseClick(dialog.CopyButton(), Qt::LeftButton);
    ASSERT_EQ(routes.GetCount(), 4);
    // The copy is appended as route 4, and the window's rows follow at once. The rows stand in
    // list order here, so row 0 is Solent.
    EXPECT_EQ(routes.GetAt(4)->name, "Solent - Copy");
    EXPECT_EQ(dialog.List()->GetItemCount(), 4);
}

TEST_F(RouteWindows, WaypointsPageStoresItsSettingsOnOkAndLeavesTheRouteOnCancel)
{
    // Both passes work on the same route, so Cancel has to come first: after Ok the name would
    // already be "Western Solent" and the Cancel pass could not find "Solent".
    for (bool ok : {false, true}) {
        CRoute& route = *routes.GetAt(1);
        CColourPropertySheet sheet(QStringLiteral("Route"));
        auto* page = new CRouteWaypointsPP;
        page->SetObjects(&route, &context, env, 1, nullptr, nullptr, nullptr, [](CWaypoint&) { return true; });
        sheet.AddPage(page);
        sheet.show();
        EXPECT_EQ(page->Table()->GetItemCount(), 3);
        // These changes go to the controls only. Whether they reach the route is decided by the
        // button clicked below, so both passes make the same ones.
        page->NameEdit()->setText(QStringLiteral("Western Solent"));
        page->LineWidthCombo()->SelectWidth(4);
        page->GreatCircleRadio()->setChecked(true);
        QTest::mouseClick(ok ? sheet.OkButton() : sheet.CancelButton(), Qt::LeftButton);
        if (ok) {
            EXPECT_EQ(route.name, "Western Solent");
            EXPECT_EQ(route.lineWidth, 4);
            EXPECT_EQ(route.sailingMethod, 0);
        } else {
            EXPECT_EQ(route.name, "Solent");
            EXPECT_EQ(route.lineWidth, 1);
        }
    }
}

// "Table to CSV" writes what the page's table shows where the user chose; a file that cannot
// be written there (a plain file stands where its folder goes) is said, naming the file, and a
// file written is there whole.
TEST_F(RouteWindows, WaypointsPageTableToCsvSaysAFileItCouldNotWrite)
{
    { std::ofstream(drive.drive.path() / "blocker") << "not a folder"; }
    // In the second case "blocker" is a plain file used as if it were a folder, so the file cannot
    // be created on any platform and no access rights need to be changed.
    const struct {
        const char* what;
        std::string path;
        bool written;
    } cases[] = {
        {"a writable folder", (drive.drive.path() / "Solent.CSV").string(), true},
        {"a plain file in the folder's place", (drive.drive.path() / "blocker" / "Solent.CSV").string(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CRoute& route = *routes.GetAt(1);
        CColourPropertySheet sheet(QStringLiteral("Route"));
        auto* page = new CRouteWaypointsPP;
        page->SetObjects(&route, &context, env, 1, nullptr, nullptr, nullptr, [](CWaypoint&) { return true; });
        const std::string path = c.path;
        // Stands in for the question where to save, which would otherwise wait for a user.
        page->askCsvPath = [path] { return path; };
        sheet.AddPage(page);
        sheet.show();
        QPushButton* tableCsv = nullptr;
        // The page is searched by the button's caption, so changing the caption breaks this test
        // at the null check below.
        for (QPushButton* button : page->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("Table to CSV"))
                tableCsv = button;
        ASSERT_NE(tableCsv, nullptr);
        // Boxes left from opening the page or from the case before must not be counted.
        boxes.boxes.clear();
        QTest::mouseClick(tableCsv, Qt::LeftButton);
        EXPECT_EQ(std::filesystem::is_regular_file(c.path), c.written);
        // Counts the boxes that contain the full path: exactly one when writing failed, and none
        // when it worked, so a success message naming the file would fail the test too.
        int naming = 0;
        for (const notifex::Box& box : boxes.boxes)
            naming += box.text.find(c.path) != std::string::npos ? 1 : 0;
        EXPECT_EQ(naming, c.written ? 0 : 1);
        // Leaves the sheet without Ok before the next case opens its own page on the same route.
        sheet.reject();
    }
}

TEST_F(RouteWindows, WaypointsPageAddsARowAndRemovesWithinTheRule)
{
    CRoute& route = *routes.GetAt(2);
    CColourPropertySheet sheet(QStringLiteral("Route"));
    auto* page = new CRouteWaypointsPP;
    // Confirms at once and moves the point to 50.6, -1.6, away from the route's other points, so
    // the added leg has a length.
    page->SetObjects(&route, &context, env, 2, nullptr, nullptr, nullptr, [](CWaypoint& w) {
        w.position = At("", 50.6, -1.6).position;
        return true;
    });
    sheet.AddPage(page);
    sheet.show();
    QTest::mouseClick(page->AddButton(), Qt::LeftButton);
    ASSERT_EQ(route.GetPointCount(), 4);
    EXPECT_EQ(page->Table()->GetItemCount(), 4);
    // Row 3 is the fourth point, and column 1 holds its name, numbered from the count of 3 plus
    // one.
    EXPECT_EQ(page->Table()->GetItemText(3, 1), "Approach.WP4");

    page->Table()->ClearSelection();
    page->Table()->SelectItem(0, true);
    page->Table()->SelectItem(1, true);
    page->Table()->SelectItem(2, true);
    EXPECT_FALSE(page->RemoveButton()->isEnabled());  // one point would remain
    page->Table()->ClearSelection();
    // Two of four points may go, since two remain.
    page->Table()->SelectItem(0, true);
    page->Table()->SelectItem(1, true);
    ASSERT_TRUE(page->RemoveButton()->isEnabled());
    boxes.Script({notifex::kYes});
    QTest::mouseClick(page->RemoveButton(), Qt::LeftButton);
    EXPECT_EQ(route.GetPointCount(), 2);
    EXPECT_EQ(page->Table()->GetItemCount(), 2);
    // With two points left, removing even one would break the minimum, so Remove is off whatever
    // is selected.
    EXPECT_FALSE(page->RemoveButton()->isEnabled());
}

// The program's road: the database window's Properties opens the route sheet whose first page
// is the route waypoints page; Ok keeps the change and the database holds it.
TEST_F(RouteWindows, PropertiesOpensTheRouteSheetWithTheWaypointsPage)
{
    // RouteWindowObjects needs a real CVessel, so the fixture's fake vessel can't serve here; the
    // route and waypoint lists are still the fixture's.
    CVessel realVessel;
    ActivationContext programContext{routes, waypoints, realVessel, {}};
    std::mutex lock;
    // GPS and port are null, so the environment reports no GPS input and has no upload. The two
    // empty callbacks at the end are allowed to be empty.
    RouteWindowObjects objects{programContext, realVessel, nullptr, nullptr, &lock, nullptr, nullptr, nullptr,
                               nullptr, nullptr, {}, {}};
    ASSERT_TRUE(RouteListDialogModel::WriteSortMode(1));  // by number: row 1 is route 1
    bool sawPage = false;
    // OpenRouteDatabase blocks until its window closes, so the steps are queued before the call
    // and run inside the window's own event loop.
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<CRteListDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        window->List()->ClearSelection();
        window->List()->SelectItem(0, true);
        // The click on Properties blocks in the same way while the sheet is open. This inner step
        // has to be queued before that click, or nothing would ever press Ok.
        QTimer::singleShot(0, [&] {
            auto* sheet = qobject_cast<CColourPropertySheet*>(QApplication::activeModalWidget());
            ASSERT_NE(sheet, nullptr);
            auto* page = qobject_cast<CRouteWaypointsPP*>(sheet->GetPage(0));
            sawPage = page != nullptr;
            if (page) {
                EXPECT_EQ(page->Table()->GetItemCount(), 3);
                page->NameEdit()->setText(QStringLiteral("Solent Inner"));
            }
            QTest::mouseClick(sheet->OkButton(), Qt::LeftButton);
        });
        QTest::mouseClick(window->PropertiesButton(), Qt::LeftButton);
        // The click returned once the sheet had closed, so the row must already show the new name.
        EXPECT_EQ(window->List()->GetItemText(0, 1), "Solent Inner");
        window->close();
    });
    // Returns after the queued step has closed the window; the checks below therefore see the
    // finished state.
    OpenRouteDatabase(objects);
    EXPECT_TRUE(sawPage);
    EXPECT_EQ(routes.GetAt(1)->name, "Solent Inner");
    // The test writes nothing itself, so the name read back was stored while the window was open.
    CRouteList reread;
    reread.SetFileName("RDB1");
    ASSERT_EQ(reread.Read(), 1);
    EXPECT_EQ(reread.GetAt(1)->name, "Solent Inner");
}

// A fake receiver line that takes every sentence.
class RecordingLink : public upload::IUploadLink {
public:
    // Reports the full length, so the sender sees each write as complete.
    int Write(std::string_view bytes) override
    {
        written.emplace_back(bytes);
        return static_cast<int>(bytes.size());
    }
    // No reply ever comes. Each look at the clock moves it on by 10 ms and Sleep adds its time
    // without waiting, so a wait for an answer would run out at once in real time.
    bool ReadLine(std::string&, int) override { return false; }
    std::int64_t NowMs() override { return now += 10; }
    void Sleep(int ms) override { now += ms; }
    std::vector<std::string> written;
    std::int64_t now = 0;
};

// The order on the line matters: each point goes out as a $GPWPL sentence before the $GPRTE
// sentence that refers to it.
TEST_F(RouteWindows, UploadSendsEachPointThenTheRoute)
{
    RecordingLink link;
    const CRoute& route = *routes.GetAt(1);
    int pauses = 0;
    const RouteUpload all = MakeRouteUpload(route, 1, {1, 2, 3}, true);
    EXPECT_EQ(SendRouteUpload(link, upload::kStandard, 0, all, [&] { ++pauses; }), 1);
    // The pause comes once before each point and not before the route, which gives 3 for three
    // points.
    EXPECT_EQ(pauses, 3);
    // Three sentences belong to the points and at least one to the route; the route may take more,
    // so no exact count is required.
    ASSERT_GE(link.written.size(), 4u);
    EXPECT_EQ(link.written[0].rfind("$GPWPL", 0), 0u);
    EXPECT_EQ(link.written[3].rfind("$GPRTE", 0), 0u);

    RecordingLink waypointsOnly;
    // Without a pause and without the route, one chosen point makes exactly one sentence; the 2 is
    // a point number counted from 1.
    EXPECT_EQ(SendRouteUpload(waypointsOnly, upload::kStandard, 0, MakeRouteUpload(route, 0, {2}, false)), 1);
    ASSERT_EQ(waypointsOnly.written.size(), 1u);
    EXPECT_NE(waypointsOnly.written[0].find("Solent.WP2"), std::string::npos);
}

}  // namespace
