/*
 * Cuts a received line into views of its fields and turns a field into a number, character, angle
 * or time when asked. Split records where the fields start and end, then cuts the checksum tail
 * and stores the views; the readers go through Text, which checks the index and strips blanks. The
 * number readers pass that text to NumberOf and return their marker when nothing is left. No
 * characters are copied, so the sentence's storage must stay alive and unchanged while the fields
 * are read.
 */
#include "instruments/SentenceFields.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

#include "foundation/AngleText.h"
#include "foundation/DateTimeText.h"
#include "foundation/NumberText.h"

namespace {

constexpr bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

constexpr bool IsNumberChar(char c)
{
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == '?';
}

// The number inside a field: junk in front is skipped (never the field behind), the number
// ends at the first character that cannot belong to it. Empty when the field holds none or
// holds "?", the marker of a value the sender does not know.
std::string_view NumberOf(std::string_view field)
{
    std::size_t i = 0;
    while (i < field.size() && !IsNumberChar(field[i]))
        ++i;
    std::size_t j = i;
    while (j < field.size() && IsNumberChar(field[j]))
        ++j;
    const std::string_view number = field.substr(i, j - i);
    // One "?" anywhere in the run voids it: "12?" gives no number, while "x9.5" gives "9.5".
    return number.find('?') == std::string_view::npos ? number : std::string_view();
}

}  // namespace

void CSentenceFields::Split(std::string_view sentence)
{
    // One pass: the line ends at the first CR or LF, each field at the comma behind it.
    const char* const begin = sentence.data();
    const char* const stop = begin + sentence.size();
    std::array<const char*, kMaxFields> starts;
    std::array<const char*, kMaxFields> ends;
    int count = 0;
    const char* p = begin;
    // An empty sentence opens no field; for any other, count is at least 1, so ends[count - 1]
    // below stays in range.
    if (p != stop)
        starts[count++] = p;
    bool lastEnded = false;
    for (; p != stop && *p != '\r' && *p != '\n'; ++p) {
        if (*p != ',')
            continue;
        // A comma closes the open field and opens the next. With all 64 open, the first further
        // comma closes field 63 and later ones change nothing.
        if (count < kMaxFields) {
            ends[count - 1] = p;
            starts[count++] = p + 1;
        } else if (!lastEnded) {
            ends[count - 1] = p;
            lastEnded = true;
        }
    }
    if (count > 0 && !lastEnded)
        ends[count - 1] = p;
    std::size_t n = static_cast<std::size_t>(p - begin);
    // A checksum tail "*hh" of a "$" sentence is not part of the last field.
    if (n >= 3 && begin[0] == '$' && begin[n - 3] == '*')
        n -= 3;
    m_line = std::string_view(begin, n);
    const char* const end = begin + n;
    m_count = 0;
    if (n == 0)
        return;
    // The positions were taken before the checksum was cut: a field starting behind the cut is
    // dropped, and one reaching over it is shortened, so "A*1F" reads "A". A start right at the
    // cut still counts, as the empty last field of "$X,*00".
    for (int i = 0; i < count && starts[i] <= end; ++i) {
        const char* fieldEnd = ends[i] < end ? ends[i] : end;
        m_fields[m_count++] = std::string_view(starts[i], static_cast<std::size_t>(fieldEnd - starts[i]));
    }
}

std::string_view CSentenceFields::Text(int index) const
{
    if (index < 0 || index >= m_count)
        return {};
    std::string_view field = m_fields[index];
    while (!field.empty() && IsBlank(field.front()))
        field.remove_prefix(1);
    while (!field.empty() && IsBlank(field.back()))
        field.remove_suffix(1);
    return field;
}

double CSentenceFields::Double(int index) const
{
    const std::string_view number = NumberOf(Text(index));
    return number.empty() ? DBL_MAX : ParseDoublePrefix(number);
}

int CSentenceFields::Int(int index) const
{
    const std::string_view number = NumberOf(Text(index));
    if (number.empty())
        return INT_MAX;
    return static_cast<int>(std::clamp<long long>(ParseIntPrefix(number), INT_MIN, INT_MAX));
}

std::uint32_t CSentenceFields::UInt(int index) const
{
    const std::string_view number = NumberOf(Text(index));
    if (number.empty())
        return 0xFFFFFFFFu;
    const double value = std::trunc(ParseDoublePrefix(number));
    // Written as a negated range so that NaN fails too. Going through long long lets a negative
    // value wrap: -7 becomes 4294967289.
    if (!(value >= -2147483648.0 && value <= 4294967295.0))
        return 0xFFFFFFFFu;
    return static_cast<std::uint32_t>(static_cast<long long>(value));
}

std::int16_t CSentenceFields::Short(int index) const
{
    const std::string_view number = NumberOf(Text(index));
    if (number.empty())
        return 0x7FFF;
    const long long value = ParseIntPrefix(number);
    return value < -32768 || value > 32767 ? std::int16_t{0x7FFF} : static_cast<std::int16_t>(value);
}

char CSentenceFields::Char(int index) const
{
    const std::string_view field = Text(index);
    return field.empty() ? char{127} : field.front();
}

double CSentenceFields::Latitude(int index) const
{
    return ParseNmeaAngle(Text(index), Text(index + 1), ANGLE_LATITUDE);
}

double CSentenceFields::Longitude(int index) const
{
    return ParseNmeaAngle(Text(index), Text(index + 1), ANGLE_LONGITUDE);
}

double CSentenceFields::Time(int index) const
{
    return ParseHhmmss(Text(index));
}
