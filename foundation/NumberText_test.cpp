/*
 * Pins the exact texts and values at the edges of the number conversions: fields too narrow for
 * the value, signs with zero fill, trimming down to nothing, and input that is malformed or out of
 * range. The last test also changes the numeric locale of the whole process for a moment and puts
 * it back.
 */
#include "foundation/NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

namespace {

TEST(FormatFixedWidthReal, ClampsToWhatFits)
{
    struct Case {
        double value;
        int width, decimals;
        bool plus, zeroFill;
        const char* text;
    };
    const Case cases[] = {
        {12345.678, 6, 2, false, false, "999.99"},
        {-12345.678, 6, 2, false, false, "-99.99"},
        {-5, 6, 2, true, true, "-05.00"},
        {5, 6, 2, true, true, "+05.00"},
        {5, 6, 2, false, false, "  5.00"},
        {7.25, 3, 1, true, false, "+0.0"},   // width - decimals < 3 with plus: 0 only
        {-7.25, 3, 1, false, false, "0.0"},  // width - decimals < 3: never below 0
        {7.25, 3, 1, false, false, "7.2"},   // as printf rounds: 7.25 is below 7.25 in binary
        {3.14159, 4, -1, false, false, "3.14"},
        {3.14159, 3, 2, false, false, "  3"},  // too narrow for the decimals
        {1e300, 5, 0, false, true, "99999"},
        {0.5, 0, 2, false, false, ""},
    };
    for (const auto& k : cases)
        EXPECT_EQ(FormatFixedWidthReal(k.value, k.width, k.decimals, k.plus, k.zeroFill), k.text)
            << k.value << " width " << k.width;
}

TEST(FormatFixedWidthInt, ClampsToWhatFits)
{
    EXPECT_EQ(FormatFixedWidthInt(-12345, 3, false, false), "-99");
    EXPECT_EQ(FormatFixedWidthInt(12345, 3, false, false), "999");
    EXPECT_EQ(FormatFixedWidthInt(12345, 3, true, false), "+99");
    EXPECT_EQ(FormatFixedWidthInt(7, 4, true, true), "+007");
    EXPECT_EQ(FormatFixedWidthInt(-7, 4, false, true), "-007");
    EXPECT_EQ(FormatFixedWidthInt(7, 4, false, false), "   7");
    // Twelve nines exceed any int, so both ends of the int range must come through unclamped and
    // only padded.
    EXPECT_EQ(FormatFixedWidthInt(2147483647, 12, false, false), "  2147483647");
    EXPECT_EQ(FormatFixedWidthInt(-2147483647 - 1, 12, false, false), " -2147483648");
}

TEST(TrimTrailingZeros, Cases)
{
    EXPECT_EQ(TrimTrailingZeros("12.500"), "12.5");
    EXPECT_EQ(TrimTrailingZeros("12.000"), "12");
    EXPECT_EQ(TrimTrailingZeros(".000"), "");
    EXPECT_EQ(TrimTrailingZeros("1200"), "1200");
    EXPECT_EQ(TrimTrailingZeros("10.50  "), "10.5");
    EXPECT_EQ(TrimTrailingZeros(""), "");
}

TEST(NumberText, ParsingFollowsTheCLibraryInTheCLocale)
{
    EXPECT_EQ(ParseDoublePrefix("  -12.5e2xyz"), -1250.0);
    EXPECT_EQ(ParseDoublePrefix("+.5"), 0.5);
    // The plus is dropped only when no second sign follows; otherwise this would read as -1.
    EXPECT_EQ(ParseDoublePrefix("+-1"), 0.0);
    EXPECT_EQ(ParseDoublePrefix("1e-999"), 0.0);
    EXPECT_EQ(ParseDoublePrefix("-1e999"), -HUGE_VAL);
    EXPECT_EQ(ParseIntPrefix(" +42.9"), 42);
    EXPECT_EQ(ParseIntPrefix("-"), 0);
    // Only a lower bound is checked: the result must lie above int's range for a caller's clamp to
    // work, whatever the exact saturation value.
    EXPECT_GT(ParseIntPrefix("99999999999999999999999"), 2147483647LL);

    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the string that `old` points to.
    const std::string saved = old ? old : "C";
    // setlocale returns null where this locale is not installed, and the check is then skipped
    // without failing.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        const double value = ParseDoublePrefix("1.25");
        const std::string text = FormatFixedWidthReal(1.25, 5, 2, false, false);
        // Both results are taken under the comma locale, and the old one is restored before the
        // checks.
        std::setlocale(LC_NUMERIC, saved.c_str());
        EXPECT_EQ(value, 1.25);
        EXPECT_EQ(text, " 1.25");
    }
}

}  // namespace
