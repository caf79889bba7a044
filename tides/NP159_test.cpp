/*
 * Checks the tide calculation from the single constituent up to the settings file: heights against
 * a worked example, the year's curve, the spring/neap search, the mean level, port selection and
 * the stored switches. Most tests build a TideWorld first and the CNP159 after it, then let
 * SetUpYear fill the tables before asking for a result. Several then overwrite the public tables
 * by hand, so that the expected value can be worked out on paper. Heights compared with exactly
 * 0.0 stand for "no result", whereas computed ones are compared within a tolerance.
 */
#include "tides/NP159.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "foundation/ConfigFile.h"
#include "foundation/DateTime.h"
#include "tides/TideTestSupport.h"

namespace {

using tidetest::TideWorld;

// Returns null after recording the failure, because the fatal ASSERT macros cannot be used in a
// function that returns a value. The port still belongs to `tides`, so the pointer lasts no longer
// than its entry in the list.
CTidalPort* Port(CNP159& tides, const char* code)
{
    CTidalPort* port = tides.FindPortByCode(code);
    EXPECT_NE(port, nullptr) << code;
    return port;
}

// The worked example: MILFORD HAVEN with the first two rows of the factor table of 2020, to
// the precision the example prints.
TEST(TideHeight, MilfordHavenWorkedExample)
{
    TideWorld world;
    CNP159 tides;
    tides.SetUpYear(2020);
    const CTidalPort* port = Port(tides, "496");
    ASSERT_NE(port, nullptr);

    CNP159::HeightTerms t;
    ASSERT_TRUE(tides.ComputeHeightTerms(1, 1, port, 0.0, t));
    // At hour 0 the phase is the day's angle plus the port's lag: 137 + 173 = 310.
    EXPECT_NEAR(t.m2Phase, 310.0, 1e-9);
    EXPECT_NEAR(t.m2Amplitude, 1.9758, 5e-5);
    EXPECT_NEAR(t.s2Phase, 218.0, 1e-9);
    EXPECT_NEAR(t.s2Amplitude, 0.6399, 5e-5);
    EXPECT_NEAR(t.k1Phase, 132.0, 1e-9);
    EXPECT_NEAR(t.k1Amplitude, 0.0896, 5e-5);
    EXPECT_NEAR(t.o1Phase, 127.0, 1e-9);
    EXPECT_NEAR(t.o1Amplitude, 0.0588, 5e-5);
    // S sums amplitude times sine of the two semidiurnal waves: 1.9758 sin 310 + 0.6399 sin 218 =
    // -1.5136 - 0.3940. C does the same with cosines: 1.2700 - 0.5042.
    EXPECT_NEAR(t.sine, -1.9075, 5e-5);
    EXPECT_NEAR(t.cosine, 0.7658, 5e-5);
    // S is negative and C positive, so the angle lies in the fourth quadrant: about -1.189 + 2 pi
    // = 5.094. The amplitude is the root of S squared plus C squared.
    EXPECT_NEAR(t.theta, 5.0941, 5e-5);
    EXPECT_NEAR(t.range, 2.0555, 5e-5);
    EXPECT_NEAR(t.height, 4.4708, 5e-5);
    EXPECT_DOUBLE_EQ(tides.ComputeHeight(1, 1, port, 0.0), t.height);

    ASSERT_TRUE(tides.ComputeHeightTerms(1, 1, port, 6.0, t));
    // The M2 angle falls by 698 degrees over this day, a quarter of it in 6 hours: 310 - 174.5 =
    // 135.5.
    EXPECT_NEAR(t.m2Phase, 135.5, 1e-9);
    EXPECT_NEAR(t.height, 3.0316, 5e-5);
}

TEST(TideHeight, ConstituentAdvanceWrapsAndPhaseReduction)
{
    // The expected phase is angle plus lag, brought below 360, less hours/24 of the day's advance.
    // The advance is this day's angle minus the next day's, raised by whole turns until it reaches
    // the bound: 350 - 14 = 336 meets 300 but needs another 360 to meet 600.
    struct Case {
        double angle, nextAngle, lag, bound, hours, phase;
    };
    // 350 then 14: advance 696 for a semidiurnal bound, 336 for a diurnal one.
    const Case cases[] = {
        {350, 14, 0, 600, 1, 350 - 696.0 / 24},
        {350, 14, 0, 300, 1, 350 - 336.0 / 24},
        {137, 159, 173, 600, 6, 310 - 698.0 / 4},
        // A phase of exactly 360 after adding g is 0 before the hourly advance: 0 - 29 + 360.
        {300, 322, 60, 600, 1, 360 - 698.0 / 24},
        {0, 0, 0, 600, 0, 0},  // advance 720
    };
    for (const Case& c : cases) {
        // No case expects -1, so an output left unwritten shows up as a failure.
        double phase = -1;
        double amplitude = -1;
        ASSERT_TRUE(InterpolateConstituent(c.angle, 1.0, c.nextAngle, 1.0, c.lag, 2.0, c.hours, c.bound,
                                           &phase, &amplitude));
        EXPECT_NEAR(phase, c.phase, 1e-9) << c.angle << " " << c.nextAngle << " " << c.bound;
        EXPECT_DOUBLE_EQ(amplitude, 2.0);
    }
    double phase, amplitude;
    // A zero in either row must be refused, since the day's interpolation needs both ends. The
    // outputs hold nothing usable after these two calls.
    EXPECT_FALSE(InterpolateConstituent(10, 0.0, 30, 1.0, 0, 1, 0, 600, &phase, &amplitude));
    EXPECT_FALSE(InterpolateConstituent(10, 1.0, 30, 0.0, 0, 1, 0, 600, &phase, &amplitude));
    // The factor is interpolated linearly through the day.
    ASSERT_TRUE(InterpolateConstituent(10, 1.0, 30, 1.48, 0, 2, 12, 600, &phase, &amplitude));
    // Halfway through the day the factor is 1.24, and the port amplitude of 2 doubles it.
    EXPECT_NEAR(amplitude, 2.48, 1e-12);
}

TEST(TideHeight, LeapYearLastDayUsesTheLastRowsAndNothingPastThem)
{
    TideWorld world;
    CNP159 tides;
    tides.SetUpYear(2024);
    // 366 days plus the row for the next 1 January, which the last day needs as its far end.
    ASSERT_EQ(tides.factors.size(), 367u);
    const CTidalPort* port = Port(tides, "496");
    CNP159::HeightTerms t;
    ASSERT_TRUE(tides.ComputeHeightTerms(12, 366, port, 0.0, t));
    // Day 366 reads rows 365 and 366 (from 0): its M2 phase is row 365's angle + g.
    EXPECT_NEAR(t.m2Phase, std::fmod(tides.factors[365].m2Angle + 173.0, 360.0), 1e-9);
    // Day 367 would need a row past the table's end and day 0 one before its start. A month of 13
    // and a null port must give 0 too, rather than index or dereference anything.
    EXPECT_EQ(tides.ComputeHeight(1, 367, port, 0.0), 0.0);
    EXPECT_EQ(tides.ComputeHeight(1, 0, port, 0.0), 0.0);
    EXPECT_EQ(tides.ComputeHeight(13, 10, port, 0.0), 0.0);
    EXPECT_EQ(tides.ComputeHeight(1, 1, nullptr, 0.0), 0.0);
}

TEST(TideHeight, ZeroFactorSilencesTheTwoDaysThatUseTheRow)
{
    TideWorld world;
    CNP159 tides;
    tides.SetUpYear(2023);
    const CTidalPort* port = Port(tides, "496");
    tides.factors[5].k1Factor = 0.0;  // row 5: days 5 (rows 4, 5) and 6 (rows 5, 6)
    // Days 4 and 7 are the nearest days that do not read row 5, so they show that the silence
    // spreads no further.
    EXPECT_NE(tides.ComputeHeight(1, 4, port, 12.0), 0.0);
    EXPECT_EQ(tides.ComputeHeight(1, 5, port, 12.0), 0.0);
    EXPECT_EQ(tides.ComputeHeight(1, 6, port, 12.0), 0.0);
    EXPECT_NE(tides.ComputeHeight(1, 7, port, 12.0), 0.0);
}

TEST(TideHeight, EmptyFactorTableGivesACurveOfZeros)
{
    TideWorld world;
    CNP159 tides;
    tides.SetUpYear(2023);
    tides.factors.clear();
    CTidalPort* port = Port(tides, "496");
    tides.ComputeHeightCurve(port);
    // 365 x 1440 minutes plus the closing point. Without factors the curve keeps its full length.
    ASSERT_EQ(port->curve.size(), 525601u);
    for (const TideDataDef& p : port->curve)
        ASSERT_EQ(p.height, 0.0);
}

TEST(TideHeight, CurveCoversTheYearMinuteByMinute)
{
    TideWorld world;
    CNP159 tides;
    tides.SetUpYear(2024);
    EXPECT_DOUBLE_EQ(tides.yearStart, DayOfYearToSeconds(1, 2024, 0.0));
    EXPECT_DOUBLE_EQ(tides.yearEnd, DayOfYearToSeconds(1, 2025, 0.0));
    // SelectPort also computes the curve, so no separate call is needed before reading it.
    CTidalPort* port = tides.SelectPort(2);
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->code, "496");
    // 366 x 1440 + 1 points, the extra one being 00:00 of the next 1 January.
    ASSERT_EQ(port->curve.size(), 527041u);
    EXPECT_DOUBLE_EQ(port->curve.front().time, tides.yearStart);
    EXPECT_DOUBLE_EQ(port->curve.back().time, tides.yearEnd);
    EXPECT_DOUBLE_EQ(port->curve[0].height, tides.ComputeHeight(1, 1, port, 0.0));
    // 31 December 23:59 of the leap year: day 366, rows 365 and 366.
    EXPECT_DOUBLE_EQ(port->curve[527039].height, tides.ComputeHeight(12, 366, port, 23.0 + 59.0 / 60));
    // The last point, 1 January of the next year, is the end of the last day: the table's row
    // of the next 1 January, not this year's first rows again.
    EXPECT_DOUBLE_EQ(port->curve.back().height, tides.ComputeHeight(12, 366, port, 24.0));
    EXPECT_NE(port->curve.back().height, tides.ComputeHeight(1, 1, port, 0.0));
    // 1 March 06:00 of the leap year is day 61 in month 3.
    const std::size_t march = 60 * 1440 + 6 * 60;
    EXPECT_DOUBLE_EQ(port->curve[march].height, tides.ComputeHeight(3, 61, port, 6.0));
    // A curve already computed is kept.
    port->curve[0].height = 99.0;
    // Only an empty curve is filled. The impossible height of 99 would be overwritten if this call
    // computed again.
    tides.ComputeHeightCurve(port);
    EXPECT_EQ(port->curve[0].height, 99.0);
}

