// The "Waypoint Database" window driven with the mouse and the keyboard, checked against the
// database afterwards.

#include "routes/qt/WaypointListDlg.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include "controls/ColourButton.h"
#include "controls/ColourPropertySheet.h"
#include "controls/ListCtrl.h"
#include "foundation/ProgramOptions.h"
#include "outside/notifex/RecordingSink.h"
#include "routes/ActivationTestFakes.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"
#include "routes/qt/WaypointSheet.h"
#include "tests/support/TestSupport.h"

namespace {

using activation_test::At;

// Three waypoints are added out of alphabetical order, so a table row and a database number never
// coincide by accident. Numbers count from 1: Charlie is 1, Alpha 2, Bravo 3. Sorted by name, rows
// count from 0: Alpha 0, Bravo 1, Charlie 2.
struct WaypointListWindow : ::testing::Test {
    WaypointListWindow()
    {
        SetWaypointDatabaseFolder(drive.folder());
        waypoints.name = "WDB1";
        waypoints.Add(At("Charlie", 50.3, -1.0));
        waypoints.Add(At("Alpha", 50.1, -1.2));
        waypoints.Add(At("Bravo", 50.2, -1.1));
        EXPECT_EQ(waypoints.Write(), 1);
        // The sort mode is shared by all dialogs and outlives them, so it is set before a dialog
        // is built. With 2 the table opens in ascending name order, on which the row numbers in
        // the tests depend.
        CWaypointListDialogModel::SortMode() = 2;
    }
    ~WaypointListWindow() override
    {
        SetWaypointDatabaseFolder("");
        // The copy was taken while the members were built, before the constructor body ran;
        // putting it back keeps option changes out of the next test.
        ProgramOptions = saved;
    }
    // Reads the file into a fresh list, so the count comes from disk and not from `waypoints`.
    // Comparing the two shows whether a change was also saved.
    int FileCount() const
    {
        CWaypointList read;
        read.name = "WDB1";
        read.Read();
        return read.GetCount();
    }
    // The point is in viewport coordinates, so clicks must go to the table's viewport and not to
    // the table itself.
    QPoint RowCentre(CWptListDlg& dialog, int row) const
    {
        return dialog.Table()->visualRect(dialog.Table()->Model()->index(row, 1)).center();
    }

