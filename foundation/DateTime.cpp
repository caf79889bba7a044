/*
 * Converts between the program clock's double, calendar fields with a day of year, and the C
 * library's time values, and runs the user interface's timed wait. Readings of the current time
 * start at GetPosixSecondsNow, pass through the C library's calendar functions and end in a
 * DateTimeDef or a tide-table time. Month lengths come from tables held per thread, so
 * PrepareCalendarYear has to run for the right year before they are read. The time source and the
 * message pump are process-wide atomics, shared by all threads.
 */
#include "foundation/DateTime.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#include <time.h>

namespace {

constexpr double kSecondsPerDay = 86400.0;
constexpr double kSecondsPerCommonYear = 31536000.0;

// Program clock values are kept within about 300000 years of the epoch so that every year
// computed from them fits an int with room for the leap-day sums.
constexpr double kClockLimit = 1.0e13;

constexpr CalendarTables MakeTables(bool leap)
{
    CalendarTables tables{{31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}, {}};
    int sum = 0;
    for (int k = 0; k < 12; ++k) {
        tables.daysBeforeMonth[k] = sum;
        sum += tables.daysInMonth[k];
    }
    tables.daysBeforeMonth[12] = sum;
    return tables;
}

thread_local CalendarTables t_tables = MakeTables(false);

// Leap days before year Y, counted from year 1.
long long LeapDaysBefore(long long year)
{
    const long long y = year - 1;
    // Integer division as in the clock's definition (toward zero); years before 1 are
    // outside the calendar the program works in but stay well defined.
    return y / 4 - y / 100 + y / 400;
}

double StartOfYear(long long year)
{
    // 485 is the number of leap days before 2001. LeapDaysBefore(2000) is 499 - 19 + 4 = 484, so
    // 2000 starts at (484 - 485) * 86400 = -86400 and 2001 at 31536000.
    return static_cast<double>(year - 2000) * kSecondsPerCommonYear +
           static_cast<double>(LeapDaysBefore(year) - 485) * kSecondsPerDay;
}

// The year with StartOfYear(Y) <= t < StartOfYear(Y + 1).
long long YearOfSeconds(double t)
{
    // A first guess that ignores leap days; the loops then settle it on the exact year boundaries.
    // For t = -86401 the division truncates to 0 and the guess is 2000, which starts at -86400, so
    // the first loop steps back to 1999.
    const long long k = static_cast<long long>(t / -kSecondsPerCommonYear);
    long long year = 2000 - k;
    while (t < StartOfYear(year))
        --year;
    while (t >= StartOfYear(year + 1))
        ++year;
    return year;
}

double ClampClock(double t)
{
    // std::clamp would let a NaN through, and converting a NaN to an integer is undefined.
    // Infinities are brought to the limits by the clamp.
    if (std::isnan(t))
        return 0.0;
    return std::clamp(t, -kClockLimit, kClockLimit);
}

// Month (1-12) and day of month of a day of year in the prepared year; a day of year beyond
// the year's end stays in December.
void MonthAndDay(int dayOfYear, int* month, int* day)
{
    int m = 0;
    // Day 60 leaves 29 after January: 29 February in a leap year, but more than 28 in a common
    // one, so 1 March. The bound of 11 keeps the index inside the table.
    while (m < 11 && dayOfYear > t_tables.daysInMonth[m]) {
        dayOfYear -= t_tables.daysInMonth[m];
        ++m;
    }
    *month = m + 1;
    *day = dayOfYear;
}

// Milliseconds of a fraction of a second, truncated; the half microsecond added keeps a
// stored .123 from reading back as .122 through binary rounding.
int MillisecondsOf(double fraction)
{
    // The upper clamp matters because of the amount added: 0.9999996 gives 1000.0001, which would
    // otherwise come out as 1000 milliseconds with no carry into the second.
    return std::clamp(static_cast<int>(fraction * 1000.0 + 0.0005), 0, 999);
}

struct LocalNow {
    std::tm fields{};
    int millisecond = 0;
};

std::atomic<RealTimeSource> g_realTime{nullptr};

LocalNow ReadLocalNow()
{
    // One reading supplies both the fields and the milliseconds, so they belong to the same
    // instant. Rounding down keeps the fraction positive before 1970: -0.25 splits into second -1
    // and 750 ms.
    const double posix = GetPosixSecondsNow();
    const double whole = std::floor(posix);
    LocalNow result;
    const time_t seconds = static_cast<time_t>(whole);
    localtime_r(&seconds, &result.fields);
    result.millisecond = std::clamp(static_cast<int>((posix - whole) * 1000.0), 0, 999);
    return result;
}

std::atomic<MessagePump> g_pump{nullptr};

}  // namespace

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

