#include "libs/tessaly/PlanningTable.h"

#include <gtest/gtest.h>

#include "foundation/DateTime.h"

namespace {

tessaly::CRoute TwoLegs()
{
    tessaly::CRoute route;
    for (int i = 0; i < 3; ++i) {
        tessaly::RouteDef point;
        point.Latitude = 0.88;
        point.Longitude = -0.02 + 0.01 * i;
        point.Name = "P" + std::to_string(i + 1);
        if (i < 2) {
            point.LegDistance = (i == 0 ? 10.0 : 120.0) * 1852.0;
            point.LegBearing = 90.0;
        }
        route.Add(point);
    }
    route.m_totalLength = 130.0 * 1852.0;
    return route;
}

const double kDeparture = DateTimeDef::FromCalendar(2026, 6, 1, 6, 0).secondsSinceEpoch;

}  // namespace

TEST(TessalyPlanningTable, ColumnsByTideMode)
{
    EXPECT_EQ(tessaly::PlanningColumns(0).size(), 10u);
    EXPECT_EQ(tessaly::PlanningColumns(1).size(), 11u);
    EXPECT_EQ(tessaly::PlanningColumns(1)[6], "Course\nTo Steer");
    ASSERT_EQ(tessaly::PlanningColumns(2).size(), 15u);
    EXPECT_EQ(tessaly::PlanningColumns(2)[7], "Tidal\nDiamond");
    EXPECT_EQ(tessaly::PlanningColumns(2).back(), "");
}

TEST(TessalyPlanningTable, RowsTimesAndTotals)
{
    tessaly::CRoute work = TwoLegs();
    PassagePlanInput input;
    input.departure = kDeparture;
    input.tideMode = kPlanAutomaticTides;
    input.speedKnots = 5.0;
    input.streams = [](const tagXY&, const tagXY&, double) { return LegStream{true, "C", 270.0, 1.0}; };
    const tessaly::PlanResult result = tessaly::ComputePlan(work, input);
    const tessaly::PlanningTable table = tessaly::MakePlanningTable(work, 2, result, kDeparture, nullptr, nullptr);
    ASSERT_EQ(table.rows.size(), 5u);
    EXPECT_EQ(table.rows[0][1], "P1");
    EXPECT_EQ(table.rows[0][11], "01 Jun 2026");
    EXPECT_EQ(table.rows[0][12], "06:00 UTC");  // every time in the table (and on paper) says its clock
    EXPECT_EQ(table.rows[1][0], "1");
    EXPECT_EQ(table.rows[1][7], "C");
    EXPECT_EQ(table.rows[1][8], "270 \xB0T");
    EXPECT_EQ(table.rows[1][10], "-25.0%");  // 10 NM at 4 kn over the ground instead of 5
    EXPECT_EQ(table.rows[1][13], "02:30");
    EXPECT_EQ(table.rows[3][13], "1d 06:00");  // 120 NM at 4 kn
    EXPECT_EQ(table.rows[4][12], table.arrivalTime + " UTC");
    EXPECT_EQ(table.arrivalDate, "02 Jun 2026");
    EXPECT_EQ(table.arrivalTime, "14:30");
    EXPECT_EQ(table.totalTime, "1d 08:30");
    EXPECT_EQ(table.tidalGain, "-25.0%");
}

TEST(TessalyPlanningTable, NoSpeedShowsNoTimes)
{
    tessaly::CRoute work = TwoLegs();
    PassagePlanInput input;
    input.departure = kDeparture;
    input.speedKnots = 0.0;
    const tessaly::PlanResult result = tessaly::ComputePlan(work, input);
    const tessaly::PlanningTable table = tessaly::MakePlanningTable(work, 0, result, kDeparture, nullptr, nullptr);
    EXPECT_EQ(table.rows[0][7], "06:00 UTC");
    EXPECT_EQ(table.rows[1][8], "n/a");
    EXPECT_EQ(table.rows[2][7], "");
    EXPECT_EQ(table.totalTime, "n/a");
    EXPECT_EQ(table.arrivalDate, "n/a");
}

// A diamond without its standard port knows no stream: the leg shows the diamond and "n/a"
// for what the stream would give, and is timed as in still water; the next leg's stream is used.
TEST(TessalyPlanningTable, ALegWithoutAKnownStreamShowsItAsUnknown)
{
    tessaly::CRoute work = TwoLegs();
    PassagePlanInput input;
    input.departure = kDeparture;
    input.tideMode = kPlanAutomaticTides;
    input.speedKnots = 5.0;
    int leg = 0;
    input.streams = [&leg](const tagXY&, const tagXY&, double) {
        return ++leg == 1 ? LegStream{false, "D", 0.0, 0.0} : LegStream{true, "C", 270.0, 1.0};
    };
    const tessaly::PlanResult result = tessaly::ComputePlan(work, input);
    EXPECT_EQ(result.unknownStreamLegs, std::vector<int>{1});
    const tessaly::PlanningTable table = tessaly::MakePlanningTable(work, 2, result, kDeparture, nullptr, nullptr);
    EXPECT_EQ(table.rows[1][6], "n/a");   // course to steer
    EXPECT_EQ(table.rows[1][7], "D");
    EXPECT_EQ(table.rows[1][8], "n/a");   // set
    EXPECT_EQ(table.rows[1][9], "n/a");   // drift
    EXPECT_EQ(table.rows[1][10], "n/a");  // gain
    EXPECT_EQ(table.rows[1][13], "02:00");  // 10 NM at 5 kn
    EXPECT_EQ(table.rows[3][8], "270 \xB0T");
}

// Timed in still water the plan gains nothing, though its legs, each timed to the whole second
// (7200.5 s rounded up), add up to a little more than the whole distance at the speed.
TEST(TessalyPlanningTable, AStillWaterPlanGainsPlusNothing)
{
    tessaly::CRoute work = TwoLegs();
    for (int i = 0; i < 2; ++i) {
        tessaly::RouteDef point = work.GetAt(i);
        point.LegDistance = 10.0007 * 1852.0;
        work.SetAt(i, point);
    }
    work.m_totalLength = 2 * 10.0007 * 1852.0;
    PassagePlanInput input;
    input.departure = kDeparture;
    input.tideMode = kPlanWithoutTides;
    input.speedKnots = 5.0;
    const tessaly::PlanResult result = tessaly::ComputePlan(work, input);
    ASSERT_LT(result.totalGain, 0.0);
    const tessaly::PlanningTable table = tessaly::MakePlanningTable(work, 0, result, kDeparture, nullptr, nullptr);
    EXPECT_EQ(table.tidalGain, "+0.0%");
    EXPECT_EQ(tessaly::FormatGain(-0.06), "-0.1%");
}
