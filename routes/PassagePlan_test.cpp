#include <gtest/gtest.h>

#include <cmath>

#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"
#include "foundation/DateTime.h"
#include "foundation/DateTimeText.h"
#include "routes/PassagePlan.h"
#include "routes/Route.h"
#include "tests/support/TestSupport.h"
#include "tides/DiamondTestSupport.h"
#include "tides/NP159.h"

using quorl::test::ReadFileBytes;
using quorl::test::ScopedEnv;
using quorl::test::TempDir;

namespace {

constexpr double kDeg = 3.14159265358979323846 / 180.0;
constexpr double kT = 800'000'000.0;  // a planned departure, program-clock seconds

// A route of legs with the given lengths (nautical miles) and bearings (degrees), laid along
// a line of longitude; the leg values are then set exactly, as the plan reads only them.
CRoute MakeRoute(const std::vector<std::pair<double, double>>& legs)
{
    CRoute route;
    for (std::size_t i = 0; i <= legs.size(); ++i) {
        CWaypoint w;
        w.position = {-4.0 * kDeg, (50.0 + 0.1 * static_cast<double>(i)) * kDeg};
        route.AppendPoint(w);
    }
    route.totalDistance = 0.0;
    for (std::size_t i = 0; i < legs.size(); ++i) {
        RoutePointDef& p = *route.GetPointAt(static_cast<int>(i) + 1);
        p.legDistance = legs[i].first * kMetresPerNauticalMile;
        p.bearing = legs[i].second;
        route.totalDistance += p.legDistance;
    }
    return route;
}

PassagePlanInput Manual(double speed, double setDegrees, double drift)
{
    PassagePlanInput in;
    in.departure = kT;
    in.tideMode = kPlanManualTides;
    in.speedKnots = speed;
    in.manualSetRadians = setDegrees * kDeg;
    in.manualDriftKnots = drift;
    return in;
}

TEST(PassagePlan, LegTimesWithoutAndWithAStreamAlongTheLeg)
{
    CRoute route = MakeRoute({{10.0, 45.0}});
    PassagePlanInput still;
    still.departure = kT;
    still.speedKnots = 5.0;
    PassagePlanResult r = ComputeLegTimes(route, still);
    ASSERT_TRUE(r.timed);
    EXPECT_EQ(r.passageTime, 7200.0);
    EXPECT_EQ(route.GetPointAt(1)->Plan().value1, kT);
    EXPECT_EQ(route.GetPointAt(1)->Plan().value2, kT + 7200.0);
    EXPECT_EQ(r.tidalGain, 0.0);

    r = ComputeLegTimes(route, Manual(5.0, 45.0, 1.0));
    EXPECT_EQ(r.passageTime, 6000.0);  // 1:40:00
    EXPECT_NEAR(route.GetPointAt(1)->Plan().tidalGain, 16.6667, 1e-4);
    EXPECT_NEAR(r.tidalGain, 16.6667, 1e-4);
    EXPECT_NEAR(route.GetPointAt(1)->Plan().value3, 45.0, 1e-9);
    EXPECT_NEAR(route.GetPointAt(1)->Plan().value4, 45.0, 1e-9);
    EXPECT_EQ(route.GetPointAt(1)->Plan().value5, 1.0);
}

TEST(PassagePlan, CrossStreamGivesTheCourseToSteerAndTheSpeedMadeGood)
{
    // 5 kn through the water, 3 kn stream from the west across a northbound leg: steer
    // 360 - asin(3/5) and make good 4 kn: 12 NM in 3 h.
    CRoute route = MakeRoute({{12.0, 0.0}, {5.0, 90.0}});
    const PassagePlanResult r = ComputeLegTimes(route, Manual(5.0, 90.0, 3.0));
    EXPECT_NEAR(route.GetPointAt(1)->Plan().value3, -std::asin(0.6) / kDeg, 1e-9);
    EXPECT_EQ(route.GetPointAt(1)->Plan().value2 - route.GetPointAt(1)->Plan().value1, 3 * 3600.0);
    EXPECT_EQ(route.GetPointAt(2)->Plan().value2 - route.GetPointAt(2)->Plan().value1, 2250.0);  // 5 NM at 8 kn
    EXPECT_EQ(r.arrival, kT + 3 * 3600.0 + 2250.0);
    EXPECT_TRUE(r.unstemmableLegs.empty());
}

TEST(PassagePlan, UnstemmableLegsAndNoSpeedGiveAClearResult)
{
    struct Case {
        double set, drift;
    } cases[] = {{90.0, 6.0}, {180.0, 6.0}, {180.0, 5.0}};  // across, head-on faster, head-on equal
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        CRoute route = MakeRoute({{10.0, 0.0}, {10.0, c.set}});  // the second leg runs with it
        const PassagePlanResult r = ComputeLegTimes(route, Manual(5.0, c.set, c.drift));
        ASSERT_TRUE(r.timed);
        EXPECT_EQ(r.unstemmableLegs, std::vector<int>{1});
        EXPECT_EQ(route.GetPointAt(1)->Plan().value2, route.GetPointAt(1)->Plan().value1);  // counted as no time
        EXPECT_EQ(route.GetPointAt(1)->Plan().value3, 0.0);
        EXPECT_EQ(route.GetPointAt(1)->Plan().tidalGain, 0.0);
        EXPECT_TRUE(std::isfinite(r.arrival));
    }
    for (double speed : {0.0, -1.0, std::nan("")}) {
        CRoute route = MakeRoute({{10.0, 0.0}});
        PassagePlanInput in = Manual(speed, 0.0, 1.0);
        const PassagePlanResult r = ComputeLegTimes(route, in);
        EXPECT_FALSE(r.timed);
        EXPECT_EQ(r.arrival, 0.0);
        const DepartureTable table = ComputeDepartureTable(route, kT, speed, {});
        EXPECT_EQ(table.shortest, -1);
    }
}

