// The keystroke engine of the number fields as tables of (text, selection, key) to (text,
// caret); '*' stands for the degree sign.
#include "controls/NumberKeys.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Writes the unit as a single byte, matching the one that Gyro sets, so positions in the tables
// count it as one character.
std::string D(std::string text)
{
    for (char& c : text)
        if (c == '*')
            c = '\xB0';
    return text;
}

// Leaves the other defaults: negative values allowed, no range checks, no unit. Free(12, 3) has
// its point at index 8 at the latest.
NumberFormat Free(int width, int decimals)
{
    NumberFormat f;
    f.width = width;
    f.decimals = decimals;
    return f;
}

// Same measures as Free, but full-width text in which digits overwrite.
NumberFormat Fixed(int width, int decimals)
{
    NumberFormat f = Free(width, decimals);
    f.leadingZeros = true;
    return f;
}

// Width 5 with one decimal puts the point at index 3, as in "045.0". The unit is not part of the
// width, so a complete text has six characters. The minimum stays at its default 0.0, which makes
// the range 0 to 359.9.
NumberFormat Gyro()
{
    NumberFormat f = Fixed(5, 1);
    f.allowNegative = false;
    f.minimumCheck = f.maximumCheck = true;
    f.maximum = 359.9;
    f.unit = "\xB0";
    return f;
}

// Three integer digits and one decimal, so 999.9 is the largest value. There is no maximum check:
// larger numbers fail on the width alone.
NumberFormat Speed()
{
    NumberFormat f = Free(5, 1);
    f.allowNegative = false;
    f.minimumCheck = true;
    return f;
}

// Works on a copy of any format. The sign uses one of the places before the point, so
// Plus(Free(12, 3)) holds seven integer digits.
NumberFormat Plus(NumberFormat f)
{
    f.plusSign = true;
    return f;
}

NumberFormat Int(int width)
{
    NumberFormat f = Free(width, 0);
    f.integer = true;
    return f;
}

// Only the maximum is checked; negative values remain allowed.
NumberFormat IntMax(int width, int maximum)
{
    NumberFormat f = Int(width);
    f.maximumCheck = true;
    f.maximum = maximum;
    return f;
}

// One row: the starting field, the keys, and the text and caret they lead to.
struct Case {
    NumberFormat format;
    const char* text;
    int selStart, selEnd;
    const char* keys;      // typed one after the other
    const char* expected;  // nullptr: the last key is refused
    // Not looked at in rows whose last key is refused; those carry a 0 here.
    int caret;
};

}  // namespace

