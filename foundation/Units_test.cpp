/*
 * Checks the speed and distance conversions, their text forms, the length of a minute of latitude
 * and the stored unit choices. The conversion tests pass the unit in and compare with fixed
 * numbers, so they need no settings. The stored-unit test runs on a fixture that points the
 * program's drives at a temporary folder, then sets, reads back and formats through the settings
 * files there. The remembered minute length is shared by the whole process, so the order of calls
 * matters wherever it is read without a latitude.
 */
#include "foundation/Units.h"

#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"
#include "foundation/NotAvailable.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace {

using quorl::test::ReadFileBytes;
using quorl::test::ScopedEnv;
using quorl::test::TempDir;
using quorl::test::WriteFileBytes;

// Cut after 15 decimals, so 90 * kDegree falls short of a right angle by about 3e-14 radians, far
// below what the tolerances here can notice.
constexpr double kDegree = 0.017453292519943;

// The unit settings live on a temporary drive C: for every test.
class UnitsTest : public ::testing::Test {
protected:
    // Must stay declared before the environment settings: members are built in order of
    // declaration, and the next one takes its path from this one.
    TempDir drive;
    ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    ScopedEnv d{"QUORL_DRIVE_D", nullptr};
    ScopedEnv e{"QUORL_DRIVE_E", nullptr};

    // Joins without adding a separator, so it relies on GetMySettingsFolder() ending with one.
    std::string SettingsFile(const std::string& file) const
    {
        return GetMySettingsFolder() + file;
    }
};

TEST(MinuteOfLatitude, Wgs84Table)
{
    EXPECT_EQ(GetLatitudeMinuteLength(nullptr), 1852.0);
    const struct {
        double degrees;
        double metres;
    } cases[] = {{0, 1842.905}, {45, 1852.196}, {60, 1856.871}, {90, 1861.566}, {-60, 1856.871}};
    for (const auto& c : cases) {
        const double latitude = c.degrees * kDegree;
        // The tolerance is half a unit of the table's last decimal. The -60 row must equal the 60
        // row, since the length depends only on the distance from the equator.
        EXPECT_NEAR(GetLatitudeMinuteLength(&latitude), c.metres, 0.0005) << c.degrees;
    }
    const double nan = std::nan("");
    EXPECT_EQ(GetLatitudeMinuteLength(&nan), 1852.0);
}

// Leaves the equator's or the pole's length remembered, so a test that runs later in the same
// process can't count on 1852 from a null latitude.
TEST(MinuteOfLatitude, CachedAcrossThreads)
{
    const double sixty = 60 * kDegree;
    EXPECT_NEAR(GetLatitudeMinuteLengthCached(&sixty), 1856.871, 0.0005);
    EXPECT_NEAR(GetLatitudeMinuteLengthCached(nullptr), 1856.871, 0.0005);

    // Writers with two latitudes and readers with none: a reader only ever sees one of the
    // two lengths, never a torn or stale mixture.
    const double equator = 0.0;
    const double pole = 90 * kDegree;
    const double a = GetLatitudeMinuteLength(&equator);
    const double b = GetLatitudeMinuteLength(&pole);
    // Replaces the length for 60 degrees remembered above. Without this a reader that runs before
    // both writers would get 1856.871 and be counted as wrong.
    GetLatitudeMinuteLengthCached(&equator);
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // t is captured by value because the loop goes on changing it; the rest is captured by
        // reference and outlives the threads, which are joined below.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 20000; ++i) {
                // Threads 1 and 3 read; thread 0 stores the equator's length and thread 2 the
                // pole's.
                const double got = t % 2 ? GetLatitudeMinuteLengthCached(nullptr)
                                         : GetLatitudeMinuteLengthCached(t == 0 ? &equator : &pole);
                // Exact comparison is meant: the cached call has to hand back the very double that
                // the direct call computed.
                if (got != a && got != b)
                    ++wrong;
            }
        });
    }
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(wrong.load(), 0);
}

