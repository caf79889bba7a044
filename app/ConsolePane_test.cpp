/*
 * Drives the console pane with instrument objects and reads the result from its property grid,
 * then tests the options dialog by itself. The fixture gives the pane a temporary drive and
 * profile, so options saved by one test do not reach the next. Its tests set fields on the
 * instruments, call the pane and check cells by group and row number: group 0 is the GPS, 7 the
 * AIS target and 8 the alarms. The dialog tests need no fixture, as they hand over an options
 * object and look at it afterwards.
 */
#include "app/ConsolePane.h"

#include "app/ConsoleOptionsDlg.h"
#include "foundation/ConfigFile.h"
#include "foundation/ProgramOptions.h"
#include "instruments/AisTarget.h"
#include "instruments/BathyUnit.h"
#include "instruments/Gps.h"
#include "instruments/Gyro.h"
#include "instruments/Tender.h"
#include "instruments/Vessel.h"
#include "outside/panes/PropertyGrid.h"
#include "routes/WaypointList.h"
#include "tests/support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMainWindow>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

using quorl::test::ScopedEnv;
using quorl::test::TempDir;

constexpr double kDeg = 0.017453292519943;

// The order of the members matters. The directory comes first because the environment and the
// profile take their paths from it. The window comes after the instruments, so it is destroyed
// before them, together with the pane it owns, which points to them.
class ConsolePaneTest : public testing::Test {
protected:
    TempDir drive;
    ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    ScopedEnv d{"QUORL_DRIVE_D", nullptr};
    ScopedEnv e{"QUORL_DRIVE_E", nullptr};
    QSettings profile{QString::fromStdString(drive.path().string() + "/profile.ini"), QSettings::IniFormat};
    CVessel vessel;
    CGps gps;
    CGyro gyro;
    CBathyUnit sounder;
    CTender tender;
    CWaypointList waypoints;
    QMainWindow window;
    CConsolePane* pane = new CConsolePane(&window);

    void SetUp() override
    {
        // The sources left null, among them the datum, the routes and the boundaries, make the
        // console hide or skip what depends on them.
        const ConsoleSources sources{&vessel, &gps, &gyro, &sounder, &tender, nullptr, nullptr,
                                     nullptr, &waypoints, nullptr, nullptr, nullptr};
        ASSERT_TRUE(pane->Create(&window, CConsolePane::kPaneId, sources, &profile));
    }
    panes::CPropertyGrid& Grid() { return *pane->Grid(); }
};

TEST_F(ConsolePaneTest, BuiltAsTheLayoutSays)
{
    EXPECT_EQ(pane->windowTitle(), QStringLiteral("Navigation Console"));
    ASSERT_EQ(Grid().GroupCount(), 9);
    for (int g = 0; g < 8; ++g)
        EXPECT_FALSE(Grid().IsGroupShown(g)) << g;
    EXPECT_TRUE(Grid().IsGroupShown(8));
    EXPECT_EQ(Grid().GroupCaption(8), QStringLiteral("NO ALARMS"));
    // Row 9 follows five identity rows (0 to 4) and four position rows (5 to 8).
    EXPECT_EQ(Grid().ItemCaption(7, 9), QStringLiteral("Speed (SOG)"));
    EXPECT_EQ(Grid().colourScheme, 1);
    EXPECT_EQ(pane->ListFont().pixelSize(), 16);
    EXPECT_EQ(pane->ListFont().weight(), QFont::Normal);
    EXPECT_EQ(pane->ToolBar()->OptionsAction()->data().toInt(), 152);
}

TEST_F(ConsolePaneTest, NewPositionFillsTheGridAndHighlightsTheGroup)
{
    // A source number other than -1 is what lets OnNewPosition update the GPS rows.
    gps.m_positionSource = 0;
    gps.m_latitude = 50 * kDeg;
    gps.m_fixQuality = GPS_FIX_3D;
    gps.m_satellitesUsed = 7;
    gps.m_satellitesInView = 11;
    pane->OnNewPosition();
    EXPECT_TRUE(Grid().IsGroupShown(0));
    EXPECT_EQ(Grid().GroupCaption(0), QStringLiteral("GPS - ") + QString::fromStdString(vessel.name));
    EXPECT_EQ(Grid().ItemValue(0, 0), QStringLiteral("3D Fix"));
    EXPECT_EQ(Grid().ItemValue(0, 5), QStringLiteral("7 Used  11 Available"));
    EXPECT_EQ(Grid().GetGroupHighlight(0), panes::GroupHighlight::Trigger);
    EXPECT_EQ(Grid().GroupCaption(8), QStringLiteral("ALARMS"));
}

