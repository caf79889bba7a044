/*
 * Checks the search for wrecks near a route, waypoint or boundary, from the two corridor rules up
 * to the table rows and the dialog model. The fixture builds one route with a right-hand turn and
 * puts records into a wreck list; a test hands that list to SearchWrecksNearObject, which fills a
 * second list with pointers to the matching records. Record positions are mostly metre offsets
 * turned into degrees, so expected matches, offsets and ranges can be worked out by hand. Offsets
 * are negative to port and positive to starboard.
 */
#include "overlays/WreckSearch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "controls/TestSettingsDrive.h"
#include "routes/BoundaryList.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"

namespace {

constexpr double kDeg = 0.017453292519943;
// Metres of longitude per degree at 50 degrees north (WGS 84), near enough for offsets of
// a few hundred metres from a meridian.
constexpr double kMetresPerDegreeLon = 71695.0;
constexpr double kMetresPerDegreeLat = 111229.0;

TEST(WreckSearchRules, RouteCorridor)
{
    struct Case {
        const char* what;
        int leg, state;
        double cross;
        bool match;
    } const cases[] = {
        {"300 m to port of 500", 0, kLocateOnLeg, -300, true},
        {"300 m to starboard of 200", 0, kLocateOnLeg, 300, false},
        {"on the starboard limit", 1, kLocateOnLeg, 200, true},
        {"on the port limit", 1, kLocateOnLeg, -500, true},
        {"inside a turn within the corridor", 1, kLocateOverlap, -100, true},
        {"inside a turn beyond the corridor", 1, kLocateOverlap, 250, false},
        {"outside a turn near the turning point", 1, kLocateGap, 400, true},
        {"outside a turn far from it", 1, kLocateGap, 600, false},
        {"before the first leg", 0, kLocateBefore, 0, false},
        {"beyond the last leg", 0, kLocateBeyond, 0, false},
        {"not located", -1, kLocateOnLeg, 0, false},
    };
    // The widths passed are 500 to port and 200 to starboard, so -300 matches where +300 does not.
    // A record exactly on a limit still matches on a leg, and a leg index of -1 rules it out even
    // at offset 0.
    for (const Case& c : cases)
        EXPECT_EQ(RouteCorridorMatches(c.leg, c.state, c.cross, 500, 200), c.match) << c.what;
}

TEST(WreckSearchRules, RplCorridorIncludesPortLimitOnly)
{
    struct Case {
        int index;
        double offset;
        bool match;
    } const cases[] = {
        {0, -100, true}, {0, 100, false}, {0, 99.9, true}, {0, -100.1, false}, {2, 0, true}, {-1, 0, false},
    };
    // Both widths are 100 here, so -100 matches, 99.9 matches and 100 does not. A negative index
    // fails whatever the offset.
    for (const Case& c : cases) {
        RPLPosition p;
        p.index = c.index;
        p.offset = c.offset;
        EXPECT_EQ(RplCorridorMatches(p, 100, 100), c.match) << c.offset;
    }
}

// The two lists hold raw pointers and delete nothing, so `owned` keeps the records alive for the
// whole test. A match in `search` is the same object as in `wrecks`, which is why a test can read
// the range or corridor values through either list.
struct WreckSearch : ::testing::Test, TestSettingsDrive {
    void SetUp() override
    {
        // A route north along the meridian 0 from 50N for about 11 km, then east.
        CRoute route;
        route.name = "Approach";
        route.portWidth = 500;
        route.starboardWidth = 200;
        // North and then east is a turn to starboard, so the outer side of the corner at 50.1N
        // lies to port, to the north-west.
        for (const tagXY& p : {tagXY{0, 50 * kDeg}, tagXY{0, 50.1 * kDeg}, tagXY{0.1 * kDeg, 50.1 * kDeg}}) {
            CWaypoint w;
            w.position = p;
            route.AppendPoint(w);
        }
        routes.Add(route);
    }

    WreckDef* Add(double lonDeg, double latDeg, int category, const std::string& name)
    {
        auto record = std::make_unique<WreckDef>();
        record->data.SetPosition(lonDeg * kDeg, latDeg * kDeg);
        record->data.SetWreckCategory(static_cast<std::int16_t>(category));
        record->name = name;
        // The list takes the raw pointer before the unique_ptr is moved from; afterwards `record`
        // is null. Growth of `owned` moves the smart pointers but not the records, so pointers
        // already handed out stay valid.
        wrecks.AddResult(record.get());
        owned.push_back(std::move(record));
        return owned.back().get();
    }

    std::vector<std::string> FoundNames() const
    {
        std::vector<std::string> names;
        for (const WreckDef* r : search)
            names.push_back(r->name);
        return names;
    }

