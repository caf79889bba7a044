/*
 * Converts between text and numbers with from_chars and to_chars, which take no notice of the
 * locale. Both fixed-width formatters work the same way: they build the widest texts a field can
 * show, read those back with the parsers here to get the limits, clamp the value, then format and
 * pad it. PadToWidth never shortens a text, so the clamp has to come before the formatting.
 */
#include "foundation/NumberText.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <system_error>

namespace {

constexpr bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view SkipSpace(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    return text.substr(i);
}

// Pads a signed number text to the width as printf does: zeros after the sign with zero fill
// (finite numbers only), else blanks in front.
std::string PadToWidth(std::string text, int width, bool zeroFill, bool finite)
{
    if (width <= 0 || text.size() >= static_cast<std::size_t>(width))
        return text;
    const std::size_t pad = static_cast<std::size_t>(width) - text.size();
    if (zeroFill && finite) {
        // Zeros go in behind a sign: "-5.00" in width 6 becomes "-05.00", not "0-5.00".
        const std::size_t at = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
        text.insert(at, pad, '0');
    } else {
        text.insert(0, pad, ' ');
    }
    return text;
}

}  // namespace

double ParseDoublePrefix(std::string_view text)
{
    text = SkipSpace(text);
    // from_chars takes no leading '+'; atof does, once.
    if (text.size() > 1 && text[0] == '+' && text[1] != '+' && text[1] != '-')
        text.remove_prefix(1);
    double value = 0.0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    // On a range error from_chars leaves `value` alone but still sets r.ptr past the number it
    // matched, so the sign and the exponent are read from that text: "-1e999" gives -HUGE_VAL,
    // "1e-999" gives 0.
    if (r.ec == std::errc::result_out_of_range) {
        const std::string_view used(text.data(), r.ptr - text.data());
        const bool negative = !used.empty() && used[0] == '-';
        const std::size_t e = used.find_first_of("eE");
        const bool tiny = e != std::string_view::npos && e + 1 < used.size() && used[e + 1] == '-';
        value = tiny ? 0.0 : HUGE_VAL;
        return negative ? -value : value;
    }
    return r.ec == std::errc() ? value : 0.0;
}

long long ParseIntPrefix(std::string_view text)
{
    text = SkipSpace(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // With `value` held to a sixteenth of the range, value * 10 + 9 cannot overflow, and further
    // digits leave it at the limit.
    constexpr long long kLimit = LLONG_MAX / 16;
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min(kLimit, value * 10 + (text[i] - '0'));
    return negative ? -value : value;
}

std::string FormatFixedDecimals(double value, int decimals)
{
    if (decimals < 0)
        decimals = 6;
    decimals = std::min(decimals, 500);  // beyond any digit a double holds
    // The largest double has 309 digits before the point; with a sign, the point and 500 decimals
    // that is 811 characters, so to_chars cannot run out of room.
    char text[900];
    const auto r = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed,
                                 decimals);
    return std::string(text, r.ptr);
}

std::string FormatFixedWidthReal(double value, int width, int decimals, bool plus,
                                 bool zeroFill)
{
    if (width <= 0)
        return {};
    if (decimals < 0)
        decimals = 2;
    // Decimals need at least one digit and the point in front of them. This also keeps the point
    // off the first place, which a sign overwrites below.
    if (width < decimals + 2)
        decimals = 0;

    std::string widest(static_cast<std::size_t>(width), '9');
    if (decimals > 0)
        widest[static_cast<std::size_t>(width - decimals - 1)] = '.';
    std::string top = widest;
    if (plus)
        top[0] = '+';
    double upper = ParseDoublePrefix(top);
    double lower = 0.0;
    // In width 3 with 1 decimal a minus would leave "-.9", with no digit before the point, so the
    // lower limit stays 0.
    if (width - decimals >= 3) {
        widest[0] = '-';
        lower = ParseDoublePrefix(widest);
    } else if (plus) {
        upper = 0.0;
    }

    // An infinity becomes one of the limits; a NaN fails both comparisons and goes on unclamped.
    if (value > upper)
        value = upper;
    if (value < lower)
        value = lower;
    std::string text = FormatFixedDecimals(value, decimals);
    // to_chars writes -0.0 with its minus, so the sign bit is tested: value >= 0 would put a plus
    // in front of that minus.
    if (plus && !std::signbit(value))
        text.insert(0, 1, '+');
    return PadToWidth(std::move(text), width, zeroFill, std::isfinite(value));
}

std::string FormatFixedWidthInt(int value, int width, bool plus, bool zeroFill)
{
    const std::size_t n = static_cast<std::size_t>(std::max(width, 0));
    std::string widest(n, '9');
    std::string top = widest;
    if (plus && !top.empty())
        top[0] = '+';
    if (!widest.empty())
        widest[0] = '-';
    // Wide fields have limits beyond int: width 12 reads as 999999999999 and is cut to INT_MAX, so
    // no int is changed there. A lone "-" in width 1 reads as 0, which turns negative values into
    // 0.
    const long long upper = std::clamp<long long>(ParseIntPrefix(top), INT_MIN, INT_MAX);
    const long long lower = std::clamp<long long>(ParseIntPrefix(widest), INT_MIN, INT_MAX);
    // std::clamp is undefined when its lower bound lies above its upper one; the max rules that
    // out.
    value = static_cast<int>(std::clamp<long long>(value, lower, std::max(lower, upper)));

    char digits[16];
    const auto r = std::to_chars(digits, digits + sizeof digits, value);
    std::string text(digits, r.ptr);
    if (plus && value >= 0)
        text.insert(0, 1, '+');
    return PadToWidth(std::move(text), width, zeroFill, true);
}

std::string TrimTrailingZeros(std::string_view text)
{
    if (text.find('.') == std::string_view::npos)
        return std::string(text);
    std::size_t n = text.size();
    // The loop stops at the point, so zeros before it survive: "100.0" becomes "100". From ".000"
    // only "." is left, which the next step drops.
    while (n > 1 && (text[n - 1] == '0' || text[n - 1] == ' '))
        --n;
    if (n > 0 && text[n - 1] == '.')
        --n;
    return std::string(text.substr(0, n));
}