    // Must stay above `c`, whose initialiser takes this directory's path.
    quorl::test::TempDir drive;
    quorl::test::ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    ProgramOptionsDef saved = ProgramOptions;
    CWaypointList waypoints;
    CRouteList routes;
    activation_test::Vessel vessel;
    // Built from the three objects above, so it has to be declared after them. The dialogs change
    // this same `waypoints`, which is why the tests can check it directly.
    ActivationContext activation{routes, waypoints, vessel, {}};
    notifex::RecordingSink sink;
};

TEST_F(WaypointListWindow, ClickedRowIsRemovedAndTheDatabaseWritten)
{
    WaypointListContext context{activation, nullptr, {}, nullptr, {}};
    CWptListDlg dialog(context);
    dialog.show();
    EXPECT_TRUE(dialog.ExportGpsButton()->isHidden());  // no port record
    ASSERT_EQ(dialog.Table()->GetItemText(0, 1), "Alpha");
    QTest::mouseClick(dialog.Table()->viewport(), Qt::LeftButton, {}, RowCentre(dialog, 1));  // "Bravo"
    EXPECT_TRUE(dialog.PropertiesButton()->isEnabled());
    // The answer is scripted before the click because the question is asked while the click is
    // still being handled.
    sink.Script({6});
    QTest::mouseClick(dialog.RemoveButton(), Qt::LeftButton);
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(waypoints.GetCount(), 2);
    // Bravo was row 1 but database number 3. Charlie and Alpha staying at 1 and 2 shows that the
    // row was translated to a number: used directly, 1 would have removed Charlie.
    EXPECT_EQ(waypoints.GetAt(1)->name, "Charlie");
    EXPECT_EQ(waypoints.GetAt(2)->name, "Alpha");
    EXPECT_EQ(FileCount(), 2);
    EXPECT_EQ(dialog.Table()->GetItemCount(), 2);

    // Answering no removes nothing.
    QTest::mouseClick(dialog.Table()->viewport(), Qt::LeftButton, {}, RowCentre(dialog, 0));
    sink.Script({7});
    QTest::mouseClick(dialog.RemoveButton(), Qt::LeftButton);
    EXPECT_EQ(waypoints.GetCount(), 2);

    // Clicking the name header twice sorts descending.
    dialog.Table()->horizontalHeader()->sectionClicked(1);
    // The table was already ascending, so the first click puts Charlie on top and the second
    // brings Alpha back.
    EXPECT_EQ(dialog.Table()->GetItemText(0, 1), "Charlie");
    dialog.Table()->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(dialog.Table()->GetItemText(0, 1), "Alpha");
}

TEST_F(WaypointListWindow, PropertiesCancelledLeavesTheDatabaseAndOkWritesIt)
{
    WaypointListContext context{activation, nullptr, {}, nullptr, {}};
    CWptListDlg dialog(context);
    dialog.show();
    // Cancel has to go first: it expects "Charlie" unchanged, and the second pass renames it for
    // good.
    for (const bool ok : {false, true}) {
        // Queued before the double click, which does not return until the modal sheet closes; the
        // timer fires in the sheet's own event loop.
        QTimer::singleShot(0, [ok] {
            auto* sheet = qobject_cast<CColourPropertySheet*>(QApplication::activeModalWidget());
            ASSERT_NE(sheet, nullptr);
            auto* general = static_cast<CWptGeneralPP*>(sheet->GetPage(0));
            general->NameEdit()->setText("Aardvark");
            // Setting the text from code does not report an end of editing, so the signal is sent
            // by hand.
            emit general->NameEdit()->editingFinished();
            if (ok)
                sheet->accept();
            else
                sheet->reject();
        });
        // A double click is a press, a release and the second press.
        QTest::mouseClick(dialog.Table()->viewport(), Qt::LeftButton, {}, RowCentre(dialog, 2));  // "Charlie"
        QTest::mouseDClick(dialog.Table()->viewport(), Qt::LeftButton, {}, RowCentre(dialog, 2));
        CWaypointList read;
        read.name = "WDB1";
        read.Read();
        EXPECT_EQ(waypoints.GetAt(1)->name, ok ? "Aardvark" : "Charlie");
        EXPECT_EQ(read.GetAt(1)->name, ok ? "Aardvark" : "Charlie");
    }
    EXPECT_EQ(dialog.Table()->GetItemText(0, 1), "Aardvark");  // sorted again
}

TEST_F(WaypointListWindow, AddedWaypointIsWrittenAndSelected)
{
    WaypointListContext context{activation, nullptr, {}, nullptr, {}};
    CWptListDlg dialog(context);
    dialog.show();
    QTimer::singleShot(0, [] {
        auto* sheet = qobject_cast<CColourPropertySheet*>(QApplication::activeModalWidget());
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->windowTitle(), "Waypoint Properties - WP4");
        auto* general = static_cast<CWptGeneralPP*>(sheet->GetPage(0));
        general->NameEdit()->setText("Bembridge");
        emit general->NameEdit()->editingFinished();
        sheet->accept();
    });
    QTest::mouseClick(dialog.AddButton(), Qt::LeftButton);
    ASSERT_EQ(waypoints.GetCount(), 4);
    // A new waypoint goes to the end of the database as number 4, wherever the table shows it.
    EXPECT_EQ(waypoints.GetAt(4)->name, "Bembridge");
    EXPECT_EQ(FileCount(), 4);
    std::vector<int> selected;
    dialog.Table()->GetSelectedItems(selected);
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(dialog.Table()->GetItemText(selected[0], 1), "Bembridge");  // sorted by name: row 1
    // The rows are now Alpha, Bembridge, Bravo, Charlie.
    EXPECT_EQ(selected[0], 1);
}

TEST_F(WaypointListWindow, EmptyDatabaseOffersOnlyAddAndExport)
{
    waypoints.RemoveAll();
    // With an uploader present the GPS button is not hidden for want of a port, so its disabled
    // state comes from the empty list.
    WaypointListContext context{activation, nullptr, {}, nullptr, [](const std::vector<UploadWaypointItem>&) { return 1; }};
    CWptListDlg dialog(context);
    EXPECT_FALSE(dialog.PropertiesButton()->isEnabled());
    EXPECT_FALSE(dialog.ActivateButton()->isEnabled());
    EXPECT_FALSE(dialog.RemoveButton()->isEnabled());
    EXPECT_FALSE(dialog.PrintButton()->isEnabled());
    EXPECT_FALSE(dialog.ExportGpsButton()->isEnabled());
    EXPECT_TRUE(dialog.AddButton()->isEnabled());
    EXPECT_TRUE(dialog.ExportCsvButton()->isEnabled());
}

TEST_F(WaypointListWindow, ExportToGpsSendsTheSelectedWaypoints)
{
    std::vector<UploadWaypointItem> sent;
    int answer = 1;
    WaypointListContext context{activation, nullptr, {true, false, true, true}, nullptr,
                                [&](const std::vector<UploadWaypointItem>& items) {
                                    sent = items;
                                    return answer;
                                }};
    CWptListDlg dialog(context);
    dialog.show();
    QTest::mouseClick(dialog.Table()->viewport(), Qt::LeftButton, {}, RowCentre(dialog, 0));  // "Alpha"
    QTest::mouseClick(dialog.ExportGpsButton(), Qt::LeftButton);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, "Alpha");
    // The item carries the database number, 2, and not table row 0. Its latitude is in degrees,
    // while a waypoint's position is held in radians.
    EXPECT_EQ(sent[0].number, 2);
    EXPECT_NEAR(sent[0].latitude, 50.1, 1e-9);
    EXPECT_TRUE(sink.boxes.empty());
    answer = -6;
    QTest::mouseClick(dialog.ExportGpsButton(), Qt::LeftButton);
    ASSERT_EQ(sink.boxes.size(), 1u);
}

}  // namespace