bool PrepareCalendarYear(int year)
{
    const bool leap = IsLeapYear(year);
    static constexpr CalendarTables kCommon = MakeTables(false);
    static constexpr CalendarTables kLeap = MakeTables(true);
    t_tables = leap ? kLeap : kCommon;
    return leap;
}

const CalendarTables& CurrentCalendarTables()
{
    // The reference stays bound to the thread's single table object, so the next
    // PrepareCalendarYear on this thread, including the one inside ComputeDerived, changes what
    // its holder sees.
    return t_tables;
}

DateTimeDef::DateTimeDef()
{
    SetLocalNow();
}

DateTimeDef DateTimeDef::FromCalendar(int year, int month, int day, int hour, int minute, int second,
                                      int millisecond)
{
    DateTimeDef d{Empty{}};
    d.year = year;
    d.month = month;
    d.day = day;
    d.hour = hour;
    d.minute = minute;
    d.second = second;
    d.millisecond = millisecond;
    d.ComputeDerived();
    return d;
}

DateTimeDef DateTimeDef::SetLocalNow()
{
    const LocalNow now = ReadLocalNow();
    hour = now.fields.tm_hour;
    minute = now.fields.tm_min;
    // A leap second (60) is held as the last second of the minute.
    second = std::min(now.fields.tm_sec, 59);
    millisecond = now.millisecond;
    day = now.fields.tm_mday;
    month = now.fields.tm_mon + 1;
    year = now.fields.tm_year + 1900;
    ComputeDerived();
    return *this;
}

int DateTimeDef::ComputeDerived()
{
    leapYear = PrepareCalendarYear(year) ? 1 : 0;
    if (month < 1 || month > 12 || day < 1 || day > t_tables.daysInMonth[month - 1])
        dayOfYear = 0;
    else
        dayOfYear = day + t_tables.daysBeforeMonth[month - 1];
    // A day count in which multiples of 7 are Mondays. 1 January 2000 gives 730000 + 484 + 1 -
    // 730480 = 5, hence weekday 6, Saturday. Adding 7 before the second remainder keeps negative
    // sums in range.
    const long long sum = 365LL * year + LeapDaysBefore(year) + dayOfYear - 730480;
    weekday = static_cast<int>(((sum % 7) + 7) % 7) + 1;
    secondsOfDay = MakeSecondsOfDay(hour, minute, second, millisecond);
    // An invalid date has dayOfYear 0, which puts this value on the last day of the year before;
    // test dayOfYear before relying on it.
    secondsSinceEpoch = DayOfYearToSeconds(dayOfYear, year, secondsOfDay);
    return dayOfYear - 1;
}

void DateTimeDef::SetFromSeconds(double seconds)
{
    int doy = 0;
    int y = 0;
    double sod = 0.0;
    SecondsToDayOfYear(seconds, &doy, &y, &sod);
    year = y;
    PrepareCalendarYear(year);
    MonthAndDay(doy, &month, &day);
    const double whole = std::floor(sod);
    const int w = static_cast<int>(whole);
    hour = w / 3600;
    minute = (w % 3600) / 60;
    second = w % 60;
    millisecond = MillisecondsOf(sod - whole);
    // This recomputes secondsSinceEpoch from the whole milliseconds just stored, so it can differ
    // from the argument by a fraction of a millisecond, and by more if the argument was clamped.
    ComputeDerived();
}

