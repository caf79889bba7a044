// Positions, dates and units read and write the same bytes under a German locale (decimal
// comma, German month names) as under the "C" locale.

#include "foundation/AngleText.h"
#include "foundation/CLocaleText.h"
#include "foundation/DateTimeText.h"
#include "foundation/Units.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

namespace {

// Formats and parses one fixed set of values in the current locale. The order matters: the test
// below picks entries by position, so a new output has to go before the last nine and after the
// first eleven, or the positions must be changed too.
std::vector<std::string> Outputs()
{
    std::vector<std::string> out;
    const double latitude = -51.512345678 * 0.017453292519943;
    for (int style = ANGLE_DMS; style <= ANGLE_GRADS; ++style) {
        out.push_back(FormatAngle(latitude, ANGLE_LATITUDE, style, 4));
        out.push_back(FormatAngle(2.5, ANGLE_SIGNED, style, 3));
    }
    out.push_back(FormatNmeaAngle(latitude, ANGLE_LATITUDE, 4));
    out.push_back(FormatAngleMaximum(ANGLE_LONGITUDE, ANGLE_DM, 3));
    out.push_back(ctext::Fixed(ParseAngleText("51 30.5 S", ANGLE_LATITUDE), 15));
    out.push_back(ctext::Fixed(ParseAngleText("51,5", ANGLE_LATITUDE), 15));
    out.push_back(ctext::Fixed(ParseNmeaAngle("4807.038", "N", ANGLE_LATITUDE), 15));
    out.push_back(FormatDate(5, 3, 2024, DATE_DAY_MON_YEAR));
    out.push_back(FormatDate(5, 10, 2024, DATE_DAY_MONTH_YEAR));
    out.push_back(FormatTimeOfDay(45296.789, TIME_HH_MM_SS_MMM, false));
    int d = 0, m = 0, y = 0;
    // The month name is English; the entry is the month number, 10, or "none" when the text is
    // refused.
    out.push_back(ParseDateText("5 Oct 24", DATE_DMY_SLASH, d, m, y) ? ctext::Int(m) : "none");
    out.push_back(ctext::Fixed(ParseHhmmss("235959.99"), 3));
    out.push_back(FormatCompactDate("15032024"));
    out.push_back(MakeCompactDate("15 Mar 2024"));
    out.push_back(FormatDistanceIn(DISTANCE_NAUTICAL_MILES, 1852, nullptr, true));
    out.push_back(FormatSpeedIn(SPEED_KPH, 10, true, nullptr));
    return out;
}

// Collects the outputs before and after the switch to German and restores the old locale before
// any check. The fixed texts then catch an output that is wrong in the same way in both.
TEST(TextUnderGermanLocale, SameBytesAsInTheCLocale)
{
    const std::vector<std::string> reference = Outputs();
    // The returned pointer refers to storage that later setlocale calls may overwrite, so the name
    // is copied.
    const char* old = std::setlocale(LC_ALL, nullptr);
    const std::string saved = old ? old : "C";
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no German locale here";
    const std::vector<std::string> german = Outputs();
    std::setlocale(LC_ALL, saved.c_str());

    EXPECT_EQ(german, reference);
    const std::vector<std::string> expected = {
        "05 Mar 2024", "05 October 2024", "12:34:56.789", "10", "86399.990", "15 Mar 2024",
        "15032024", "   1.000 Nm", "18.5 kph"};
    // The last nine entries run from the first FormatDate to FormatSpeedIn.
    EXPECT_EQ(std::vector<std::string>(reference.end() - 9, reference.end()), expected);
    // Entry 10 follows the ten that the style loop pushes: 51.512345678 degrees south is 51
    // degrees and 30.7407 minutes.
    EXPECT_EQ(reference[10], "5130.7407,S");
}

}  // namespace