// Runs each row through Key alone, one character at a time, so later keys act on what earlier ones
// left behind.
TEST(NumberKeys, KeysTable)
{
    // Two rows traced. "360" over a whole heading first leaves "36" and the unit; the last digit
    // then makes "360.", which reads as 360 and exceeds 359.9. ".5" after "123" in a speed field
    // works because the caret at 3 equals the point position; the result "123.5" fills the width,
    // so a further digit is refused.
    const Case cases[] = {
        // Fixed format: digits overwrite, the point shifts what was typed before it.
        {Fixed(12, 3), "00000000.000", 0, 0, "12.", "00000012.000", 9},
        {Fixed(12, 3), "00000000.000", 0, 0, "12345678", "12345678.000", 9},
        {Fixed(12, 3), "00000012.000", 9, 9, "\b", "00000010.000", 7},
        {Fixed(12, 3), "00000012.000", 10, 10, ".", nullptr, 0},
        {Fixed(12, 3), "00000012.000", 0, 0, "-", "-0000012.000", 1},
        // After the whole text was replaced, the point completes the integer part.
        {Fixed(12, 3), "00000012.500", 0, 12, "7.", "00000007.000", 9},
        // Headings: 360 is refused at its last digit; the degree sign stays behind.
        {Gyro(), "045.0*", 0, 6, "36", "36*", 2},
        {Gyro(), "045.0*", 0, 6, "360", nullptr, 0},
        {Gyro(), "045.0*", 0, 0, "27", "275.0*", 2},
        {Gyro(), "045.0*", 0, 0, "3", "345.0*", 1},
        {Gyro(), "045.0*", 0, 0, "-", nullptr, 0},
        {Gyro(), "045.0*", 2, 2, "9", "049.0*", 4},
        // Speeds: never negative, never wider than the field.
        {Speed(), "12.5", 0, 0, "-", nullptr, 0},
        {Speed(), "", 0, 0, "123", "123", 3},
        {Speed(), "123", 3, 3, "4", nullptr, 0},
        {Speed(), "123", 3, 3, ".5", "123.5", 5},
        {Speed(), "123.5", 5, 5, "6", nullptr, 0},
        // Free format: one point, decimals stop at the count.
        {Free(12, 3), "12.5", 4, 4, ".", nullptr, 0},
        {Free(12, 3), "12.5", 1, 1, ".", "12.5", 3},
        {Free(12, 3), "12.500", 6, 6, "1", nullptr, 0},
        {Free(12, 3), "12.5", 4, 4, "25", "12.525", 6},
        {Free(12, 3), "", 0, 0, ".5", "0.5", 3},
        {Free(12, 3), "1234", 2, 2, ".", "12.34", 3},
        {Free(12, 3), "12345678.5", 8, 8, "9", nullptr, 0},
        {Free(12, 3), "1234567.5", 7, 7, "9", "12345679.5", 8},
        // Signs: "-" in front, never over a digit.
        {Free(12, 3), "12.5", 0, 0, "-", "-12.5", 1},
        {Free(12, 3), "-12.5", 0, 0, "-", "-12.5", 1},
        {Free(12, 3), "12.5", 1, 1, "-", nullptr, 0},
        {Plus(Free(12, 3)), "", 0, 0, "5", "+5", 2},
        {Plus(Free(12, 3)), "+5", 0, 0, "+", "+5", 1},
        // Backspace in free format.
        {Free(12, 3), "12.5", 4, 4, "\b", "12.", 3},
        {Free(12, 3), "12.5", 1, 1, "\b", "2.5", 0},
        {Free(12, 3), "-5.25", 2, 2, "\b", "-0.25", 1},
        {Speed(), "5.2", 1, 1, "\b", "0.2", 0},
        {Plus(Free(12, 3)), "+12.5", 1, 1, "\b", "+12.5", 0},
        {Free(12, 3), "12.5", 0, 0, "\b", nullptr, 0},
        {Free(12, 3), "12.5", 0, 2, "\b", ".5", 0},
        // Blank moves the caret, skipping the point.
        {Free(12, 3), "12.5", 1, 1, " ", "12.5", 3},
        // Integers: range checked per digit, free and fixed formats.
        {IntMax(5, 100), "99", 2, 2, "9", nullptr, 0},
        {IntMax(5, 100), "10", 2, 2, "0", "100", 3},
        {Int(5), "12345", 5, 5, "6", nullptr, 0},
        {Int(5), "123", 3, 3, "\b", "12", 2},
        {Int(5), "", 0, 0, "-7", "-7", 2},
        {Int(5), "7", 0, 0, "a", nullptr, 0},
    };
    for (const Case& c : cases) {
        const CNumberKeys keys(c.format);
        MaskedText field{D(c.text), c.selStart, c.selEnd};
        SCOPED_TRACE(std::string(c.text) + " keys " + c.keys);
        bool accepted = true;
        // Taken before each key, so a refusal can be compared with the field just before it, not
        // with the row's start.
        MaskedText beforeLast;
        for (const char* k = c.keys; *k; ++k) {
            beforeLast = field;
            accepted = keys.Key(field, *k);
            if (!accepted)
                break;
        }
        if (!c.expected) {
            EXPECT_FALSE(accepted);
            // A refusal must leave the whole field alone, not just its text.
            EXPECT_EQ(field, beforeLast);
            continue;
        }
        EXPECT_TRUE(accepted);
        EXPECT_EQ(field.text, D(c.expected));
        // Both ends at the caret: no selection may remain after an accepted key.
        EXPECT_EQ(field.selStart, c.caret);
        EXPECT_EQ(field.selEnd, c.caret);
    }
}

// Checks that what stays behind after a cut is still a number the field can show, in each kind of
// format.
TEST(NumberKeys, CutAndDelete)
{
    std::string clip;
    const CNumberKeys integers(Int(5));
    // The whole number is selected, so a zero takes its place instead of an empty text.
    MaskedText field{"5", 0, 1};
    ASSERT_TRUE(integers.Cut(field, clip));
    EXPECT_EQ(clip, "5");
    EXPECT_EQ(field.text, "0");

    const CNumberKeys fixed(Fixed(12, 3));
    // Positions 6 to 9 hold "12.3"; each takes the character a zero value has there, so the point
    // at 8 stays and "45" is untouched.
    field = {"00000012.345", 6, 10};
    ASSERT_TRUE(fixed.Cut(field, clip));
    EXPECT_EQ(clip, "12.3");
    EXPECT_EQ(field.text, "00000000.045");
    EXPECT_EQ(field.Caret(), 6);

    const CNumberKeys free(Free(12, 3));
    // Removing "12" leaves "-.5", and a 0 goes in between sign and point.
    field = {"-12.5", 1, 3};
    ASSERT_TRUE(free.Cut(field, clip));
    EXPECT_EQ(field.text, "-0.5");
    field = {"12.5", 0, 2};
    ASSERT_TRUE(free.Cut(field, clip));
    EXPECT_EQ(field.text, "0.5");

    const CNumberKeys gyro(Gyro());
    // The selection reaches over the unit, yet Cut clamps it to the number and puts the unit back.
    field = {D("045.0*"), 0, 6};
    ASSERT_TRUE(gyro.Cut(field, clip));
    EXPECT_EQ(field.text, D("000.0*"));

    // Delete at the start of an unselected field does nothing; with a selection it cuts.
    field = {"12.5", 0, 0};
    EXPECT_FALSE(free.Delete(field, clip));
    // The heading cut above left "045.0" in clip, so an empty string shows that Delete clears it
    // even when it removes nothing.
    EXPECT_TRUE(clip.empty());
    field = {"12.5", 3, 4};
    ASSERT_TRUE(free.Delete(field, clip));
    EXPECT_EQ(clip, "5");
    // The point stays although no decimals follow it.
    EXPECT_EQ(field.text, "12.");
}

