// The waypoint sheet's rules without widgets: the copy is changed and only "Ok" writes it
// back; the symbol size and the arrival-circle pen change at once.

#include "routes/WaypointSheetModel.h"

#include <gtest/gtest.h>

#include "foundation/ProgramOptions.h"
#include "geodesy/Datum.h"
#include "geodesy/Grid.h"
#include "geodesy/Spheroid.h"
#include "routes/ActivationTestFakes.h"
#include "routes/RouteOptions.h"
#include "tests/support/TestSupport.h"

namespace {

using activation_test::At;
// Radians in one degree, pi / 180; waypoint positions are in radians.
constexpr double kDeg = 0.017453292519943295;

// Provides one datum with a grid and one without, a sample waypoint, and copies of the global
// options taken before a test can change them.
class WaypointSheetModelTest : public ::testing::Test {
protected:
    WaypointSheetModelTest()
    {
        // The grid and its spheroid are handed over by address, so they are declared before the
        // datum that uses them and destroyed after it.
        toGrid.SetSpheroid(&toSpheroid);
        grid.SetGrid(&toGrid);
        // Names a shift file that the fixture never creates in its temporary directory.
        grid.SetNtv2FileForTests(drive.path().string() + "/none.gsb");
        geographicals.SelectDatum(-1, 0, 1);
        waypoint = At("Nab", 50.667, -0.950);
        waypoint.description = "Tower\r\nlit";
    }
    ~WaypointSheetModelTest() override
    {
        // The pen setters write to both global option stores, so both are put back; otherwise one
        // test's pen would carry over into the next.
        ProgramOptions = saved;
        GetRouteOptions() = savedRoutes;
    }

