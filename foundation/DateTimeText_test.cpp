/*
 * Checks the text forms of dates and times: building them from numbers, reading them back and
 * naming stamped files. Most cases compare one call with a fixed answer, so a changed width,
 * separator or rounding rule shows at once. Calls that read the local clock are checked by length
 * or for not being empty, since their text changes from run to run. A last test feeds random bytes
 * to the parsers and checks the bounds of their answers.
 */
#include "foundation/DateTimeText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

namespace {

TEST(DateText, FormatStyles)
{
    EXPECT_EQ(FormatDate(5, 3, 2024, DATE_DMY_SLASH), "05/03/2024");
    EXPECT_EQ(FormatDate(5, 3, 2024, DATE_DAY_MON_YEAR), "05 Mar 2024");
    EXPECT_EQ(FormatDate(5, 3, 2024, DATE_DAY_MONTH_YEAR), "05 March 2024");
    EXPECT_EQ(FormatDate(5, 3, 2024, DATE_MDY_BACKSLASH), "03\\05\\2024");
    EXPECT_EQ(FormatDate(5, 3, 2024, 4), "");
    // The day is compared with 31 only.
    EXPECT_EQ(FormatDate(31, 2, 2024, DATE_DMY_SLASH), "31/02/2024");
    EXPECT_EQ(FormatDate(0, 2, 2024, DATE_DMY_SLASH), "");
    EXPECT_EQ(FormatDate(1, 13, 2024, DATE_DMY_SLASH), "");
    EXPECT_EQ(FormatDate(1, 1, 1899, DATE_DMY_SLASH), "");

    // January has 31 days, so day 60 is the 29th of a leap February; in 2023 February ends at day
    // 59 and the same number is 1 March.
    EXPECT_EQ(FormatDayOfYear(60, 2024, DATE_DAY_MON_YEAR), "29 Feb 2024");
    EXPECT_EQ(FormatDayOfYear(60, 2023, DATE_DAY_MON_YEAR), "01 Mar 2023");
    EXPECT_EQ(FormatDayOfYear(366, 2024, DATE_DMY_SLASH), "31/12/2024");
    EXPECT_EQ(FormatDayOfYear(366, 2023, DATE_DMY_SLASH), "");
    EXPECT_EQ(FormatDayOfYear(0, 2023, DATE_DMY_SLASH), "");
    EXPECT_EQ(FormatDateOfSeconds(0, DATE_DAY_MONTH_YEAR), "02 January 2000");
    // Second 0 is 2 January 2000, so this is one second before 1 January. The day count must round
    // down: cutting -86401 / 86400 towards zero gives -1 and the wrong day, 1 January.
    EXPECT_EQ(FormatDateOfSeconds(-86401, DATE_DMY_SLASH), "31/12/1999");
    EXPECT_EQ(FormatLocalDate(DATE_DMY_SLASH).size(), 10u);
}

TEST(TimeText, FormatStyles)
{
    EXPECT_EQ(FormatClock(1, 2, 3, 45, TIME_HH_MM, false), "01:02");
    EXPECT_EQ(FormatClock(1, 2, 3, 45, TIME_HH_MM_SS, false), "01:02:03");
    EXPECT_EQ(FormatClock(1, 2, 3, 45, TIME_HH_MM_SS_MMM, false), "01:02:03.045");
    EXPECT_EQ(FormatClock(1, 2, 3, 45, TIME_HH_MM, true), "0102");
    EXPECT_EQ(FormatClock(1, 2, 3, 45, TIME_HH_MM_SS, true), "010203");
    EXPECT_EQ(FormatClock(1, 2, 3, 45, TIME_HH_MM_SS_MMM, true), "010203.045");
    EXPECT_EQ(FormatClock(1, 2, 3, 45, 3, false), "");
    // The sign does not depend on the style, so a negative time in an unknown style is a lone
    // minus.
    EXPECT_EQ(FormatClock(0, -1, -30, 0, 3, false), "-");

    EXPECT_EQ(FormatTimeOfDay(-90, TIME_HH_MM_SS, false), "-00:01:30");
    EXPECT_EQ(FormatTimeOfDay(86400 + 3600 + 60 + 1, TIME_HH_MM_SS, false), "01:01:01");
    EXPECT_EQ(FormatTimeOfDay(45296.789, TIME_HH_MM_SS_MMM, false), "12:34:56.789");
    // Hours, minutes and seconds are all zero here, so the sign has to survive from the
    // milliseconds alone.
    EXPECT_EQ(FormatTimeOfDay(-0.5, TIME_HH_MM_SS_MMM, false), "-00:00:00.500");
    EXPECT_EQ(FormatLocalTime(TIME_HH_MM_SS, false).size(), 8u);
}

TEST(DateText, Parse)
{
    struct Case {
        const char* text;
        int style;
        bool found;
        int day, month, year;
    };
    // "05/13/2024" in style 0 has month 13 and is refused; the reader does not try the other
    // order.
    const Case cases[] = {
        {"5 Mar 24", DATE_DMY_SLASH, true, 5, 3, 2024},
        {"05/03/2024", DATE_DMY_SLASH, true, 5, 3, 2024},
        {"03/05/2024", DATE_MDY_BACKSLASH, true, 5, 3, 2024},
        {"03\\05\\2024", DATE_MDY_BACKSLASH, true, 5, 3, 2024},
        {"15 march 2024", DATE_DAY_MONTH_YEAR, true, 15, 3, 2024},
        {"Mar 5 2024", DATE_DMY_SLASH, true, 5, 3, 2024},
        {"05Mar2024", DATE_DMY_SLASH, true, 5, 3, 2024},
        {"5DEC99", DATE_DMY_SLASH, true, 5, 12, 2099},
        {"12 Foo 2024", DATE_DMY_SLASH, false, 0, 0, 0},
        {"05/13/2024", DATE_DMY_SLASH, false, 0, 0, 0},
        {"", DATE_DMY_SLASH, false, 0, 0, 0},
        {"nothing here", DATE_DMY_SLASH, false, 0, 0, 0},
        {"45Mar2024", DATE_DMY_SLASH, false, 0, 0, 0},
        // A word longer than the parser's room for it ends the reading; it never overruns.
        {"5 ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ 2024", DATE_DMY_SLASH, false, 0, 0, 0},
        {"5 Marchmarchmarchmarchmarch 2024", DATE_DMY_SLASH, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Starting at -1 shows that a failed reading writes zeros itself: untouched outputs would
        // sum to -3.
        int d = -1, m = -1, y = -1;
        EXPECT_EQ(ParseDateText(c.text, c.style, d, m, y), c.found) << c.text;
        if (c.found && c.day) {
            EXPECT_EQ(d, c.day) << c.text;
        }
        if (c.found) {
            EXPECT_EQ(m, c.month) << c.text;
            EXPECT_EQ(y, c.year) << c.text;
        } else {
            EXPECT_EQ(d + m + y, 0) << c.text;
        }
    }
    // A very long input of letters and digits only.
    int d = 0, m = 0, y = 0;
    EXPECT_FALSE(ParseDateText(std::string(100000, '7'), DATE_DMY_SLASH, d, m, y));

    int doy = 0, year = 0;
    EXPECT_TRUE(ParseDateToDayOfYear("29 Feb 2024", DATE_DMY_SLASH, doy, year));
    EXPECT_EQ(doy, 60);
    EXPECT_EQ(year, 2024);
    // True means only that a date was read. 2023 has no 29 February, so the day of year is 0 and a
    // caller has to test it as well.
    EXPECT_TRUE(ParseDateToDayOfYear("29 Feb 2023", DATE_DMY_SLASH, doy, year));
    EXPECT_EQ(doy, 0);
    EXPECT_FALSE(ParseDateToDayOfYear("29 Foo 2023", DATE_DMY_SLASH, doy, year));
}

TEST(TimeText, ParseHhmmss)
{
    EXPECT_DOUBLE_EQ(ParseHhmmss("235959.99"), 86399.99);
    EXPECT_DOUBLE_EQ(ParseHhmmss("123519"), 45319);
    EXPECT_DOUBLE_EQ(ParseHhmmss("000000.000"), 0);
    EXPECT_DOUBLE_EQ(ParseHhmmss("123457.250"), 45297.25);
    // Hour 24, minute 60 and second 60 are out of range. They give 0, the same answer as midnight,
    // so a caller can't tell them apart by the result.
    EXPECT_EQ(ParseHhmmss("240000"), 0.0);
    EXPECT_EQ(ParseHhmmss("240000.00"), 0.0);
    EXPECT_EQ(ParseHhmmss("126000"), 0.0);
    EXPECT_EQ(ParseHhmmss("123460"), 0.0);
    EXPECT_EQ(ParseHhmmss("12345"), 0.0);
    EXPECT_EQ(ParseHhmmss(""), 0.0);
    EXPECT_EQ(ParseHhmmss("ab1234"), 0.0);
    EXPECT_EQ(ParseHhmmss("1234"), 0.0);
}

TEST(CompactDate, Table)
{
    EXPECT_EQ(FormatCompactDate("15032024"), "15 Mar 2024");
    EXPECT_EQ(FormatCompactDate("15002024"), "15 Jan 2024");
    EXPECT_EQ(FormatCompactDate("15132024"), "n/a");
    EXPECT_EQ(FormatCompactDate("00000000"), "n/a");
    EXPECT_EQ(FormatCompactDate("1503202"), "n/a");
    EXPECT_EQ(FormatCompactDate("15030999"), "n/a");

    EXPECT_EQ(MakeCompactDate("15 Mar 2024"), "15032024");
    EXPECT_EQ(MakeCompactDate("15 mar 2024"), "15032024");
    EXPECT_EQ(MakeCompactDate("15/03/2024"), "15032024");
    EXPECT_EQ(MakeCompactDate("15\\03\\2024"), "15032024");
    // The layout is fixed in width: a full month name, a one-digit month or a five-digit year is
    // refused.
    EXPECT_EQ(MakeCompactDate("15 March 2024"), "00000000");
    EXPECT_EQ(MakeCompactDate("15 Foo 2024"), "00000000");
    EXPECT_EQ(MakeCompactDate("15/3/2024"), "00000000");
    EXPECT_EQ(MakeCompactDate("32/03/2024"), "00000000");
    EXPECT_EQ(MakeCompactDate("15 Mar 20245"), "00000000");
    EXPECT_EQ(FormatCompactDate("150320245"), "n/a");
    EXPECT_EQ(MakeCompactDate(FormatCompactDate("01122023")), "01122023");
}

TEST(FileStamps, HourlyAndSecond)
{
    const DateTimeDef at = DateTimeDef::FromCalendar(2026, 12, 4, 17, 40, 5);
    // 17 less 17 % 6 is 12; with 8 hours, 17 less 1 is 16.
    EXPECT_EQ(MakeHourlyStamp(6, at), "04Dec2026@1200");
    EXPECT_EQ(MakeHourlyStamp(1, at), "04Dec2026@1700");
    EXPECT_EQ(MakeHourlyStamp(8, at), "04Dec2026@1600");
    EXPECT_EQ(MakeHourlyStamp(12, at), "04Dec2026@1200");
    // Neither 5 nor 0 is an accepted interval, so no hour is written.
    EXPECT_EQ(MakeHourlyStamp(5, at), "04Dec2026");
    EXPECT_EQ(MakeHourlyStamp(0, at), "04Dec2026");
    EXPECT_EQ(MakeSecondStamp(at), "04Dec2026@174005");
    EXPECT_FALSE(MakeSecondStamp().empty());
}

// Any bytes: the parsers answer with a date they can stand behind or with nothing.
TEST(DateText, AnyBytesGiveADateOrNothing)
{
    // The fixed seed repeats the same texts on each run with one library, so a failure can be
    // found again.
    std::mt19937 random(5);
    // Digits, separators and pieces of month names make near-dates likely; \xFF is negative where
    // char is signed, which would upset a table lookup by character.
    const std::string alphabet = "0123456789/\\ .:-+JanFebMarDecxyz\t\xFF";
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(0, 40);
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        for (int n = length(random); n > 0; --n)
            text += alphabet[pick(random)];
        for (int style = 0; style <= 3; ++style) {
            int d = 0, m = 0, y = 0;
            if (ParseDateText(text, style, d, m, y)) {
                ASSERT_GE(m, 1) << text;
                ASSERT_LE(m, 12) << text;
            } else {
                ASSERT_EQ(d + m + y, 0) << text;
            }
        }
        const double seconds = ParseHhmmss(text);
        ASSERT_TRUE(seconds >= 0.0 && seconds < 86400.0) << text;
        const std::string compact = MakeCompactDate(text);
        ASSERT_EQ(compact.size(), 8u) << text;
        const std::string shown = FormatCompactDate(text);
        // A shown date such as "15 Mar 2024" takes 11 characters.
        ASSERT_TRUE(shown == "n/a" || shown.size() >= 11) << text;
    }
}

}  // namespace
