#include "foundation/CLocaleText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace ctext {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string Pad(std::string sign, std::string digits, int width, bool zeroPad)
{
    const int length = static_cast<int>(sign.size() + digits.size());
    if (length >= width)
        return sign + digits;
    const std::string fill(static_cast<std::size_t>(width - length), zeroPad ? '0' : ' ');
    return zeroPad ? sign + fill + digits : fill + sign + digits;
}

}  // namespace

std::string Fixed(double value, int decimals, int width, unsigned flags)
{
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
    char buffer[32];
    const unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    return Pad(value < 0 ? "-" : "", std::string(buffer, result.ptr), width, zeroPad);
}

long long LeadingInt(std::string_view text, std::size_t* used)
{
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t digitsStart = i;
    long long value = 0;
    constexpr long long kLimit = std::numeric_limits<long long>::max();
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int digit = text[i] - '0';
        value = value > (kLimit - digit) / 10 ? kLimit : value * 10 + digit;
    }
    if (i == digitsStart) {
        if (used)
            *used = 0;
        return 0;
    }
    if (used)
        *used = i;
    return negative ? -value : value;
}

double LeadingDouble(std::string_view text, std::size_t* used)
{
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    double value = 0.0;
    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    // from_chars takes no sign of its own here, and no "inf"/"nan" words: only digits.
    if (first == last || !((*first >= '0' && *first <= '9') || *first == '.')) {
        if (used)
            *used = 0;
        return 0.0;
    }
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec == std::errc::invalid_argument) {
        if (used)
            *used = 0;
        return 0.0;
    }
    if (result.ec == std::errc::result_out_of_range) {
        // Keep strtod's answer: overflow goes to infinity, underflow to zero.
        value = std::numeric_limits<double>::infinity();
        const std::string_view digits(first, static_cast<std::size_t>(result.ptr - first));
        const std::size_t e = digits.find_first_of("eE");
        if (e != std::string_view::npos && e + 1 < digits.size() && digits[e + 1] == '-')
            value = 0.0;
    }
    if (used)
        *used = static_cast<std::size_t>(result.ptr - text.data());
    return negative ? -value : value;
}

}  // namespace ctext