TEST(PassagePlan, OneWaypointArrivesAtDeparture)
{
    CRoute route = MakeRoute({});
    PassagePlanInput in;
    in.departure = kT;
    in.speedKnots = 5.0;
    const PassagePlanResult r = ComputeLegTimes(route, in);
    EXPECT_TRUE(r.timed);
    EXPECT_EQ(r.arrival, kT);
    EXPECT_EQ(r.passageTime, 0.0);
    CRoute none;
    EXPECT_FALSE(ComputeLegTimes(none, in).timed);
}

// A stream field with a known best departure: 2 kn with the legs from 2 h to 6 h after the
// planned departure, 1 kn against them otherwise. Three legs of 5 NM at 5 kn: leaving at
// T + 2 h or T + 3 h keeps every leg in the fair stream (3 x 5/7 h); the earlier wins.
TEST(BestDeparture, FindsTheKnownOptimumOfASyntheticStreamField)
{
    CRoute route = MakeRoute({{5.0, 30.0}, {5.0, 30.0}, {5.0, 30.0}});
    int calls = 0;
    const LegStreamSource streams = [&](const tagXY&, const tagXY&, double t) {
        ++calls;
        const bool fair = t >= kT + 2 * 3600.0 && t < kT + 6 * 3600.0;
        return LegStream{true, "049A", fair ? 30.0 : 210.0, fair ? 2.0 : 1.0};
    };
    const DepartureTable table = ComputeDepartureTable(route, kT, 5.0, streams);
    ASSERT_EQ(table.rows.size(), 25u);
    EXPECT_EQ(calls, 75);
    EXPECT_EQ(table.shortest, 14);
    EXPECT_EQ(DepartureOfRow(table.shortest, kT), kT + 2 * 3600.0);
    EXPECT_EQ(table.rows[14].duration, 3 * std::round(5.0 / 7.0 * 3600.0));
    EXPECT_EQ(table.rows[15].duration, table.rows[14].duration);
    EXPECT_EQ(table.rows[0].duration, 3 * 4500.0);  // 5 NM at 4 kn, three times
    EXPECT_EQ(DepartureOfRow(12, kT), kT);
    EXPECT_EQ(route.GetPointAt(1)->Plan().comment, "049A");
}