TEST(SpeedUnits, Conversions)
{
    EXPECT_NEAR(ConvertKnotsToSpeedUnit(SPEED_KPH, nullptr, 10), 18.52, 1e-12);
    EXPECT_NEAR(ConvertKnotsToSpeedUnit(SPEED_METRES_PER_SECOND, nullptr, 10), 18520.0 / 3600, 1e-12);
    EXPECT_NEAR(ConvertKnotsToSpeedUnit(SPEED_MPH, nullptr, 10), 18520 * 0.0006213711922373339, 1e-12);
    EXPECT_EQ(ConvertKnotsToSpeedUnit(SPEED_KNOTS, nullptr, 10), 10);
    EXPECT_EQ(ConvertKnotsToSpeedUnit(4, nullptr, 10), 0);
    // The largest finite double counts as no value; scaled by 1.852 it would overflow to infinity.
    EXPECT_EQ(ConvertKnotsToSpeedUnit(SPEED_KPH, nullptr, 1.7976931348623157e308), 0);
    const double equator = 0;
    EXPECT_NEAR(ConvertKnotsToSpeedUnit(SPEED_KPH, &equator, 10), 18.42905, 1e-5);
    for (int unit = 0; unit <= 3; ++unit) {
        // Both directions need the same latitude. Going back with null would turn 12.3 into about
        // 12.24 in every unit but knots, as 1842.905 / 1852 is 0.9951.
        const double shown = ConvertKnotsToSpeedUnit(unit, &equator, 12.3);
        EXPECT_NEAR(ConvertSpeedToUnitKnots(unit, &equator, shown), 12.3, 1e-12) << unit;
    }
    EXPECT_EQ(ConvertSpeedToUnitKnots(7, nullptr, 12.3), 0);

    EXPECT_EQ(FormatSpeedIn(SPEED_KNOTS, 1.7976931348623157e308, true, nullptr), "n/a");
    EXPECT_EQ(FormatSpeedIn(SPEED_KNOTS, kNotAvailable, true, nullptr), "n/a");
    EXPECT_EQ(FormatSpeedIn(SPEED_KNOTS, 0, false, nullptr), "0.0");
    EXPECT_EQ(FormatSpeedIn(SPEED_KNOTS, 0, true, nullptr), "0.0 Kts.");
    EXPECT_EQ(FormatSpeedIn(SPEED_KPH, 10, true, nullptr), "18.5 kph");
    // -2 knots are -2 * 1852 / 3600 = -1.029 m/s, which rounds to -1.0.
    EXPECT_EQ(FormatSpeedIn(SPEED_METRES_PER_SECOND, -2, true, nullptr), "-1.0 m/s");
    EXPECT_EQ(GetSpeedUnitLabelOf(SPEED_MPH), "mph");
    EXPECT_EQ(GetSpeedUnitLabelOf(-1), "");
}

