// The radar-target properties: the controls start from the list's settings, and accepting
// applies them and writes "ARPA Settings" so a new list reads them back.

#include "instruments/qt/ArpaPropertiesDlg.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QSpinBox>

#include "instruments/InstrumentTestSupport.h"

namespace {

TEST(ArpaPropertiesDlg, AcceptAppliesAndSavesTheSettings)
{
    instruments_test::SettingsDrive drive;
    CArpa arpa;
    // Set explicitly, so that ticking the box later is a real change whatever the default is.
    arpa.settings.filterData = false;
    CArpaPropertiesDlg dialog(arpa);
    ASSERT_NE(dialog.Check("Filter Data"), nullptr);
    EXPECT_FALSE(dialog.Check("Filter Data")->isChecked());
    EXPECT_TRUE(dialog.Check("Enable Zadov")->isChecked());
    EXPECT_EQ(dialog.Check("No Such Key"), nullptr);

    dialog.Check("Filter Data")->setChecked(true);
    dialog.Check("Use OSD")->setChecked(true);
    dialog.RangeFilter()->setValue(3);
    // Called directly, without exec, so no event loop is needed; the base class still records the
    // result.
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(arpa.settings.filterData);
    EXPECT_EQ(arpa.settings.rangeFilter, 3);

    // A second list shares nothing with the first but the settings drive, so these values can only
    // have come from what accept wrote.
    const CArpa reread;
    EXPECT_TRUE(reread.settings.filterData);
    EXPECT_TRUE(reread.settings.useOsd);
    EXPECT_EQ(reread.settings.rangeFilter, 3);
}

// Unticking a box alters only the control. The setting is written through the table in Apply,
// which reject does not reach.
TEST(ArpaPropertiesDlg, CancelChangesNothing)
{
    instruments_test::SettingsDrive drive;
    CArpa arpa;
    CArpaPropertiesDlg dialog(arpa);
    dialog.Check("Enable Zadov")->setChecked(false);
    dialog.reject();
    EXPECT_TRUE(arpa.settings.enableZadov);
}

}  // namespace
