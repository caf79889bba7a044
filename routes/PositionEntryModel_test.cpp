// The position entry rules without widgets: what each picker offers, which picks move the
// position (and which leave it), and typed grid values going through the datum.

#include "routes/PositionEntryModel.h"

#include <gtest/gtest.h>

#include <map>

#include "geodesy/Datum.h"
#include "geodesy/Grid.h"
#include "geodesy/Spheroid.h"
#include "routes/ActivationTestFakes.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"
#include "tests/support/TestSupport.h"

namespace {

using activation_test::At;
// Pi / 180, to turn degrees into the radians the model works in.
constexpr double kDeg = 0.017453292519943295;
using Strings = std::vector<std::string>;

// Gives each test two waypoints, a route of four points, a route of none, one AIS target that can
// be found, and two datums, one with a grid and one without.
class PositionEntryModelTest : public ::testing::Test {
protected:
    PositionEntryModelTest()
    {
        toGrid.SetSpheroid(&toSpheroid);
        grid.SetGrid(&toGrid);
        grid.SetNtv2FileForTests(drive.path().string() + "/none.gsb");
        geographicals.SelectDatum(-1, 0, 1);
        waypoints.name = "WDB1";
        waypoints.Add(At("Nab", 50.667, -0.950));
        waypoints.Add(At("Needles", 50.660, -1.590));
        routes.name = "RDB2";
        CRoute four;
        four.name = "Four";
        // The points run from 50.1, -1.1 to 50.4, -1.4, so the third lies at 50.3, -1.3, which the
        // pick table below expects.
        for (int i = 1; i <= 4; ++i)
            four.AppendPoint(At("Four.WP" + std::to_string(i), 50.0 + i / 10.0, -1.0 - i / 10.0));
        routes.Add(four);
        CRoute empty;
        empty.name = "Empty";
        routes.Add(empty);
        // The only target the finder knows; the other two offered by Make act as targets that have
        // left the list.
        targets[235000001] = {-1.3 * kDeg, 50.8 * kDeg};
    }

    CPositionEntryModel Make(CDatum* datum, bool withLists = true)
    {
        // Deliberately unsorted. Ignoring case the order becomes 235000002, arco dee, SOLENT
        // TRADER, so entry 3 is the target that can be found; a case-sensitive sort would put
        // SOLENT TRADER before arco dee.
        std::vector<PositionEntryAisChoice> choices{{"SOLENT TRADER", 235000001}, {"235000002", 235000002},
                                                    {"arco dee", 235000003}};
        return CPositionEntryModel(
            "Enter Position", start, withLists ? &waypoints : nullptr, withLists ? &routes : nullptr, choices,
            [this](std::int32_t mmsi, tagXY& out) {
                // The map is searched when a pick is made, not when the model is built, and the
                // captured fixture must still exist then.
                auto found = targets.find(mmsi);
                if (found == targets.end())
                    return false;
                out = found->second;
                return true;
            },
            datum);
    }