void SecondsToDayOfYear(double seconds, int* dayOfYear, int* year, double* secondsOfDay)
{
    const double t = ClampClock(seconds);
    const long long y = YearOfSeconds(t);
    // For t = 0 the year is 2000 and intoYear is 86400: one whole day has passed with nothing left
    // over, so the day of year is 2, the epoch's 2 January.
    const double intoYear = t - StartOfYear(y);
    double days = std::floor(intoYear / kSecondsPerDay);
    double rest = intoYear - days * kSecondsPerDay;
    // Binary rounding can leave a remainder of a whole day or a hair below zero.
    if (rest >= kSecondsPerDay) {
        rest -= kSecondsPerDay;
        days += 1.0;
    }
    if (rest < 0.0)
        rest = 0.0;
    if (dayOfYear)
        *dayOfYear = static_cast<int>(days) + 1;
    if (year)
        *year = static_cast<int>(y);
    if (secondsOfDay)
        *secondsOfDay = rest;
}

double DayOfYearToSeconds(int dayOfYear, int year, double secondsOfDay)
{
    return StartOfYear(year) + static_cast<double>(dayOfYear - 1) * kSecondsPerDay + secondsOfDay;
}

void SplitSecondsOfDay(double seconds, int* hours, int* minutes, int* wholeSeconds, int* milliseconds)
{
    // fmod keeps the sign, so a negative time yields fields that are negative or zero: -3661.5
    // gives -1, -1, -1 and -500 ms. The argument must be finite, because fmod of an infinity is
    // NaN, which has no int value.
    const double r = std::fmod(seconds, kSecondsPerDay);
    const double whole = std::trunc(r);
    const int w = static_cast<int>(whole);
    if (hours)
        *hours = w / 3600;
    if (minutes)
        *minutes = (w % 3600) / 60;
    if (wholeSeconds)
        *wholeSeconds = w % 60;
    if (milliseconds)
        *milliseconds = r < 0 ? -MillisecondsOf(whole - r) : MillisecondsOf(r - whole);
}

double MakeSecondsOfDay(int hours, int minutes, int seconds, int milliseconds)
{
    return hours * 3600.0 + minutes * 60.0 + seconds + milliseconds / 1000.0;
}

double GetLocalSeconds()
{
    return DateTimeDef().secondsSinceEpoch;
}

double GetLocalSecondsOfDay()
{
    return DateTimeDef().secondsOfDay;
}

int GetLocalDayOfYear(int* year)
{
    const DateTimeDef now;
    if (year)
        *year = now.year;
    return now.dayOfYear;
}

int GetLocalYear()
{
    return DateTimeDef().year;
}

std::int64_t DayOfYearToTimeT(int dayOfYear, int year, double secondsOfDay)
{
    PrepareCalendarYear(year);
    int month = 1;
    int day = 1;
    MonthAndDay(dayOfYear, &month, &day);
    // Whole days are dropped, not carried into the date: 86400 becomes midnight at the start of
    // the same day. The fraction of a second is dropped too.
    const int w = static_cast<int>(std::fmod(secondsOfDay, kSecondsPerDay));
    return LocalStandardTimeT(year, month, day, w / 3600, (w % 3600) / 60, w % 60);
}

std::int64_t LocalStandardTimeT(int year, int month, int day, int hour, int minute, int second)
{
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    // Zero declares the fields to be standard time even on a summer date. mktime normalises fields
    // that are out of range and returns -1 for a time it cannot represent.
    fields.tm_isdst = 0;
    return static_cast<std::int64_t>(mktime(&fields));
}

