/*
 * Drives the shape import dialog with small files written to the test folder. ChooseFile takes the
 * place of the file picker, Import is called directly, and the sink records each message box and
 * gives the scripted answers. The dialogs are never shown, so the Import button is checked with
 * isHidden(), which reports its own state and not that of the window.
 */
#include "overlays/qt/ImportShapeFileDialog.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPushButton>

#include "controls/ListCtrl.h"
#include "controls/TestSettingsDrive.h"
#include "outside/buoys/Buoys.h"
#include "outside/notifex/RecordingSink.h"
#include "overlays/ShapeTestFiles.h"
#include "routes/BoundaryList.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"

using shape_test::Part;
using shape_test::Record;

namespace {

// The lists belong to the fixture, so they outlive the dialogs that refer to them.
class ImportShapeFileDlgTest : public ::testing::Test, protected TestSettingsDrive {
protected:
    shape_test::ScopedDatabaseFolders folders{drive.folder()};
    notifex::RecordingSink sink;
    CWaypointList waypoints;
    CRouteList routes;
    CBoundaryList boundaries;
};

TEST_F(ImportShapeFileDlgTest, ChosenFileIsPreviewedRememberedAndImported)
{
    const std::string base = drive.folder() + "Cables";
    ASSERT_TRUE(shape_test::WriteShapeFile(base, SHPT_ARC, {Record{SHPT_ARC, {Part{{1, 2}, {50, 51}}}},
                                                            Record{SHPT_ARC, {Part{{3, 4}, {50, 51}}}}}));
    {
        CImportShapeFileDlg dialog(waypoints, routes, boundaries);
        // No file has been remembered yet, so there is nothing to import.
        EXPECT_TRUE(dialog.ImportButton()->isHidden());
        dialog.ChooseFile(base + ".shp");
        EXPECT_FALSE(dialog.ImportButton()->isHidden());
        EXPECT_EQ(dialog.Preview()->GetItemCount(), 2);
        EXPECT_EQ(dialog.Preview()->GetItemText(1, 0), "Lines");
        const ShapeImportResult r = dialog.Import();
        ASSERT_TRUE(r.imported) << r.error;
        EXPECT_EQ(routes.GetCount(), 2);
        // With two records the routes are numbered after the file name; the single record in the
        // next test is named just "Cables".
        EXPECT_EQ(routes.GetAt(2)->name, "Cables 2");

        dialog.WaypointSymbolButton()->Pick(3);
        // Pick only posts its message, so the queue must be emptied before the symbol can be
        // checked.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(dialog.WaypointSymbol(), 3);
    }
    // The remembered file is previewed at the next opening.
    CImportShapeFileDlg again(waypoints, routes, boundaries);
    // The first dialog is gone by now, so the path can only have come from the saved settings.
    EXPECT_FALSE(again.ImportButton()->isHidden());

    // A file that is gone: no preview, no import button; importing reports why.
    again.ChooseFile(drive.folder() + "gone.shp");
    EXPECT_TRUE(again.ImportButton()->isHidden());
    // Called past the hidden button to reach the error report.
    EXPECT_FALSE(again.Import().imported);
    ASSERT_FALSE(sink.boxes.empty());
    EXPECT_NE(sink.boxes.back().text.find("gone.shp"), std::string::npos);
}

// Lines replace the whole route database: when it holds routes the user is asked first, No
// being the default, and No leaves it as it was without another box.
TEST_F(ImportShapeFileDlgTest, ReplacingTheRoutesIsAskedWithNoAsTheDefault)
{
    const std::string base = drive.folder() + "Cables";
    ASSERT_TRUE(shape_test::WriteShapeFile(base, SHPT_ARC, {Record{SHPT_ARC, {Part{{1, 2}, {50, 51}}}}}));
    routes.name = "Passage";
    CRoute passage;
    passage.name = "Home";
    routes.Add(passage);
    CImportShapeFileDlg dialog(waypoints, routes, boundaries, nullptr);
    dialog.ChooseFile(base + ".shp");
    sink.Script({notifex::kNo});
    EXPECT_FALSE(dialog.Import().imported);
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_NE(sink.boxes[0].text.find("\"Passage\" holds 1 route(s)"), std::string::npos) << sink.boxes[0].text;
    EXPECT_EQ(sink.boxes[0].buttons, notifex::Box::Buttons::YesNo);
    EXPECT_NE(sink.boxes[0].style & notifex::kDefaultSecondButton, 0u);
    EXPECT_EQ(routes.name, "Passage");
    ASSERT_EQ(routes.GetCount(), 1);

    sink.Script({notifex::kYes});
    EXPECT_TRUE(dialog.Import().imported);
    // Two boxes in total: one question for each import and nothing after the successful one.
    EXPECT_EQ(sink.boxes.size(), 2u);
    EXPECT_EQ(routes.name, "Cables");
    EXPECT_EQ(routes.GetAt(1)->name, "Cables");
}

}  // namespace
