// While Man Overboard is raised the vessel steers to its mark and the autopilot is sent the
// mark, whatever control of the activation is used meanwhile: the Routes menu's "Activate
// Route" (one route: at once; more: its dialog) and "Activate Waypoint", the Waypoints menu's
// "Activate Waypoint", the dialogs' "Deactivate" and the console's "Deactvate Waypoint" button.
// What such a control chooses is what is followed once Man Overboard is cleared; after a
// Deactivate nothing is.
#include "app/ConsolePane.h"
#include "app/DemoFrameTestSupport.h"
#include "app/FrameLayout.h"
#include "app/MainFrame.h"
#include "app/ObjectCommands.h"
#include "app/PilotFrameFixture.h"
#include "controls/ColourButton.h"
#include "controls/ListCtrl.h"
#include "instruments/Vessel.h"
#include "outside/notifex/Notifex.h"
#include "outside/panes/PropertyGrid.h"
#include "routes/Route.h"
#include "routes/RouteList.h"
#include "routes/Waypoint.h"
#include "routes/WaypointList.h"
#include "routes/qt/ActivationDlg.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

constexpr int kManOverboardCommand = 32847;
constexpr int kAlarmWaypoint = 2;  // the console's arrival row, with its button
// The console's rows of what is steered to.
constexpr int kWpName = 0, kWpRange = 5, kWpEta = 9, kWpXte = 10, kWpSteer = 11, kWpArrival = 12, kWpDistance = 13;

class ManOverboardKeepsItsMark : public PilotFrameFixture {
protected:
    void TearDown() override
    {
        GetRouteList().RemoveAll();
        GetWaypointList().RemoveAll();
        FrameTestFixture::TearDown();
    }
};

// Chooses a menu command as the user does; `inside` works in the modal dialog it opens (a
// command that opens none runs without it).
template <class Dialog>
void ChooseWithDialog(CMainFrame& frame, int command, std::function<void(Dialog&)> inside)
{
    bool answered = false;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget())) {
            inside(*dialog);
            answered = true;
        }
    });
    EXPECT_TRUE(ChooseMenuCommand(frame, command)) << command << " is not offered";
    EXPECT_TRUE(answered) << "no dialog";
}

CConsolePane* ConsolePaneOf(CMainFrame& frame)
{
    return qobject_cast<CConsolePane*>(frame.GetPane(framelayout::kConsolePane));
}

// The dialog's row `row` chosen with OK.
template <class Dialog>
std::function<void(Dialog&)> ChooseRow(int row)
{
    return [row](Dialog& dialog) {
        dialog.List()->ClearSelection();  // the active row is shown selected
        dialog.List()->SelectItem(row, true);
        dialog.OnOk();
    };
}

// The dialog's "Deactivate", then the dialog closed.
template <class Dialog>
void Deactivate(Dialog& dialog)
{
    EXPECT_FALSE(dialog.DeactivateButton()->isHidden()) << "nothing shown active";
    dialog.DeactivateButton()->click();
    dialog.reject();
}

struct ControlCase {
    const char* what;
    int routes;  // routes listed: one, or a second ("West") for the route dialog to offer
    std::function<void(CMainFrame&)> use;
    // What the vessel steers to once Man Overboard is cleared; empty: nothing.
    const char* afterwards;
};