TEST(SpringNeap, BracketIsInclusiveAndAlternates)
{
    CNP159 tides;
    // Even positions are springs, so 1000 and 3000 are springs and 2000 and 4000 neaps. From 2001
    // to 3000 the neap therefore comes before the spring.
    tides.springNeapTimes = {1000, 2000, 3000, 4000};
    struct Case {
        std::int64_t t;
        bool found;
        std::int64_t spring, neap;
    };
    const Case cases[] = {
        {999, false, 0, 0},   {1000, true, 1000, 2000}, {1500, true, 1000, 2000},
        {2000, true, 1000, 2000},  // an inner instant belongs to the interval ending there
        {2001, true, 3000, 2000}, {3000, true, 3000, 2000}, {3500, true, 3000, 4000},
        {4000, true, 3000, 4000}, {4001, false, 0, 0},
    };
    for (const Case& c : cases) {
        std::int64_t spring = 0, neap = 0;
        EXPECT_EQ(tides.GetSpringNeapBracket(c.t, &spring, &neap), c.found) << c.t;
        if (c.found) {
            EXPECT_EQ(spring, c.spring) << c.t;
            EXPECT_EQ(neap, c.neap) << c.t;
        }
    }
    std::int64_t s, n;
    // The interval holds 0 numerically, so the refusal comes from the value itself and not from
    // the ends of the list.
    tides.springNeapTimes = {-10, 10};
    EXPECT_FALSE(tides.GetSpringNeapBracket(0, &s, &n));  // 0 means "no time"
    tides.springNeapTimes.clear();
    EXPECT_FALSE(tides.GetSpringNeapBracket(5, &s, &n));
}

