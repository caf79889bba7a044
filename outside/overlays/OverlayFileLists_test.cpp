/*
 * Takes a shape file list through its whole round: edited in the dialog, saved to settings and
 * loaded again. The dialog is never executed; its methods are called directly.
 */
#include "outside/overlays/OverlayFileLists.h"

#include <gtest/gtest.h>

#include <QListWidget>

#include "controls/TestSettingsDrive.h"
#include "overlays/Shape.h"
#include "overlays/ShapeTestFiles.h"

using shape_test::Part;
using shape_test::Record;

namespace {

struct OverlayFileLists : ::testing::Test, TestSettingsDrive {};

TEST_F(OverlayFileLists, EntriesAddedRemovedSavedAndRead)
{
    const std::string a = drive.folder() + "A", b = drive.folder() + "B";
    ASSERT_TRUE(shape_test::WriteShapeFile(a, SHPT_ARC, {Record{SHPT_ARC, {Part{{1, 2}, {50, 51}}}}}));
    ASSERT_TRUE(shape_test::WriteShapeFile(b, SHPT_POINT, {Record{SHPT_POINT, {Part{{1}, {50}}}}}));
    CShapeFileList list;
    EXPECT_TRUE(list.files.empty());

    COverlayFileListDlg dialog(list.files, "Shape Files");
    dialog.AddFile(a + ".shp");
    dialog.AddFile(b + ".shp");
    dialog.AddFile(a + ".shp");  // not twice
    ASSERT_EQ(dialog.List()->count(), 2);
    // Row 0 holds A, so B remains. Row 5 is past the end and must change nothing.
    dialog.RemoveRow(0);
    dialog.RemoveRow(5);
    ASSERT_EQ(dialog.Entries(), (std::vector<std::string>{b + ".shp"}));

    ASSERT_TRUE(SaveFileListEntries("Shape Files", dialog.Entries()));
    ASSERT_TRUE(list.Reload());
    ASSERT_EQ(list.size(), 1u);
    // A was written as arcs and B as a point, so the type shows that the file left in the list is
    // the one loaded.
    EXPECT_EQ(list.front()->shapeType, SHPT_POINT);
    EXPECT_EQ(list.files.size(), 1u);
}

}  // namespace
