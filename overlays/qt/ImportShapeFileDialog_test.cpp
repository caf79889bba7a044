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
        CImportShapeFileDlg dialog(waypoints, routes, boundaries, nullptr);
        EXPECT_TRUE(dialog.ImportButton()->isHidden());
        dialog.ChooseFile(base + ".shp");
        EXPECT_FALSE(dialog.ImportButton()->isHidden());
        EXPECT_EQ(dialog.Preview()->GetItemCount(), 2);
        EXPECT_EQ(dialog.Preview()->GetItemText(1, 0), "Lines");
        const ShapeImportResult r = dialog.Import();
        ASSERT_TRUE(r.imported) << r.error;
        EXPECT_EQ(routes.GetCount(), 2);
        EXPECT_EQ(routes.GetAt(2)->name, "Cables 2");

        dialog.WaypointSymbolButton()->Pick(3);
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(dialog.WaypointSymbol(), 3);
    }
    // The remembered file is previewed at the next opening.
    CImportShapeFileDlg again(waypoints, routes, boundaries, nullptr);
    EXPECT_FALSE(again.ImportButton()->isHidden());

    // A file that is gone: no preview, no import button; importing reports why.
    again.ChooseFile(drive.folder() + "gone.shp");
    EXPECT_TRUE(again.ImportButton()->isHidden());
    EXPECT_FALSE(again.Import().imported);
    ASSERT_FALSE(sink.boxes.empty());
    EXPECT_NE(sink.boxes.back().text.find("gone.shp"), std::string::npos);
}

}  // namespace
