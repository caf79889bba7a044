/*
 * Turns the fixed-position texts and numbers of a chart description into the lines shown to the
 * user. Date and notice texts are cut by character position through Piece, which tolerates null
 * and short input, and PieceValue turns the cuts into numbers that the date functions then check.
 * CorrectionWeekText picks a date and leaves the arithmetic to CorrectionWeek, which builds on the
 * small calendar helpers. Nothing is kept between calls.
 */
#include "libs/duzoduzoz/ChartInformation.h"

#include "libs/duzoduzoz/ArcsCatalogue.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace duzoduzoz {
namespace {

// Characters `start` .. `start + count - 1` of a host text, cut to what it holds: a short
// text gives a short or empty piece, never a read past its end.
std::string Piece(const char* text, std::size_t start, std::size_t count)
{
    if (!text) return {};
    const std::size_t length = std::strlen(text);
    if (start >= length) return {};
    return std::string(text + start, std::min(count, length - start));
}

// atoi gives 0 for an empty or non-numeric piece, so a missing month or day becomes 0, which the
// range checks of the callers turn down.
int PieceValue(const char* text, std::size_t start, std::size_t count)
{
    return std::atoi(Piece(text, start, count).c_str());
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must already be 1 to 12, as it indexes the table directly.
int DaysInMonth(int month, int year)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// 0 Sunday .. 6 Saturday (Sakamoto's method).
int Weekday(int day, int month, int year)
{
    static const int offsets[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count with the year before, so that a leap day affects only the dates
    // after it.
    if (month < 3) year -= 1;
    // For 31 December 2013: 2013 + 503 - 20 + 5 + 4 + 31 = 2536, which leaves 2, a Tuesday.
    return (year + year / 4 - year / 100 + year / 400 + offsets[month - 1] + day) % 7;
}

}  // namespace

std::string DescriptionText(const char* text) { return text ? TrimBlanksCopy(text) : std::string(); }

std::string FormatShortDate(int day, int month, int year)
{
    if (day < 1 || day > 31 || month < 1 || month > 12 || year < 1900) return {};
    std::tm time{};
    time.tm_mday = day;
    time.tm_mon = month - 1;
    time.tm_year = year - 1900;
    char text[64];
    // strftime returns 0 when the text does not fit, and the buffer is then not usable. The month
    // name follows the process's LC_TIME locale.
    if (std::strftime(text, sizeof text, "%d %b %Y", &time) == 0) return {};
    return text;
}

std::string FormatDescriptionDate(const char* date)
{
    // Trimmed first, because a leading blank would shift every fixed position after it.
    const std::string text = DescriptionText(date);
    return FormatShortDate(PieceValue(text.c_str(), 6, 2), PieceValue(text.c_str(), 4, 2),
                           PieceValue(text.c_str(), 0, 4));
}

std::string LatestNoticeText(const char* latestNotice)
{
    const std::string notice = Piece(latestNotice, 0, 9);
    if (notice == "000000000") return "None issued since chart edition date";
    std::string number = Piece(latestNotice, 4, 5);
    const std::size_t first = number.find_first_not_of('0');
    // A number of zeros only, or none at all, gives npos, which substr would answer with an
    // exception. "00023" has its first other digit at 3 and becomes "23".
    number = first == std::string::npos ? std::string() : number.substr(first);
    return "No. " + number + " of " + Piece(latestNotice, 0, 4);
}

int CorrectionWeek(const std::string& date, int& year)
{
    year = PieceValue(date.c_str(), 0, 4);
    const int month = PieceValue(date.c_str(), 4, 2);
    const int day = PieceValue(date.c_str(), 6, 2);
    int dayOfYear = 1;
    // The order of the tests matters: DaysInMonth may be called only once the month is known to be
    // in range.
    if (month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(month, year)) {
        dayOfYear = day;
        for (int m = 1; m < month; ++m) dayOfYear += DaysInMonth(m, year);
    }
    // The weekday of the last 31 December tells how many days of a Sunday-based week were already
    // used up. For 2014 it is 2, so 4 January gives (2 + 4) / 7 = 0 and 5 January, the first
    // Sunday, gives 7 / 7 = 1.
    const int lastDayBefore = Weekday(31, 12, year - 1);
    return (lastDayBefore + dayOfYear) / 7;
}

std::string CorrectionWeekText(const _PANELDESCRIPTIONDEF& description)
{
    std::string date = DescriptionText(description.CorrectionDate);
    // Tested after trimming, so a correction date of blanks also falls back to the publication
    // date.
    if (date.empty()) date = DescriptionText(description.PublicationDate);
    int year = 0;
    const int week = CorrectionWeek(date, year);
    char text[64];
    std::snprintf(text, sizeof text, "Corrected to Week %d/%d", week, year);
    return text;
}

std::string LatitudeShiftText(double minutes)
{
    char text[96];
    // The sign picks the word before rounding, so -0.4 still reads "0 Minutes of Latitude South".
    // snprintf cuts a huge value to the buffer.
    std::snprintf(text, sizeof text, minutes < 0 ? "%.0lf Minutes of Latitude South" : "%.0lf Minutes of Latitude North",
                  std::fabs(minutes));
    return text;
}

std::string LongitudeShiftText(double minutes)
{
    char text[96];
    std::snprintf(text, sizeof text, minutes < 0 ? "%.0lf Minutes of Longitude West" : "%.0lf Minutes of Longitude East",
                  std::fabs(minutes));
    return text;
}

std::string ChartInformationCaption(const _PANELDESCRIPTIONDEF& description)
{
    return "Chart " + DescriptionText(description.ChartNumber) + " Information";
}

}  // namespace duzoduzoz