TEST(DistanceUnits, Conversions)
{
    EXPECT_EQ(FormatDistanceIn(DISTANCE_NAUTICAL_MILES, 1852, nullptr, false), "   1.000");
    EXPECT_EQ(FormatDistanceIn(DISTANCE_NAUTICAL_MILES, 1852, nullptr, true), "   1.000 Nm");
    EXPECT_EQ(FormatDistanceIn(DISTANCE_METRES, 123.4, nullptr, false), "  123");
    EXPECT_EQ(FormatDistanceIn(DISTANCE_METRES, 123.4, nullptr, true, 1), " 123.4 m.");
    EXPECT_EQ(FormatDistanceIn(DISTANCE_KILOMETRES, 1500, nullptr, true), "   1.500 Km");
    EXPECT_EQ(FormatDistanceIn(DISTANCE_STATUTE_MILES, 1609.344, nullptr, true, 2), "   1.00 Sm");
    // Unit 9 is unknown: the 12 metres stay unchanged, get three decimals in a width of 8, and the
    // blank before the empty abbreviation remains.
    EXPECT_EQ(FormatDistanceIn(9, 12, nullptr, true), "  12.000 ");
    EXPECT_EQ(FormatDistanceIn(DISTANCE_METRES, 1.7976931348623157e308, nullptr, true), "n/a");
    EXPECT_EQ(FormatDistanceIn(DISTANCE_METRES, kNotAvailable, nullptr, true), "n/a");
    // A cross-track of 1 m to port is a distance like any other.
    EXPECT_EQ(FormatDistanceIn(DISTANCE_METRES, -1, nullptr, true), "   -1 m.");
    const double pole = 90 * kDegree;
    // The pole's length is rounded to a thousandth of a metre, an error of up to 3e-7 miles, hence
    // the wider tolerance.
    EXPECT_NEAR(ConvertDistanceToUnit(DISTANCE_NAUTICAL_MILES, 1861.566, &pole), 1.0, 1e-6);
    EXPECT_EQ(GetDistanceUnitNameOf(DISTANCE_KILOMETRES), "Kilometres");
    EXPECT_EQ(GetDistanceUnitAbbreviationOf(DISTANCE_METRES), "m.");
    EXPECT_EQ(GetDistanceUnitNameOf(4), "");
}

// The steps build on one another: each expects the files as the step before left them.
TEST_F(UnitsTest, StoredUnits)
{
    // No files: knots and nautical miles.
    EXPECT_EQ(GetSpeedUnit(), SPEED_KNOTS);
    EXPECT_EQ(GetDistanceUnit(), DISTANCE_NAUTICAL_MILES);
    EXPECT_EQ(GetSpeedUnitLabel(), "Kts.");
    EXPECT_EQ(FormatSpeed(10, true, nullptr), "10.0 Kts.");

    // A file without its line: unit 0.
    ASSERT_TRUE(WriteFileBytes(SettingsFile("Speed_Units.INI"), ""));
    EXPECT_EQ(GetSpeedUnit(), SPEED_METRES_PER_SECOND);

    // ASSERT rather than EXPECT, since the checks that follow mean nothing if the unit was not
    // saved.
    ASSERT_TRUE(SetSpeedUnit(SPEED_KPH));
    EXPECT_EQ(ReadFileBytes(SettingsFile("Speed_Units.INI")), "Speed Mode = 2\r\n");
    EXPECT_EQ(GetSpeedUnit(), SPEED_KPH);
    EXPECT_EQ(FormatSpeed(10, true, nullptr), "18.5 kph");
    EXPECT_NEAR(ConvertSpeedToDisplay(10, nullptr), 18.52, 1e-12);
    EXPECT_NEAR(ConvertSpeedFromDisplay(18.52, nullptr), 10, 1e-12);

    // Unit 4 is refused and the file stays as it was.
    EXPECT_FALSE(SetSpeedUnit(4));
    EXPECT_FALSE(SetSpeedUnit(-1));
    EXPECT_EQ(ReadFileBytes(SettingsFile("Speed_Units.INI")), "Speed Mode = 2\r\n");

    ASSERT_TRUE(SetDistanceUnit(DISTANCE_KILOMETRES));
    EXPECT_EQ(ReadFileBytes(SettingsFile("Distance_Units.INI")), "Distance Units = 2\r\n");
    EXPECT_EQ(GetDistanceUnitAbbreviation(), "Km");
    EXPECT_EQ(GetDistanceUnitName(), "Kilometres");
    EXPECT_EQ(FormatDistance(1852, nullptr, true), "   1.852 Km");
    EXPECT_NEAR(ConvertDistanceToDisplay(1852, nullptr), 1.852, 1e-12);
    EXPECT_FALSE(SetDistanceUnit(5));
    EXPECT_EQ(GetDistanceUnit(), DISTANCE_KILOMETRES);
}

}  // namespace
