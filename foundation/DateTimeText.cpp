/*
 * Writes dates and times as text in several styles and reads dates and times back from text.
 * Formatting narrows step by step: clock values become a day of year, then day, month and year,
 * and finally a string, while times of day are split into fields that FormatClock joins. Parsing
 * runs on a small scanner that imitates scanf, with a search for run-together dates as a fallback.
 * Functions working with a day of year prepare the thread's calendar tables first. Bad input is
 * answered by a return value, such as empty text, zero or false, and not by an exception.
 */
#include "foundation/DateTimeText.h"

#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "foundation/CLocaleText.h"
#include "foundation/NumberText.h"

namespace {

// The parsers use this table too: MonthFromName compares exactly three characters and
// ParseDateText takes the year from three characters after the match, so the entries must stay
// three letters long.
constexpr std::array<std::string_view, 12> kMonthAbbreviations = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<std::string_view, 12> kMonthNames = {
    "January", "February", "March", "April", "May", "June",
    "July", "August", "September", "October", "November", "December"};

// The date parser's word holds at most this many characters; a longer word ends the reading.
constexpr std::size_t kDateWordMax = 19;

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
// These tests do not depend on the C locale. Bytes outside ASCII are neither letters nor digits,
// so the date scanners skip them as separators.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAlnum(char c) { return IsDigit(c) || IsLetter(c); }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    return true;
}

std::size_t FindNoCaseIn(std::string_view text, std::string_view what)
{
    if (what.size() > text.size())
        return std::string_view::npos;
    for (std::size_t i = 0; i + what.size() <= text.size(); ++i)
        if (EqualNoCase(text.substr(i, what.size()), what))
            return i;
    return std::string_view::npos;
}

int ToInt(long long v)
{
    // Values beyond the range of int are held at its limits instead of wrapping round to a
    // plausible number.
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
}

int AtoI(std::string_view text)
{
    return ToInt(ParseIntPrefix(text));
}

// Reads a text the way the C library's scanf directives used by the date and time parsers do.
class Scanner {
public:
    // Only a view is kept, so the characters must outlive the scanner.
    explicit Scanner(std::string_view text) : text_(text) {}

    // "%d", or "%Nd" with a maximum width (sign included).
    bool Int(int& value, std::size_t width = 0)
    {
        // Leading blanks do not count towards the width, but a sign does: with width 2, "-12"
        // reads as -1 and leaves the 2. Without a digit the call fails, leaving value untouched
        // and the blanks consumed.
        while (pos_ < text_.size() && IsBlank(text_[pos_]))
            ++pos_;
        std::size_t end = width ? std::min(text_.size(), pos_ + width) : text_.size();
        std::size_t i = pos_;
        if (i < end && (text_[i] == '+' || text_[i] == '-'))
            ++i;
        const std::size_t digits = i;
        while (i < end && IsDigit(text_[i]))
            ++i;
        if (i == digits)
            return false;
        value = AtoI(text_.substr(pos_, i - pos_));
        pos_ = i;
        return true;
    }

    std::string_view Rest() const { return text_.substr(pos_); }

    // "%*[...]": at least one character of the class, all of them skipped.
    template <typename Pred>
    bool Skip(Pred inClass)
    {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && inClass(text_[pos_]))
            ++pos_;
        return pos_ > start;
    }

    // "%19[0-9a-zA-Z]": false when no letter or digit is there; `complete` is false when
    // the word went on beyond the room for it.
    bool Word(std::string& word, bool& complete)
    {
        // A word of 20 characters yields its first 19 with complete set to false, and the scans
        // below then stop, because the separator they need next is not there.
        const std::size_t start = pos_;
        while (pos_ < text_.size() && IsAlnum(text_[pos_]) && pos_ - start < kDateWordMax)
            ++pos_;
        if (pos_ == start)
            return false;
        word.assign(text_.substr(start, pos_ - start));
        complete = !(pos_ < text_.size() && IsAlnum(text_[pos_]));
        return true;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

bool NotAlnum(char c) { return !IsAlnum(c); }
bool NotDigit(char c) { return !IsDigit(c); }

// "%d%*[^0-9a-zA-Z]%[0-9a-zA-Z]%*[^0-9]%d": day, word, year. Returns the fields read.
int ScanDayWordYear(std::string_view text, int& day, std::string& word, int& year)
{
    // "5 Mar 2024" yields 5, "Mar" and 2024. "05Mar2024" stops after the day, since no separator
    // follows it. The skip before the year swallows a minus sign, so "5-3-2024" has the year 2024,
    // not -2024.
    Scanner s(text);
    bool complete = true;
    if (!s.Int(day))
        return 0;
    if (!s.Skip(NotAlnum))
        return 1;
    if (!s.Word(word, complete))
        return 1;
    if (!complete || !s.Skip(NotDigit))
        return 2;
    return s.Int(year) ? 3 : 2;
}

// "%[0-9a-zA-Z]%*[^0-9]%d%*[^0-9a-zA-Z]%d": word, day, year.
int ScanWordDayYear(std::string_view text, int& day, std::string& word, int& year)
{
    // "Mar 5, 2024" yields "Mar", 5 and 2024. For "05Mar2024" the whole text becomes the word and
    // the result is 1, which leaves that word for the fallback in ParseDateText.
    Scanner s(text);
    bool complete = true;
    if (!s.Word(word, complete))
        return 0;
    if (!complete || !s.Skip(NotDigit) || !s.Int(day))
        return 1;
    if (!s.Skip(NotAlnum))
        return 2;
    return s.Int(year) ? 3 : 2;
}

std::string DayMonYear(const DateTimeDef& at)
{
    return ctext::Int(at.day, 2) + std::string(MonthAbbreviation(at.month)) + ctext::Int(at.year);
}

}  // namespace