    CWaypointList waypoints;
    CRouteList routes;
    CBoundaryList boundaries;
    CWreckList wrecks;
    CWreckList search;
    std::vector<std::unique_ptr<WreckDef>> owned;
};

TEST_F(WreckSearch, RouteCorridorFindsPortSideAndTurns)
{
    Add(-300 / kMetresPerDegreeLon, 50.05, 1, "port 300");
    Add(300 / kMetresPerDegreeLon, 50.05, 0, "starboard 300");
    Add(100 / kMetresPerDegreeLon, 50.05, 2, "starboard 100");
    // 150 m west and 150 m north of the corner is about 212 m from it, beside neither leg but
    // within the 500 m to port.
    Add(-150 / kMetresPerDegreeLon, 50.1 + 150 / kMetresPerDegreeLat, 1, "outside the turn");
    Add(-3000 / kMetresPerDegreeLon, 50.05, 1, "far");
    WreckSearchSources sources;
    sources.routes = &routes;
    std::vector<std::size_t> progress;
    ASSERT_TRUE(SearchWrecksNearObject(kWreckSearchRoute, 0, sources, wrecks, search,
                                       [&](std::size_t i) { progress.push_back(i); }));
    // Progress is reported for all five records, not just for the three that match.
    EXPECT_EQ(progress.size(), 5u);
    EXPECT_EQ(FoundNames(), (std::vector<std::string>{"port 300", "starboard 100", "outside the turn"}));
    EXPECT_NEAR(search[0]->corridorOffset, -300, 5);
    // The record lies abeam of 50.05N, 0.05 degrees along the first leg: 0.05 * 111229 m is 5561
    // m, or 5.56 km.
    EXPECT_NEAR(search[0]->corridorKp, 5.56, 0.02);
    // The centre is the middle of the route's extent: 50 to 50.1 north and 0 to 0.1 east.
    EXPECT_NEAR(search.centreLatitude, 50.05 * kDeg, 1e-9);
    EXPECT_NEAR(search.centreLongitude, 0.05 * kDeg, 1e-9);
    EXPECT_EQ(search.wreckCount, 3);

    EXPECT_FALSE(SearchWrecksNearObject(kWreckSearchRoute, 1, sources, wrecks, search));
    EXPECT_EQ(search.size(), 3u);  // a route that does not exist leaves the matches
}

TEST_F(WreckSearch, WaypointRadiusAndBoundary)
{
    // 926 m is half of a 1852 m nautical mile, hence the range of 0.5 below; 2000 m falls just
    // outside the arrival radius of 1.0.
    Add(0, 50 + 926 / kMetresPerDegreeLat, 1, "half a mile north");
    Add(0, 50 + 2000 / kMetresPerDegreeLat, 1, "a mile beyond");
    Add(0.5, 50.5, 0, "inside the square");
    CWaypoint waypoint;
    waypoint.name = "Buoy";
    waypoint.position = {0, 50 * kDeg};
    waypoint.arrivalRadius = 1.0;
    waypoints.Add(waypoint);
    waypoint.arrivalRadius = 0.0;
    waypoints.Add(waypoint);

    WreckSearchSources sources;
    sources.waypoints = &waypoints;
    sources.boundaries = &boundaries;
    ASSERT_TRUE(SearchWrecksNearObject(kWreckSearchWaypoint, 0, sources, wrecks, search));
    ASSERT_EQ(FoundNames(), (std::vector<std::string>{"half a mile north"}));
    EXPECT_NEAR(search[0]->range, 0.5, 0.01);
    EXPECT_EQ(search.searchMethod, CWreckList::kRadius);
    // The radius is one mile taken to metres and back; the expected value repeats that arithmetic
    // instead of assuming exactly 1.0.
    EXPECT_DOUBLE_EQ(search.searchRadius, 1852.0 * 0.0005399568034557236);

    // No arrival radius: nothing searched, the matches stay.
    EXPECT_FALSE(SearchWrecksNearObject(kWreckSearchWaypoint, 1, sources, wrecks, search));
    EXPECT_EQ(search.size(), 1u);

    CBoundary square;
    square.name = "Square";
    // The square starts at 0.2 degrees east, so the two records on meridian 0 stay out although
    // their latitudes fit. Its centre is (0.2 + 1) / 2 = 0.6 east.
    for (const tagXY& p : {tagXY{0.2, 50}, tagXY{1, 50}, tagXY{1, 51}, tagXY{0.2, 51}}) {
        BoundaryMarkDef mark;
        mark.position = {p.x * kDeg, p.y * kDeg};
        square.AddMark(mark);
    }
    // The sources hold a pointer to this list, so a boundary added after they were filled in is
    // still found.
    boundaries.Add(square);
    ASSERT_TRUE(SearchWrecksNearObject(kWreckSearchBoundary, 0, sources, wrecks, search));
    EXPECT_EQ(FoundNames(), (std::vector<std::string>{"inside the square"}));
    EXPECT_NEAR(search.centreLatitude, 50.5 * kDeg, 1e-12);
    EXPECT_NEAR(search.centreLongitude, 0.6 * kDeg, 1e-12);
    // A boundary search must not leave behind the radius method set by the waypoint search above.
    EXPECT_EQ(search.searchMethod, CWreckList::kNoSearch);
}

TEST_F(WreckSearch, TableListsShownRecordsOnly)
{
    Add(-100 / kMetresPerDegreeLon, 50.02, 0, "obstruction");
    Add(-100 / kMetresPerDegreeLon, 50.03, 1, "wreck");
    WreckSearchSources sources;
    sources.routes = &routes;
    ASSERT_TRUE(SearchWrecksNearObject(kWreckSearchRoute, 0, sources, wrecks, search));
    // Hiding a kind affects the rows, not the search result: the obstruction stays in the list and
    // in its count.
    search.showObstructions = false;
    const auto rows = WreckSearchRows(kWreckSearchRoute, false, search, nullptr);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(search.obstructionCount, 1);
    EXPECT_EQ(rows[0].record->name, "wreck");
    ASSERT_EQ(rows[0].texts.size(), WreckSearchColumns(kWreckSearchRoute, false).size());
    EXPECT_EQ(rows[0].texts[0], "Wreck");
    // A degree of longitude is slightly shorter at 50.03N than at 50N, so the offset comes to
    // about -99.9 rather than -100.
    EXPECT_EQ(rows[0].texts[6].substr(0, 3), "-99");  // about 100 m to port
    EXPECT_EQ(rows[0].texts[2].back(), 'N');

    EXPECT_EQ(WreckSearchColumns(kWreckSearchWaypoint, true),
              (std::vector<std::string>{"Type", "ID/Name", "Easting", "Northing", "Depth", "Range", "Bearing", "State",
                                        "Sunk", "Amended", "Category"}));
    // Two columns fewer than the eleven of the waypoint table.
    EXPECT_EQ(WreckSearchColumns(kWreckSearchBoundary, false).size(), 9u);
    // Grid positions without a datum are empty rather than made up.
    EXPECT_EQ(WreckSearchRows(kWreckSearchRoute, true, search, nullptr)[0].texts[2], "");
}

TEST_F(WreckSearch, DialogKeepsItsChoiceAndHidesEmptyKinds)
{
    CWaypoint waypoint;
    waypoint.arrivalRadius = 0.25;
    waypoint.position = {0, 0.9};
    waypoint.name = "A";
    waypoints.Add(waypoint);
    waypoint.name = "B";
    waypoints.Add(waypoint);
    WreckSearchSources sources;
    sources.waypoints = &waypoints;
    sources.routes = &routes;
    {
        // The block ends the first model's life before the next one opens, so the choice has to
        // survive outside the model.
        WreckSearchDialogModel model(sources, wrecks, search);
        model.Open();
        EXPECT_EQ(model.settings.kind, kWreckSearchRoute);  // the default kind has objects
        EXPECT_EQ(model.ValueText(), "500 / 200");
        EXPECT_EQ(model.ValueLabel(), "Corridor");
        EXPECT_FALSE(model.HasObjects(kWreckSearchRpl));
        model.SetKind(kWreckSearchWaypoint);
        EXPECT_TRUE(search.showSearchRadius);
        model.SetObjectIndex(1);
        EXPECT_EQ(model.ValueText(), "0.25 Nm");
        EXPECT_EQ(model.ObjectNames(), (std::vector<std::string>{"A", "B"}));
        ASSERT_TRUE(model.Accept());
    }
    WreckSearchDialogModel again(sources, wrecks, search);
    again.Open();
    EXPECT_EQ(again.settings.kind, kWreckSearchWaypoint);
    EXPECT_EQ(again.settings.objectIndex, 1);

    // A stored kind without objects gives way to the first kind that has some.
    WreckSearchSources onlyRoutes;
    // The waypoint source stays unset, so the waypoint kind accepted above has nothing to offer.
    onlyRoutes.routes = &routes;
    WreckSearchDialogModel third(onlyRoutes, wrecks, search);
    third.Open();
    EXPECT_EQ(third.settings.kind, kWreckSearchRoute);
    EXPECT_EQ(third.settings.objectIndex, 0);
    EXPECT_FALSE(search.showSearchRadius);
    // There is one route, so index 5 is out of range and gives a text rather than a failure.
    EXPECT_EQ(WreckSearchValueText(kWreckSearchRoute, 5, onlyRoutes), "n/a");
}

}  // namespace
