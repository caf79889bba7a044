/*
 * Checks the texts of the chart information sheet with fixed examples at the limits of their
 * input: short, null, blank and out-of-range values. The week calculation is tested twice, against
 * a table of dates around year ends and against the C library for each day of two years.
 */
#include "libs/duzoduzoz/ChartInformation.h"

#include <gtest/gtest.h>

#include <clocale>
#include <ctime>

namespace {

using namespace duzoduzoz;

TEST(ChartInformation, ShortDatesAndTheirLimits)
{
    // The month name comes from strftime and follows the locale, so "Jan" is certain only in the
    // "C" locale.
    std::setlocale(LC_TIME, "C");
    EXPECT_EQ(FormatShortDate(5, 1, 2014), "05 Jan 2014");
    EXPECT_EQ(FormatShortDate(29, 2, 2024), "29 Feb 2024");
    EXPECT_EQ(FormatShortDate(0, 1, 2014), "");
    EXPECT_EQ(FormatShortDate(1, 13, 2014), "");
    EXPECT_EQ(FormatShortDate(1, 1, 1899), "");
    EXPECT_EQ(FormatDescriptionDate("20140105"), "05 Jan 2014");
    // The year reads as 2014, but month and day are cut from beyond the end, become 0 and are
    // refused.
    EXPECT_EQ(FormatDescriptionDate("2014"), "");  // too short: no read past the text
    EXPECT_EQ(FormatDescriptionDate(nullptr), "");
}

TEST(ChartInformation, LatestNotice)
{
    EXPECT_EQ(LatestNoticeText("201400023"), "No. 23 of 2014");
    EXPECT_EQ(LatestNoticeText("000000000"), "None issued since chart edition date");
    // The number is missing, so nothing stands between the two blanks.
    EXPECT_EQ(LatestNoticeText("2014"), "No.  of 2014");
    EXPECT_EQ(LatestNoticeText(nullptr), "No.  of ");
}

// Weeks counted from the first Sunday, days before it in week 0: what `date +%U` prints
// (checked with GNU date for each row).
TEST(ChartInformation, CorrectionWeekIsTheSundayWeekOfTheYear)
{
    struct Case {
        const char* date;
        int week;
    };
    // 2023 began on a Sunday, so its last day gives (6 + 365) / 7 = 53. Month 13 in the last row
    // counts as 1 January, hence week 0.
    const Case cases[] = {
        {"20140105", 1}, {"20140104", 0}, {"20141231", 52}, {"20120101", 1}, {"20161231", 52},
        {"20170101", 1}, {"20201231", 52}, {"20240229", 8}, {"20231231", 53}, {"20141332", 0},
    };
    for (const Case& c : cases) {
        int year = 0;
        EXPECT_EQ(CorrectionWeek(c.date, year), c.week) << c.date;
    }
    // Cross-check with the C library's own %U over a whole leap year and a plain one.
    for (int y : {2014, 2024}) {
        for (int day = 0; day < 366; ++day) {
            std::tm t{};
            t.tm_year = y - 1900;
            t.tm_mon = 0;
            // Days past the end of January are meant: mktime carries them into the right month, so
            // 32 January becomes 1 February.
            t.tm_mday = 1 + day;
            // Noon keeps a daylight-saving shift of an hour from moving the date.
            t.tm_hour = 12;
            std::mktime(&t);
            // A plain year has no 366th day; there mktime has moved on to 1 January of the next
            // year.
            if (t.tm_year != y - 1900) break;
            char date[16], week[8];
            std::strftime(date, sizeof date, "%Y%m%d", &t);
            std::strftime(week, sizeof week, "%U", &t);
            int year = 0;
            EXPECT_EQ(CorrectionWeek(date, year), std::atoi(week)) << date;
            EXPECT_EQ(year, y);
        }
    }
}

TEST(ChartInformation, WeekTextUsesTheCorrectionDateElseThePublicationDate)
{
    _PANELDESCRIPTIONDEF description{};
    // 4 and 5 January 2014 lie on either side of the year's first Sunday, so the week number alone
    // tells which date was used.
    description.PublicationDate = "20140104";
    description.CorrectionDate = "  ";
    EXPECT_EQ(CorrectionWeekText(description), "Corrected to Week 0/2014");
    description.CorrectionDate = "20140105";
    EXPECT_EQ(CorrectionWeekText(description), "Corrected to Week 1/2014");
}

TEST(ChartInformation, ShiftLines)
{
    EXPECT_EQ(LatitudeShiftText(-0.4), "0 Minutes of Latitude South");
    EXPECT_EQ(LatitudeShiftText(2.6), "3 Minutes of Latitude North");
    EXPECT_EQ(LongitudeShiftText(-1.2), "1 Minutes of Longitude West");
    EXPECT_EQ(LongitudeShiftText(0), "0 Minutes of Longitude East");
}

}  // namespace
