#include "outside/aislib/BaseStationDlg.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>

#include "controls/TestSettingsDrive.h"
#include "instruments/BaseStation.h"

namespace {

TEST(BaseStationDlg, OkKeepsTheStationForTheNextStart)
{
    TestSettingsDrive drive;
    CBaseStation station;
    {
        CBaseStationDlg dialog(station);
        dialog.Active()->setChecked(true);
        dialog.Name()->setText(QStringLiteral("  Culver  "));
        dialog.Latitude()->setValue(50.665);
        dialog.Longitude()->setValue(-1.1);
        dialog.Size()->setValue(4);
        dialog.ShowLabel()->setChecked(false);
        dialog.accept();
    }
    CBaseStation again;
    EXPECT_TRUE(again.active);
    EXPECT_EQ(again.name, "Culver");
    EXPECT_NEAR(again.position.y * 180.0 / 3.14159265358979323846, 50.665, 1e-6);  // stored to 10 decimals of a radian
    EXPECT_NEAR(again.position.x * 180.0 / 3.14159265358979323846, -1.1, 1e-6);  // stored to 10 decimals of a radian
    EXPECT_EQ(again.sizeStep, 4);
    EXPECT_FALSE(again.showLabel);

    // A blank name reads as the default; Cancel changes nothing.
    CBaseStationDlg blank(station);
    blank.Name()->clear();
    blank.accept();
    EXPECT_EQ(station.name, CBaseStation::kDefaultName);
    CBaseStationDlg cancelled(station);
    cancelled.Latitude()->setValue(10.0);
    cancelled.reject();
    EXPECT_NEAR(station.position.y * 180.0 / 3.14159265358979323846, 50.665, 1e-6);  // stored to 10 decimals of a radian
}

}  // namespace
