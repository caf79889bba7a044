/*
 * Checks the computed astronomical rows and moon phases in three ways: as exact text against
 * stored tables for 2020 and 2023, by row count and first date over a span of years, and through
 * the high and low waters that the built-in standard ports give for 2023. The stored tables are
 * compiled in as string arrays and turned into vectors, so one equality check covers both row
 * count and content. The last test works on tolerances instead, since printed and predicted tides
 * differ by minutes and centimetres.
 */
#include "tides/TideAstronomy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tides/NP159.h"
#include "tides/StandardPorts.h"
#include "tides/TideTestSupport.h"

namespace {

// The reference script's output (tools/tide-tables/make_tide_tables.py).
const char* const kFactorRows2020[] = {
#include "tides/testdata/FactorRows2020.inc"
};
const char* const kMoonPhaseRows2020[] = {
#include "tides/testdata/MoonPhaseRows2020.inc"
};
const char* const kFactorRows2023[] = {
#include "tides/testdata/FactorRows2023.inc"
};
const char* const kMoonPhaseRows2023[] = {
#include "tides/testdata/MoonPhaseRows2023.inc"
};

// No length is passed, so the walk ends at the first row whose first character is the null. Each
// table must therefore close with an empty string, or the loop reads past the array.
std::vector<std::string> Rows(const char* const* rows)
{
    std::vector<std::string> out;
    for (; **rows; ++rows)
        out.emplace_back(*rows);
    return out;
}

TEST(TideAstronomy, FactorTablesEqualTheReferenceScript)
{
    // The comparison is of text, so a last decimal rounded differently fails. The two years cover
    // both a leap year and a common one.
    EXPECT_EQ(AstronomicalFactorRows(2020), Rows(kFactorRows2020));
    EXPECT_EQ(AstronomicalFactorRows(2023), Rows(kFactorRows2023));
}

TEST(TideAstronomy, MoonPhasesEqualTheReferenceScript)
{
    EXPECT_EQ(MoonPhaseRows(2020), Rows(kMoonPhaseRows2020));
    EXPECT_EQ(MoonPhaseRows(2023), Rows(kMoonPhaseRows2023));
}

TEST(TideAstronomy, EveryYearIsCoveredFromLateDecemberToEarlyJanuary)
{
    for (int year = 2019; year <= 2040; ++year) {
        const std::vector<std::string> factors = AstronomicalFactorRows(year);
        // The count is the same for all years: the 367th day is 1 January after a leap year and 2
        // January after a common one.
        ASSERT_EQ(factors.size(), 367u) << year;
        const std::vector<std::string> moons = MoonPhaseRows(year);
        // Being fatal, this also guarantees a first row for front() below.
        ASSERT_GE(moons.size(), 13u) << year;
        ASSERT_LE(moons.size(), 14u) << year;
        int day = 0, month = 0, y = 0;
        ASSERT_EQ(std::sscanf(moons.front().c_str(), "%d, %d, %d", &day, &month, &y), 3);
        // The last new moon before 29 December of the year before.
        EXPECT_EQ(y, year - 1) << year;
        // New moons are at most about 29.8 days apart, so the last one before 29 December can fall
        // back to 29 November; the bound leaves a day to spare.
        EXPECT_TRUE((month == 12 && day < 29) || (month == 11 && day >= 28)) << year;
    }
}

// The high and low waters printed for 2023 at Milford Haven and Avonmouth (heights where
// printed), against the built-in standard ports of a program running in 2023.
TEST(TideAstronomy, PredictionMatchesThePrintedTablesOf2023)
{
    tidetest::TideWorld world;
    struct Printed {
        const char* code;
        int month, day, hhmm;
        double height;  // < 0: not printed
        bool high;
    };
    const Printed printed[] = {
        {"496", 1, 1, 117, 5.5, true},  {"496", 1, 1, 745, 2.2, false},  {"496", 1, 1, 1349, 5.8, true},
        {"496", 1, 1, 2020, 2.2, false}, {"496", 1, 2, 2122, -1, false}, {"496", 1, 3, 327, -1, true},
        {"496", 1, 6, 550, 6.3, true},   {"496", 1, 6, 1209, 1.6, false}, {"496", 1, 6, 1810, 6.3, true},
        {"496", 12, 31, 234, 1.7, false}, {"496", 12, 31, 842, 6.4, true}, {"496", 12, 31, 1501, 1.7, false},
        {"496", 12, 31, 2103, 6.0, true}, {"523", 1, 1, 205, 10.6, true}, {"523", 1, 1, 817, 3.5, false},
        {"523", 1, 1, 1441, 10.8, true}, {"523", 1, 1, 2053, 3.3, false},
    };
    CStandardPortList list;
    LoadBuiltInHighLowWaters(list, 2023);
    double minutes = 0.0, metres = 0.0;
    int heights = 0;
    for (const Printed& p : printed) {
        CStandardPort* port = list.FindPort(p.code);
        ASSERT_NE(port, nullptr) << p.code;
        // 1349 splits into 13 and 49. Times before ten have no leading zero, which would make the
        // literal octal.
        const std::int64_t at = tidetest::Utc(2023, p.month, p.day, p.hhmm / 100, p.hhmm % 100);
        const TurningPointDef* nearest = nullptr;
        for (const auto& day : port->days)
            for (const auto& point : day->points)
                if (point->highWater == p.high &&
                    (!nearest || std::llabs(point->time - at) < std::llabs(nearest->time - at)))
                    nearest = point.get();
        ASSERT_NE(nearest, nullptr);
        const double dt = std::fabs(static_cast<double>(nearest->time - at)) / 60.0;
        EXPECT_LT(dt, 45.0) << p.code << " " << p.month << "/" << p.day << " " << p.hhmm;
        minutes += dt;
        if (p.height >= 0) {
            metres += std::fabs(nearest->height - p.height);
            ++heights;
        }
    }
    // Times are averaged over all 17 entries, heights over the 15 that have one.
    minutes /= std::size(printed);
    metres /= heights;
    std::printf("2023 printed tables: mean |time| %.1f min, mean |height| %.2f m\n", minutes, metres);
    EXPECT_LE(minutes, 15.0);
    EXPECT_LE(metres, 0.25);
}

}  // namespace
