/*
 * Checks that OK carries the choices into the areas and on to the next list built from the
 * settings, and that Cancel leaves the areas alone.
 */
#include "outside/overlays/SeaAreasSetup.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>

#include "controls/ColourPickerComboBox.h"
#include "controls/TestSettingsDrive.h"
#include "overlays/SeaAreas.h"

namespace {

struct SeaAreasSetupTest : ::testing::Test, TestSettingsDrive {};

TEST_F(SeaAreasSetupTest, OkKeepsTheChoicesForTheNextStart)
{
    CSeaAreas areas;
    {
        CSeaAreasSetupDlg dialog(areas);
        EXPECT_FALSE(dialog.ShowAreas()->isChecked());
        EXPECT_EQ(dialog.Selected()->currentIndex(), 0);  // none
        // "None" plus 31 areas.
        EXPECT_EQ(dialog.Selected()->count(), 32);
        dialog.ShowAreas()->setChecked(true);
        dialog.ShowNames()->setChecked(true);
        // Row 5 must come back as area index 4, because "None" takes row 0.
        dialog.Selected()->setCurrentIndex(5);  // the fifth area
        dialog.AreaColour()->SelectColour(0xFF0000);
        dialog.accept();
    }
    EXPECT_TRUE(areas.showAreas);
    EXPECT_EQ(areas.selectedArea, 4);
    EXPECT_EQ(areas.areaColour, 0xFF0000u);

    CSeaAreas next;  // reads the settings
    EXPECT_TRUE(next.showAreas);
    EXPECT_TRUE(next.showNames);
    EXPECT_EQ(next.selectedArea, 4);
    EXPECT_EQ(next.areaColour, 0xFF0000u);
    // The highlight colour was never touched in the dialog, so it must come through the save
    // unchanged: 65280 is 0x00FF00.
    EXPECT_EQ(next.highlightColour, 65280u);

    // Cancel changes nothing.
    CSeaAreasSetupDlg dialog(next);
    // The box is changed but accept() is not called, so the list must keep its old value.
    dialog.ShowAreas()->setChecked(false);
    dialog.reject();
    EXPECT_TRUE(next.showAreas);
}

}  // namespace