TEST(MeanLevel, LagOnFirstJanuaryCountsFromTheEndOfAPreviousLeapYear)
{
    TideWorld world;
    CNP159 tides;
    tides.SetUpYear(2025);
    CTidalPort port;
    // The port is built by hand and belongs to no list; ComputeHeightTerms needs just its
    // constants and levels.
    port.m2Amplitude = 1;
    port.meanLevels.present = true;
    port.meanLevels.lagDays = 2;
    for (int n = 0; n <= 8; ++n)
        port.meanLevels.levels[static_cast<std::size_t>(n)] = 100.0 + n;  // value n+1 = 101 + n
    // 1 January 2025 with a lag of 2 is day 365 of 2024 (30 December), not day 364.
    const std::int64_t dec30 = DayOfYearToTimeT(365, 2024, 0.0);
    // The extra minute puts the spring just over three days before 30 December, which picks
    // levels[4] = 104. Counting from 29 December would give two days and 103.
    tides.springNeapTimes = {dec30 - 3 * 86400 - 60, dec30 + 10 * 86400};
    CNP159::HeightTerms t;
    ASSERT_TRUE(tides.ComputeHeightTerms(1, 1, &port, 0.0, t));
    EXPECT_EQ(t.meanLevel, 104.0);  // 3 days from springs
    // Without a bracket the value for 0 days from springs is used.
    tides.springNeapTimes = {dec30 + 86400, dec30 + 2 * 86400};
    ASSERT_TRUE(tides.ComputeHeightTerms(1, 1, &port, 0.0, t));
    EXPECT_EQ(t.meanLevel, 101.0);
    // Days from springs stop at 7.
    tides.springNeapTimes = {dec30 - 20 * 86400, dec30 + 10 * 86400};
    ASSERT_TRUE(tides.ComputeHeightTerms(1, 1, &port, 0.0, t));
    // Twenty days are cut to 7, which picks levels[8], the last one this test fills.
    EXPECT_EQ(t.meanLevel, 108.0);
}