// Accepted rows show the pasted number rewritten in the field's own format; refused rows must
// leave text and selection as they were.
TEST(NumberKeys, PasteTable)
{
    struct PasteCase {
        NumberFormat format;
        const char* text;
        int selStart, selEnd;
        const char* clip;
        const char* expected;  // nullptr: refused
    };
    // The refusals come from different checks. "abc", "1e5" and "1.2.3" are no plain numbers, and
    // "2.5" has a point that an integer field does not take. 1234.5 and 1234567 are numbers that
    // the width cannot show. 400 fits its width but exceeds 359.9, and "2705" is longer than the
    // three selected places.
    const PasteCase cases[] = {
        {Free(12, 3), "12.5", 0, 4, "3.75", "3.750"},
        {Free(12, 3), "12.5", 0, 4, " -3.75\r\n", "-3.750"},
        {Free(12, 3), "n/a", 0, 0, "7", "7.000"},
        {Free(12, 3), "12.5", 4, 4, "25", "12.525"},
        {Gyro(), "045.0*", 0, 3, "270", "270.0*"},
        {Gyro(), "045.0*", 0, 6, "90", "090.0*"},
        {Gyro(), "045.0*", 0, 6, "90*", "090.0*"},
        {Int(5), "5", 0, 1, "-42", "-42"},
        // Bad text, a number cut short or clamped, out of range or of sign: refused.
        {Free(12, 3), "12.5", 0, 4, "abc", nullptr},
        {Free(12, 3), "12.5", 0, 4, "1e5", nullptr},
        {Free(12, 3), "12.5", 0, 4, "", nullptr},
        {Free(12, 3), "12.5", 0, 4, "1.2.3", nullptr},
        {Speed(), "12.5", 0, 4, "-3", nullptr},
        {Speed(), "12.5", 0, 4, "1234.5", nullptr},
        {Gyro(), "045.0*", 0, 6, "400", nullptr},
        {Gyro(), "045.0*", 0, 3, "2705", nullptr},
        {Int(5), "5", 0, 1, "2.5", nullptr},
        {Int(5), "5", 0, 1, "1234567", nullptr},
    };
    for (const PasteCase& c : cases) {
        const CNumberKeys keys(c.format);
        MaskedText field{D(c.text), c.selStart, c.selEnd};
        const MaskedText before = field;
        SCOPED_TRACE(std::string(c.text) + " <- " + c.clip);
        // The clip goes through D too, so "90*" brings the unit along and Paste has to strip it.
        const bool accepted = keys.Paste(field, D(c.clip));
        if (!c.expected) {
            EXPECT_FALSE(accepted);
            EXPECT_EQ(field, before);
        } else {
            EXPECT_TRUE(accepted);
            // Only the text is compared; the caret after a paste is not covered here.
            EXPECT_EQ(field.text, D(c.expected));
        }
    }
}

// Showing a value, reading it and showing it again must give the same text, or a field would drift
// each time it is read and rewritten.
TEST(NumberKeys, ValuesReadBackAsWritten)
{
    const NumberFormat formats[] = {Free(12, 3), Fixed(12, 3), Gyro(), Speed(), Plus(Free(8, 2)), Int(5)};
    // Chosen to touch the edges: 0.0005 is half the last place at three decimals, and -12345.678
    // is too wide for several of the formats.
    const double values[] = {0.0, 1.0, -1.0, 12.345, 359.9, 99.9, 999.9, -12345.678, 0.0005};
    for (const NumberFormat& f : formats) {
        const CNumberKeys keys(f);
        for (double v : values) {
            // Clamped values cannot read back as themselves, so they are left out.
            if (!keys.Fits(v))
                continue;
            const std::string shown = keys.ValueText(v);
            EXPECT_EQ(keys.ValueText(keys.Read(shown)), shown) << v;
            // The 1e-12 belongs to the real formats only, where it absorbs binary rounding;
            // integers get exactly 0.5.
            EXPECT_NEAR(keys.Read(shown), v, f.integer ? 0.5 : 0.5 * std::pow(10.0, -f.decimals) + 1e-12) << v;
        }
    }
    // A value the width would clamp does not fit: 1234.5 in a speed field is no 999.9.
    EXPECT_FALSE(CNumberKeys(Speed()).Fits(1234.5));
    // The widest speed, with all five characters in use.
    EXPECT_TRUE(CNumberKeys(Speed()).Fits(999.9));
}