std::string_view MonthAbbreviation(int month)
{
    return month >= 1 && month <= 12 ? kMonthAbbreviations[month - 1] : std::string_view{};
}

std::string_view MonthName(int month)
{
    return month >= 1 && month <= 12 ? kMonthNames[month - 1] : std::string_view{};
}

int MonthFromName(std::string_view text)
{
    // Only the first three letters decide, in either case, so "Sept" and "september" both give 9.
    if (text.size() < 3)
        return 0;
    for (int m = 1; m <= 12; ++m)
        if (EqualNoCase(text.substr(0, 3), kMonthAbbreviations[m - 1]))
            return m;
    return 0;
}

std::string FormatTmDate(const std::tm& date, int style)
{
    const std::string day = ctext::Int(date.tm_mday, 2);
    const std::string month = ctext::Int(date.tm_mon + 1, 2);
    // The long long constant widens the sum, so a very large tm_year cannot overflow int.
    const std::string year = ctext::Int(date.tm_year + 1900LL);
    // An impossible month reads "?", as the C library writes it.
    const auto name = [&](std::string_view n) { return n.empty() ? std::string("?") : std::string(n); };
    switch (style) {
    case DATE_DMY_SLASH:
        return day + "/" + month + "/" + year;
    case DATE_DAY_MON_YEAR:
        return day + " " + name(MonthAbbreviation(date.tm_mon + 1)) + " " + year;
    case DATE_DAY_MONTH_YEAR:
        return day + " " + name(MonthName(date.tm_mon + 1)) + " " + year;
    case DATE_MDY_BACKSLASH:
        return month + "\\" + day + "\\" + year;
    default:
        return {};
    }
}

std::string FormatDate(int day, int month, int year, int style)
{
    // The day is compared with 31, not with the length of the month. Years before 1900 give empty
    // text, which also reaches the callers that start from a clock value.
    if (day < 1 || day > 31 || month < 1 || month > 12 || year < 1900)
        return {};
    std::tm date{};
    date.tm_mday = day;
    date.tm_mon = month - 1;
    date.tm_year = year - 1900;
    return FormatTmDate(date, style);
}

std::string FormatDayOfYear(int dayOfYear, int year, int style)
{
    PrepareCalendarYear(year);
    const CalendarTables& tables = CurrentCalendarTables();
    // Entry 12 is the year's length, so day 366 gives empty text in a common year and 31 December
    // in a leap year. Leaving the function here also keeps the loop below from running on an
    // impossible day.
    if (dayOfYear < 1 || dayOfYear > tables.daysBeforeMonth[12])
        return {};
    int month = 0;
    while (month < 11 && dayOfYear > tables.daysInMonth[month]) {
        dayOfYear -= tables.daysInMonth[month];
        ++month;
    }
    return FormatDate(dayOfYear, month + 1, year, style);
}

std::string FormatDateOfSeconds(double seconds, int style)
{
    int dayOfYear = 0;
    int year = 0;
    SecondsToDayOfYear(seconds, &dayOfYear, &year, nullptr);
    return FormatDayOfYear(dayOfYear, year, style);
}

