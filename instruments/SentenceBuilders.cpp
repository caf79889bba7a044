/*
 * Turns fix values into comma-separated NMEA text. Each builder formats its numbers, joins them in
 * field order and hands the body to one shared helper, which adds the checksum or only the line
 * end. Positions and times go through common formatters, so the sentences agree on their layout.
 * The two dated sentences derive their date from a time on the program clock, and the ZDA builder
 * also depends on calendar tables that must be set for the year before they are read.
 */
#include "instruments/SentenceBuilders.h"

#include <cfloat>
#include <cmath>
#include <cstdio>

#include "foundation/AngleText.h"
#include "foundation/DateTime.h"
#include "foundation/DateTimeText.h"
#include "foundation/DelimitedText.h"
#include "foundation/NumberText.h"

namespace {

std::string Fixed(double value, int decimals)
{
    return FormatFixedDecimals(value, decimals);
}

std::string TimeField(double seconds)
{
    return FormatTimeOfDay(seconds, TIME_HH_MM_SS_MMM, true);
}

std::string Finish(std::string text, bool checksum = true)
{
    if (checksum)
        AppendNmeaChecksum(text);
    else
        text += "\r\n";
    return text;
}

}  // namespace

std::string BuildGllSentence(double utcSeconds, double latitude, double longitude, bool valid,
                             int minuteDecimals)
{
    // Tested before any formatting, so that the "no value" marker is not written out as an angle.
    if (latitude == DBL_MAX || longitude == DBL_MAX)
        return {};
    return Finish("$GPGLL," + FormatNmeaAngle(latitude, ANGLE_LATITUDE, minuteDecimals) + "," +
                  FormatNmeaAngle(longitude, ANGLE_LONGITUDE, minuteDecimals) + "," +
                  TimeField(utcSeconds) + "," + (valid ? "A" : "V"));
}

std::string BuildGgaSentence(double utcSeconds, double latitude, double longitude, int quality,
                             int satellites, double hdop, double altitude,
                             double geoidalSeparation, int minuteDecimals)
{
    if (latitude == DBL_MAX || longitude == DBL_MAX)
        return {};
    return Finish("$ZQGGA," + TimeField(utcSeconds) + "," +
                  FormatNmeaAngle(latitude, ANGLE_LATITUDE, minuteDecimals) + "," +
                  FormatNmeaAngle(longitude, ANGLE_LONGITUDE, minuteDecimals) + "," +
                  std::to_string(quality) + "," + std::to_string(satellites) + ", " +
                  Fixed(hdop, 1) + ", " + Fixed(altitude, 1) + ",M," +
                  Fixed(geoidalSeparation, 1) + ",M,,");
}

std::string BuildRmcSentence(double utcDateTime, double latitude, double longitude, bool valid,
                             double sogKnots, double cogDegrees, double variationDegrees,
                             int minuteDecimals)
{
    // Date style 0 is dd/mm/yyyy: drop the separators and the century.
    const std::string date = FormatDateOfSeconds(utcDateTime, DATE_DMY_SLASH);
    // "15/03/2024" gives "15", "03" and "24", so 150324. A date text of any other length leaves
    // the field empty, but its comma is still written and the variation keeps its place.
    std::string ddmmyy;
    if (date.size() == 10)
        ddmmyy = date.substr(0, 2) + date.substr(3, 2) + date.substr(8, 2);
    return Finish("$ZQRMC," + TimeField(utcDateTime) + "," + (valid ? "A" : "V") + ", " +
                  FormatNmeaAngle(latitude, ANGLE_LATITUDE, minuteDecimals) + "," +
                  FormatNmeaAngle(longitude, ANGLE_LONGITUDE, minuteDecimals) + "," +
                  Fixed(sogKnots, 1) + ", " + Fixed(cogDegrees, 1) + ", " + ddmmyy + "," +
                  Fixed(std::fabs(variationDegrees), 1) + "," + (variationDegrees < 0 ? "W" : "E") +
                  ",");
}

std::string BuildGsaSentence(int fixType, double pdop, double hdop, double vdop, bool checksum)
{
    // The run of commas leaves the satellite number fields empty, so that the three DOP values
    // stand where a reader expects them.
    return Finish("$ZQGSA,A," + std::to_string(fixType) + ",,,,,,,,,,,,," + Fixed(pdop, 2) + "," +
                      Fixed(hdop, 2) + "," + Fixed(vdop, 2),
                  checksum);
}

std::string BuildVtgSentence(double cogDegrees, double sogKnots, bool checksum)
{
    // The magnetic course and the km/h speed stay empty; the knots remain in field 5, where
    // ParseVtgSentence reads them.
    return Finish("$ZQVTG," + Fixed(cogDegrees, 1) + ",T,,," + Fixed(sogKnots, 1) + ",N,,", checksum);
}

std::string BuildZdaSentence(double seconds)
{
    int dayOfYear = 0;
    int year = 0;
    double secondsOfDay = 0.0;
    SecondsToDayOfYear(seconds, &dayOfYear, &year, &secondsOfDay);
    // Has to come before the tables are read, since the days before each month from March on
    // depend on whether the year is a leap year.
    PrepareCalendarYear(year);
    const CalendarTables& tables = CurrentCalendarTables();
    int month = 1;
    // daysBeforeMonth counts from 0, so index month holds the days before the following month. Day
    // 75 of 2024 passes 31 and 60 but not 91, which gives month 3 and day 75 - 60 = 15. The limit
    // of 12 keeps the index inside the year.
    while (month < 12 && dayOfYear > tables.daysBeforeMonth[month])
        ++month;
    const int day = dayOfYear - tables.daysBeforeMonth[month - 1];
    char tail[32];
    std::snprintf(tail, sizeof tail, ",%02d,%02d,%4d,00,00", day, month, year);
    // Nine characters keep two decimals of the seconds: "080530.250" becomes "080530.25". The
    // third decimal is cut, not rounded.
    return Finish("$GPZDA," + TimeField(secondsOfDay).substr(0, 9) + tail);
}
