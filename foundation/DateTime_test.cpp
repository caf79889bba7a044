/*
 * Checks the program clock, a count of seconds from 2 January 2000, against a day count written
 * here and the C library's local time. Calendar results must be equal in each listed zone, while
 * conversions to C time and readings of the present follow the zone ScopedTimeZone sets.
 * PrepareCalendarYear fills the month tables that CurrentCalendarTables then reads on the same
 * thread, so that order matters. The message pump stays installed between waits, so the last test
 * clears it at its end.
 */
#include "foundation/DateTime.h"

#include "tests/support/TestSupport.h"

#include <chrono>
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>

#include <time.h>

namespace {

using quorl::test::ScopedEnv;

// Howard Hinnant's days_from_civil: days since 1970-01-01 of a proleptic Gregorian date,
// written independently of the program's calendar to check it.
long long DaysFromCivil(long long y, unsigned m, unsigned d)
{
    // The year is taken to begin in March, so January and February count with the year before and
    // the leap day comes last, where it shifts no other month.
    y -= m <= 2;
    // Division cuts towards zero, so negative years are moved down by 399 first to land in the
    // right 400-year block.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // With March as 0, (153 * month + 2) / 5 is the number of days before the month: April gives
    // 155 / 5 = 31.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A block of 400 years has 146097 days, and 719468 moves the zero to 1970-01-01. For 2 January
    // 2000 the year is 1999, block 4 and day 146038 of it: 584388 + 146038 - 719468 = 10958.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

int IsoWeekday(long long days)
{
    // Adding 7 after the first remainder keeps days before 1970 in range: day -4 gives -1, then 6,
    // and so 7, a Sunday.
    return static_cast<int>(((days + 3) % 7 + 7) % 7) + 1;  // 1970-01-01 was a Thursday
}

// Second 0 of the program clock falls on 2 January, not the 1st; the expected values below are
// counted from here.
const long long kEpochDays = DaysFromCivil(2000, 1, 2);

using quorl::test::ScopedTimeZone;

struct Zone {
    const char* name;
    long standardOffset;  // seconds east of Greenwich, outside daylight-saving time
};

// West and east of Greenwich, both hemispheres' daylight-saving seasons, a half-hour zone.
const Zone kZones[] = {
    {"UTC", 0},
    {"America/New_York", -18000},
    {"Europe/Berlin", 3600},
    {"Australia/Sydney", 36000},
    {"Asia/Kolkata", 19800},
};

DateTimeDef MakeDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int ms = 0)
{
    return DateTimeDef::FromCalendar(year, month, day, hour, minute, second, ms);
}

TEST(ProgramClock, EpochAndYearStarts)
{
    EXPECT_EQ(DayOfYearToSeconds(2, 2000, 0), 0.0);
    EXPECT_EQ(DayOfYearToSeconds(1, 2000, 0), -86400.0);
    // 2000 has 366 days and the count starts on its second, so 365 days of 86400 seconds lie
    // before 2001.
    EXPECT_EQ(DayOfYearToSeconds(1, 2001, 0), 31536000.0);

    DateTimeDef d{DateTimeDef::Empty{}};
    d.SetFromSeconds(-86401);
    EXPECT_EQ(d.year, 1999);
    EXPECT_EQ(d.month, 12);
    EXPECT_EQ(d.day, 31);
    EXPECT_EQ(d.hour, 23);
    EXPECT_EQ(d.minute, 59);
    EXPECT_EQ(d.second, 59);

    d.SetFromSeconds(0);
    EXPECT_EQ(d.year, 2000);
    EXPECT_EQ(d.month, 1);
    EXPECT_EQ(d.day, 2);
    EXPECT_EQ(d.hour, 0);
    EXPECT_EQ(d.weekday, 7);

    EXPECT_EQ(MakeDate(1990, 1, 2).weekday, 2);
    EXPECT_EQ(MakeDate(2000, 1, 3).weekday, 1);
}

TEST(ProgramClock, LeapDaysAndInvalidDates)
{
    // A date that does not exist is still built; day of year 0 marks it.
    const DateTimeDef feb2023 = MakeDate(2023, 2, 29);
    EXPECT_EQ(feb2023.dayOfYear, 0);
    EXPECT_EQ(feb2023.leapYear, 0);
    const DateTimeDef feb2024 = MakeDate(2024, 2, 29);
    EXPECT_EQ(feb2024.dayOfYear, 60);
    EXPECT_EQ(feb2024.leapYear, 1);
    EXPECT_EQ(MakeDate(2024, 13, 1).dayOfYear, 0);
    EXPECT_EQ(MakeDate(2024, 0, 1).dayOfYear, 0);
    EXPECT_EQ(MakeDate(2024, 4, 31).dayOfYear, 0);
    EXPECT_EQ(MakeDate(1900, 2, 29).dayOfYear, 0);
    EXPECT_EQ(MakeDate(2000, 2, 29).dayOfYear, 60);

    int doy = 0, year = 0;
    double sod = 0;
    SecondsToDayOfYear(31536000 - 1, &doy, &year, &sod);
    EXPECT_EQ(doy, 366);
    EXPECT_EQ(year, 2000);
    EXPECT_EQ(sod, 86399.0);

    EXPECT_TRUE(PrepareCalendarYear(2024));
    // Indexes start at 0 for January: entry 11 is the days before December, and entry 12 the
    // length of the whole year.
    EXPECT_EQ(CurrentCalendarTables().daysBeforeMonth[11], 335);
    EXPECT_EQ(CurrentCalendarTables().daysBeforeMonth[12], 366);
    EXPECT_EQ(CurrentCalendarTables().daysInMonth[1], 29);
    EXPECT_FALSE(PrepareCalendarYear(2100));
    EXPECT_EQ(CurrentCalendarTables().daysBeforeMonth[12], 365);
}

TEST(ProgramClock, SecondsOfDay)
{
    int h = 0, m = 0, s = 0, ms = 0;
    SplitSecondsOfDay(86400 + 3600 + 60 + 1.5, &h, &m, &s, &ms);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(m, 1);
    EXPECT_EQ(s, 1);
    EXPECT_EQ(ms, 500);
    // .123 has no exact binary form, so the milliseconds need rounding; cutting could give 122.
    SplitSecondsOfDay(45296.123, &h, &m, &s, &ms);
    EXPECT_EQ(ms, 123);
    SplitSecondsOfDay(10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(MakeSecondsOfDay(1, 1, 1, 500), 3661.5);
}

// Every day from 1900 to 2100 against days_from_civil, in zones on both sides of Greenwich:
// the program clock is a pure calendar count and must not move with the zone.
TEST(ProgramClock, CalendarAgreesWithDaysFromCivil)
{
    std::mt19937 random(1900);
    std::uniform_int_distribution<int> hour(0, 23), minute(0, 59), second(0, 59), ms(0, 999);
    for (const Zone& zone : kZones) {
        ScopedTimeZone tz(zone.name);
        for (int y = 1900; y <= 2100; ++y) {
            for (unsigned m = 1; m <= 12; ++m) {
                const unsigned length = static_cast<unsigned>(DaysFromCivil(m == 12 ? y + 1 : y, m == 12 ? 1 : m + 1, 1) -
                                                              DaysFromCivil(y, m, 1));
                for (unsigned d = 1; d <= length; ++d) {
                    const long long days = DaysFromCivil(y, m, d);
                    // C++ leaves open the order in which the random arguments are drawn; the
                    // checks below read the time back from date, so they do not depend on it.
                    const DateTimeDef date = MakeDate(y, static_cast<int>(m), static_cast<int>(d), hour(random),
                                                      minute(random), second(random), ms(random));
                    ASSERT_EQ(date.dayOfYear, days - DaysFromCivil(y, 1, 1) + 1) << y << "-" << m << "-" << d;
                    ASSERT_EQ(date.weekday, IsoWeekday(days)) << y << "-" << m << "-" << d;
                    ASSERT_EQ(date.leapYear, DaysFromCivil(y + 1, 1, 1) - DaysFromCivil(y, 1, 1) == 366 ? 1 : 0);
                    const double expected = static_cast<double>(days - kEpochDays) * 86400.0 + date.secondsOfDay;
                    ASSERT_EQ(date.secondsSinceEpoch, expected) << y << "-" << m << "-" << d;

                    // Near 1900 the count is about -3.2e9, where doubles lie about 5e-7 apart, so
                    // whole milliseconds survive the round trip if they are rounded.
                    DateTimeDef back{DateTimeDef::Empty{}};
                    back.SetFromSeconds(date.secondsSinceEpoch);
                    ASSERT_EQ(back.year, y);
                    ASSERT_EQ(back.month, static_cast<int>(m));
                    ASSERT_EQ(back.day, static_cast<int>(d));
                    ASSERT_EQ(back.hour, date.hour);
                    ASSERT_EQ(back.minute, date.minute);
                    ASSERT_EQ(back.second, date.second);
                    ASSERT_EQ(back.millisecond, date.millisecond) << date.secondsSinceEpoch;
                }
            }
        }
    }
}

// Day of year and time as a C time: local standard time of the zone, so it moves with the
// zone but runs on without a gap or a repeated hour through the daylight-saving changes.
TEST(ProgramClock, TimeTInZonesAndAcrossDaylightSaving)
{
    for (const Zone& zone : kZones) {
        ScopedTimeZone tz(zone.name);
        for (int y = 1971; y <= 2099; y += 7) {
            for (int doy = 1; doy <= 365; doy += 11) {
                const double sod = 12 * 3600 + 34 * 60 + 56;
                const long long days = DaysFromCivil(y, 1, 1) + doy - 1;
                // Standard time all year: 12:34:56 is second 45296 of the day, and Berlin takes
                // 3600 off, which gives 11:34:56 UTC even in July.
                const long long expected = days * 86400 + 45296 - zone.standardOffset;
                ASSERT_EQ(DayOfYearToTimeT(doy, y, sod), expected) << zone.name << " " << y << " day " << doy;
                ASSERT_EQ(SecondsToTimeT(DayOfYearToSeconds(doy, y, sod)), expected) << zone.name;
            }
        }
        // Every hour through March and the end of October 2024 (both hemispheres' changes).
        for (int doy : {60, 90, 91, 92, 96, 97, 98, 300, 301, 302, 303, 304, 305, 306, 307}) {
            // Day 91 is 31 March and day 301 is 27 October, when Berlin changes its clocks; day
            // 98, 7 April, is Sydney's change.
            for (int hour = 0; hour < 24; ++hour) {
                const std::int64_t a = DayOfYearToTimeT(doy, 2024, hour * 3600.0);
                const std::int64_t b = DayOfYearToTimeT(doy, 2024, hour * 3600.0 + 3600.0);
                if (hour < 23)
                    EXPECT_EQ(b - a, 3600) << zone.name << " day " << doy << " hour " << hour;
            }
        }
    }
}

TEST(ProgramClock, NowFollowsTheLocalClock)
{
    for (const Zone& zone : kZones) {
        ScopedTimeZone tz(zone.name);
        const auto independent = [](time_t t) {
            std::tm local{};
            localtime_r(&t, &local);
            const long long days = DaysFromCivil(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                                                 static_cast<unsigned>(local.tm_mday));
            return static_cast<double>(days - kEpochDays) * 86400.0 + local.tm_hour * 3600 + local.tm_min * 60 +
                   local.tm_sec;
        };
        // time() may read a coarser clock that lags the precise one by a tick, so the
        // brackets are read from the same clock the program reads.
        const auto wallSeconds = [] {
            return static_cast<time_t>(std::chrono::duration_cast<std::chrono::seconds>(
                                           std::chrono::system_clock::now().time_since_epoch())
                                           .count());
        };
        const time_t before = wallSeconds();
        const double now = GetLocalSeconds();
        const time_t after = wallSeconds();
        // Brackets only: a daylight-saving change between the reads cannot happen in a test run
        // of a fixed date, but a second boundary can.
        EXPECT_GE(now, independent(before));
        // The brackets are cut to whole seconds, but now may carry a fraction: 10.8 read before
        // 10.9 must pass against 10 + 1.
        EXPECT_LT(now, independent(after) + 1.0);

        int year = 0;
        const int doy = GetLocalDayOfYear(&year);
        EXPECT_GE(doy, 1);
        EXPECT_LE(doy, 366);
        EXPECT_GE(year, 2020);
        EXPECT_GE(GetLocalSecondsOfDay(), 0.0);
        EXPECT_LT(GetLocalSecondsOfDay(), 86400.0);
    }
    const std::int64_t a = GetSystemTimeAsTimeT();
    const std::int64_t b = GetSystemTimeAsTimeT();
    EXPECT_GE(b - a, 0);
    EXPECT_LT(b - a, 86400);
}

TEST(ProgramClock, FarValuesStayDefined)
{
    int doy = 0, year = 0;
    double sod = 0;
    // Turning a double this large into an integer is undefined in C++, so the value has to be
    // bounded first; the test asks only for a far year of the right sign.
    SecondsToDayOfYear(1.7976931348623157e308, &doy, &year, &sod);
    EXPECT_GT(year, 300000);
    SecondsToDayOfYear(-1.7976931348623157e308, &doy, &year, &sod);
    EXPECT_LT(year, -300000);
    // NaN is read as second 0, 2 January 2000.
    SecondsToDayOfYear(std::numeric_limits<double>::quiet_NaN(), &doy, &year, &sod);
    EXPECT_EQ(year, 2000);
    EXPECT_EQ(doy, 2);
}

// Each thread works on the year it prepared.
TEST(ProgramClock, MonthTablesBelongToTheirThread)
{
    std::atomic<int> wrong{0};
    const auto work = [&wrong](int year, int february) {
        for (int i = 0; i < 20000; ++i) {
            PrepareCalendarYear(year);
            // Yielding between filling and reading gives the other thread a chance to run; a
            // shared table would then show its February.
            std::this_thread::yield();
            if (CurrentCalendarTables().daysInMonth[1] != february)
                ++wrong;
        }
    };
    std::thread a(work, 2023, 28);
    std::thread b(work, 2024, 29);
    // Both threads use wrong by reference, so they must end before it is read and goes out of
    // scope.
    a.join();
    b.join();
    EXPECT_EQ(wrong.load(), 0);
}

int g_pumpCalls = 0;
bool CountingPump(double)
{
    ++g_pumpCalls;
    return true;
}
bool QuittingPump(double)
{
    ++g_pumpCalls;
    return false;
}

TEST(WaitWithMessages, PumpsOnceForZeroAndStopsWhenQuitting)
{
    g_pumpCalls = 0;
    SetMessagePump(&CountingPump);
    WaitWithMessages(0);
    EXPECT_EQ(g_pumpCalls, 1);

    g_pumpCalls = 0;
    SetMessagePump(&QuittingPump);
    WaitWithMessages(3600);  // would hang the test if quitting did not end the wait
    EXPECT_EQ(g_pumpCalls, 1);

    // With no pump set, the wait still has to come back.
    SetMessagePump(nullptr);
    WaitWithMessages(0.001);
}

}  // namespace