std::int64_t SecondsToTimeT(double seconds)
{
    int doy = 0;
    int year = 0;
    double sod = 0.0;
    SecondsToDayOfYear(seconds, &doy, &year, &sod);
    return DayOfYearToTimeT(doy, year, sod);
}

void SetRealTimeSource(RealTimeSource source)
{
    g_realTime.store(source);
}

double GetPosixSecondsNow()
{
    // Loaded once into a local, so that a switch to null on another thread cannot come between the
    // test and the call.
    if (const RealTimeSource source = g_realTime.load())
        return source();
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::int64_t TideTimeOfInstant(std::int64_t posixSeconds)
{
    // In a zone one hour ahead of UTC, instant 0 has the UTC fields 1970-01-01 00:00, which read
    // as local standard time give -3600.
    const time_t instant = static_cast<time_t>(posixSeconds);
    std::tm utc{};
    gmtime_r(&instant, &utc);
    // The same conversion as the tide tables' listed times (standard time, no daylight
    // saving), so that an instant falls on the tables' time base in every zone and season.
    return LocalStandardTimeT(utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min,
                              utc.tm_sec);
}

std::int64_t GetSystemTimeAsTimeT()
{
    return TideTimeOfInstant(static_cast<std::int64_t>(std::floor(GetPosixSecondsNow())));
}

double UtcSecondsOfInstant(double posixSeconds)
{
    const double whole = std::floor(posixSeconds);
    const time_t instant = static_cast<time_t>(whole);
    std::tm utc{};
    gmtime_r(&instant, &utc);
    return DayOfYearToSeconds(utc.tm_yday + 1, utc.tm_year + 1900,
                              utc.tm_hour * 3600.0 + utc.tm_min * 60.0 + utc.tm_sec + (posixSeconds - whole));
}

double GetUtcSeconds()
{
    return UtcSecondsOfInstant(GetPosixSecondsNow());
}

std::int64_t UtcSecondsToTideTime(double utcSeconds)
{
    // The tables take their listed universal times as local standard time; a value of the
    // universal-time scale is converted the same way.
    return SecondsToTimeT(utcSeconds);
}

std::int64_t LocalDayOfYearToTideTime(int dayOfYear, int year, double secondsOfDay)
{
    PrepareCalendarYear(year);
    int month = 1;
    int day = 1;
    MonthAndDay(dayOfYear, &month, &day);
    const int w = static_cast<int>(std::fmod(secondsOfDay, kSecondsPerDay));
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = w / 3600;
    fields.tm_min = (w % 3600) / 60;
    fields.tm_sec = w % 60;
    // A negative flag leaves it to mktime whether daylight saving applies. In a zone one hour
    // ahead of UTC, noon on a July wall clock in summer time is 10:00 UTC, and that 10:00 is then
    // converted as standard time.
    fields.tm_isdst = -1;
    const time_t instant = mktime(&fields);
    std::tm utc{};
    gmtime_r(&instant, &utc);
    return LocalStandardTimeT(utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min,
                              utc.tm_sec);
}

void SetMessagePump(MessagePump pump)
{
    g_pump.store(pump);
}

void WaitWithMessages(double seconds)
{
    using Clock = std::chrono::steady_clock;
    if (!(seconds > 0.0))
        seconds = 0.0;
    // The cap, about 115 days, keeps the conversion to integer clock ticks from overflowing, even
    // for an infinite argument.
    seconds = std::min(seconds, 1.0e7);
    const auto target = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(seconds));
    for (;;) {
        const double left = std::chrono::duration<double>(target - Clock::now()).count();
        // The pump is loaded anew on each pass, so a replacement takes effect between passes. It
        // runs before the deadline check, which gives a wait of 0 its single pass; if it returns
        // early it is called again with the shorter time left.
        const MessagePump pump = g_pump.load();
        if (pump) {
            if (!pump(std::max(left, 0.0)))
                return;  // quitting
        } else if (left > 0.0) {
            std::this_thread::sleep_until(target);
        }
        if (Clock::now() >= target)
            return;
    }
}