TEST_F(ConsolePaneTest, OptionsAreSavedAndHideAtOnce)
{
    CAisTarget target;
    target.mmsiText = "235000001";
    pane->UpdateAisTarget(&target);
    ASSERT_TRUE(Grid().IsItemShown(7, 5));
    ConsoleOptionsDef options;
    options.AisPosition = false;
    options.FontSize = 24;
    EXPECT_TRUE(pane->TakeOptions(options));
    // Rows 5 to 8 are latitude, longitude, easting and northing, which the one option AisPosition
    // hides together.
    for (int r = 5; r <= 8; ++r)
        EXPECT_FALSE(Grid().IsItemShown(7, r)) << r;
    EXPECT_EQ(pane->ListFont().pixelSize(), 24);
    EXPECT_EQ(pane->ListFont().weight(), QFont::DemiBold);
    EXPECT_EQ(LoadConsoleOptions(), options);
    // Switched on again, the rows come back with the next AIS update, not before.
    options.AisPosition = true;
    pane->TakeOptions(options);
    EXPECT_FALSE(Grid().IsItemShown(7, 5));
    pane->UpdateAisTarget(&target);
    EXPECT_TRUE(Grid().IsItemShown(7, 5));
}

TEST_F(ConsolePaneTest, OptionsThatCannotBeSavedStillApplyForTheRun)
{
    // Known contents are written first, so the last check can tell that the refused save left the
    // file as it was.
    ConsoleOptionsDef first;
    first.Cursor = false;
    ASSERT_TRUE(SaveConsoleOptions(first));
    // Another writer holds the file: the save is refused and the file keeps its contents.
    CConfigFile holder;
    ASSERT_TRUE(holder.OpenForWrite(kConsoleOptionsSettings));
    ConsoleOptionsDef options;
    options.FixMode = false;
    EXPECT_FALSE(pane->TakeOptions(options));
    holder.Abandon();
    EXPECT_EQ(pane->Values().Options(), options);
    EXPECT_FALSE(Grid().IsItemShown(0, 0));
    EXPECT_EQ(LoadConsoleOptions(), first);
}

TEST_F(ConsolePaneTest, DeactivateButtonClearsTheActiveWaypoint)
{
    CWaypoint w;
    w.name = "WP1";
    waypoints.Add(w);
    waypoints.SetActiveWaypoint(1);
    vessel.SetActiveWaypoint(waypoints.GetAt(1));
    // Row 2 of the alarms is the arrival row, which carries the button. With no route list among
    // the sources, OnButton takes the branch that clears the vessel and the waypoint list
    // directly.
    Grid().PressButton(8, 2);
    EXPECT_EQ(vessel.GetActiveWaypoint(), nullptr);
    EXPECT_EQ(waypoints.GetActiveWaypoint(), nullptr);
}

TEST_F(ConsolePaneTest, ProgramModeHidesGroups)
{
    pane->SetProgramMode(kAisMonitorMode);
    EXPECT_FALSE(Grid().IsGroupShown(8));
    pane->SetProgramMode(kVesselMode);
    EXPECT_TRUE(Grid().IsGroupShown(8));
}

TEST(ConsoleOptionsDialog, OkStoresTheControlsAndCancelNothing)
{
    ConsoleOptionsDef options;
    options.FontSize = 24;
    options.Destination = false;
    {
        CConsoleOptionsDlg dialog(&options);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Console Options"));
        EXPECT_EQ(dialog.FontSize()->currentIndex(), 1);
        EXPECT_EQ(dialog.FontSize()->itemText(2), QStringLiteral("Large"));
        ASSERT_NE(dialog.Check(7352), nullptr);
        EXPECT_FALSE(dialog.Check(7352)->isChecked());
        EXPECT_EQ(dialog.Check(7335)->text(), QStringLiteral("PDOP/ VDOP"));
        dialog.Check(7345)->setChecked(false);
        dialog.FontSize()->setCurrentIndex(2);
        // A box and the font size were both changed before the cancel, so the checks after this
        // block would catch a dialog that writes its changes before OK.
        dialog.reject();
    }
    EXPECT_TRUE(options.AisPosition);
    EXPECT_EQ(options.FontSize, 24);
    {
        CConsoleOptionsDlg dialog(&options);
        dialog.Check(7345)->setChecked(false);
        dialog.Check(7407)->setChecked(false);
        dialog.FontSize()->setCurrentIndex(2);
        dialog.accept();
    }
    EXPECT_FALSE(options.AisPosition);
    EXPECT_FALSE(options.GridCoordinates);
    // False from the start, and its box was not touched: OK has to write it back unchanged.
    EXPECT_FALSE(options.Destination);
    EXPECT_EQ(options.FontSize, 32);
}

TEST(ConsoleOptionsDialog, GroupChecksEnableTheirBoxes)
{
    ConsoleOptionsDef options;
    options.ShowActiveTarget = false;
    CConsoleOptionsDlg dialog(&options);
    EXPECT_FALSE(dialog.Check(7345)->isEnabled());
    // Box 7351 stands for ShowActiveTarget, 7345 for AisPosition and 7407 for GridCoordinates. The
    // dependent boxes must follow at once, while the dialog is still open.
    dialog.Check(7351)->setChecked(true);
    EXPECT_TRUE(dialog.Check(7345)->isEnabled());
    EXPECT_TRUE(dialog.Check(7407)->isEnabled());
}

}  // namespace
