// The "Enter Position" dialog driven like a user: picks through its combo boxes, a typed
// northing, and what "Ok" and "Cancel" hand back to the caller.

#include "routes/qt/PositionEntryDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "controls/EditAngle.h"
#include "controls/EditNumber.h"
#include "controls/UnitPickers.h"
#include "geodesy/Datum.h"
#include "geodesy/Grid.h"
#include "geodesy/Spheroid.h"
#include "app/AisTestSentences.h"
#include "instruments/Ais.h"
#include "instruments/AisTarget.h"
#include "routes/ActivationTestFakes.h"
#include "outside/notifex/RecordingSink.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"
#include "tests/support/TestSupport.h"

namespace {

using activation_test::At;
// Radians in a degree. Positions are held in radians, so the tests multiply by this going in and
// divide coming out.
constexpr double kDeg = 0.017453292519943295;

// Gives each test a fresh set of data: one waypoint, one route of four points, a datum with a grid
// and one without. The pickers start with an entry that is no real choice, so "Nab" and "Four" are
// both at index 1.
struct PositionEntryDialog : ::testing::Test {
    PositionEntryDialog()
    {
        toGrid.SetSpheroid(&toSpheroid);
        grid.SetGrid(&toGrid);
        // Names a file in the temporary folder that the fixture does not create.
        grid.SetNtv2FileForTests(drive.path().string() + "/none.gsb");
        geographicals.SelectDatum(-1, 0, 1);
        waypoints.name = "WDB1";
        waypoints.Add(At("Nab", 50.667, -0.950));
        routes.name = "RDB1";
        CRoute r;
        r.name = "Four";
        // The points run north and west in steps of a tenth of a degree: the first is at 50.1,
        // -1.1 and the third at 50.3, -1.3.
        for (int i = 1; i <= 4; ++i)
            r.AppendPoint(At("Four.WP" + std::to_string(i), 50.0 + i / 10.0, -1.0 - i / 10.0));
        routes.Add(r);
    }

