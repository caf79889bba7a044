#include "libs/tessaly/PassagePlanning.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/DateTime.h"

namespace {

using TRoute = tessaly::CRoute;
using tessaly::RouteDef;

// A route whose legs are given directly: (distance in nautical miles, bearing in degrees) per
// leg, points one degree of longitude apart so every leg has its own position.
TRoute MakeRoute(const std::vector<std::pair<double, double>>& legs)
{
    TRoute route;
    double total = 0.0;
    for (std::size_t i = 0; i <= legs.size(); ++i) {
        RouteDef point;
        point.Longitude = 0.01 * static_cast<double>(i + 1);
        point.Latitude = 0.8;
        point.Name = "P" + std::to_string(i + 1);
        if (i < legs.size()) {
            point.LegDistance = legs[i].first * 1852.0;
            point.LegBearing = legs[i].second;
            total += point.LegDistance;
        }
        route.Add(point);
    }
    route.m_totalLength = total;
    return route;
}

const double kDeparture = DateTimeDef::FromCalendar(2026, 6, 1, 6, 0).secondsSinceEpoch;

PassagePlanInput Input(int mode, double speed, double setDegrees = 0.0, double drift = 0.0)
{
    PassagePlanInput input;
    input.departure = kDeparture;
    input.tideMode = mode;
    input.speedKnots = speed;
    input.manualSetRadians = setDegrees * tessaly::kDegreesToRadians;
    input.manualDriftKnots = drift;
    return input;
}

// A stream with the same set and rate everywhere and always.
LegStreamSource Uniform(double setDegrees, double drift, const std::string& label = "A")
{
    return [=](const tagXY&, const tagXY&, double) { return LegStream{true, label, setDegrees, drift}; };
}

// The speed made good by plain vector arithmetic: the heading whose sum with the stream lies
// along the track.
double VectorSpeedMadeGood(double track, double speed, double set, double drift)
{
    const double r = 3.14159265358979323846 / 180.0;
    const double cross = drift * std::sin((set - track) * r);
    const double along = drift * std::cos((set - track) * r);
    return std::sqrt(speed * speed - cross * cross) + along;
}

}  // namespace

TEST(TessalyPassagePlan, StillWaterManualAndAutomaticLegs)
{
    struct Case {
        const char* what;
        int mode;
        double speed, set, drift;
        double expectedLegSeconds;
        double expectedCourse;
    };
    const double smg = VectorSpeedMadeGood(0.0, 5.0, 60.0, 2.0);
    const double course = std::asin(std::sin(-60.0 * 3.14159265358979323846 / 180.0) * 2.0 / 5.0) * 180.0 /
                          3.14159265358979323846;
    const Case cases[] = {
        {"still water, 10 NM at 5 kn", kPlanWithoutTides, 5.0, 0.0, 0.0, 7200.0, 0.0},
        {"head stream 2 kn against 6 kn", kPlanManualTides, 6.0, 180.0, 2.0, 9000.0, 0.0},
        {"fair stream", kPlanManualTides, 4.0, 0.0, 1.0, 7200.0, 0.0},
        {"a set of 360 is a fair stream on a course of 0", kPlanManualTides, 4.0, 360.0, 1.0, 7200.0, 0.0},
        {"cross stream", kPlanManualTides, 5.0, 60.0, 2.0, std::round(10.0 / smg * 3600.0), course},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TRoute route = MakeRoute({{10.0, 0.0}});
        const tessaly::PlanResult result = tessaly::ComputePlan(route, Input(c.mode, c.speed, c.set, c.drift));
        EXPECT_TRUE(result.timed);
        EXPECT_TRUE(result.unstemmableLegs.empty());
        EXPECT_DOUBLE_EQ(route.GetAt(0).LegStartTime, kDeparture);
        EXPECT_DOUBLE_EQ(route.GetAt(0).LegEndTime - kDeparture, c.expectedLegSeconds);
        EXPECT_NEAR(route.GetAt(0).CourseToSteer, c.expectedCourse, 1e-9);
        EXPECT_DOUBLE_EQ(result.arrival, kDeparture + c.expectedLegSeconds);
    }

    // Automatic tides take each leg's stream from the source, at the time the leg starts.
    TRoute route = MakeRoute({{10.0, 90.0}, {12.0, 90.0}});
    std::vector<double> asked;
    PassagePlanInput input = Input(kPlanAutomaticTides, 5.0);
    input.streams = [&](const tagXY&, const tagXY&, double t) {
        asked.push_back(t);
        return LegStream{true, "B", 90.0, 1.0};
    };
    const tessaly::PlanResult result = tessaly::ComputePlan(route, input);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_DOUBLE_EQ(asked[0], kDeparture);
    EXPECT_DOUBLE_EQ(asked[1], kDeparture + 6000.0);  // 10 NM at 6 kn
    EXPECT_EQ(route.GetAt(0).TidalDiamond, "B");
    EXPECT_DOUBLE_EQ(route.GetAt(0).TidalSet, 90.0);
    EXPECT_DOUBLE_EQ(route.GetAt(1).LegEndTime, kDeparture + 6000.0 + 7200.0);
    EXPECT_NEAR(route.GetAt(0).TidalGain, (1.0 - 6000.0 / 7200.0) * 100.0, 1e-9);
    EXPECT_NEAR(result.totalGain, (1.0 - 13200.0 / (22.0 / 5.0 * 3600.0)) * 100.0, 1e-9);
}