const ControlCase kControls[] = {
    {"Routes > Activate Route, one route", 1,
     [](CMainFrame& f) { EXPECT_TRUE(ChooseMenuCommand(f, objcommands::kActivateRoute)); }, "NORTH"},
    {"Routes > Activate Route, West chosen", 2,
     [](CMainFrame& f) { ChooseWithDialog<CActivateRouteDlg>(f, objcommands::kActivateRoute, ChooseRow<CActivateRouteDlg>(1)); },
     "WEST1"},
    {"Routes > Activate Route, Deactivate", 2,
     [](CMainFrame& f) { ChooseWithDialog<CActivateRouteDlg>(f, objcommands::kActivateRoute, &Deactivate<CActivateRouteDlg>); },
     ""},
    {"Routes > Activate Waypoint, NORTH chosen", 1,
     [](CMainFrame& f) {
         ChooseWithDialog<CActivateWaypointDlg>(f, objcommands::kActivateRouteWaypoint, ChooseRow<CActivateWaypointDlg>(1));
     },
     "NORTH"},
    {"Routes > Activate Waypoint, Deactivate", 1,
     [](CMainFrame& f) {
         ChooseWithDialog<CActivateWaypointDlg>(f, objcommands::kActivateRouteWaypoint, &Deactivate<CActivateWaypointDlg>);
     },
     ""},
    {"Waypoints > Activate Waypoint, BUOY chosen", 1,
     [](CMainFrame& f) {
         ChooseWithDialog<CActivateWaypointDlg>(f, objcommands::kActivateDatabaseWaypoint,
                                                ChooseRow<CActivateWaypointDlg>(0));
     },
     "BUOY"},
    {"the console's Deactvate Waypoint button", 1,
     [](CMainFrame& f) {
         CConsolePane* console = ConsolePaneOf(f);
         QTreeWidgetItem* row = console->Grid()->topLevelItem(kConsoleAlarms)->child(kAlarmWaypoint);
         auto* button = qobject_cast<QPushButton*>(console->Grid()->itemWidget(row, 1));
         ASSERT_NE(button, nullptr);
         // Shown since the last fix before Man Overboard was raised.
         EXPECT_TRUE(console->Values().Grid().Row(kConsoleAlarms, kAlarmWaypoint).visible);
         button->click();
     },
     ""},
};

TEST_F(ManOverboardKeepsItsMark, NoControlTakesTheVesselOffTheMark)
{
    CMainFrame frame(nullptr, &profile);
    CVessel& vessel = *frame.GetVessel();
    vessel.active = true;
    frame.UpdateManOverboardButton();  // as the frame's timer does
    SwitchNavigationOn(frame);
    ASSERT_FALSE(HasFatalFailure());
    QAction* mob = frame.FindCommand(kManOverboardCommand);
    ASSERT_NE(mob, nullptr);

    for (const ControlCase& control : kControls) {
        SCOPED_TRACE(control.what);
        // "North" followed from the Routes menu, the vessel within NORTH's arrival circle of
        // 10 miles (so the console's button shows); a database waypoint BUOY; and for the
        // route dialog a second route "West".
        CRouteList& routes = GetRouteList();
        CWaypointList& waypoints = GetWaypointList();
        routes.RemoveAll();
        waypoints.RemoveAll();
        CRoute north = NorthRoute();
        north.GetPointAt(2)->waypoint.arrivalRadius = 10.0;
        routes.Add(north);
        ASSERT_TRUE(ChooseMenuCommand(frame, objcommands::kActivateRoute));
        CWaypoint buoy;
        buoy.name = "BUOY";
        buoy.position = {-1.2 / 57.29577951, 50.65 / 57.29577951};
        waypoints.Add(buoy);
        if (control.routes > 1) {
            CRoute west;
            west.name = "West";
            for (const char* name : {"WEST1", "WEST2"}) {
                CWaypoint w;
                w.name = name;
                w.position = {(name[4] == '1' ? -1.4 : -1.5) / 57.29577951, 50.7 / 57.29577951};
                west.AppendPoint(w);
            }
            routes.Add(west);
        }
        auto round = Fix(frame);
        ASSERT_EQ(RmbName(round), "NORTH");

        // Man Overboard raised, then the control used; the next fix steers to the mark.
        mob->trigger();
        ASSERT_TRUE(vessel.IsManOverboard());
        control.use(frame);
        EXPECT_TRUE(vessel.IsManOverboard());
        EXPECT_EQ(vessel.GetActiveWaypoint(), &vessel.GetMobWaypoint());
        round = Fix(frame);
        EXPECT_EQ(RmbName(round), "MOB");
        EXPECT_EQ(ApbName(round), "MOB");
        EXPECT_EQ(vessel.GetNavigationMode(), kNavigateManOverboard);
        EXPECT_EQ(Console(frame).Row(kConsoleWaypoint, 0).text, "MOB");

        // Man Overboard cleared: what the control chose is followed, or nothing.
        sink.Script({notifex::kYes});
        mob->trigger();
        ASSERT_FALSE(vessel.IsManOverboard());
        round = Fix(frame);
        const std::string afterwards = control.afterwards;
        EXPECT_EQ(RmbName(round), afterwards);
        EXPECT_EQ(ApbName(round), afterwards);
        const CWaypoint* target = vessel.GetActiveWaypoint();
        EXPECT_EQ(target ? target->name : std::string(), afterwards);
        if (target)
            EXPECT_TRUE(target->active);
        if (afterwards.empty()) {
            EXPECT_EQ(vessel.GetActiveRoute(), nullptr);
            EXPECT_EQ(routes.activeIndex, -1);
            EXPECT_EQ(waypoints.activeIndex, -1);
        }
    }
    frame.StopEverything();
}

