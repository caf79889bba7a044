/*
 * Formats numbers by splitting off the sign, converting the magnitude with std::to_chars, and
 * letting Pad join the two at the requested width. Keeping the sign apart is what lets zeros go
 * between it and the digits.
 */
#include "foundation/CLocaleText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace ctext {

namespace {

std::string Pad(std::string sign, std::string digits, int width, bool zeroPad)
{
    const int length = static_cast<int>(sign.size() + digits.size());
    if (length >= width)
        return sign + digits;
    // With width 6, "-" and "1.5" become "-001.5" zero-padded or "  -1.5" with blanks. Longer text
    // is never cut.
    const std::string fill(static_cast<std::size_t>(width - length), zeroPad ? '0' : ' ');
    return zeroPad ? sign + fill + digits : fill + sign + digits;
}

}  // namespace

std::string Fixed(double value, int decimals, int width, unsigned flags)
{
    // The cap keeps the longest result at 350 characters, within the buffer below, so the
    // conversion's error code is not checked.
    decimals = std::clamp(decimals, 0, 40);
    std::string sign;
    if (std::isnan(value))
        return Pad("", "nan", width, false);
    if (std::signbit(value) && value != 0.0)
        sign = "-";
    else if (flags & kPlusSign)
        sign = "+";
    const double magnitude = std::fabs(value);
    if (std::isinf(magnitude))
        return Pad(sign, "inf", width, false);
    // 309 integer digits at most, a point and 40 decimals.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                      std::chars_format::fixed, decimals);
    return Pad(sign, std::string(buffer, result.ptr), width, (flags & kPadZero) != 0);
}

std::string Int(long long value, int width, bool zeroPad)
{
    // Negating in unsigned arithmetic gives LLONG_MIN its magnitude, 2^63, where signed negation
    // would overflow.
    char buffer[32];
    const unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    return Pad(value < 0 ? "-" : "", std::string(buffer, result.ptr), width, zeroPad);
}

}  // namespace ctext
