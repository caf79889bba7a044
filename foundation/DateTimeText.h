#pragma once
// Date and time text: the display styles, the date parser for what users and data files
// write, the eight-digit chart date, the NMEA time field and the stamps that name periodic
// files. Month names are the program's own English table, whatever the user's locale.

#include <ctime>
#include <string>
#include <string_view>

#include "foundation/DateTime.h"

// Date styles.
enum DATE_STYLE : int {
    DATE_DMY_SLASH = 0,     // "%d/%m/%Y"   05/03/2024
    DATE_DAY_MON_YEAR = 1,  // "%d %b %Y"   05 Mar 2024
    DATE_DAY_MONTH_YEAR = 2,// "%d %B %Y"   05 March 2024
    DATE_MDY_BACKSLASH = 3, // "%m\%d\%Y"   03\05\2024
};

// Time styles; each has a compact form without the colons.
enum TIME_STYLE : int {
    TIME_HH_MM = 0,         // "%02d:%02d"
    TIME_HH_MM_SS = 1,      // "%02d:%02d:%02d"
    TIME_HH_MM_SS_MMM = 2,  // "%02d:%02d:%02d.%03d"
};

// "Jan" ... "Dec" and "January" ... "December" for months 1-12; empty otherwise.
std::string_view MonthAbbreviation(int month);
std::string_view MonthName(int month);
// The month (1-12) whose three letters begin `text`, ignoring case; 0 when none.
int MonthFromName(std::string_view text);

std::string FormatTmDate(const std::tm& date, int style);
// Empty unless day 1-31, month 1-12 and year 1900 or later (the day is not checked against
// the month's length).
std::string FormatDate(int day, int month, int year, int style);
std::string FormatDayOfYear(int dayOfYear, int year, int style);
std::string FormatDateOfSeconds(double seconds, int style);
std::string FormatLocalDate(int style);

std::string FormatClock(int hours, int minutes, int seconds, int milliseconds, int style, bool compact);
// Seconds of day (taken modulo 86400, keeping the sign) as a clock text.
std::string FormatTimeOfDay(double seconds, int style, bool compact);
// A time of the universal-time scale with its clock beside it ("14:30 UTC"), as the passage
// plans show and print their times: a plan read in summer must not pass for wheelhouse time.
std::string FormatUtcTimeOfDay(double utcSeconds);
std::string FormatLocalTime(int style, bool compact);

// Reads a date such as "5 Mar 24", "05/03/2024", "Mar 5 2024" or "05Mar2024". With style 3
// (month first) a numeric day and month are exchanged. Two-digit years are 2000 onwards.
// True when a date was found; day, month and year are 0 otherwise.
[[nodiscard]] bool ParseDateText(std::string_view text, int style, int& day, int& month, int& year);
// As ParseDateText, giving the day of year (0 when the day or month is invalid for the year).
[[nodiscard]] bool ParseDateToDayOfYear(std::string_view text, int style, int& dayOfYear, int& year);

// The NMEA time field hhmmss[.ss] as seconds of day; 0 when it is not a valid time.
double ParseHhmmss(std::string_view text);

// "ddmmyyyy" as "15 Mar 2024", or "n/a".
std::string FormatCompactDate(std::string_view text);
// "15/03/2024", "15\03\2024" or "15 Mar 2024" as "15032024"; "00000000" when not a date.
std::string MakeCompactDate(std::string_view text);
inline constexpr std::string_view kNoCompactDate = "00000000";

// "14Dec2026@1200": the local date and the hour rounded down to the interval (1, 2, 3, 4, 6,
// 8 or 12 hours; the date alone for any other interval).
std::string MakeHourlyStamp(int intervalHours);
std::string MakeHourlyStamp(int intervalHours, const DateTimeDef& at);
// "14Dec2026@174512": the local date and time to the second.
std::string MakeSecondStamp();
std::string MakeSecondStamp(const DateTimeDef& at);