// Under Man Overboard the console's values about what is steered to are those of the mark: the
// "Distance" to go is the distance to the mark, not that plus the rest of the route set aside;
// the mark's leg begins where it was raised, so it has no cross track to show; "Arrival" is the
// arrival at the mark. Cleared, the route's values come back.
TEST_F(ManOverboardKeepsItsMark, ConsoleMeasuresToTheMark)
{
    CMainFrame frame(nullptr, &profile);
    CVessel& vessel = *frame.GetVessel();
    vessel.active = true;
    frame.UpdateManOverboardButton();
    SwitchNavigationOn(frame);
    ASSERT_FALSE(HasFatalFailure());
    QAction* mob = frame.FindCommand(kManOverboardCommand);
    ASSERT_NE(mob, nullptr);

    // "North" with a third point 12 miles past NORTH, followed from the Routes menu; the
    // vessel a mile south of where the fixes come from, 7 miles from NORTH.
    CRoute north = NorthRoute();
    CWaypoint far;
    far.name = "FAR";
    far.position = {-1.3 / 57.29577951, 51.0 / 57.29577951};
    north.AppendPoint(far);
    GetRouteList().Add(north);
    ASSERT_TRUE(ChooseMenuCommand(frame, objcommands::kActivateRoute));
    auto round = Fix(frame, "5041.0000,N");
    ASSERT_EQ(RmbName(round), "NORTH");
    const CConsoleGrid& console = Console(frame);
    ASSERT_TRUE(console.Row(kConsoleWaypoint, kWpDistance).visible);
    const std::string routeDistance = console.Row(kConsoleWaypoint, kWpDistance).text;
    EXPECT_NE(routeDistance, console.Row(kConsoleWaypoint, kWpRange).text);

    // Man Overboard raised there; the next fix a minute of latitude north of the mark.
    mob->trigger();
    ASSERT_TRUE(vessel.IsManOverboard());
    round = Fix(frame);
    ASSERT_EQ(RmbName(round), "MOB");
    ASSERT_GT(round["GPRMB"].size(), 10u);
    EXPECT_NEAR(std::stod(round["GPRMB"][10]), 1.0, 0.01) << "the autopilot's range to the mark";
    EXPECT_EQ(console.Row(kConsoleWaypoint, kWpName).text, "MOB");
    ASSERT_TRUE(console.Row(kConsoleWaypoint, kWpRange).visible);
    EXPECT_TRUE(console.Row(kConsoleWaypoint, kWpDistance).visible);
    EXPECT_EQ(console.Row(kConsoleWaypoint, kWpDistance).text, console.Row(kConsoleWaypoint, kWpRange).text)
        << "the distance to go is the distance to the mark";
    EXPECT_EQ(console.Row(kConsoleWaypoint, kWpArrival).visible, console.Row(kConsoleWaypoint, kWpEta).visible);
    if (console.Row(kConsoleWaypoint, kWpEta).visible)
        EXPECT_EQ(console.Row(kConsoleWaypoint, kWpArrival).text, console.Row(kConsoleWaypoint, kWpEta).text);
    EXPECT_FALSE(console.Row(kConsoleWaypoint, kWpXte).visible) << console.Row(kConsoleWaypoint, kWpXte).text;
    EXPECT_FALSE(console.Row(kConsoleWaypoint, kWpSteer).visible);
    EXPECT_EQ(round["GPRMB"][2], "") << "no cross track sent for the mark's leg";

    // Cleared: the route's distance to go is back.
    sink.Script({notifex::kYes});
    mob->trigger();
    ASSERT_FALSE(vessel.IsManOverboard());
    round = Fix(frame, "5041.0000,N");
    EXPECT_EQ(RmbName(round), "NORTH");
    EXPECT_EQ(console.Row(kConsoleWaypoint, kWpDistance).text, routeDistance);
    frame.StopEverything();
}

}  // namespace