    // The order of the members matters: the folder must exist before the environment variable
    // takes its path, and the spheroid and grid are handed over by pointer, so they are declared
    // before the datum and outlive it.
    quorl::test::TempDir drive;
    quorl::test::ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    CSpheroid toSpheroid;
    CGrid toGrid;
    CDatum grid;
    CDatum geographicals;
    CWaypointList waypoints;
    CRouteList routes;
};

TEST_F(PositionEntryDialog, PicksFillTheEditsAndOkHandsThemBack)
{
    CPositionEntryDlg dialog("Enter Position", {-2.0 * kDeg, 51.0 * kDeg}, &waypoints, &routes, nullptr, &grid);
    EXPECT_EQ(dialog.windowTitle(), "Enter Position");
    EXPECT_EQ(dialog.WaypointGroup()->title(), "Waypoint File WDB1");
    EXPECT_EQ(dialog.AisCombo()->count(), 1);
    // The dialog is never shown in this test, so the check is for an explicit hide; isVisible
    // would be false in any case.
    EXPECT_FALSE(dialog.EastingEdit()->isHidden());

    // Choosing the route alone already moves the position to its first point, at 50.1. The point
    // list then has five entries, the four points after the leading one.
    dialog.RouteCombo()->setCurrentIndex(1);
    EXPECT_EQ(dialog.RoutePointCombo()->count(), 5);
    EXPECT_NEAR(dialog.EnteredPosition().y / kDeg, 50.1, 1e-9);
    dialog.RoutePointCombo()->setCurrentIndex(3);
    EXPECT_NEAR(dialog.EnteredPosition().y / kDeg, 50.3, 1e-9);
    EXPECT_NEAR(dialog.EnteredPosition().x / kDeg, -1.3, 1e-9);

    // A typed northing moves the position north once the field is left.
    const double northing = dialog.NorthingEdit()->GetValue();
    // 1852 metres are a nautical mile, about one minute of latitude, hence the expected 1/60
    // degree. The tolerance is wide because a step along the grid is not exactly a minute along
    // the meridian.
    dialog.NorthingEdit()->SetValue(northing + 1852.0);
    // Setting the value from code does not count as leaving the field, so the signal is sent by
    // hand.
    emit dialog.NorthingEdit()->editingFinished();
    EXPECT_NEAR(dialog.EnteredPosition().y / kDeg, 50.3 + 1.0 / 60.0, 2e-4);

    dialog.WaypointCombo()->setCurrentIndex(1);
    EXPECT_NEAR(dialog.EnteredPosition().y / kDeg, 50.667, 1e-9);
}

// A waypoint or route point kept without a position is refused with a message: Go To never
// gets the no-value marker as a position.
TEST_F(PositionEntryDialog, PicksWithoutAPositionAreRefusedWithAMessage)
{
    // Never given a position, and added after "Nab", which puts it at index 2 of the picker.
    CWaypoint unset;
    unset.name = "Unset";
    waypoints.Add(unset);
    CRoute r;
    r.name = "Half";
    r.AppendPoint(At("Half.WP1", 49.5, -2.5));
    CWaypoint unsetPoint;
    unsetPoint.name = "Half.WP2";
    r.AppendPoint(unsetPoint);
    routes.Add(r);

    notifex::RecordingSink sink;
    {
        // PositionEntry blocks in its own event loop, so the user's steps are queued beforehand
        // and run once the dialog is open.
        QTimer::singleShot(0, [&sink] {
            auto* dialog = qobject_cast<CPositionEntryDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->WaypointCombo()->setCurrentIndex(2);
            ASSERT_EQ(sink.boxes.size(), 1u);
            EXPECT_EQ(sink.boxes[0].text, "The waypoint \"Unset\" has no position.");
            EXPECT_EQ(dialog->WaypointCombo()->currentIndex(), 0);
            dialog->RouteCombo()->setCurrentIndex(2);
            dialog->RoutePointCombo()->setCurrentIndex(2);
            // Two messages in all: the choice of the route itself brought none, because its first
            // point has a position.
            ASSERT_EQ(sink.boxes.size(), 2u);
            EXPECT_EQ(sink.boxes[1].text, "The route point \"Half.WP2\" has no position.");
            EXPECT_EQ(dialog->RoutePointCombo()->currentIndex(), 0);
            dialog->accept();
        });
        tagXY position{-2.0 * kDeg, 51.0 * kDeg};
        EXPECT_EQ(PositionEntry("Enter Position", position, &waypoints, &routes, nullptr, &grid), 1);
        // The route's first point is where the route choice put it; never the marker.
        EXPECT_NEAR(position.y / kDeg, 49.5, 1e-9);
        EXPECT_NEAR(position.x / kDeg, -2.5, 1e-9);
    }
}

// The location list: opened near Liverpool it offers Liverpool; a port with a known position
// fills the edits, one without is named in a message and moves nothing.
TEST_F(PositionEntryDialog, PortsWithAPositionFillTheEditsAndOthersAreNamed)
{
    notifex::RecordingSink sink;
    QTimer::singleShot(0, [&sink] {
        auto* dialog = qobject_cast<CPositionEntryDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QComboBox* ports = dialog->LocationCombo();
        EXPECT_EQ(ports->currentText(), "Liverpool");
        ports->setCurrentIndex(ports->findText("Cowes"));
        EXPECT_NEAR(dialog->EnteredPosition().y / kDeg, 50.766667, 1e-6);
        EXPECT_NEAR(dialog->EnteredPosition().x / kDeg, -1.3, 1e-6);
        EXPECT_TRUE(sink.boxes.empty());
        ports->setCurrentIndex(ports->findText("Fair Isle"));
        // No early return: the dialog must end whatever the outcome.
        EXPECT_EQ(sink.boxes.size(), 1u);
        EXPECT_EQ(sink.boxes.empty() ? "" : sink.boxes.back().text, "No position is known for Fair Isle.");
        // Back to Cowes, the last port that had a position, not to Liverpool, which was
        // preselected on opening.
        EXPECT_EQ(ports->currentText(), "Cowes");
        EXPECT_NEAR(dialog->EnteredPosition().y / kDeg, 50.766667, 1e-6);
        dialog->accept();
    });
    // Longitude comes first: this is 53.41 north, 3.01 west, close to Liverpool.
    tagXY position{-3.01 * kDeg, 53.41 * kDeg};
    EXPECT_EQ(PositionEntry("Enter Position", position, &waypoints, &routes, nullptr, &geographicals), 1);
    EXPECT_NEAR(position.y / kDeg, 50.766667, 1e-6);
    EXPECT_NEAR(position.x / kDeg, -1.3, 1e-6);
}

TEST_F(PositionEntryDialog, WithoutAGridTheGridFieldsAreHidden)
{
    // With all three lists null the dialog must still open, its pickers showing just their leading
    // entries.
    CPositionEntryDlg dialog("Enter Position", {}, nullptr, nullptr, nullptr, &geographicals);
    EXPECT_TRUE(dialog.EastingEdit()->isHidden());
    EXPECT_TRUE(dialog.NorthingEdit()->isHidden());
    EXPECT_EQ(dialog.WaypointGroup()->title(), "No Waypoint Data");
    EXPECT_EQ(dialog.WaypointCombo()->itemText(0), "-- Empty --");
    EXPECT_EQ(dialog.RouteGroup()->title(), "No Route Data");
}

TEST_F(PositionEntryDialog, OkWritesThePositionAndCancelLeavesIt)
{
    // Both passes make the same pick and differ only in the button, so the 51.0 expected after
    // Cancel shows that the pick did not reach the caller.
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "Ok" : "Cancel");
        QTimer::singleShot(0, [ok] {
            auto* dialog = qobject_cast<CPositionEntryDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->WaypointCombo()->setCurrentIndex(1);
            if (ok)
                dialog->accept();
            else
                dialog->reject();
        });
        tagXY position{-2.0 * kDeg, 51.0 * kDeg};
        const int result = PositionEntry("Enter Position", position, &waypoints, &routes, nullptr, &grid);
        EXPECT_EQ(result, ok ? 1 : 0);
        EXPECT_NEAR(position.y / kDeg, ok ? 50.667 : 51.0, 1e-9);
    }
}

TEST_F(PositionEntryDialog, AisTargetGoesToTheEdits)
{
    CAis ais{drive.folder() + "D.AIS"};
    ASSERT_GE(ais.DecodeSentence(AisPositionSentence(235000003, 50.75, -1.30), nullptr), 0);
    ASSERT_EQ(ais.GetCount(), 1);
    CPositionEntryDlg dialog("Enter Position", {-2.0 * kDeg, 51.0 * kDeg}, nullptr, nullptr, &ais, &grid);
    // The leading entry and the one target decoded above.
    ASSERT_EQ(dialog.AisCombo()->count(), 2);
    EXPECT_EQ(dialog.AisCombo()->itemData(1).toInt(), 235000003);
    EXPECT_EQ(dialog.AisCombo()->itemText(1), "235000003");  // no name yet: the MMSI
    dialog.AisCombo()->setCurrentIndex(1);
    // The position has been through an AIS sentence, which carries it in coarser steps than a
    // double, so the tolerance is wider than for the other picks.
    EXPECT_NEAR(dialog.EnteredPosition().y / kDeg, 50.75, 1e-4);
    EXPECT_NEAR(dialog.EnteredPosition().x / kDeg, -1.30, 1e-4);
}

}  // namespace