    quorl::test::TempDir drive;
    // Members are built in declaration order, so the directory exists before its path goes into
    // the environment, and the datums below are built after both.
    quorl::test::ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    CSpheroid toSpheroid;
    CGrid toGrid;
    CDatum grid;
    CDatum geographicals;
    CWaypointList waypoints;
    CRouteList routes;
    std::map<std::int32_t, tagXY> targets;
    // Differs from every waypoint, route point and target above, so a position that has not moved
    // can be told from one that has.
    tagXY start{-2.0 * kDeg, 51.0 * kDeg};
};

TEST_F(PositionEntryModelTest, PickersOfferTheListsOrSayTheyAreEmpty)
{
    CPositionEntryModel model = Make(&grid);
    EXPECT_EQ(model.WaypointGroupText(), "Waypoint File WDB1");
    EXPECT_EQ(model.WaypointEntries(), (Strings{"-- Select Me --", "Nab", "Needles"}));
    EXPECT_EQ(model.RouteGroupText(), "Route File RDB2");
    EXPECT_EQ(model.RouteEntries(), (Strings{"-- Select Me --", "Four", "Empty"}));
    EXPECT_EQ(model.RoutePointEntries(), (Strings{"-- Empty --"}));
    // Sorted by text after "-- Select Me --".
    ASSERT_EQ(model.AisEntries().size(), 4u);
    EXPECT_EQ(model.AisEntries()[0].text, "-- Select Me --");
    EXPECT_EQ(model.AisEntries()[0].mmsi, 0);
    EXPECT_EQ(model.AisEntries()[1].mmsi, 235000002);
    EXPECT_EQ(model.AisEntries()[2].text, "arco dee");
    EXPECT_EQ(model.AisEntries()[3].mmsi, 235000001);

    CPositionEntryModel none = Make(&grid, false);
    EXPECT_EQ(none.WaypointGroupText(), "No Waypoint Data");
    EXPECT_EQ(none.WaypointEntries(), (Strings{"-- Empty --"}));
    EXPECT_EQ(none.RouteGroupText(), "No Route Data");
    EXPECT_EQ(none.RouteEntries(), (Strings{"-- Empty --"}));
    // With null lists, entry 1 must be refused just like the prompt entry, without the list being
    // touched.
    EXPECT_FALSE(none.ChooseWaypointEntry(0));
    EXPECT_FALSE(none.ChooseWaypointEntry(1));
    EXPECT_EQ(none.Position(), start);
}

// (pick, entry) -> (moved, latitude, longitude in degrees).
TEST_F(PositionEntryModelTest, PicksMoveThePositionOrLeaveIt)
{
    enum Pick { Ais, Waypoint, Route, RoutePoint };
    struct Case {
        const char* what;
        // The picks run in order on one model, and only the result of the last one is compared. In
        // the last case route 1 moves to 50.1, -1.1, route 0 then clears the chosen route, and
        // point 2 is refused, so the position stays at the first point.
        std::vector<std::pair<Pick, int>> picks;
        bool lastMoved;
        double lat, lon;
    } cases[] = {
        {"AIS target", {{Ais, 3}}, true, 50.8, -1.3},
        {"AIS select-me entry", {{Ais, 0}}, false, 51.0, -2.0},
        {"AIS target gone from the list", {{Ais, 1}}, false, 51.0, -2.0},
        {"waypoint", {{Waypoint, 2}}, true, 50.660, -1.590},
        {"waypoint select-me entry", {{Waypoint, 0}}, false, 51.0, -2.0},
        {"route goes to its first point", {{Route, 1}}, true, 50.1, -1.1},
        {"third point of the route", {{Route, 1}, {RoutePoint, 3}}, true, 50.3, -1.3},
        {"point select-me entry", {{Route, 1}, {RoutePoint, 0}}, false, 50.1, -1.1},
        {"route without points", {{Route, 2}}, false, 51.0, -2.0},
        {"point without a route", {{RoutePoint, 1}}, false, 51.0, -2.0},
        {"route select-me entry", {{Route, 1}, {Route, 0}, {RoutePoint, 2}}, false, 50.1, -1.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new model for each case, so that no case starts from a position or chosen route left
        // by the one before.
        CPositionEntryModel model = Make(&grid);
        bool moved = false;
        for (auto [pick, entry] : c.picks) {
            switch (pick) {
            case Ais: moved = model.ChooseAisEntry(entry); break;
            case Waypoint: moved = model.ChooseWaypointEntry(entry); break;
            case Route: moved = model.ChooseRouteEntry(entry); break;
            case RoutePoint: moved = model.ChooseRoutePointEntry(entry); break;
            }
        }
        EXPECT_EQ(moved, c.lastMoved);
        // The tolerance absorbs the rounding of going from degrees to radians and back.
        EXPECT_NEAR(model.Position().y / kDeg, c.lat, 1e-9);
        EXPECT_NEAR(model.Position().x / kDeg, c.lon, 1e-9);
    }
}

TEST_F(PositionEntryModelTest, ChosenRouteListsItsPoints)
{
    CPositionEntryModel model = Make(&grid);
    model.ChooseRouteEntry(1);
    EXPECT_EQ(model.RoutePointEntries(),
              (Strings{"-- Select Me --", "Four.WP1", "Four.WP2", "Four.WP3", "Four.WP4"}));
    // Choosing a route without points must drop the four names listed for the previous route.
    model.ChooseRouteEntry(2);
    EXPECT_EQ(model.RoutePointEntries(), (Strings{"-- Empty --"}));
}

TEST_F(PositionEntryModelTest, GridValuesGoThroughTheDatum)
{
    CPositionEntryModel model = Make(&grid);
    ASSERT_TRUE(model.HasGrid());
    model.SetLatitude(50.5 * kDeg);
    model.SetLongitude(-1.25 * kDeg);
    const tagXY en = model.Grid();
    // Zeroed so that the values checked afterwards can only have come from SetGrid.
    model.SetLatitude(0.0);
    model.SetLongitude(0.0);
    EXPECT_TRUE(model.SetGrid(en.x, en.y));
    EXPECT_NEAR(model.Position().y / kDeg, 50.5, 1e-6);
    EXPECT_NEAR(model.Position().x / kDeg, -1.25, 1e-6);

    CPositionEntryModel plain = Make(&geographicals);
    EXPECT_FALSE(plain.HasGrid());
    EXPECT_FALSE(plain.SetGrid(en.x, en.y));
    // An exact comparison is right here: the refused SetGrid must not have written to the position
    // at all.
    EXPECT_EQ(plain.Position(), start);
    EXPECT_EQ(plain.Grid(), tagXY{});
    // The pickers work without a grid all the same.
    EXPECT_TRUE(plain.ChooseWaypointEntry(1));
}

}  // namespace