TEST(TessalyPassagePlan, ImpossibleLegsZeroLegsAndNoSpeedGiveClearResults)
{
    // A beam stream faster than the vessel: the leg takes no time and is listed; the plan goes on.
    TRoute route = MakeRoute({{10.0, 0.0}, {10.0, 0.0}});
    PassagePlanInput input = Input(kPlanAutomaticTides, 5.0);
    input.streams = [](const tagXY& from, const tagXY&, double) {
        return from.x < 0.015 ? LegStream{true, "X", 90.0, 6.0} : LegStream{true, "Y", 0.0, 0.0};
    };
    tessaly::PlanResult result = tessaly::ComputePlan(route, input);
    EXPECT_THAT(result.unstemmableLegs, testing::ElementsAre(1));
    EXPECT_DOUBLE_EQ(route.GetAt(0).LegEndTime, kDeparture);
    EXPECT_DOUBLE_EQ(route.GetAt(0).CourseToSteer, 0.0);
    EXPECT_DOUBLE_EQ(route.GetAt(0).TidalGain, 0.0);
    EXPECT_DOUBLE_EQ(route.GetAt(1).LegEndTime, kDeparture + 7200.0);

    // A head stream as fast as the vessel makes no way.
    route = MakeRoute({{10.0, 0.0}});
    result = tessaly::ComputePlan(route, Input(kPlanManualTides, 3.0, 180.0, 3.0));
    EXPECT_THAT(result.unstemmableLegs, testing::ElementsAre(1));

    // A leg of no length (repeated positions) gains nothing instead of dividing by zero.
    route = MakeRoute({{0.0, 0.0}, {10.0, 0.0}});
    result = tessaly::ComputePlan(route, Input(kPlanManualTides, 5.0, 45.0, 1.0));
    EXPECT_DOUBLE_EQ(route.GetAt(0).TidalGain, 0.0);
    EXPECT_TRUE(std::isfinite(result.totalGain));

    // A speed of 0 times nothing: every time stays at the departure and the result says so.
    route = MakeRoute({{10.0, 0.0}});
    result = tessaly::ComputePlan(route, Input(kPlanWithoutTides, 0.0));
    EXPECT_FALSE(result.timed);
    EXPECT_DOUBLE_EQ(result.arrival, kDeparture);
    EXPECT_DOUBLE_EQ(route.GetAt(0).LegEndTime, kDeparture);
    EXPECT_DOUBLE_EQ(result.totalGain, 0.0);

    // One point: departure is arrival, 00:00 and no gain.
    route = MakeRoute({});
    result = tessaly::ComputePlan(route, Input(kPlanWithoutTides, 5.0));
    EXPECT_DOUBLE_EQ(result.arrival, kDeparture);
    EXPECT_EQ(tessaly::FormatTimeSpan(result.totalTime), "00:00");
    EXPECT_DOUBLE_EQ(result.totalGain, 0.0);
}

TEST(TessalyPassagePlan, TimeSpans)
{
    EXPECT_EQ(tessaly::FormatTimeSpan(7200.0), "02:00");
    EXPECT_EQ(tessaly::FormatTimeSpan(26 * 3600.0), "1d 02:00");
    EXPECT_EQ(tessaly::FormatTimeSpan(-5.0), "00:00");
}

TEST(TessalyBestDeparture, FindsTheKnownOptimumOfAStreamField)
{
    // A synthetic tidal stream along a northbound route: fair (north) at 3 kn around 10:00 and
    // foul (south) at 3 kn around 22:00, varying as a cosine of the time of day in between. The
    // fastest passage of the short route starts at 10:00 (row 16 for a plan at 06:00).
    const LegStreamSource field = [](const tagXY&, const tagXY&, double t) {
        double secondsOfDay = 0.0;
        SecondsToDayOfYear(t, nullptr, nullptr, &secondsOfDay);
        const double rate = 3.0 * std::cos((secondsOfDay - 10 * 3600.0) / 86400.0 * 2.0 * 3.14159265358979323846);
        return rate >= 0.0 ? LegStream{true, "F", 0.0, rate} : LegStream{true, "F", 180.0, -rate};
    };
    const TRoute route = MakeRoute({{1.0, 0.0}, {1.0, 0.0}});
    const tessaly::DepartureSearch search = tessaly::SearchDepartures(route, kDeparture, 6.0, field);
    ASSERT_EQ(search.rows.size(), 25u);
    EXPECT_DOUBLE_EQ(search.rows.front().departure, kDeparture - 43200.0);
    EXPECT_DOUBLE_EQ(search.rows.back().departure, kDeparture + 43200.0);
    EXPECT_EQ(search.best, 16);
    EXPECT_EQ(search.rows[16].texts[1], "10:00");
    EXPECT_EQ(search.rows[16].texts[0], "01 Jun 2026");
    EXPECT_EQ(search.rows[0].texts[0], "31 May 2026");
}

