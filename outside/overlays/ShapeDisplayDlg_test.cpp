/*
 * Checks the single-file dialog on its own, then the list dialog together with the settings file
 * and the layer that loads from it. The dialogs are driven through their accessors, with accept(),
 * reject() and Save() called directly. Small real shape files are written first, because reloading
 * the layer has to open them.
 */
#include "outside/overlays/ShapeDisplayDlg.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include "controls/ColourPickerComboBox.h"
#include "controls/TestSettingsDrive.h"
#include "overlays/Shape.h"
#include "overlays/ShapeTestFiles.h"

using shape_test::Part;
using shape_test::Record;

namespace {

struct ShapeDisplayDlg : ::testing::Test, TestSettingsDrive {};

TEST_F(ShapeDisplayDlg, OkTakesTheValuesShownCancelKeepsTheGivenOnes)
{
    // Path, visible, colour, line width and filled, in that order; each case below starts from
    // these same values.
    const ShapeDisplayDef given{"a.shp", true, 0x123456, 2, false};
    {
        CShapeDisplayDlg dialog(given);
        dialog.Visible()->setChecked(false);
        dialog.Width()->setValue(5);
        dialog.Filled()->setChecked(true);
        dialog.reject();
        // Three controls were changed, yet Result() must still equal what was given.
        EXPECT_EQ(dialog.Result(), given);
    }
    {
        CShapeDisplayDlg dialog(given);
        dialog.Width()->setValue(5);
        dialog.Filled()->setChecked(true);
        dialog.accept();
        // The colour outside the palette stays: none was picked.
        EXPECT_EQ(dialog.Result(), (ShapeDisplayDef{"a.shp", true, 0x123456, 5, true}));
    }
    {
        CShapeDisplayDlg dialog(given);
        dialog.Visible()->setChecked(false);
        dialog.Colour()->SelectColour(0x0000FF);
        // Compared with what the box reports rather than with a literal, so the test does not
        // depend on how the box matches colours.
        const std::uint32_t picked = dialog.Colour()->GetSelectedColour();
        dialog.accept();
        EXPECT_FALSE(dialog.Result().visible);
        EXPECT_EQ(dialog.Result().colour, picked);
    }
}

// Runs Cancel first, while nothing has been saved, so that any write would be visible. It then
// saves two files and follows their settings into the reloaded layer.
TEST_F(ShapeDisplayDlg, ListOkSavesSettingsThatTheLayerReloadsCancelSavesNothing)
{
    const std::string a = drive.folder() + "A", b = drive.folder() + "B";
    ASSERT_TRUE(shape_test::WriteShapeFile(a, SHPT_ARC, {Record{SHPT_ARC, {Part{{1, 2}, {50, 51}}}}}));
    ASSERT_TRUE(shape_test::WriteShapeFile(b, SHPT_POINT, {Record{SHPT_POINT, {Part{{1}, {50}}}}}));
    CShapeFileList list;
    {
        CShapeFileListDlg dialog(list);
        dialog.AddFile(a + ".shp");
        dialog.SetDisplay({a + ".shp", true, 0x00FF00, 3, true});
        dialog.reject();  // Cancel: nothing written
    }
    EXPECT_TRUE(ReadShapeDisplaySettings().empty());
    // The added file was never saved to the list, so there is nothing to load.
    EXPECT_FALSE(list.Reload());

    CShapeFileListDlg dialog(list);
    EXPECT_NE(dialog.findChild<QPushButton*>(), nullptr);
    dialog.AddFile(a + ".shp");
    dialog.AddFile(b + ".shp");
    // B has no settings yet, so its width is the default of 1.
    EXPECT_EQ(dialog.DisplayOf(1).width, 1);
    dialog.SetDisplay({a + ".shp", true, 0x00FF00, 3, true});
    dialog.SetDisplay({drive.folder() + "gone.shp", false, 0, 2, false});  // not listed: not kept
    EXPECT_EQ(dialog.DisplayOf(0).colour, 0x00FF00u);
    // Row 7 is past the two entries and gives plain defaults.
    EXPECT_EQ(dialog.DisplayOf(7), ShapeDisplayDef{});
    ASSERT_TRUE(dialog.Save());
    // A's edited settings and B's defaults; the entry for the unlisted file was dropped on saving.
    EXPECT_EQ(ReadShapeDisplaySettings().size(), 2u);

    ASSERT_TRUE(list.Reload());
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->colour, 0x00FF00u);
    EXPECT_EQ(list[0]->lineWidth, 3);
    EXPECT_EQ(list[0]->filled, 1);
    // B was never edited, so it is drawn in the default grey.
    EXPECT_EQ(list[1]->colour, 0x808080u);

    // A second dialog starts from what was saved.
    CShapeFileListDlg again(list);
    ASSERT_EQ(again.List()->count(), 2);
    EXPECT_EQ(again.DisplayOf(0).width, 3);
}

}  // namespace