TEST(BestDeparture, SlackWaterSelectsTheFirstRowAndUnstemmableRowsAreNeverBest)
{
    CRoute route = MakeRoute({{5.0, 0.0}});
    const LegStreamSource slack = [](const tagXY&, const tagXY&, double) { return LegStream{true, "S", 0.0, 0.0}; };
    const DepartureTable calm = ComputeDepartureTable(route, kT, 5.0, slack);
    EXPECT_EQ(calm.shortest, 0);
    EXPECT_FALSE(calm.someStreamUnknown);
    for (const DepartureOption& row : calm.rows)
        EXPECT_EQ(row.duration, 3600.0);
    // No stream known anywhere: the same durations, the planned departure offered, and said.
    const DepartureTable unknown = ComputeDepartureTable(route, kT, 5.0, {});
    EXPECT_EQ(unknown.shortest, DepartureTable::kPlannedRow);
    EXPECT_TRUE(unknown.noStreamKnown);
    for (const DepartureOption& row : unknown.rows) {
        EXPECT_EQ(row.duration, 3600.0);
        EXPECT_EQ(row.unknownStreamLegs, 1);
    }

    // A cross stream too strong to stem for the first 20 departures: those rows would be the
    // "shortest" (no time), but only the stemmable ones count.
    const LegStreamSource streams = [&](const tagXY&, const tagXY&, double t) {
        return t < kT + 8 * 3600.0 ? LegStream{true, "X", 90.0, 7.0} : LegStream{true, "X", 0.0, 0.5};
    };
    const DepartureTable table = ComputeDepartureTable(route, kT, 5.0, streams);
    EXPECT_FALSE(table.rows[0].stemmable);
    EXPECT_EQ(table.rows[0].duration, 0.0);
    EXPECT_EQ(table.shortest, 20);
}

TEST(BestDeparture, DurationTexts)
{
    EXPECT_EQ(FormatPassageDuration((27 * 60 + 4.6) * 60), "01, 03:05");
    EXPECT_EQ(FormatPassageDuration(3600 + 29), "01:00");
    EXPECT_EQ(FormatPassageDuration(3600 + 30), "01:01");
    EXPECT_EQ(FormatPassageDuration(86400 - 20), "01, 00:00");
    EXPECT_EQ(FormatPassageDuration(0), "00,00,00");
    EXPECT_EQ(FormatPassageDuration(-5), "00,00,00");
}

TEST(PassagePlan, DiamondStreamsComeFromTheNearestDiamondWithoutTouchingIt)
{
    CTidalDiamond diamonds;
    CStandardPort port = tidetest::MakePort();
    auto d = std::make_unique<TidalDiamondDef>(tidetest::Diamond049A());
    d->standardPort = &port;
    d->currentSet = 123.0;
    diamonds.diamonds.push_back(std::move(d));
    CNP159 tides;
    const LegStreamSource streams = NearestDiamondStreams(diamonds, tides);
    // At high water at the port the stream is the diamond's hour 0 (no spring-neap table: the
    // spring rate), in knots.
    quorl::test::ScopedTimeZone utc("UTC");
    const double atHighWater = static_cast<double>(tidetest::kHighWater - SecondsToTimeT(0.0));
    ASSERT_EQ(SecondsToTimeT(atHighWater), tidetest::kHighWater);
    const TidalDiamondDef& table = *diamonds.diamonds[0];
    const TidalStreamEntry* hour0 = nullptr;
    for (int i = 0; i < table.entryCount; ++i)
        if (table.entries[i].hours == 0.0)
            hour0 = &table.entries[i];
    ASSERT_NE(hour0, nullptr);
    // A leg beside the diamond: a diamond beyond the distance limit tells nothing of the water.
    const tagXY at = table.position;
    const LegStream s = streams(at, {at.x, at.y + 0.01 * kDeg}, atHighWater);
    EXPECT_TRUE(s.found);
    EXPECT_EQ(s.label, table.label);
    EXPECT_NEAR(s.setDegrees, hour0->direction, 1e-9);
    EXPECT_NEAR(s.driftKnots, hour0->spring * kKnotsPerMetrePerSecond, 1e-9);
    EXPECT_EQ(diamonds.diamonds[0]->currentSet, 123.0);  // the chart's value stays
    CTidalDiamond none;
    EXPECT_FALSE(NearestDiamondStreams(none, tides)({0, 0}, {0, 0}, kT).found);
}