TEST(TessalyBestDeparture, DurationsTiesOnePointAndNoStreams)
{
    // A steady stream: every departure takes as long, so the first is the best. 11 NM at 2 kn
    // is 5 h 30; 54 NM at 2 kn is 27 h.
    TRoute route = MakeRoute({{11.0, 0.0}});
    tessaly::DepartureSearch search = tessaly::SearchDepartures(route, kDeparture, 2.0, Uniform(0.0, 0.0));
    EXPECT_EQ(search.best, 0);
    EXPECT_EQ(search.rows[3].texts[4], "0");
    EXPECT_EQ(search.rows[3].texts[5], "05:30");
    route = MakeRoute({{54.0, 0.0}});
    search = tessaly::SearchDepartures(route, kDeparture, 2.0, Uniform(0.0, 0.0));
    EXPECT_EQ(search.rows[0].texts[4], "1");
    EXPECT_EQ(search.rows[0].texts[5], "03:00");

    // A passage with a leg no heading can stem is never the best, however short it looks.
    const LegStreamSource sometimes = [](const tagXY&, const tagXY&, double t) {
        return t < kDeparture - 40000.0 ? LegStream{true, "S", 90.0, 9.0} : LegStream{true, "S", 0.0, 0.0};
    };
    route = MakeRoute({{10.0, 0.0}});
    search = tessaly::SearchDepartures(route, kDeparture, 5.0, sometimes);
    EXPECT_FALSE(search.rows[0].stemmable);
    EXPECT_EQ(search.rows[0].texts[5], "n/a");
    EXPECT_EQ(search.best, 1);

    // One point: every arrival is its departure, 0 and 00:00, the first row chosen.
    route = MakeRoute({});
    search = tessaly::SearchDepartures(route, kDeparture, 5.0, Uniform(0.0, 1.0));
    ASSERT_EQ(search.rows.size(), 25u);
    EXPECT_EQ(search.best, 0);
    EXPECT_EQ(search.rows[7].texts[4], "0");
    EXPECT_EQ(search.rows[7].texts[5], "00:00");
    EXPECT_EQ(search.rows[7].texts[2], search.rows[7].texts[0]);

    // Without a stream source or a speed there is nothing to search.
    EXPECT_TRUE(tessaly::SearchDepartures(route, kDeparture, 5.0, {}).rows.empty());
    EXPECT_TRUE(tessaly::SearchDepartures(route, kDeparture, 0.0, Uniform(0.0, 1.0)).rows.empty());
}

// Legs whose stream is not known are timed in still water and their rows say so; when no leg
// of any departure knows its stream, the planned departure is offered, not the earliest.
TEST(TessalyBestDeparture, RowsWithoutAKnownStreamAreMarked)
{
    const LegStreamSource unknown = [](const tagXY&, const tagXY&, double) { return LegStream{false, "U", 0.0, 0.0}; };
    TRoute route = MakeRoute({{10.0, 0.0}, {10.0, 90.0}});
    tessaly::DepartureSearch search = tessaly::SearchDepartures(route, kDeparture, 5.0, unknown);
    ASSERT_EQ(search.rows.size(), 25u);
    EXPECT_TRUE(search.noStreamKnown);
    EXPECT_EQ(search.best, 12);
    for (const tessaly::DepartureRow& row : search.rows) {
        EXPECT_EQ(row.unknownStreamLegs, 2);
        EXPECT_EQ(row.texts[5], "04:00 *");
    }
    EXPECT_EQ(DepartureStreamNote(search.someStreamUnknown, search.noStreamKnown),
              "No tidal stream is known on any leg: every passage is timed in still water.");

    // The second leg's stream known only in the afternoon: the morning rows are marked.
    const LegStreamSource afternoon = [](const tagXY& from, const tagXY&, double t) {
        return from.x > 0.015 && t < kDeparture ? LegStream{false, "U", 0.0, 0.0} : LegStream{true, "K", 0.0, 1.0};
    };
    search = tessaly::SearchDepartures(route, kDeparture, 5.0, afternoon);
    EXPECT_FALSE(search.noStreamKnown);
    EXPECT_TRUE(search.someStreamUnknown);
    EXPECT_EQ(search.rows[0].unknownStreamLegs, 1);
    EXPECT_EQ(search.rows[24].unknownStreamLegs, 0);
    EXPECT_EQ(search.rows[24].texts[5].find('*'), std::string::npos);
    EXPECT_NE(DepartureStreamNote(search.someStreamUnknown, search.noStreamKnown).find("timed in still water"),
              std::string::npos);
}
