/*
 * Checks the angle and position text functions in three ways: tables of exact texts and values,
 * seeded random sweeps, and position files written by GPSBabel and GeoConvert. Inputs in degrees
 * pass through Rad before formatting, and parsed radians come back through ToDegrees, so
 * expectations can be written and read in degrees. Exact string comparison is used for formatted
 * text, while parsed angles are compared within a tolerance that covers rounding and the program's
 * conversion factors. The file-based tests pair records by order or by line, so the data files
 * must keep their layout.
 */
#include "foundation/AngleText.h"

#include "foundation/CLocaleText.h"
#include "foundation/NumberText.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <vector>

namespace {

// Expected texts are written with '*' for the degree sign byte 0xB0.
std::string Deg(std::string text)
{
    // The text arrives by value, so a literal can be passed and the copy changed in place. No
    // formatted angle contains a '*' of its own, so the replacement is unambiguous.
    for (char& c : text)
        if (c == '*')
            c = kDegreeSign;
    return text;
}

// Degrees as the program's radians: divided by the program's own factor, so that formatting
// gives back these degrees to the last bit and the tests can use exact decimal boundaries.
double Rad(double degrees)
{
    // Multiplying by kRadiansPerDegree instead would not cancel out: the two factors multiply to
    // about 1 + 2.9e-13, which would put 51.5 degrees roughly 1.5e-11 off and could tip a value
    // lying on a rounding boundary.
    return degrees / kDegreesPerRadian;
}

// Undoes Rad with the same factor. Angles that the parser made with the other factor keep the tiny
// relative difference, so callers compare with a tolerance and not for equality.
double ToDegrees(double radians)
{
    return radians * kDegreesPerRadian;
}

std::string TestData(const std::string& name)
{
    // The directory macro is not defined in this file, so the build or an included header has to
    // supply it as a string.
    return std::string(QUORL_SOURCE_DIR) + "/foundation/testdata/" + name;
}

TEST(FormatAngle, Table)
{
    // In these rows decimals of -1 ask for the default of type and style, a hemisphere of 0 leaves
    // the letter for zero to the function, and `expected` is written for Deg.
    struct Case {
        double degrees;
        int type;
        int style;
        int decimals;
        char hemisphere;
        const char* expected;
    };
    // Two rows worked through: 12.5 degrees in grads is 12.5 / 0.9 = 13.888..., shown with the
    // default 2 decimals and three integer digits as "+013g.89". For type 4, 120 degrees becomes
    // 90 - 120 = -30 and is shown without its sign as "030*.0".
    const Case cases[] = {
        // The hemisphere of exactly 0 comes from the default letter.
        {0.0, ANGLE_LATITUDE, ANGLE_DM, 3, 0, "00* 00'.000N"},
        {0.0, ANGLE_LATITUDE, ANGLE_DM, 3, 'S', "00* 00'.000S"},
        {0.0, ANGLE_LATITUDE, ANGLE_DM, 3, 's', "00* 00'.000S"},
        {0.0, ANGLE_LONGITUDE, ANGLE_DM, 3, 0, "000* 00'.000E"},
        {0.0, ANGLE_LONGITUDE, ANGLE_DM, 3, 'W', "000* 00'.000W"},
        // A letter of the other axis is no hemisphere for this one.
        {0.0, ANGLE_LATITUDE, ANGLE_DM, 3, 'W', "00* 00'.000N"},
        {-51.5, ANGLE_LATITUDE, ANGLE_DEGREES, 5, 0, "51*.50000S"},
        {-51.5, ANGLE_LATITUDE, ANGLE_SIGNED_DEGREES, 5, 0, "-51*.50000"},
        {51.5, ANGLE_LATITUDE, ANGLE_SIGNED_DEGREES, 5, 0, "+51*.50000"},
        {-1.5, ANGLE_LONGITUDE, ANGLE_SIGNED_DEGREES, 2, 0, "-001*.50"},
        {12.5, ANGLE_SIGNED, ANGLE_DMS, -1, 0, "+012* 30' 00\".00000"},
        {-12.5, ANGLE_SIGNED, ANGLE_DM, 2, 0, "-012* 30'.00"},
        {12.5, ANGLE_SIGNED_90, ANGLE_DEGREES, 1, 0, "+12*.5"},
        {12.5, ANGLE_SIGNED_90_2, ANGLE_GRADS, -1, 0, "+013g.89"},
        {270.25, ANGLE_DIRECTION, ANGLE_DEGREES, 2, 0, "270*.25"},
        {270.25, ANGLE_DIRECTION_2, ANGLE_SIGNED_DEGREES, -1, 0, "270*.25"},
        {90.0, ANGLE_DIRECTION, ANGLE_GRADS, 0, 0, "100g"},
        // Type 4 shows 90 degrees minus the value.
        {30.0, ANGLE_COMPLEMENT, ANGLE_DEGREES, 1, 0, "060*.0"},
        {120.0, ANGLE_COMPLEMENT, ANGLE_DEGREES, 1, 0, "030*.0"},
        {51.5125, ANGLE_LATITUDE, ANGLE_DMS, 2, 0, "51* 30' 45\".00N"},
        {51.5125, ANGLE_LATITUDE, ANGLE_DMS, 0, 0, "51* 30' 45\"N"},
        {51.5125, ANGLE_LATITUDE, ANGLE_DM, 0, 0, "51* 31'N"},
        // Seconds that round to 60 belong to the next minute, and 60 minutes to the next degree.
        {10.0 + 20.0 / 60 + 59.9996 / 3600, ANGLE_LATITUDE, ANGLE_DMS, 3, 0, "10* 21' 00\".000N"},
        {10.0 + 59.0 / 60 + 59.9996 / 3600, ANGLE_LATITUDE, ANGLE_DMS, 3, 0, "11* 00' 00\".000N"},
        {10.0 + 59.0 / 60 + 59.9994 / 3600, ANGLE_LATITUDE, ANGLE_DMS, 3, 0, "10* 59' 59\".999N"},
        // Decimal minutes roll over on the minutes as printed.
        {51.99999999, ANGLE_LATITUDE, ANGLE_DM, 3, 0, "52* 00'.000N"},
        {-0.99999999, ANGLE_LONGITUDE, ANGLE_DM, 4, 0, "001* 00'.0000W"},
        {51.0 + 59.99994 / 60, ANGLE_LATITUDE, ANGLE_DM, 4, 0, "51* 59'.9999N"},
        {51.0 + 59.6 / 60, ANGLE_LATITUDE, ANGLE_DM, 0, 0, "52* 00'N"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatAngle(Rad(c.degrees), c.type, c.style, c.decimals, c.hemisphere), Deg(c.expected))
            << c.degrees << " type " << c.type << " style " << c.style;
    }
}

TEST(FormatAngle, ValueMarkersAndInvalidArguments)
{
    EXPECT_EQ(FormatAngle(kNoValue, ANGLE_LATITUDE, ANGLE_DM), "");
    EXPECT_EQ(FormatAngle(kNotAvailable, ANGLE_LATITUDE, ANGLE_DM), "n/a");
    EXPECT_EQ(FormatAngle(INFINITY, ANGLE_LATITUDE, ANGLE_DM), "");
    // Valid types run from 1 to 9 and valid styles from 0 to 5, so 0, 10, 6 and -1 are the values
    // just outside each range. Extending either enum means moving these limits.
    EXPECT_EQ(FormatAngle(0.5, 0, ANGLE_DM), "");
    EXPECT_EQ(FormatAngle(0.5, 10, ANGLE_DM), "");
    EXPECT_EQ(FormatAngle(0.5, ANGLE_LATITUDE, 6), "");
    EXPECT_EQ(FormatAngle(0.5, ANGLE_LATITUDE, -1), "");
    // Decimals outside 0-32 take the default of the style: 7 for decimal minutes.
    EXPECT_EQ(FormatAngle(Rad(51.5), ANGLE_LATITUDE, ANGLE_DM, 33), Deg("51* 30'.0000000N"));
}

TEST(FormatAngle, MinusOneRadianIsAnOrdinaryLongitude)
{
    // 57.2957795131 degrees west: a real position, not "not available".
    EXPECT_EQ(FormatAngle(-1.0, ANGLE_LONGITUDE, ANGLE_DEGREES, 4), Deg("057*.2958W"));
    // The fraction 0.2957795131 of a degree is 17.7468 minutes, hence 17'.75 at two decimals.
    EXPECT_EQ(FormatAngle(-1.0, ANGLE_SIGNED, ANGLE_DM, 2), Deg("-057* 17'.75"));
}

TEST(FormatAngle, NeverShowsSixtyMinutesOrSeconds)
{
    // A fixed seed repeats the same values on every run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937_64 random(7);
    std::uniform_int_distribution<int> wholeDegrees(0, 88);
    std::uniform_real_distribution<double> justBelow(0.0, 1e-4);
    for (int i = 0; i < 5000; ++i) {
        // Just below a whole minute: the worst case for rounding up.
        const double minutes = std::floor(std::uniform_real_distribution<double>(0, 60)(random));
        // justBelow is in seconds, hence the two divisions by 60. With minutes 30 and 0.00006 the
        // angle is 29' 59.99994": three decimals must print 30' 00.000", four may print 29'
        // 59.9999". Whole degrees and minutes of 0 give a value slightly below zero, so the
        // southern side is touched too.
        const double degrees = wholeDegrees(random) + (minutes - justBelow(random) / 60) / 60;
        for (int style : {ANGLE_DMS, ANGLE_DM}) {
            // The shortfall is below 0.0001 seconds, so up to 3 decimals every seconds text has to
            // round up, at 4 decimals only some do, and at 8 nearly none. The sweep therefore
            // covers both sides of the carry.
            for (int decimals = 0; decimals <= 8; ++decimals) {
                std::string text = FormatAngle(Rad(degrees), ANGLE_LATITUDE, style, decimals);
                // Stripping turns the unit signs into blanks and rejoins the decimals, so stream
                // extraction can split the text into number fields. The last field still carries
                // its hemisphere letter, which is why a number prefix is read.
                StripAngleSymbols(text);
                std::istringstream fields(text);
                std::string deg, min, sec;
                fields >> deg >> min >> sec;
                EXPECT_LT(ParseDoublePrefix(min), 60.0) << text;
                // Degrees and decimal minutes leave no third field, so `sec` stays empty in that
                // style and is not checked.
                if (style == ANGLE_DMS)
                    EXPECT_LT(ParseDoublePrefix(sec), 60.0) << text;
            }
        }
    }
}

TEST(SplitDegrees, RoundsSecondsIntoTheNextMinute)
{
    int d = 0, m = 0, sign = 0;
    double s = 0;
    // At three decimals 59.9996 seconds round to 60.000, which carries through 59 minutes into 11
    // degrees. The degrees come back positive; the direction is reported only through `sign`.
    SplitDegrees(Rad(-(10 + 59.0 / 60 + 59.9996 / 3600)), 3, d, m, s, &sign);
    EXPECT_EQ(d, 11);
    EXPECT_EQ(m, 0);
    EXPECT_EQ(s, 0.0);
    EXPECT_EQ(sign, -1);
    // At zero decimals 59.4 rounds to 59 and not to 60, so nothing carries. The seconds are
    // expected back as 59.4, so a caller still has to round them when printing.
    SplitDegrees(Rad(10 + 59.0 / 60 + 59.4 / 3600), 0, d, m, s, &sign);
    EXPECT_EQ(d, 10);
    EXPECT_EQ(m, 59);
    EXPECT_NEAR(s, 59.4, 1e-9);
    EXPECT_EQ(sign, 1);
    SplitDegrees(-0.0, 3, d, m, s, &sign);
    EXPECT_EQ(sign, 1);
}

TEST(FormatAngleMaximum, Table)
{
    struct Case {
        int type;
        int style;
        int decimals;
        const char* text;
        const char* leading;
    };
    // The limits follow the unit: 90 degrees are 100 grads, so the text is "+099*.9" style with
    // leading digit "1", and a circle of 400 grads gives "4". Trailing zeros of the limit are left
    // out, as in "36" for 360. Decimals of 40 are out of range and fall back to the 7 of decimal
    // minutes.
    const Case cases[] = {
        {ANGLE_LATITUDE, ANGLE_DM, 7, "89* 59'.9999999N", "9"},
        {ANGLE_LONGITUDE, ANGLE_DMS, 2, "179* 59' 59\".99E", "18"},
        {ANGLE_DIRECTION, ANGLE_DEGREES, 0, "359*", "36"},
        {ANGLE_SIGNED, ANGLE_SIGNED_DEGREES, 3, "+179*.999", "18"},
        {ANGLE_SIGNED_90, ANGLE_GRADS, 1, "+099*.9", "1"},
        {ANGLE_DIRECTION_2, ANGLE_GRADS, -1, "399*.99", "4"},
        {ANGLE_LATITUDE, ANGLE_DMS, 0, "89* 59' 59\"N", "9"},
        {ANGLE_LATITUDE, ANGLE_DM, 40, "89* 59'.9999999N", "9"},
    };
    for (const Case& c : cases) {
        // Starting from "x" shows that the function replaces the string's content and does not
        // append to it or leave it alone.
        std::string leading = "x";
        EXPECT_EQ(FormatAngleMaximum(c.type, c.style, c.decimals, &leading), Deg(c.text)) << c.type << "/" << c.style;
        EXPECT_EQ(leading, c.leading);
    }
    EXPECT_EQ(FormatAngleMaximum(0, ANGLE_DM, 3), "");
}

TEST(AngleSymbols, MoveAndStrip)
{
    // Both functions edit the string in place, so each step works on the result of the one before.
    // The first number with decimals is 30.000, so its minute sign moves and the degree sign
    // stays. After stripping, a single blank separates the fields although the degree sign stood
    // next to a space.
    std::string text = Deg("51* 30.000'N");
    MoveUnitSymbolBeforePoint(text);
    EXPECT_EQ(text, Deg("51* 30'.000N"));
    EXPECT_EQ(StripAngleSymbols(text), 1);
    EXPECT_EQ(text, "51 30.000N");

    text = "12.5g";
    MoveUnitSymbolBeforePoint(text);
    EXPECT_EQ(text, "12g.5");
    EXPECT_EQ(StripAngleSymbols(text), 2);
    EXPECT_EQ(text, "12.5");

    // Without a unit sign both functions leave the text as it is, and the result 0 tells the
    // caller that no unit was typed.
    text = "12.5";
    MoveUnitSymbolBeforePoint(text);
    EXPECT_EQ(text, "12.5");
    EXPECT_EQ(StripAngleSymbols(text), 0);

    EXPECT_EQ(ToHemisphereLetter('w'), 'W');
    EXPECT_EQ(ToHemisphereLetter('N'), 'N');
    EXPECT_EQ(ToHemisphereLetter('x'), 0);
}

TEST(ParseAngleText, Table)
{
    // `degrees` is the expected reading; for a rejected text it is 0, which cannot be told from a
    // real angle of zero by the value alone.
    struct Case {
        const char* text;
        int type;
        double degrees;
    };
    // A comma is a decimal comma in "51,5" but a separator in "51,30.5", where the second number
    // has its own point. Minutes or seconds above 60 are dropped while the fields before them
    // stay: "51 30 75" reads as 51.5. Limits are inclusive after the carry, so "89 59 60" gives 90
    // but "90 0 1" gives 0. A hemisphere letter ends the reading, so the 15 in "1 30 w 15" is
    // ignored, as is a fourth number.
    const Case cases[] = {
        {"51 30.5 S", ANGLE_LATITUDE, -(51 + 30.5 / 60)},
        {"S51 30.5", ANGLE_LATITUDE, -(51 + 30.5 / 60)},
        {"51 30.5 N", ANGLE_LATITUDE, 51 + 30.5 / 60},
        {"51s", ANGLE_LATITUDE, -51},
        {"-51 30", ANGLE_LATITUDE, -51.5},
        {"51 30 -", ANGLE_LATITUDE, -51.5},
        {"+12 30", ANGLE_SIGNED, 12.5},
        {"51,5", ANGLE_LATITUDE, 51.5},
        {"51,30.5", ANGLE_LATITUDE, 51 + 30.5 / 60},
        {"95", ANGLE_LATITUDE, 0},
        {"51 75", ANGLE_LATITUDE, 51},
        {"51 30 75", ANGLE_LATITUDE, 51.5},
        {"89 59 60", ANGLE_LATITUDE, 90},
        {"90 0 1", ANGLE_LATITUDE, 0},
        {"179 59 59 W", ANGLE_LONGITUDE, -(179 + 59.0 / 60 + 59.0 / 3600)},
        {"1 30 w 15", ANGLE_LONGITUDE, -1.5},
        {"1 30 E", ANGLE_LONGITUDE, 1.5},
        // A letter of the other axis is not a hemisphere.
        {"1 30 S", ANGLE_LONGITUDE, 1.5},
        {"359.5", ANGLE_DIRECTION, 359.5},
        {"361", ANGLE_DIRECTION, 0},
        {"1 2 3 4", ANGLE_DIRECTION, 1 + 2.0 / 60 + 3.0 / 3600},
        {"", ANGLE_LATITUDE, 0},
        {"north", ANGLE_LATITUDE, 0},
        {"100g", ANGLE_SIGNED_90, 90},
        {"101g", ANGLE_SIGNED_90, 0},
        {"50g S", ANGLE_LATITUDE, -45},
        {"51\xB0 30'.000N", ANGLE_LATITUDE, 51.5},
        {"51\xB0 30' 45\".00S", ANGLE_LATITUDE, -(51 + 30.0 / 60 + 45.0 / 3600)},
        {"51d30'45.00\"N", ANGLE_LATITUDE, 51 + 30.0 / 60 + 45.0 / 3600},
    };
    // The factor mismatch reaches about 1e-10 degrees near 360, so 1e-9 lets it pass while still
    // catching any real misreading.
    for (const Case& c : cases)
        EXPECT_NEAR(ToDegrees(ParseAngleText(c.text, c.type)), c.degrees, 1e-9) << c.text;

    // Type 4 gives 90 degrees minus the text, so nothing valid reads as 90.
    EXPECT_NEAR(ToDegrees(ParseAngleText("60", ANGLE_COMPLEMENT)), 30, 1e-9);
    // A text without a number counts as 0 before the subtraction from 90, so for type 4 the
    // failure value is 90 degrees and not 0.
    EXPECT_NEAR(ToDegrees(ParseAngleText("junk", ANGLE_COMPLEMENT)), 90, 1e-9);
    EXPECT_EQ(ParseAngleText("12", 0), 0.0);
}

// GPSBabel's unicsv (grid=ddd, dmm, dms) and many GPS tools write the hemisphere letter in
// front, and round minutes and seconds apart, so that 60 of them appear.
TEST(ParseAngleText, LeadingHemisphereLettersAndSixtyMinutes)
{
    struct Case {
        const char* text;
        int type;
        double degrees;
        bool disagree;
    };
    // Only a single letter or the complete name counts as a leading hemisphere: "South 50 30" is
    // negative, while "Southern 12" and "Sw 12" stay positive. Repeating the same letter at both
    // ends, as in "S50 30 S", is agreement and negates once.
    const Case cases[] = {
        {"W1.59", ANGLE_LONGITUDE, -1.59, false},
        {"E1.59", ANGLE_LONGITUDE, 1.59, false},
        {"w 1 35.298", ANGLE_LONGITUDE, -(1 + 35.298 / 60), false},
        {"S33 07.4", ANGLE_LATITUDE, -(33 + 7.4 / 60), false},
        {"N50 39'43.2\"", ANGLE_LATITUDE, 50 + 39.0 / 60 + 43.2 / 3600, false},
        {"S33\xB0 07.4'", ANGLE_LATITUDE, -(33 + 7.4 / 60), false},
        {"E179 60.000", ANGLE_LONGITUDE, 180, false},
        {"W180 00.000", ANGLE_LONGITUDE, -180, false},
        {"N56 08'60.0\"", ANGLE_LATITUDE, 56 + 9.0 / 60, false},
        {"E179 59'60.0\"", ANGLE_LONGITUDE, 180, false},
        {"N90 60.000", ANGLE_LATITUDE, 0, false},  // beyond the pole after the carry
        {"51 60.5", ANGLE_LATITUDE, 51, false},    // more than 60 minutes still drops them
        {"S50 30 S", ANGLE_LATITUDE, -50.5, false},
        {"N50 30 S", ANGLE_LATITUDE, 0, true},
        {"W1 30 E", ANGLE_LONGITUDE, 0, true},
        // The hemisphere's name in front, in any case, as the letter.
        {"South 50 30", ANGLE_LATITUDE, -50.5, false},
        {"SOUTH 50\xB0 30'", ANGLE_LATITUDE, -50.5, false},
        {"north 50 30", ANGLE_LATITUDE, 50.5, false},
        {"West 1 30", ANGLE_LONGITUDE, -1.5, false},
        {"East 1.5", ANGLE_LONGITUDE, 1.5, false},
        {"South 50 30 N", ANGLE_LATITUDE, 0, true},
        // A letter or name of the other axis, or the start of another word, is no hemisphere.
        {"W1.5", ANGLE_LATITUDE, 1.5, false},
        {"West 1.5", ANGLE_LATITUDE, 1.5, false},
        {"Sw 12", ANGLE_LATITUDE, 12, false},
        {"Southern 12", ANGLE_LATITUDE, 12, false},
    };
    for (const Case& c : cases) {
        // The flag starts at the opposite of what is expected, so the parser has to write it in
        // both outcomes, not just when letters disagree.
        bool disagree = !c.disagree;
        EXPECT_NEAR(ToDegrees(ParseAngleText(c.text, c.type, &disagree)), c.degrees, 1e-9) << c.text;
        EXPECT_EQ(disagree, c.disagree) << c.text;
        // The overload without the flag must give the same angle, including 0 for disagreeing
        // letters.
        EXPECT_NEAR(ToDegrees(ParseAngleText(c.text, c.type)), c.degrees, 1e-9) << c.text;
    }
    // A typed position takes the same reading.
    AngleDef angle;
    angle.SetFromText("W1 35.298", ANGLE_LONGITUDE);
    EXPECT_NEAR(angle.degrees, -(1 + 35.298 / 60), 1e-9);
    angle.SetFromText("South 50 30", ANGLE_LATITUDE);
    EXPECT_NEAR(angle.degrees, -50.5, 1e-9);
}

TEST(AngleDef, KeepsItsMembersTogether)
{
    AngleDef angle;
    EXPECT_EQ(angle.radians, 0.0);
    EXPECT_EQ(angle.cosine, 1.0);
    angle.SetRadians(0.5);
    EXPECT_DOUBLE_EQ(angle.degrees, 0.5 * kDegreesPerRadian);
    EXPECT_DOUBLE_EQ(angle.sine, std::sin(0.5));
    // The copy constructor passes only the radians on and recomputes the other members, so the
    // copy's cosine checks that path.
    const AngleDef copy(angle);
    EXPECT_DOUBLE_EQ(copy.cosine, std::cos(0.5));
    // The comparison is exact and looks at the radians alone; 0.5 is representable in binary, so
    // the copy must match it without tolerance.
    EXPECT_FALSE(copy != 0.5);
    angle.SetFromText("51 30 S", ANGLE_LATITUDE);
    EXPECT_NEAR(angle.degrees, -51.5, 1e-9);
    EXPECT_NEAR(angle.sine, std::sin(Rad(-51.5)), 1e-10);
}

// parse(format(x)) gives x back within half a unit of the last decimal shown.
TEST(AngleText, RoundTripsInEveryTypeAndStyle)
{
    struct Range {
        int type;
        double low;
        double high;
    };
    // The ranges stop 0.01 short of the limits to keep rounded texts from passing them. For type 4
    // the values from -89.99 to 89.99 are shown as 179.99 down to 0.01, so its shown number never
    // needs a sign.
    const Range ranges[] = {
        {ANGLE_SIGNED, -359.99, 359.99}, {ANGLE_DIRECTION, 0, 359.99},   {ANGLE_SIGNED_90, -89.99, 89.99},
        {ANGLE_COMPLEMENT, -89.99, 89.99}, {ANGLE_LATITUDE, -89.99, 89.99}, {ANGLE_LONGITUDE, -179.99, 179.99},
        {ANGLE_DIRECTION_2, 0, 359.99},   {ANGLE_SIGNED_90_2, -89.99, 89.99}, {ANGLE_SIGNED_180_2, -179.99, 179.99},
    };
    std::mt19937_64 random(42);
    for (const Range& range : ranges) {
        std::uniform_real_distribution<double> pick(range.low, range.high);
        // The loop ends at grads because ANGLE_PREFERRED follows a stored user setting, which
        // would leave the unit for the tolerance unknown.
        for (int style = ANGLE_DMS; style <= ANGLE_GRADS; ++style) {
            for (int decimals : {-1, 0, 1, 3, 6}) {
                // The tolerance needs the number of decimals really printed, so -1 is resolved
                // here the way FormatAngle is expected to resolve it.
                const int d = decimals < 0 ? GetDefaultDecimals(range.type, style) : decimals;
                // Half a unit of the last decimal, in degrees, and the slop of the program's
                // two conversion factors (2.9e-13 relative).
                const double unit = style == ANGLE_DMS ? 1.0 / 3600 : style == ANGLE_DM ? 1.0 / 60
                                  : style == ANGLE_GRADS ? 0.9 : 1.0;
                // For decimal minutes with 3 decimals this is 0.5 / 60 / 1000, about 8.3e-6
                // degrees; the 2e-10 only matters when many decimals are shown.
                const double tolerance = 0.5 * unit * std::pow(10.0, -d) + 2e-10;
                for (int i = 0; i < 300; ++i) {
                    const double degrees = pick(random);
                    const std::string text = FormatAngle(Rad(degrees), range.type, style, decimals);
                    const double back = ToDegrees(ParseAngleText(text, range.type));
                    // An assertion that ends the test keeps one broken style from reporting up to
                    // 67500 failures.
                    ASSERT_NEAR(back, degrees, tolerance)
                        << "type " << range.type << " style " << style << " decimals " << decimals << ": " << text;
                }
            }
        }
    }
}

TEST(NmeaAngle, Table)
{
    // The two digits before the point are minutes and whatever precedes them is degrees, so
    // "530.12" is 5 degrees 30.12 minutes even without its leading zero.
    EXPECT_NEAR(ToDegrees(ParseNmeaAngle("530.12", "N", ANGLE_LATITUDE)), 5 + 30.12 / 60, 1e-10);
    EXPECT_NEAR(ToDegrees(ParseNmeaAngle("4807.038", "S", ANGLE_LATITUDE)), -(48 + 7.038 / 60), 1e-10);
    EXPECT_NEAR(ToDegrees(ParseNmeaAngle("01131.000", "W", ANGLE_LONGITUDE)), -(11 + 31.0 / 60), 1e-10);
    EXPECT_NEAR(ToDegrees(ParseNmeaAngle("130.5", "E", ANGLE_LONGITUDE)), 1 + 30.5 / 60, 1e-10);
    // "512" has no decimal point and is expected to read as 0, not as 5 degrees 12 minutes.
    EXPECT_EQ(ParseNmeaAngle("512", "N", ANGLE_LATITUDE), 0.0);
    EXPECT_EQ(ParseNmeaAngle("0512", "N", 3), 0.0);
    EXPECT_EQ(ParseNmeaAngle("", "", ANGLE_LONGITUDE), 0.0);
    // Only an upper-case letter turns the sign.
    EXPECT_GT(ParseNmeaAngle("4807.038", "s", ANGLE_LATITUDE), 0.0);

    EXPECT_EQ(FormatNmeaAngle(Rad(-1.5), ANGLE_LONGITUDE, 3), "00130.000,W");
    EXPECT_EQ(FormatNmeaAngle(Rad(51.5125), ANGLE_LATITUDE, 4), "5130.7500,N");
    // The minutes are 59.9999994, which print as 60.000 at three decimals, so the degree has to go
    // up and the minutes restart at 00.
    EXPECT_EQ(FormatNmeaAngle(Rad(51.99999999), ANGLE_LATITUDE, 3), "5200.000,N");
    EXPECT_EQ(FormatNmeaAngle(kNoValue, ANGLE_LATITUDE, 3), ",");
    EXPECT_EQ(FormatNmeaAngle(kNotAvailable, ANGLE_LONGITUDE, 3), ",");
    // A direction has no hemisphere letter, so it is answered with the two empty fields just like
    // a missing value.
    EXPECT_EQ(FormatNmeaAngle(0.5, ANGLE_DIRECTION, 3), ",");
}

struct GpxPoint {
    double lat;
    double lon;
};

// Takes at most one point per line and needs lat before lon in the tag. A file that cannot be
// opened gives an empty list, which the caller has to check.
std::vector<GpxPoint> ReadGpxTrack(const std::string& path)
{
    std::ifstream in(path);
    std::vector<GpxPoint> points;
    // The custom delimiter is needed because the pattern itself contains a parenthesis followed by
    // a quote, which would end a plain raw string early.
    const std::regex trkpt(R"re(<trkpt lat="([-0-9.]+)" lon="([-0-9.]+)")re");
    std::string line;
    std::smatch m;
    while (std::getline(in, line))
        if (std::regex_search(line, m, trkpt))
            points.push_back({ParseDoublePrefix(m[1].str()), ParseDoublePrefix(m[2].str())});
    return points;
}

// Drops everything from the '*' on, so the checksum is neither returned nor verified. Empty fields
// are kept to preserve the positions, and even an empty line yields one field, so reading index 0
// is valid.
std::vector<std::string> SplitFields(const std::string& sentence)
{
    std::vector<std::string> fields;
    std::string field;
    for (char c : sentence.substr(0, sentence.find('*'))) {
        if (c == ',') {
            fields.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    fields.push_back(field);
    return fields;
}

// GPSBabel wrote these sentences from the positions of a GPX track; reading them gives the
// positions back, and writing the positions gives GPSBabel's fields (where GPSBabel itself
// wrote 60 minutes, the rolled-over form).
TEST(NmeaAngle, AgreesWithGpsBabel)
{
    const std::vector<GpxPoint> points = ReadGpxTrack(TestData("gpsbabel_track.gpx"));
    // Stops here when the track is missing or cut short; otherwise the comparison could pass on
    // almost no data.
    ASSERT_GT(points.size(), 200u);
    std::ifstream in(TestData("gpsbabel_track.nmea"));
    std::string line;
    // Each sentence kind has its own counter, because every point appears once as RMC and once as
    // GGA: the nth sentence of a kind belongs to the nth point.
    std::size_t rmc = 0;
    std::size_t gga = 0;
    while (std::getline(in, line)) {
        // getline removes only the line feed, so the carriage return of a CR LF line end would
        // otherwise stay in the last field.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::vector<std::string> f = SplitFields(line);
        std::size_t latField = 0;
        std::size_t index = 0;
        if (f[0] == "$GPRMC") {
            // RMC has the time and a status before the latitude, GGA only the time, so the
            // position starts one field later here. Latitude letter, longitude and longitude
            // letter follow in the same order in both.
            latField = 3;
            index = rmc++;
        } else if (f[0] == "$GPGGA") {
            latField = 2;
            index = gga++;
        } else {
            continue;
        }
        // Must come before the lookup below: an extra sentence would otherwise index past the end
        // of the track.
        ASSERT_LT(index, points.size());
        const GpxPoint& p = points[index];
        const double lat = ToDegrees(ParseNmeaAngle(f[latField], f[latField + 1], ANGLE_LATITUDE));
        const double lon = ToDegrees(ParseNmeaAngle(f[latField + 2], f[latField + 3], ANGLE_LONGITUDE));
        // Three decimals of minutes: within half a thousandth of a minute.
        EXPECT_NEAR(lat, p.lat, 0.0005 / 60 + 1e-12) << line;
        EXPECT_NEAR(lon, p.lon, 0.0005 / 60 + 1e-12) << line;

        const std::string latText = FormatNmeaAngle(Rad(p.lat), ANGLE_LATITUDE, 3);
        const std::string lonText = FormatNmeaAngle(Rad(p.lon), ANGLE_LONGITUDE, 3);
        for (const auto& [ours, value, letter, degreeDigits] :
             {std::tuple{latText, f[latField], f[latField + 1], 2}, std::tuple{lonText, f[latField + 2], f[latField + 3], 3}}) {
            // The formatted field has one point, directly after the minutes, so "60." can only
            // mean 60 minutes.
            EXPECT_EQ(ours.find("60."), std::string::npos) << ours;
            if (value.compare(static_cast<std::size_t>(degreeDigits), 2, "60") == 0) {
                // GPSBabel's "5160.000": ours must be the same position with 00 minutes.
                EXPECT_EQ(ours.substr(static_cast<std::size_t>(degreeDigits), 6), "00.000") << ours;
            } else if (!(p.lat == 0.0 || p.lon == 0.0)) {
                // Points with a zero latitude or longitude are left out of the text comparison;
                // their positions were still compared above.
                EXPECT_EQ(ours, value + "," + letter) << line;
            }
        }
    }
    // Together with the bounds check this shows that every point was met in both sentence kinds
    // and none was skipped.
    EXPECT_EQ(rmc, points.size());
    EXPECT_EQ(gga, points.size());
}

// Degree-minute-second texts agree with GeographicLib's GeoConvert.
TEST(FormatAngle, AgreesWithGeoConvert)
{
    std::ifstream in(TestData("geoconvert_dms.txt"));
    ASSERT_TRUE(in.good());
    std::string line;
    int compared = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string latText, lonText, latDms, lonDms;
        int decimals = 0;
        // The columns are separated by whitespace: latitude, longitude, decimals and the two
        // expected texts, which therefore must not contain blanks.
        fields >> latText >> lonText >> decimals >> latDms >> lonDms;
        const double lat = ParseDoublePrefix(latText);
        const double lon = ParseDoublePrefix(lonText);
        // Ours "51<deg> 30' 45\".00N" becomes GeoConvert's "51d30'45.00\"N".
        const auto asGeoConvert = [](std::string text) {
            // The second sign is taken out and put back behind the decimals: 45".00N becomes
            // 45.00N and then 45.00"N. The last character that is neither digit nor point is the
            // hemisphere letter if it ends the text; without a letter the sign goes at the end.
            const std::size_t second = text.find('"');
            if (second != std::string::npos) {
                text.erase(second, 1);
                const std::size_t letter = text.find_last_not_of("0123456789.");
                text.insert(letter == text.size() - 1 ? letter : text.size(), "\"");
            }
            std::string out;
            for (char c : text) {
                if (c == kDegreeSign)
                    out += 'd';
                else if (c != ' ')
                    out += c;
            }
            return out;
        };
        EXPECT_EQ(asGeoConvert(FormatAngle(Rad(lat), ANGLE_LATITUDE, ANGLE_DMS, decimals)), latDms) << line;
        EXPECT_EQ(asGeoConvert(FormatAngle(Rad(lon), ANGLE_LONGITUDE, ANGLE_DMS, decimals)), lonDms) << line;
        // And GeoConvert's text reads back to the position.
        const double tolerance = 0.5 * std::pow(10.0, -decimals) / 3600 + 2e-10;
        EXPECT_NEAR(ToDegrees(ParseAngleText(latDms, ANGLE_LATITUDE)), lat, tolerance) << line;
        EXPECT_NEAR(ToDegrees(ParseAngleText(lonDms, ANGLE_LONGITUDE)), lon, tolerance) << line;
        ++compared;
    }
    // Guards against a data file that opens but holds only comments or too few rows, in which case
    // the loop would check next to nothing.
    EXPECT_GT(compared, 800);
}

}  // namespace

namespace {

// Damaged sentences and typing slips: any bytes read as a finite angle within the type's
// range, never a crash or a NaN.
TEST(AngleText, AnyBytesReadAsAFiniteAngle)
{
    std::mt19937 random(99);
    // Mixes what the parser understands with separators, control characters and high bytes, so
    // near-valid texts turn up often. It holds no zero byte, so these texts never contain one.
    const std::string alphabet = "0123456789.,-+ NSEWnsewg'\"d\xB0:;xX\t\r\n\x01\xFF";
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(0, 24);
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        for (int n = length(random); n > 0; --n)
            text += alphabet[pick(random)];
        // Runs one past each end of the valid types, so the unknown types 0 and 10 meet the same
        // texts.
        for (int type = 0; type <= 10; ++type) {
            const double value = ParseAngleText(text, type);
            ASSERT_TRUE(std::isfinite(value)) << text;
            // One bound serves all types: a full circle plus the quarter turn that type 4
            // subtracts from, about 7.854 radians. It does not check the narrower limit of each
            // type.
            ASSERT_LE(std::fabs(value), 2 * 3.1415926535897932 + kHalfPi + 1e-9) << text;
        }
        for (int type : {ANGLE_LATITUDE, ANGLE_LONGITUDE}) {
            ASSERT_TRUE(std::isfinite(ParseNmeaAngle(text, text, type))) << text;
        }
    }
    // Standard C number parsing accepts "nan" and "inf" as numbers, so these spellings must be
    // turned away explicitly or a non-finite position would result.
    EXPECT_EQ(ParseNmeaAngle("nan00", "N", ANGLE_LATITUDE), 0.0);
    EXPECT_EQ(ParseNmeaAngle("12inf", "N", ANGLE_LATITUDE), 0.0);
}

}  // namespace
