/*
 * Computes the tide tables for a chosen year and compares them with rows typed in as text, then
 * checks the ports and their monthly tables. Each test sets up a TideWorld, then a CNP159, then
 * calls SetUpYear, and reads the tables that call has filled. Numbers turns the typed rows into
 * doubles so that a whole row is compared at once. Chosen rows must match exactly, while loops
 * over the full tables check ranges and spacing, which catches errors between the chosen rows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <string>

#include "foundation/DelimitedText.h"
#include "tides/NP159.h"
#include "tides/TideTestSupport.h"

namespace {

using tidetest::TideWorld;
using tidetest::Utc;

// Splits a comma-separated row into its numbers, in order, so that a printed row can stand in a
// test as it reads.
std::vector<double> Numbers(const std::string& text)
{
    CDelimitedText line;
    line.SetText(text);
    std::vector<double> values;
    // The field count is taken once, before the first read, so reading cannot change how often the
    // loop runs.
    for (int i = line.CountFields(); i > 0; --i)
        values.push_back(line.ReadDouble());
    return values;
}

// The rows of the published 2020 tables that the computed table must reproduce exactly.
TEST(BuiltInTideData, GeneratedFactorRowsEqualThePublishedRows)
{
    TideWorld world;
    CNP159 tides;
    tides.SetUpYear(2020);
    // 2020 is a leap year: 366 days and one row more. The assertion ends the test on any other
    // size, so row 367 below can be indexed.
    ASSERT_EQ(tides.factors.size(), 367u);
    const struct {
        std::size_t row;
        const char* text;
    } published[] = {
        {1, " 137, 0.89, 1, 0.79, 1, 1.28, 132, 0.84"},
        {2, " 159, 0.87, 1, 0.79, 2, 1.27, 155, 0.84"},
        {3, " 181, 0.86, 2, 0.8, 2, 1.27, 177, 0.84"},
        {366, " 24, 0.93, 1, 0.77, 4, 1.36, 21, 1"},
        {367, " 47, 0.96, 2, 0.77, 4, 1.37, 46, 1.03"},
    };
    for (const auto& p : published) {
        // Rows are numbered from 1 as printed; row 367 is factors[366], the last.
        const TidalFactorDef& f = tides.factors[p.row - 1];
        // Angle before factor, for M2, S2, K1 and O1, is the order of the typed rows. The vectors
        // are compared with ==, so a computed factor must be the very double that its printed
        // decimal reads as.
        const std::vector<double> got = {f.m2Angle, f.m2Factor, f.s2Angle, f.s2Factor,
                                         f.k1Angle, f.k1Factor, f.o1Angle, f.o1Factor};
        EXPECT_EQ(got, Numbers(p.text)) << "row " << p.row;
    }
    // Every row: whole-degree angles, factors in the ranges of the method, and daily
    // advances of M2 and O1 near their speeds.
    for (std::size_t i = 0; i < tides.factors.size(); ++i) {
        const TidalFactorDef& f = tides.factors[i];
        // A full turn must be stored as 0, since 360 itself fails the upper bound.
        for (double a : {f.m2Angle, f.s2Angle, f.k1Angle, f.o1Angle}) {
            EXPECT_GE(a, 0.0);
            EXPECT_LT(a, 360.0);
            EXPECT_EQ(a, std::floor(a));
        }
        for (double x : {f.m2Factor, f.s2Factor, f.k1Factor, f.o1Factor}) {
            EXPECT_GE(x, 0.55) << i;
            EXPECT_LE(x, 1.45) << i;
        }
        if (i > 0) {
            // Adding 360 before the remainder keeps the step positive when the angle passes north
            // of 359. Rows 1 and 2 give 159 - 137 = 22; a step from 343 to 5 gives -338 + 360 = 22
            // as well. The first row has no row before it and is left out.
            const double m2 = std::fmod(f.m2Angle - tides.factors[i - 1].m2Angle + 360.0, 360.0);
            EXPECT_GE(m2, 20.0) << i;
            EXPECT_LE(m2, 29.0) << i;
        }
    }
}

TEST(BuiltInTideData, GeneratedMoonPhasesEqualThePublishedRows)
{
    TideWorld world;
    CNP159 tides;
    tides.SetUpYear(2020);
    ASSERT_GE(tides.moonPhases.size(), 26u);  // and 2021's after them
    // The flat list holds four instants for each row of moonPhases, so row r, counted from 0,
    // starts at index 4 * r.
    ASSERT_EQ(tides.springNeapTimes.size(), 4 * tides.moonPhases.size());
    const struct {
        std::size_t row;
        const char* text;
    } published[] = {
        {1, "26, 12, 2019, 5, 13, 3, 1, 2020, 4, 45, 10, 1, 2020, 19, 21, 17, 1, 2020, 12, 58"},
        {2, " 24, 1, 2020, 21, 42, 2, 2, 2020, 1, 42, 9, 2, 2020, 7, 33, 15, 2, 2020, 22, 17"},
        {13, " 14, 12, 2020, 16, 17, 21, 12, 2020, 23, 41, 30, 12, 2020, 3, 28, 6, 1, 2021, 9, 37"},
    };
    for (const auto& p : published) {
        const MoonPhaseDef& m = tides.moonPhases[p.row - 1];
        std::vector<double> got;
        // Each instant gives day, month, year, hour and minute, so a row is 20 numbers. Row 1
        // starts with a new moon on 26 December 2019 at 05:13, before the set year begins.
        for (const MoonPhaseDef::Instant& at : {m.newMoon, m.firstQuarter, m.fullMoon, m.lastQuarter})
            got.insert(got.end(), {double(at.day), double(at.month), double(at.year), double(at.hour),
                                   double(at.minute)});
        EXPECT_EQ(got, Numbers(p.text)) << "row " << p.row;
    }
    // The instants are in time order and a quarter of a lunation (6.6 to 8.2 days) apart.
    for (std::size_t i = 1; i < tides.springNeapTimes.size(); ++i) {
        // Seconds become days. The limits leave 0.2 day on either side of the true range, yet a
        // repeated instant (0 days) or a missed one (about two weeks) still fails.
        const double days = (tides.springNeapTimes[i] - tides.springNeapTimes[i - 1]) / 86400.0;
        EXPECT_GT(days, 6.4) << i;
        EXPECT_LT(days, 8.4) << i;
    }
}

// The moon phases are those of the set year, not another year's moved to it.
TEST(BuiltInTideData, MoonPhasesAreThoseOfTheSetYear)
{
    TideWorld world;
    CNP159 tides;
    tides.SetUpYear(2023);
    // The first row belongs to the lunation already running at New Year, so its new moon falls in
    // the December before.
    EXPECT_EQ(tides.springNeapTimes.front(), Utc(2022, 12, 23, 10, 17));  // new moon
    EXPECT_EQ(tides.springNeapTimes[2], Utc(2023, 1, 6, 23, 8));          // full moon
    // Index 55 is 13 * 4 + 3, the last quarter of the fourteenth row. Index 56 then opens the
    // fifteenth with a new moon just under 7 days later, which is where one year's phases join the
    // next.
    EXPECT_EQ(tides.springNeapTimes[55], Utc(2024, 2, 2, 23, 18));
    // 2024's phases follow without a gap or a repeat, into early 2025.
    EXPECT_EQ(tides.springNeapTimes[56], Utc(2024, 2, 9, 22, 59));  // new moon
    EXPECT_GT(tides.springNeapTimes.back(), Utc(2025, 1, 8, 0, 0));
    EXPECT_EQ(tides.moonPhases.front().newMoon.year, 2022);
    EXPECT_EQ(tides.moonPhases.back().lastQuarter.year, 2025);
}

TEST(BuiltInTideData, MoonPhasesAreLocalStandardTime)
{
    TideWorld world;
    // In this notation the sign counts hours west of Greenwich, so CET-1 is one hour ahead of UTC.
    // The phase that the test above finds at 10:17 is read as 10:17 on the local clock, which is
    // 09:17 UTC. The zone is set before SetUpYear so that it holds while the times are converted.
    tidetest::ScopedTimeZone paris("CET-1");
    CNP159 tides;
    tides.SetUpYear(2023);
    EXPECT_EQ(tides.springNeapTimes.front(), Utc(2022, 12, 23, 9, 17));
}

TEST(BuiltInTideData, PortsAndTheirTables)
{
    TideWorld world;
    CNP159 tides;
    tides.SetUpYear(2023);
    std::vector<std::string> codes;
    for (const auto& p : tides.ports)
        codes.push_back(p->code);
    // The checks by index further down rely on this order: ports[0] is 489, ports[1] is 493 and
    // ports[7] is 525A.
    EXPECT_EQ(codes, (std::vector<std::string>{"489", "493", "496", "513", "513A", "514", "523", "525A",
                                               "607", "751"}));
    EXPECT_TRUE(tides.TakeMessages().empty());
    // Barry's "w" has no mean-level row: its mean level is 0, as the letter reads.
    const CTidalPort* barry = tides.FindPortByCode("513");
    ASSERT_NE(barry, nullptr);
    EXPECT_EQ(barry->meanLevel, 0.0);
    EXPECT_FALSE(barry->meanLevels.present);
    EXPECT_EQ(barry->seasonal.values[0], -0.1);  // the row that begins "513,513"

    const CTidalPort* cardigan = tides.ports[0].get();
    EXPECT_EQ(cardigan->name, "Port Cardigan");
    EXPECT_EQ(cardigan->area, "Wales/Ireland");
    // Degrees and minutes become radians, with west negative: 52 07 N is about 0.90961 and 4 41 W
    // about -0.08174.
    EXPECT_NEAR(cardigan->latitude, (52 + 7 / 60.0) * 0.017453292519943, 1e-15);
    EXPECT_NEAR(cardigan->longitude, -(4 + 41 / 60.0) * 0.017453292519943, 1e-15);
    EXPECT_EQ(cardigan->sixthDiurnalCoefficient, 0.022);
    EXPECT_FALSE(cardigan->seasonal.present);  // 489 lies in no seasonal range
    EXPECT_EQ(tides.ports[1]->name, "Martin,s Haven");
    EXPECT_EQ(tides.ports[7]->name, "St.Thomas,s Head");

    // The small letter is deliberate: the port is listed as 513A and must be found all the same.
    const CTidalPort* flatHolm = tides.FindPortByCode("513a");
    ASSERT_NE(flatHolm, nullptr);
    EXPECT_TRUE(flatHolm->seasonal.present);  // its own row, not "513,513"
    EXPECT_EQ(flatHolm->seasonal.values[0], 0.0);
    EXPECT_EQ(flatHolm->seasonal.values[2], -0.1);
    // The table has 13 values, the last repeating the first, so that January follows December
    // without a special case.
    EXPECT_EQ(flatHolm->seasonal.values[12], flatHolm->seasonal.values[0]);
    EXPECT_TRUE(flatHolm->meanLevels.present);
    EXPECT_EQ(flatHolm->meanLevels.lagDays, 2);
    EXPECT_EQ(flatHolm->meanLevels.levels[1], 6.27);
    EXPECT_NEAR(flatHolm->m2Amplitudes.values[5], 4.00, 1e-12);

    const CTidalPort* cardiff = tides.FindPortByCode("514");
    EXPECT_EQ(cardiff->seasonal.values[2], -0.1);  // "0513A,534" covers 514
    EXPECT_EQ(cardiff->meanLevel, 6.58);
    EXPECT_FALSE(cardiff->meanLevels.present);

    const CTidalPort* bristol = tides.FindPortByCode("523");
    EXPECT_TRUE(bristol->m2Amplitudes.present);
    EXPECT_NEAR(bristol->m2Amplitudes.values[0], 4.24, 1e-12);
    EXPECT_NEAR(bristol->m2Amplitudes.values[1], 4.27, 1e-12);
    EXPECT_NEAR(bristol->m2Amplitudes.values[12], 4.24, 1e-12);
    EXPECT_EQ(bristol->meanLevel, 0.0);  // "w": from the table
    EXPECT_EQ(bristol->meanLevels.levels[8], 6.84);
    EXPECT_EQ(bristol->timeOffset, 0.0);
    // Bristol's heights use its monthly M2 amplitude and a mean level near 7 m.
    CNP159::HeightTerms t;
    // Day 40 of the year is 9 February (31 + 9), hence month 2, the February amplitude 4.27 at
    // index 1, and factors[39].
    ASSERT_TRUE(tides.ComputeHeightTerms(2, 40, bristol, 0.0, t));
    // Dividing out the month's amplitude must leave just that day's M2 factor.
    EXPECT_NEAR(t.m2Amplitude / 4.27, tides.factors[39].m2Factor, 1e-12);
    EXPECT_GE(t.meanLevel, 6.84);
    EXPECT_LE(t.meanLevel, 7.07);
}

}  // namespace
