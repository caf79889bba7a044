// The waypoint sheet driven like a user: typed name and position reach the waypoint on "Ok"
// only; a route point's waypoint shows no label, symbol or description; the line style hides
// for thick circles.

#include "routes/qt/WaypointSheet.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "controls/ColourPropertySheet.h"
#include "controls/EditAngle.h"
#include "controls/EditNumber.h"
#include "controls/ImagePickers.h"
#include "controls/UnitPickers.h"
#include "foundation/ProgramOptions.h"
#include "outside/buoys/Buoys.h"
#include "routes/ActivationTestFakes.h"
#include "tests/support/TestSupport.h"

namespace {

using activation_test::At;
// Radians in one degree. Positions are held in radians, so the tests multiply to set one and
// divide to read it: 50.5 degrees is about 0.8814.
constexpr double kDeg = 0.017453292519943295;

// Runs `drive` on the sheet once it is shown modally.
void OnSheet(std::function<void(CColourPropertySheet&)> drive)
{
    // Must be queued before EditWaypoint, which blocks until the sheet closes. `drive` is captured
    // by value because OnSheet has returned by the time the timer fires.
    QTimer::singleShot(0, [drive] {
        auto* sheet = qobject_cast<CColourPropertySheet*>(QApplication::activeModalWidget());
        ASSERT_NE(sheet, nullptr);
        drive(*sheet);
    });
}

struct WaypointSheet : ::testing::Test {
    // The Arrival page writes straight to the global options, even when cancelled, so they are put
    // back after each test.
    ~WaypointSheet() override { ProgramOptions = saved; }
    quorl::test::TempDir drive;
    quorl::test::ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    ProgramOptionsDef saved = ProgramOptions;
    CWaypoint waypoint = At("Nab", 50.667, -0.950);
    SYMBOL_SIZE size = 2;
};

TEST_F(WaypointSheet, OkWritesTheTypedValuesAndCancelNothing)
{
    // Both passes use the same waypoint, so Cancel comes first and must leave it as it was for Ok.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "Ok" : "Cancel");
        OnSheet([ok](CColourPropertySheet& sheet) {
            EXPECT_EQ(sheet.windowTitle(), "Waypoint Properties - Nab");
            ASSERT_EQ(sheet.GetPageCount(), 3);
            auto* general = static_cast<CWptGeneralPP*>(sheet.GetPage(0));
            sheet.SetActivePage(0);
            general->NameEdit()->setText("Nab Tower");
            emit general->NameEdit()->editingFinished();
            general->LatitudeEdit()->SetAngle(50.5 * kDeg);
            emit general->LatitudeEdit()->editingFinished();
            general->SymbolButton()->Pick(12);
            // Pick only posts its message; without this the sheet could close before the page has
            // stored symbol 12.
            QApplication::processEvents();
            auto* description = static_cast<CWptDescriptionPP*>(sheet.GetPage(2));
            description->DescriptionEdit()->setPlainText("Red\nlit");
            // Text set from code causes no loss of focus, so the page is told to store it as if it
            // were being left.
            description->OnKillActive();
            if (ok)
                sheet.accept();
            else
                sheet.reject();
        });
        const int result = EditWaypoint(waypoint, true, nullptr, &size);
        EXPECT_EQ(result, ok ? kIdOk : kIdCancel);
        EXPECT_EQ(waypoint.name, ok ? "Nab Tower" : "Nab");
        EXPECT_NEAR(waypoint.position.y / kDeg, ok ? 50.5 : 50.667, 1e-9);
        // Symbol 8 is what the waypoint starts with.
        EXPECT_EQ(waypoint.symbol, ok ? 12 : 8);
        EXPECT_EQ(waypoint.description, ok ? "Red\r\nlit" : "");
    }
}

TEST_F(WaypointSheet, RoutePointShowsNoLabelSymbolOrDescriptionAndActiveCannotBeTyped)
{
    // An active waypoint's position is read-only in the sheet.
    waypoint.active = true;
    OnSheet([](CColourPropertySheet& sheet) {
        EXPECT_EQ(sheet.GetPageCount(), 2);
        auto* general = static_cast<CWptGeneralPP*>(sheet.GetPage(0));
        EXPECT_TRUE(general->LabelCombo()->isHidden());
        EXPECT_TRUE(general->SymbolButton()->isHidden());
        EXPECT_TRUE(general->LatitudeEdit()->isReadOnly());
        EXPECT_TRUE(general->EastingEdit()->isHidden());  // no datum, no grid
        sheet.accept();
    });
    EXPECT_EQ(EditWaypoint(waypoint, false, nullptr, nullptr), kIdOk);
    // Accepting without an edit must not shift the position on its way through the model and back.
    EXPECT_NEAR(waypoint.position.y / kDeg, 50.667, 1e-9);
}

TEST_F(WaypointSheet, ThickCircleHidesTheLineStyleAndKeepsItWhenCancelled)
{
    // Set before the sheet is built, since the page decides on showing the style while it is
    // constructed. Thickness 1 is thin enough for it to be offered.
    ProgramOptions.ArrivalRadiusThickness = 1;
    OnSheet([](CColourPropertySheet& sheet) {
        auto* arrival = static_cast<CWptArrivalRadiusPP*>(sheet.GetPage(1));
        sheet.SetActivePage(1);
        EXPECT_FALSE(arrival->StyleCombo()->isHidden());
        arrival->WidthCombo()->setCurrentIndex(1);  // "Medium"
        EXPECT_TRUE(arrival->StyleCombo()->isHidden());
        EXPECT_TRUE(arrival->StyleCaption()->isHidden());
        sheet.reject();
    });
    EXPECT_EQ(EditWaypoint(waypoint, true, nullptr, &size), kIdCancel);
    // Index 1 stored thickness 2 at once. The width is a program option and not part of the
    // waypoint's copy, so rejecting the sheet leaves it at 2.
    EXPECT_EQ(ProgramOptions.ArrivalRadiusThickness, 2);
}

}  // namespace
