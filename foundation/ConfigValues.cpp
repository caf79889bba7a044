/*
 * Splits a settings line at its first '=' and converts the text after it to numbers, without
 * depending on the process locale. Nothing here reports a malformed number: the conversions fall
 * back to zero.
 */
#include "foundation/ConfigValues.h"

#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string>

namespace configvalues {

bool ValueOfLine(std::string_view line, std::string& value)
{
    const auto equals = line.find('=');
    if (equals == std::string_view::npos)
        return false;
    value.assign(line.substr(equals + 1));
    return true;
}

bool IsCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::int32_t ParseInteger(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsCSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    std::int64_t value = 0;
    // Once the value reaches 2^32 further digits are passed over, so the 64-bit product cannot
    // overflow. "99999999999" stops growing at 9999999999 and is then clamped to 2147483647.
    constexpr std::int64_t kLimit = std::int64_t{1} << 32;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        if (value < kLimit)
            value = value * 10 + (text[i] - '0');
    if (negative)
        value = -value;
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

double ParseReal(std::string_view text)
{
    // Created on the first call and kept for later ones; it keeps '.' as the decimal point
    // whatever locale the program sets.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    const std::string copy(text);  // strtod needs a terminated string
    return strtod_l(copy.c_str(), nullptr, cLocale);
}

}  // namespace configvalues
