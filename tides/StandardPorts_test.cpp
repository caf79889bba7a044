#include "tides/StandardPorts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <numbers>

#include "tides/NP159.h"
#include "tides/TideTestSupport.h"
#include "tides/TurningPoints.h"

namespace {

using tidetest::TideWorld;
using tidetest::Utc;

// Milford Haven's first days as listed for 2023 (1 January as published; the 21:22 low water
// of 2 January and the 03:27 high water of 3 January as the worked examples have them).
const char* const kMilfordLines[] = {
    "90,2023,1,1,117,5.5,745,2.2,1349,5.8,2020,2.2,9999,99.9,1",
    "90,2023,1,2,202,5.3,830,2.4,1435,5.6,2122,2.4,9999,99.9,2",
    "90,2023,1,3,327,5.1,937,2.6,1548,5.3,2218,2.6,9999,99.9,3",
    "",
};

TEST(StandardPort, HighWaterOffsetsOfTheWorkedExamples)
{
    TideWorld world;
    CStandardPortList list;
    CStandardPort* port = list.AddBuiltInPort("496", "MILFORD HAVEN", kMilfordLines, 2023);
    ASSERT_EQ(port->days.size(), 3u);
    EXPECT_EQ(port->zoneText, "UT (GMT)");
    EXPECT_EQ(port->zoneOffset, 0);

    EXPECT_EQ(port->GetHighWaterNear(Utc(2023, 1, 1, 3, 0)), 6180);
    EXPECT_EQ(port->highWaterOffset, 6180);
    EXPECT_EQ(port->lowWaterOffset, -17100);

    // Before the first turning point of a day: the previous day's last one opens the interval.
    EXPECT_EQ(port->GetHighWaterNear(Utc(2023, 1, 3, 0, 30)), -10620);
    EXPECT_EQ(port->lowWaterOffset, 11280);

    // On a turning point: the interval that ends there.
    EXPECT_EQ(port->GetHighWaterNear(Utc(2023, 1, 1, 7, 45)), 6 * 3600 + 28 * 60);
    EXPECT_EQ(port->lowWaterOffset, 0);
    const std::int64_t stored = port->highWaterOffset;
    EXPECT_EQ(port->GetHighWaterNear(Utc(2023, 1, 1, 1, 17)), stored);  // no interval ends there

    // Outside the listed turning points: the stored offsets stay.
    port->GetHighWaterNear(Utc(2023, 1, 2, 12, 0));
    const std::int64_t hw = port->highWaterOffset;
    const std::int64_t lw = port->lowWaterOffset;
    EXPECT_EQ(port->GetHighWaterNear(Utc(2023, 1, 1, 0, 30)), hw);
    EXPECT_EQ(port->GetHighWaterNear(Utc(2023, 1, 3, 23, 0)), hw);
    EXPECT_EQ(port->GetHighWaterNear(Utc(2024, 6, 1, 0, 0)), hw);
    EXPECT_EQ(port->lowWaterOffset, lw);
}

TEST(StandardPort, FindPortByCodeOnly)
{
    TideWorld world;
    CStandardPortList list;
    LoadBuiltInHighLowWaters(list, 2023);
    ASSERT_EQ(list.ports.size(), 2u);
    EXPECT_EQ(list.ports[0]->code, "496");
    EXPECT_EQ(list.ports[1]->name, "PORT OF BRISTOL (AVENMOUTH");
    EXPECT_EQ(list.currentIndex, -1);
    EXPECT_EQ(list.FindPort("523"), list.ports[1].get());
    EXPECT_EQ(list.currentIndex, 1);
    EXPECT_EQ(list.FindPort("COBH"), nullptr);
    EXPECT_EQ(list.currentIndex, -1);
    EXPECT_EQ(list.FindPort("496 "), nullptr);
    const char* const lettered[] = {"91,2023,1,1,28,1.2,723,3.6,1250,1.5,1933,3.7,9999,99.9,1", ""};
    list.AddBuiltInPort("617A", "DUBLIN (NORTH WALL)", lettered, 2023);
    EXPECT_EQ(list.FindPort("617a"), list.ports[2].get());
    // Dublin's year starts with a low water.
    EXPECT_FALSE(list.ports[2]->days[0]->points[0]->highWater);
    EXPECT_TRUE(list.ports[2]->days[0]->points[1]->highWater);
    EXPECT_FLOAT_EQ(list.ports[2]->days[0]->points[3]->height, 3.7f);
}

TEST(StandardPort, DamagedLinesAreLeftOutWithAMessage)
{
    TideWorld world;
    const char* const lines[] = {
        "90,2023,1,1,117,5.5,745,2.2,1349,5.8,2020,2.2,9999,99.9,1",
        "90,2023,13,2,202,5.3,9999,99.9,9999,99.9,9999,99.9,9999,99.9,2",  // month 13
        "90,2023,1,3,2561,5.1,9999,99.9,9999,99.9,9999,99.9,9999,99.9,3",  // 25:61
        "90,2023,1,4,",                                                   // no turning point
        "90,2023,1,1,2000,5.5,9999,99.9,9999,99.9,9999,99.9,9999,99.9,1",  // back in time
        "90,2023,1,5,117,5.5,745,2.2,9999,99.9,9999,99.9,9999,99.9,5",
        "",
    };
    CStandardPortList list;
    CStandardPort* port = list.AddBuiltInPort("496", "MILFORD HAVEN", lines, 2023);
    ASSERT_EQ(port->days.size(), 2u);
    EXPECT_EQ(port->days[1]->day, 5);
    const auto messages = list.TakeMessages();
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_NE(messages[0].find("MILFORD HAVEN (496): line 2"), std::string::npos);
    EXPECT_NE(messages[3].find("line 5"), std::string::npos);
}

// The built-in ports are predicted for the set year, the last day before it and the next
// year: every day of a leap year is listed, and the stream goes on across the year's end.
TEST(StandardPort, YearEndsAndTheLeapDay)
{
    TideWorld world;
    for (int year : {2023, 2024}) {
        CStandardPortList list;
        LoadBuiltInHighLowWaters(list, year);
        CStandardPort* port = list.FindPort("496");
        ASSERT_NE(port, nullptr);
        const std::size_t days = 1u + (year == 2024 ? 366u : 365u) + (year == 2023 ? 366u : 365u);
        ASSERT_EQ(port->days.size(), days) << year;
        EXPECT_EQ(port->days.back()->day, 31);
        EXPECT_EQ(port->days.back()->month, 12);
        EXPECT_EQ(port->days.back()->year, year + 1);
        EXPECT_EQ(port->days.front()->year, year - 1);
        EXPECT_EQ(port->days.front()->month, 12);
        EXPECT_EQ(port->days.front()->day, 31);
        EXPECT_EQ(port->days[1]->year, year);

        // Across 31 December's last turning point into 1 January: a real interval.
        const std::int64_t newYear = Utc(year + 1, 1, 1, 0, 0);
        for (std::int64_t t = newYear - 12 * 3600; t <= newYear + 12 * 3600; t += 1800) {
            port->highWaterOffset = 99999;
            EXPECT_LE(std::llabs(port->GetHighWaterNear(t)), 13 * 3600) << year << " " << t;
        }

        // 1 March is listed as 1 March in a leap year too.
        const CTurningPoint& march = *port->days[year == 2024 ? 61u : 60u];
        EXPECT_EQ(march.month, 3);
        EXPECT_EQ(march.day, 1);
        std::tm fields{};
        const std::time_t at = static_cast<std::time_t>(march.points.front()->time);
        gmtime_r(&at, &fields);
        EXPECT_EQ(fields.tm_mon, 2);
        EXPECT_EQ(fields.tm_mday, 1);
    }
    CStandardPortList list;
    LoadBuiltInHighLowWaters(list, 2024);
    CStandardPort* port = list.FindPort("496");
    port->highWaterOffset = 777;
    EXPECT_NE(port->GetHighWaterNear(Utc(2024, 2, 29, 12, 0)), 777);
    EXPECT_LE(std::llabs(port->highWaterOffset), 13 * 3600);
}

// Golden-section search for the extremum of the predicted tide near a listed time. The tide
// is the height about the mean level of the moment (a spring-neap mean level steps once a
// day; the listed times are those of the tide's turning points).
double GoldenSection(const CNP159& tides, const CTidalPort* port, std::int64_t listed, bool high)
{
    auto height = [&](double t) {
        const std::time_t whole = static_cast<std::time_t>(std::floor(t));
        std::tm f{};
        gmtime_r(&whole, &f);
        const double hours = f.tm_hour + f.tm_min / 60.0 + (f.tm_sec + (t - whole)) / 3600.0;
        CNP159::HeightTerms terms;
        tides.ComputeHeightTerms(f.tm_mon + 1, f.tm_yday + 1, port, hours, terms);
        const double h = terms.height - terms.meanLevel;
        return high ? -h : h;
    };
    const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
    double a = static_cast<double>(listed) - 1800.0;
    double b = static_cast<double>(listed) + 1800.0;
    // Monthly constants change at midnight of the 1st, where the tide may jump: the search
    // stays inside the month of the listed time.
    const std::time_t at = static_cast<std::time_t>(listed);
    std::tm fields{};
    gmtime_r(&at, &fields);
    const double monthStart = static_cast<double>(listed) - (fields.tm_mday - 1) * 86400.0 -
                              fields.tm_hour * 3600.0 - fields.tm_min * 60.0 - fields.tm_sec;
    if (port->m2Amplitudes.present && a < monthStart)
        a = monthStart;
    double c = b - ratio * (b - a);
    double d = a + ratio * (b - a);
    while (b - a > 1.0) {
        if (height(c) < height(d))
            b = d;
        else
            a = c;
        c = b - ratio * (b - a);
        d = a + ratio * (b - a);
    }
    return (a + b) / 2.0;
}

TEST(StandardPort, BuiltInHighAndLowWatersAreTheTurningPointsOfThePrediction)
{
    TideWorld world;
    CNP159 tides;
    tides.SetUpYear(2023);
    CStandardPortList list;
    LoadBuiltInHighLowWaters(list, 2023);
    for (const auto& standard : list.ports) {
        const CTidalPort* port = tides.FindPortByCode(standard->code);
        ASSERT_NE(port, nullptr) << standard->code;
        int fourEventDays = 0;
        bool previousHigh = !standard->days.front()->points.front()->highWater;
        for (const auto& point : standard->days.front()->points)
            previousHigh = point->highWater;  // the last of 31 December 2022
        for (const auto& day : standard->days) {
            if (day->year < 2023)
                continue;
            if (day->year > 2023)
                break;
            ASSERT_GE(day->points.size(), 3u);
            ASSERT_LE(day->points.size(), 4u);
            fourEventDays += day->points.size() == 4 ? 1 : 0;
            for (const auto& point : day->points) {
                EXPECT_NE(point->highWater, previousHigh);  // they alternate across days too
                previousHigh = point->highWater;
                const double found = GoldenSection(tides, port, point->time, point->highWater);
                EXPECT_LE(std::fabs(found - static_cast<double>(point->time)), 60.0)
                    << standard->code << " " << day->month << "/" << day->day;
            }
        }
        EXPECT_GT(fourEventDays, 300);
    }
}

TEST(TurningPoints, RefinedWithinSecondsAndWigglesDropped)
{
    // A pure semidiurnal wave: extrema every 6 h 12.5 min exactly.
    std::vector<TideDataDef> curve;
    const double period = 12.42 * 3600.0;
    for (int minute = 0; minute <= 2 * 24 * 60; ++minute) {
        const double t = minute * 60.0;
        curve.push_back({t, 3.0 + 2.0 * std::cos(2 * std::numbers::pi * (t - 1000.0) / period)});
    }
    // A 2 cm step up on a falling tide makes a false low and high water, dropped.
    for (TideDataDef& p : curve)
        if (p.time >= 60000.0)
            p.height += 0.02;
    const auto points = FindTurningPoints(curve);
    ASSERT_GE(points.size(), 7u);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double expected = 1000.0 + (period / 2) * static_cast<double>(i);
        EXPECT_NEAR(points[i].time, expected, 5.0) << i;
        EXPECT_EQ(points[i].highWater, i % 2 == 0);
    }
}

}  // namespace