TEST(SelectPort, IndexRules)
{
    TideWorld world;
    CNP159 tides;
    tides.SetUpYear(2023);
    tides.currentPort = 0;
    const std::size_t count = tides.ports.size();
    // The index one past the end is refused and leaves the current port alone.
    EXPECT_EQ(tides.SelectPort(static_cast<int>(count)), nullptr);
    EXPECT_EQ(tides.currentPort, 0);
    CTidalPort* third = tides.SelectPort(3);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(tides.currentPort, 3);
    EXPECT_FALSE(third->curve.empty());
    EXPECT_EQ(tides.SelectPort(-1), nullptr);
    EXPECT_EQ(tides.currentPort, 3);
    // The list shrinks under the current port: the current index gives port 0.
    tides.ports.resize(2);
    // Shrinking the list destroyed the port `third` points to, so that pointer must not be used
    // from here on. Index 3 is accepted although it is outside the list, because it equals
    // currentPort.
    EXPECT_EQ(tides.SelectPort(3), tides.ports[0].get());
    EXPECT_EQ(tides.currentPort, 0);
}

TEST(SelectPort, NoPortsAndNoFilesGivesNull)
{
    TideWorld world;
    CNP159 tides;
    // Setting the year alone leaves the list empty, since SetUpYear is what loads the built-in
    // ports. SelectPort then has to try the data files.
    tides.year = 2023;
    EXPECT_EQ(tides.SelectPort(0), nullptr);
    EXPECT_TRUE(tides.ports.empty());
}

TEST(TideSettings, MissingFileShortFileAndRoundTrip)
{
    TideWorld world;
    {
        // The constructor reads the settings, so each block makes a new object to see the file as
        // it stands at that point.
        CNP159 tides;
        EXPECT_EQ(tides.currentPort, 0);
        EXPECT_TRUE(tides.useTides);
        EXPECT_TRUE(tides.displayStandardPorts);
        EXPECT_FALSE(tides.displaySecondaryPorts);
        EXPECT_FALSE(tides.labelPorts);
    }
    {
        CConfigFile file;
        ASSERT_TRUE(file.OpenForWrite("NP159"));
        file.WriteInt("Current Port Number", 5);
        ASSERT_TRUE(file.Close());
        CNP159 tides;
        EXPECT_EQ(tides.currentPort, 5);
        // A missing key does not give the same value as a missing file: here tides are off and
        // secondary ports shown, the reverse of the block above.
        EXPECT_FALSE(tides.useTides);
        EXPECT_TRUE(tides.displayStandardPorts);
        EXPECT_TRUE(tides.displaySecondaryPorts);
        EXPECT_FALSE(tides.labelPorts);
    }
    {
        CNP159 tides;
        tides.currentPort = 7;
        tides.useTides = true;
        tides.displayStandardPorts = false;
        tides.displaySecondaryPorts = false;
        tides.labelPorts = true;
        ASSERT_TRUE(tides.WriteSettings());
        // Binary mode keeps the carriage returns, which the comparison below includes.
        std::ifstream in(CConfigFile().MakeFilePath("NP159"), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Fixes the key names, their order and the 0/1 form of the switches.
        EXPECT_EQ(text,
                  "Current Port Number = 7\r\nUse Tides = 1\r\nDisplay Standard Ports = 0\r\n"
                  "Display Secondary Ports = 0\r\nLabel Ports = 1\r\n");
        CNP159 again;
        EXPECT_EQ(again.currentPort, 7);
        EXPECT_TRUE(again.labelPorts);
        EXPECT_FALSE(again.displayStandardPorts);
    }
}

}  // namespace