std::string FormatLocalDate(int style)
{
    const DateTimeDef now;
    return FormatDate(now.day, now.month, now.year, style);
}

std::string FormatClock(int hours, int minutes, int seconds, int milliseconds, int style, bool compact)
{
    // A negative part of any field makes the whole time negative; each field is written as
    // its size. (A negative time under one second is negative too: -0.5 s is "-00:00:00.500".)
    const bool negative = hours < 0 || minutes < 0 || seconds < 0 || milliseconds < 0;
    const std::string sign = negative ? "-" : "";
    const std::string h = ctext::Int(std::llabs(hours), 2);
    const std::string m = ctext::Int(std::llabs(minutes), 2);
    const std::string s = ctext::Int(std::llabs(seconds), 2);
    const std::string ms = ctext::Int(std::llabs(milliseconds), 3);
    // The compact form drops the colons but keeps the point before the milliseconds: 01:02:03.004
    // becomes 010203.004.
    const char* colon = compact ? "" : ":";
    switch (style) {
    case TIME_HH_MM:
        return sign + h + colon + m;
    case TIME_HH_MM_SS:
        return sign + h + colon + m + colon + s;
    case TIME_HH_MM_SS_MMM:
        return sign + h + colon + m + colon + s + "." + ms;
    default:
        return sign;
    }
}

std::string FormatTimeOfDay(double seconds, int style, bool compact)
{
    // SplitSecondsOfDay converts to int, which is undefined for NaN, so such values must stop
    // here. Finite values wrap at whole days: 90061.25 is shown as the time of 3661.25,
    // 01:01:01.250.
    if (!std::isfinite(seconds))
        return {};
    int h = 0;
    int m = 0;
    int s = 0;
    int ms = 0;
    SplitSecondsOfDay(seconds, &h, &m, &s, &ms);
    return FormatClock(h, m, s, ms, style, compact);
}

std::string FormatUtcTimeOfDay(double utcSeconds)
{
    const std::string clock = FormatTimeOfDay(utcSeconds, 0, false);
    return clock.empty() ? clock : clock + " UTC";
}

std::string FormatLocalTime(int style, bool compact)
{
    const DateTimeDef now;
    return FormatClock(now.hour, now.minute, now.second, now.millisecond, style, compact);
}

bool ParseDateText(std::string_view text, int style, int& day, int& month, int& year)
{
    // The scans write into these outputs even when they read only some of the fields, so each
    // failing path below sets them back to zero.
    day = month = year = 0;
    std::string word;
    int fields = ScanDayWordYear(text, day, word, year);
    if (fields != 3)
        fields = ScanWordDayYear(text, day, word, year);

    if (fields == 3) {
        // The word is not empty here, because three fields were read. Its first character tells a
        // month name from a month number.
        if (IsLetter(word[0])) {
            month = MonthFromName(word);
        } else {
            month = AtoI(word);
            // The scan has put the first number into day. For "3\5\2024" in this style that is 3
            // with month 5, and the swap makes it 5 March. The range check comes afterwards so
            // that it tests the real month.
            if (style == DATE_MDY_BACKSLASH)
                std::swap(day, month);
        }
        if (month < 1 || month > 12) {
            day = month = year = 0;
            return false;
        }
        // Years of one or two digits fall in this century: 24 becomes 2024 and 99 becomes 2099.
        if (year < 100)
            year += 2000;
        return true;
    }

    // Run-together forms such as "05Mar2024": the month name inside the word, the day the
    // (at most two) characters before it, the year the number after it.
    for (int m = 1; m <= 12; ++m) {
        const std::size_t at = FindNoCaseIn(word, kMonthAbbreviations[m - 1]);
        if (at == std::string_view::npos)
            continue;
        // In "05Mar2024" the name is found at 2, so the day is read from characters 0 and 1 and
        // the year from character 5. In "5Mar24" it is found at 1, and starting from 0 avoids a
        // negative position.
        const std::size_t from = at >= 2 ? at - 2 : 0;
        const int d = AtoI(std::string_view(word).substr(from, at - from));
        int y = AtoI(std::string_view(word).substr(at + 3));
        // A day out of range ends the search instead of trying the remaining months, and the text
        // is rejected.
        if (d < 0 || d > 31)
            break;
        if (y < 100)
            y += 2000;
        day = d;
        month = m;
        year = y;
        return true;
    }
    day = month = year = 0;
    return false;
}