    // Must stay ahead of the environment setting below, whose initialiser reads this path.
    quorl::test::TempDir drive;
    quorl::test::ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    ProgramOptionsDef saved = ProgramOptions;
    RouteOptions savedRoutes = GetRouteOptions();
    CSpheroid toSpheroid;
    CGrid toGrid;
    CDatum grid;
    CDatum geographicals;
    CWaypoint waypoint;
    SYMBOL_SIZE symbolSize = 2;
};

// (action) -> (the copy after it, the waypoint after Ok, the waypoint after Cancel).
TEST_F(WaypointSheetModelTest, EveryEditReachesTheWaypointOnlyThroughOk)
{
    // Each check must be false for the untouched waypoint, or the cancel half of the loop would
    // fail. Symbol 40 lies outside the set and is stored as 6.
    struct Case {
        const char* what;
        std::function<void(CWaypointSheetModel&)> edit;
        std::function<bool(const CWaypoint&)> changed;
    } cases[] = {
        {"name", [](CWaypointSheetModel& m) { m.SetName("Nab Tower"); },
         [](const CWaypoint& w) { return w.name == "Nab Tower"; }},
        {"label mode", [](CWaypointSheetModel& m) { m.SetLabelMode(3); },
         [](const CWaypoint& w) { return w.labelMode == 3; }},
        {"symbol", [](CWaypointSheetModel& m) { m.SetSymbol(12); }, [](const CWaypoint& w) { return w.symbol == 12; }},
        {"symbol outside the set", [](CWaypointSheetModel& m) { m.SetSymbol(40); },
         [](const CWaypoint& w) { return w.symbol == 6; }},
        {"latitude", [](CWaypointSheetModel& m) { m.SetLatitude(50.5 * kDeg); },
         [](const CWaypoint& w) { return w.position.y == 50.5 * kDeg; }},
        {"longitude", [](CWaypointSheetModel& m) { m.SetLongitude(-1.5 * kDeg); },
         [](const CWaypoint& w) { return w.position.x == -1.5 * kDeg; }},
        {"arrival radius", [](CWaypointSheetModel& m) { m.SetArrivalRadius(0.3); },
         [](const CWaypoint& w) { return w.arrivalRadius == 0.3; }},
        {"arrival circle", [](CWaypointSheetModel& m) { m.SetShowArrivalCircle(true); },
         [](const CWaypoint& w) { return w.showArrivalCircle; }},
        {"description", [](CWaypointSheetModel& m) { m.SetDescription("Red"); },
         [](const CWaypoint& w) { return w.description == "Red"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from a fresh copy of the fixture's waypoint, so edits do not build on
        // each other. Cancelling is simply never calling ApplyTo.
        CWaypoint cancelled = waypoint;
        CWaypointSheetModel model(cancelled, true, &grid, &symbolSize);
        c.edit(model);
        EXPECT_TRUE(c.changed(model.Copy()));
        EXPECT_FALSE(c.changed(cancelled));  // Cancel: nothing written back
        CWaypoint confirmed = waypoint;
        // The same edit runs again on a second model, this time followed by "Ok", so both endings
        // are checked for each field.
        CWaypointSheetModel again(confirmed, true, &grid, &symbolSize);
        c.edit(again);
        again.ApplyTo(confirmed);
        EXPECT_TRUE(c.changed(confirmed));
    }
}

TEST_F(WaypointSheetModelTest, SymbolSizeAndArrivalPenChangeAtOnce)
{
    CWaypointSheetModel model(waypoint, true, &grid, &symbolSize);
    EXPECT_EQ(model.Caption(), "Waypoint Properties - Nab");
    model.SetSymbolSize(4);
    EXPECT_EQ(symbolSize, 4);
    CWaypointSheetModel::SetArrivalColour(0x00FF00);
    CWaypointSheetModel::SetArrivalStyle(2);
    EXPECT_EQ(ProgramOptions.ArrivalRadiusColour, 0x00FF00u);
    EXPECT_EQ(GetRouteOptions().arrivalRadiusColour, 0x00FF00u);
    EXPECT_EQ(GetRouteOptions().arrivalRadiusLineStyle, 2);
    // Widths: the style applies to thin lines only.
    for (auto [width, stored, shown] : {std::tuple{1, 1, true}, {2, 2, false}, {4, 4, false}, {3, 1, true}}) {
        // Width 3 is not offered and is stored as 1, which brings the style choice back; 2 and 4
        // are kept and hide it. The setter is static, so no sheet is needed.
        CWaypointSheetModel::SetArrivalWidth(width);
        EXPECT_EQ(CWaypointSheetModel::ArrivalWidth(), stored);
        EXPECT_EQ(GetRouteOptions().arrivalRadiusThickness, stored);
        EXPECT_EQ(CWaypointSheetModel::ArrivalStyleShown(), shown);
    }
    // A null symbol size is allowed: setting does nothing and reading gives 0.
    CWaypointSheetModel routePoint(waypoint, false, &grid, nullptr);
    routePoint.SetSymbolSize(1);  // no size to change
    EXPECT_EQ(routePoint.SymbolSize(), 0);
}

TEST_F(WaypointSheetModelTest, ActiveWaypointMovesOnlyThroughItsGridPosition)
{
    // Being active only makes the latitude and longitude read-only; SetGrid does not look at the
    // flag.
    waypoint.active = true;
    CWaypointSheetModel model(waypoint, true, &grid, &symbolSize);
    EXPECT_TRUE(model.PositionReadOnly());
    const tagXY en = model.Grid();
    // 1852 m is one nautical mile, close to one minute of latitude, so 50.667 degrees becomes
    // about 50.6837. The tolerance of 0.0002 degrees, roughly 22 m, covers the difference between
    // grid north and true north and the varying length of a minute.
    ASSERT_TRUE(model.SetGrid(en.x, en.y + 1852.0));
    EXPECT_NEAR(model.Copy().position.y / kDeg, 50.667 + 1.0 / 60.0, 2e-4);

    // Without a grid the conversion is refused before the position is touched, and reading gives
    // zeros instead of stale coordinates.
    CWaypointSheetModel plain(waypoint, true, &geographicals, &symbolSize);
    EXPECT_FALSE(plain.HasGrid());
    EXPECT_FALSE(plain.SetGrid(en.x, en.y));
    EXPECT_EQ(plain.Grid(), tagXY{});
}

}  // namespace