TEST(PassagePlan, SettingsRoundTripAndADepartureInThePastBecomesNow)
{
    TempDir drive;
    ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    PassagePlanSettings s;
    s.Read(kT);
    EXPECT_EQ(s.tideMode, 0);
    EXPECT_EQ(s.speedKnots, 5.0);
    EXPECT_EQ(s.departure, kT);
    s.tideMode = 2;
    s.speedKnots = 7.5;
    s.setRadians = 1.25;
    s.driftKnots = 0.75;
    s.departure = kT + 3600;
    ASSERT_TRUE(s.Write());
    EXPECT_EQ(ReadFileBytes(GetMySettingsFolder() + "Passage_Plan.INI"),
              "Tide Mode = 2\r\nVessel Speed = 7.500\r\nSet = 1.250\r\nDrift = 0.750\r\n"
              "Start Time = 800003600.000\r\n");
    PassagePlanSettings back;
    back.Read(kT);
    EXPECT_EQ(back.tideMode, 2);
    EXPECT_EQ(back.speedKnots, 7.5);
    EXPECT_EQ(back.departure, kT + 3600);
    back.Read(kT + 7200);
    EXPECT_EQ(back.departure, kT + 7200);
}

}  // namespace

#include "routes/BestDepartureList.h"

namespace {

TEST(BestDepartureList, RowTextsAndTheSortStateKeptBetweenOpenings)
{
    quorl::test::ScopedTimeZone utc("UTC");
    ResetBestDepartureSortStateForTests();
    CRoute route = MakeRoute({{5.0, 0.0}});
    const LegStreamSource streams = [&](const tagXY&, const tagXY&, double t) {
        if (t == kT + 3 * 3600.0)
            return LegStream{true, "X", 90.0, 9.0};  // this departure cannot be stemmed
        return LegStream{true, "X", 0.0, (t - kT) / 86400.0 + 1.0};  // later is faster
    };
    const DepartureTable table = ComputeDepartureTable(route, kT, 5.0, streams);
    const auto rows = MakeBestDepartureRows(table);
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[12].texts[1], FormatTimeOfDay(kT, 0, false));
    EXPECT_EQ(rows[12].texts[0], FormatDateOfSeconds(kT, 1));
    EXPECT_EQ(rows[15].texts[4], "n/a");
    EXPECT_EQ(table.shortest, 24);

    EXPECT_EQ(GetBestDepartureSortState(), -1);
    EXPECT_EQ(ClickBestDepartureColumn(kDurationColumn), 5);  // another column: ascending
    std::vector<int> order = OrderBestDepartureRows(table, GetBestDepartureSortState());
    EXPECT_EQ(order.front(), 24);
    EXPECT_EQ(order.back(), 15);  // the passage that cannot be stemmed comes last
    EXPECT_EQ(ClickBestDepartureColumn(kDurationColumn), -5);  // the same column: reversed
    order = OrderBestDepartureRows(table, GetBestDepartureSortState());
    EXPECT_EQ(order.front(), 0);
    EXPECT_EQ(order.back(), 15);
    EXPECT_EQ(ClickBestDepartureColumn(0), 1);
    order = OrderBestDepartureRows(table, GetBestDepartureSortState());
    EXPECT_EQ(order.front(), 0);
    EXPECT_EQ(order.back(), 24);
    ResetBestDepartureSortStateForTests();
}

}  // namespace
