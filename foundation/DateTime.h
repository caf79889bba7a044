#pragma once
// The program clock and the calendar record.
//
// Time inside the program is one double: the seconds since its epoch, 2000-01-02 00:00:00 in
// the machine's local time (so 2000-01-01 00:00:00 is -86400). For year Y, day of year D
// (1 for 1 January) and seconds of day S:
//     t = (Y - 2000) * 31536000 + (L(Y) - 485) * 86400 + (D - 1) * 86400 + S,
//     L(Y) = (Y - 1) / 4 - (Y - 1) / 100 + (Y - 1) / 400   (integer division)
// The clock follows the local wall clock: it jumps when the clock or daylight-saving time
// changes. Time stamps, ages and time-outs throughout the program are values and differences
// on this scale.

#include <array>
#include <cstdint>
#include <ctime>

// A calendar date and time of day with its derived fields. The first four members and day,
// month and year are the inputs; ComputeDerived fills the rest.
struct DateTimeDef {
    int hour = 0;               // 0-23
    int minute = 0;             // 0-59
    int second = 0;             // 0-59
    int millisecond = 0;        // 0-999
    double secondsOfDay = 0.0;  // hour * 3600 + minute * 60 + second + millisecond / 1000
    int day = 0;                // day of the month, 1-31
    int month = 0;              // 1-12
    int year = 0;               // four digits
    int weekday = 0;            // 1 Monday ... 7 Sunday
    int dayOfYear = 0;          // 1 for 1 January; 0 for an invalid day or month
    std::uint8_t leapYear = 0;  // 1 when the year is a leap year
    double secondsSinceEpoch = 0.0;  // the program clock value of this instant

    // The local time now.
    DateTimeDef();
    // Zeroed, not set to now (for records about to be filled).
    struct Empty {};
    explicit DateTimeDef(Empty) {}

    // The record of a calendar date and time of day, with its derived fields.
    static DateTimeDef FromCalendar(int year, int month, int day, int hour = 0, int minute = 0,
                                    int second = 0, int millisecond = 0);

    // Sets the local time now (with milliseconds) and its derived fields; returns a copy.
    DateTimeDef SetLocalNow();
    // Sets the calendar date and time of a program clock value.
    void SetFromSeconds(double seconds);
    // Fills the derived members from the inputs; returns day of year - 1 (-1 when invalid).
    int ComputeDerived();
};

// The calendar month tables of the year last prepared on the calling thread. Each thread has
// its own, so the tidal-stream thread and the loaders never see another thread's February.
// They hold a common year until a year is prepared.
struct CalendarTables {
    std::array<int, 12> daysInMonth;     // 31, 28 or 29, 31, ...
    std::array<int, 13> daysBeforeMonth; // [k] days before month k + 1; [12] the year's length
};

// Fills the calling thread's month tables for `year`; true when it is a leap year.
bool PrepareCalendarYear(int year);
const CalendarTables& CurrentCalendarTables();

bool IsLeapYear(int year);

// Splits a program clock value into day of year, year and seconds of day (each optional).
void SecondsToDayOfYear(double seconds, int* dayOfYear, int* year, double* secondsOfDay);
// The program clock value of a day of year, year and seconds of day.
double DayOfYearToSeconds(int dayOfYear, int year, double secondsOfDay);
// Hours, minutes, seconds and milliseconds of `seconds` modulo 86400 (each optional).
void SplitSecondsOfDay(double seconds, int* hours, int* minutes, int* wholeSeconds, int* milliseconds);
double MakeSecondsOfDay(int hours, int minutes, int seconds, int milliseconds);

// The program clock now, and parts of the local time now; each call reads the clock afresh.
double GetLocalSeconds();
double GetLocalSecondsOfDay();
int GetLocalDayOfYear(int* year = nullptr);
int GetLocalYear();

// The C library's time of a day of year, year and seconds of day taken as local standard
// time (daylight-saving flag 0, as the tide tables are kept), and of a program clock value.
std::int64_t DayOfYearToTimeT(int dayOfYear, int year, double secondsOfDay);
std::int64_t SecondsToTimeT(double seconds);
// The C library's time of a calendar date and time taken as local standard time (daylight-
// saving flag 0), the way tabulated universal times are turned into time values.
std::int64_t LocalStandardTimeT(int year, int month, int day, int hour, int minute, int second = 0);
// The current UTC calendar fields run through LocalStandardTimeT: the time base of the tide
// tables, whose listed universal times are converted the same way (true UTC on a machine kept
// in universal time, a fixed shift by the zone's standard offset elsewhere).
std::int64_t GetSystemTimeAsTimeT();
// The time base of GetSystemTimeAsTimeT for any instant (seconds since 1970 UTC): the live
// tidal streams, the tidal clock and the passage plan meet the tide tables through it.
std::int64_t TideTimeOfInstant(std::int64_t posixSeconds);

// The universal-time scale: the program clock's formula applied to the UTC calendar (no
// jumps at changes of daylight-saving time). Tide times and passage plans are computed on it
// and shown as UTC.
double GetUtcSeconds();
double UtcSecondsOfInstant(double posixSeconds);
// The tide tables' time value of a time on the universal-time scale.
std::int64_t UtcSecondsToTideTime(double utcSeconds);

// The program's real-time clock: seconds since 1970-01-01 00:00 UTC. Every reading of "now"
// in this file goes through it, so a test can run the program on a clock of its own
// (SetRealTimeSource); null restores the system clock.
using RealTimeSource = double (*)();
void SetRealTimeSource(RealTimeSource source);
double GetPosixSecondsNow();
// The instant a day of year, year and seconds of day of the local wall clock (the program
// clock's calendar, daylight saving included) stand for, on the time base of
// GetSystemTimeAsTimeT: a time of the program clock meets the tide tables at the same instant
// as the live display does. A wall-clock time that occurs twice as summer time ends is taken
// as the C library's mktime takes it.
std::int64_t LocalDayOfYearToTideTime(int dayOfYear, int year, double secondsOfDay);

// Waits `seconds` on the user-interface thread while keeping the user interface alive.
//
// The event loop installs a pump with SetMessagePump: it is called repeatedly with the time
// left, dispatches what is waiting (it may wait up to that long for more) and returns false
// once the application is quitting, which ends the wait at once. Without a pump the wait
// just sleeps. A wait of 0 makes exactly one pass through the pump.
using MessagePump = bool (*)(double maxSeconds);
void SetMessagePump(MessagePump pump);
void WaitWithMessages(double seconds);