bool ParseDateToDayOfYear(std::string_view text, int style, int& dayOfYear, int& year)
{
    int day = 0;
    int month = 0;
    dayOfYear = 0;
    if (!ParseDateText(text, style, day, month, year))
        return false;
    PrepareCalendarYear(year);
    const CalendarTables& tables = CurrentCalendarTables();
    // A date that was read but does not exist, such as 30 February, still returns true, with
    // dayOfYear left at 0; callers have to test both.
    if (month >= 1 && month <= 12 && day >= 1 && day <= tables.daysInMonth[month - 1])
        dayOfYear = day + tables.daysBeforeMonth[month - 1];
    return true;
}

double ParseHhmmss(std::string_view text)
{
    if (text.size() <= 5)
        return 0.0;
    Scanner s(text);
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    double fraction = 0.0;
    // The width of 2 cuts an unbroken run of digits into fields: "123456.5" gives 12, 34 and 56,
    // or 45296 seconds, and leaves ".5" as the fraction. A result of 0 can mean midnight as well
    // as unreadable text.
    if (!s.Int(hours, 2) || !s.Int(minutes, 2) || !s.Int(seconds, 2))
        return 0.0;
    // "%lf" of the rest: the fraction of the second, 0 when there is none.
    fraction = ParseDoublePrefix(s.Rest());
    // A day has hours 0-23: "240000" is no time of day.
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59 ||
        !(fraction >= 0.0 && fraction < 1.0))
        return 0.0;
    return hours * 3600.0 + minutes * 60.0 + seconds + fraction;
}

std::string FormatCompactDate(std::string_view text)
{
    if (text.size() < 8)
        return "n/a";
    const int day = AtoI(text.substr(0, 2));
    int month = AtoI(text.substr(2, 2));
    // A month of 00 is taken as January, so "05002024" reads "05 Jan 2024".
    if (month == 0)
        month = 1;
    const int year = AtoI(text.substr(4));
    if (day < 1 || day > 31 || month < 1 || month > 12 || year <= 1000 || year > 9999)
        return "n/a";
    return ctext::Int(day, 2) + " " + std::string(MonthAbbreviation(month)) + " " +
           ctext::Int(year, 4, false);
}

std::string MakeCompactDate(std::string_view text)
{
    // The length check makes the fixed positions below valid, both the indexing and substr, which
    // throws when it starts past the end.
    if (text.size() < 10)
        return std::string(kNoCompactDate);
    const auto isSlash = [](char c) { return c == '/' || c == '\\'; };
    int day = AtoI(text.substr(0, 2));
    int month = 0;
    int year = 0;
    // "05/03/2024" has slashes at 2 and 5, its month at 3 and its year at 6. Otherwise the form is
    // "05 Mar 2024", with the name at 3 and the year at 7. Either gives "05032024".
    if (isSlash(text[2]) && isSlash(text[5])) {
        month = AtoI(text.substr(3, 2));
        year = AtoI(text.substr(6, 4));
    } else {
        month = MonthFromName(text.substr(3, 3));
        year = AtoI(text.substr(7));
    }
    // Four-digit years only: the compact date is always eight digits.
    if (day < 1 || day > 31 || month < 1 || month > 12 || year <= 1000 || year > 9999)
        return std::string(kNoCompactDate);
    return ctext::Int(day, 2) + ctext::Int(month, 2) + ctext::Int(year, 4, false);
}

std::string MakeHourlyStamp(int intervalHours)
{
    return MakeHourlyStamp(intervalHours, DateTimeDef());
}

std::string MakeHourlyStamp(int intervalHours, const DateTimeDef& at)
{
    // The intervals listed divide a day evenly, and the hour is rounded down to the start of its
    // interval: 17 with interval 6 gives 17 / 6 * 6 = 12, as in "05Mar2024@1200". Other values,
    // including 0, never reach the division and give the date alone.
    switch (intervalHours) {
    case 1: case 2: case 3: case 4: case 6: case 8: case 12:
        return DayMonYear(at) + "@" + ctext::Int(at.hour / intervalHours * intervalHours, 2) + "00";
    default:
        return DayMonYear(at);
    }
}

std::string MakeSecondStamp()
{
    return MakeSecondStamp(DateTimeDef());
}

std::string MakeSecondStamp(const DateTimeDef& at)
{
    return DayMonYear(at) + "@" + ctext::Int(at.hour, 2) + ctext::Int(at.minute, 2) +
           ctext::Int(at.second, 2);
}
