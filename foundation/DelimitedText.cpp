#include "foundation/DelimitedText.h"

#include "foundation/NumberText.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

// The guillemet escapes of text fields, as Windows-1252 bytes.
constexpr std::string_view kEscapeCr = "\xAB" "CR>" "\xBB";
constexpr std::string_view kEscapeLf = "\xAB" "LF>" "\xBB";
constexpr std::string_view kEscapeSeparator = "\xAB" "COMMA>" "\xBB";

constexpr double kSmallestNormalDouble = 2.2250738585072014e-308;  // written as "not set" too

constexpr bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The characters a numeric field is made of. No upper-case 'E': the program never writes an
// exponent, and a field that has one reads only up to it.
constexpr bool IsNumberChar(char c)
{
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == '?';
}

constexpr char kHexUpper[] = "0123456789ABCDEF";

}  // namespace

CDelimitedText::CDelimitedText()
{
    SetSeparator(',');
}

void CDelimitedText::SetSeparator(char separator)
{
    m_separator = separator;
    m_separatorText.assign(1, separator);
    m_joinText.assign(1, separator);
    m_joinText += ' ';
}

void CDelimitedText::SetText(std::string_view text)
{
    m_line.assign(text);
    m_borrowing = false;
    m_borrowed = {};
    m_pos = 0;
    m_end = m_line.size();
    CheckSentence();
    m_endReached = false;
}

void CDelimitedText::SetText(const char* text)
{
    SetText(text ? std::string_view(text) : std::string_view());
}

void CDelimitedText::BorrowText(std::string_view text)
{
    m_borrowing = true;
    m_borrowed = text;
    m_pos = 0;
    m_end = text.size();
    CheckSentence();
    m_endReached = false;
}

namespace {

// A "$" sentence ending in "*HH": its checksum is tested and the three bytes cut.
bool HasDollarChecksum(std::string_view line)
{
    const std::size_t n = line.size();
    return n >= 3 && line[0] == '$' && line[n - 3] == '*';
}

bool IsDollarChecksumValid(std::string_view line)
{
    const std::size_t n = line.size();
    const unsigned sum = static_cast<unsigned>(CalcNmeaChecksum(line));
    return line[n - 2] == kHexUpper[(sum >> 4) & 0xF] && line[n - 1] == kHexUpper[sum & 0xF];
}

}  // namespace

void CDelimitedText::CheckSentence()
{
    if (m_borrowing) {
        // The borrowed line is narrowed, never changed; only a line end inside it makes the
        // reader take a copy of its own.
        std::string_view line = m_borrowed.substr(m_pos, m_end - m_pos);
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
            line.remove_suffix(1);
        if (FindLineEnd(line) == std::string_view::npos) {
            m_checksumValid = HasDollarChecksum(line) && IsDollarChecksumValid(line);
            if (HasDollarChecksum(line))
                line.remove_suffix(3);
            m_borrowed = line;
            m_pos = 0;
            m_end = line.size();
            return;
        }
        m_line.assign(line);
        m_borrowing = false;
        m_borrowed = {};
        m_pos = 0;
        m_end = m_line.size();
    }
    Compact();
    // Line ends are nearly always at the end only; anywhere else they go too.
    while (!m_line.empty() && (m_line.back() == '\r' || m_line.back() == '\n'))
        m_line.pop_back();
    if (FindLineEnd(m_line) != std::string::npos)
        std::erase_if(m_line, [](char c) { return c == '\r' || c == '\n'; });
    m_end = m_line.size();

    // Only "$" sentences carry a checksum this class tests and cuts; AIS ("!") lines keep
    // theirs, the AIS decoder tests it on the raw line.
    if (HasDollarChecksum(m_line)) {
        m_checksumValid = IsDollarChecksumValid(m_line);
        m_line.resize(m_line.size() - 3);
        m_end = m_line.size();
    } else {
        m_checksumValid = false;
    }
}

// ---- writing ----

void CDelimitedText::Compact()
{
    if (m_borrowing) {
        m_line.assign(GetText());
        m_borrowing = false;
        m_borrowed = {};
        m_pos = 0;
        m_end = m_line.size();
        return;
    }
    if (m_pos != 0 || m_end != m_line.size()) {
        m_line = m_line.substr(m_pos, m_end - m_pos);
        m_pos = 0;
        m_end = m_line.size();
    }
}

void CDelimitedText::BeginAppend()
{
    Compact();
    if (!m_line.empty())
        m_line += m_joinText;
}

void CDelimitedText::EndAppendNotSet()
{
    // An empty first field still needs something before the separator that follows it.
    if (m_line.empty())
        m_line += ' ';
    m_end = m_line.size();
}

const std::string& CDelimitedText::AppendNumber(std::string_view digits)
{
    m_line += digits;
    m_end = m_line.size();
    return m_line;
}

const std::string& CDelimitedText::AppendBool(bool value)
{
    return AppendInt(value ? 1 : 0);
}

const std::string& CDelimitedText::AppendInt(int value)
{
    BeginAppend();
    if (value == INT_MAX || value == INT_MIN) {
        EndAppendNotSet();
        return m_line;
    }
    char text[16];
    const auto r = std::to_chars(text, text + sizeof text, value);
    return AppendNumber(std::string_view(text, r.ptr - text));
}

const std::string& CDelimitedText::AppendLong(std::int32_t value)
{
    return AppendInt(value);
}

const std::string& CDelimitedText::AppendUInt(std::uint32_t value)
{
    BeginAppend();
    if (value == 0xFFFFFFFFu) {
        EndAppendNotSet();
        return m_line;
    }
    char text[16];
    const auto r = std::to_chars(text, text + sizeof text, value);
    return AppendNumber(std::string_view(text, r.ptr - text));
}

const std::string& CDelimitedText::AppendDouble(double value, int decimals)
{
    BeginAppend();
    // Infinities and NaN are no values a reader could use; they travel as "not set" too.
    if (value == DBL_MAX || value == kSmallestNormalDouble || !std::isfinite(value)) {
        EndAppendNotSet();
        return m_line;
    }
    return AppendNumber(FormatFixedDecimals(value, decimals));
}

const std::string& CDelimitedText::AppendText(std::string_view text, bool quote)
{
    BeginAppend();
    if (text.empty()) {
        EndAppendNotSet();
        return m_line;
    }
    // A text that begins with a quote is quoted whatever the caller asked: a reader would
    // otherwise take it for a quoted field and run on into the fields behind it.
    quote = quote || text[0] == '"';
    if (quote)
        m_line += '"';
    for (const char c : text) {
        if (c == '\r')
            m_line += kEscapeCr;
        else if (c == '\n')
            m_line += kEscapeLf;
        else if (c == m_separator)
            m_line += kEscapeSeparator;
        else if (c == '"' && quote)
            m_line += "\"\"";  // read back as one quote
        else
            m_line += c;
    }
    if (quote)
        m_line += '"';
    m_end = m_line.size();
    return m_line;
}

const std::string& CDelimitedText::AppendText(const char* text, bool quote)
{
    return AppendText(text ? std::string_view(text) : std::string_view(), quote);
}

const std::string& CDelimitedText::GetTextCrLf()
{
    Compact();
    if (!m_line.empty())
        m_line += "\r\n";
    m_end = m_line.size();
    return m_line;
}

const std::string& CDelimitedText::GetTextLf()
{
    Compact();
    if (!m_line.empty())
        m_line += '\n';
    m_end = m_line.size();
    return m_line;
}

int CDelimitedText::CountFields() const
{
    const std::string_view rest = GetText();
    if (rest.empty())
        return 0;
    return 1 + static_cast<int>(std::count(rest.begin(), rest.end(), m_separator));
}

// ---- reading ----

void CDelimitedText::DropLeadingSpace()
{
    // A blank or tab separator is never taken for white space: empty fields must stay fields.
    const std::string_view line = Text();
    while (m_pos < m_end && IsSpace(line[m_pos]) && line[m_pos] != m_separator)
        ++m_pos;
}

void CDelimitedText::DropTrailingSpace()
{
    const std::string_view line = Text();
    while (m_end > m_pos && IsSpace(line[m_end - 1]) && line[m_end - 1] != m_separator)
        --m_end;
}

bool CDelimitedText::StartField()
{
    DropLeadingSpace();
    if (m_pos >= m_end) {
        m_endReached = true;
        return false;
    }
    return true;
}

std::string_view CDelimitedText::TakeField(bool& quoted)
{
    const std::string_view line = Text().substr(0, m_end);
    std::string_view field;
    quoted = line[m_pos] == '"';
    if (quoted) {
        const std::size_t start = m_pos + 1;
        std::size_t i = start;
        while (i < m_end) {
            if (line[i] == '"') {
                if (i + 1 < m_end && line[i + 1] == '"') {
                    i += 2;  // a doubled quote inside the text
                    continue;
                }
                break;
            }
            ++i;
        }
        field = line.substr(start, i - start);
        if (i < m_end)
            ++i;  // the closing quote
        // Anything between the closing quote and the separator is dropped with the field.
        const std::size_t sep = line.find(m_separator, i);
        m_pos = sep == std::string_view::npos ? m_end : sep;
    } else {
        const std::size_t sep = line.find(m_separator, m_pos);
        const std::size_t stop = sep == std::string_view::npos ? m_end : sep;
        field = line.substr(m_pos, stop - m_pos);
        m_pos = stop;
    }
    DropLeadingSpace();
    if (m_pos < m_end && line[m_pos] == m_separator)
        ++m_pos;
    DropTrailingSpace();
    return field;
}

std::string CDelimitedText::ReadText()
{
    return std::string(ReadTextView());
}

std::string_view CDelimitedText::ReadTextView()
{
    if (!StartField())
        return {};
    bool quoted = false;
    const std::string_view field = TakeField(quoted);

    if (field.find('\xAB') == std::string_view::npos &&
        (!quoted || field.find('"') == std::string_view::npos))
        return field;

    std::string& text = m_unescaped;
    text.clear();
    text.reserve(field.size());
    for (std::size_t i = 0; i < field.size();) {
        const std::string_view rest = field.substr(i);
        if (rest[0] == '\xAB') {
            if (rest.starts_with(kEscapeCr)) {
                text += '\r';
                i += kEscapeCr.size();
                continue;
            }
            if (rest.starts_with(kEscapeLf)) {
                text += '\n';
                i += kEscapeLf.size();
                continue;
            }
            if (rest.starts_with(kEscapeSeparator)) {
                text += m_separator;
                i += kEscapeSeparator.size();
                continue;
            }
        } else if (quoted && rest[0] == '"' && rest.size() > 1 && rest[1] == '"') {
            text += '"';
            i += 2;
            continue;
        }
        text += rest[0];
        ++i;
    }
    return text;
}

std::string_view CDelimitedText::TakeNumber()
{
    if (!StartField())
        return {};
    if (Text()[m_pos] == m_separator) {  // an empty field
        ++m_pos;
        return {};
    }
    // The number is looked for inside this field only: text or junk in a field never moves
    // the reader on into the fields behind it.
    bool quoted = false;
    const std::string_view field = TakeField(quoted);
    std::size_t i = 0;
    while (i < field.size() && !IsNumberChar(field[i]))
        ++i;
    std::size_t j = i;
    while (j < field.size() && IsNumberChar(field[j]))
        ++j;
    return field.substr(i, j - i);
}

std::string CDelimitedText::ReadNumberText()
{
    return std::string(TakeNumber());
}

namespace {

bool IsNotSet(std::string_view number)
{
    return number.empty() || number.find('?') != std::string_view::npos;
}

}  // namespace

double CDelimitedText::ReadDouble()
{
    const std::string_view number = TakeNumber();
    return IsNotSet(number) ? DBL_MAX : ParseDoublePrefix(number);
}

float CDelimitedText::ReadFloat()
{
    const std::string_view number = TakeNumber();
    return IsNotSet(number) ? FLT_MAX : static_cast<float>(ParseDoublePrefix(number));
}

int CDelimitedText::ReadInt()
{
    const std::string_view number = TakeNumber();
    if (IsNotSet(number))
        return INT_MAX;
    return static_cast<int>(std::clamp<long long>(ParseIntPrefix(number), INT_MIN, INT_MAX));
}

int CDelimitedText::ReadIntOrNone()
{
    const std::string_view number = TakeNumber();
    if (IsNotSet(number))
        return -1;
    return static_cast<int>(std::clamp<long long>(ParseIntPrefix(number), INT_MIN, INT_MAX));
}

std::int32_t CDelimitedText::ReadLong()
{
    return ReadInt();
}

std::int16_t CDelimitedText::ReadShort()
{
    const std::string_view number = TakeNumber();
    if (IsNotSet(number))
        return 0x7FFF;
    const long long value = ParseIntPrefix(number);
    return value < -32768 || value > 32767 ? std::int16_t{0x7FFF}
                                           : static_cast<std::int16_t>(value);
}

std::uint32_t CDelimitedText::ReadUInt()
{
    const std::string_view number = TakeNumber();
    if (IsNotSet(number))
        return 0xFFFFFFFFu;
    // Negative values wrap as a signed 32-bit value would (-1 gives 0xFFFFFFFF) and fractions
    // are cut (3.7 gives 3); a value that fits in neither reading is "not set", not a
    // wrapped-around number.
    const double value = std::trunc(ParseDoublePrefix(number));
    if (!(value >= -2147483648.0 && value <= 4294967295.0))
        return 0xFFFFFFFFu;
    return static_cast<std::uint32_t>(static_cast<long long>(value));
}

bool CDelimitedText::ReadFlag()
{
    return ReadInt() == 1;
}

char CDelimitedText::ReadChar()
{
    if (!StartField())
        return 127;
    bool quoted = false;
    const std::string_view field = TakeField(quoted);
    if (field.empty())
        return 127;
    // The first character of the text as ReadText would give it back.
    if (field[0] == '\xAB') {
        if (field.starts_with(kEscapeCr))
            return '\r';
        if (field.starts_with(kEscapeLf))
            return '\n';
        if (field.starts_with(kEscapeSeparator))
            return m_separator;
    }
    return field[0];
}

void CDelimitedText::SkipFields(int count)
{
    for (int i = 0; i < count; ++i) {
        if (!StartField())
            return;
        bool quoted = false;
        TakeField(quoted);
    }
}

// ---- free helpers ----

std::size_t FindLineEnd(std::string_view text)
{
    // Two searches for one byte each: find_first_of looks every byte up in its set, a call a
    // byte, which a file of millions of lines feels.
    const std::size_t lf = text.find('\n');
    const std::size_t cr = text.substr(0, lf).find('\r');
    return cr != std::string_view::npos ? cr : lf;
}

int CalcNmeaChecksum(std::string_view text)
{
    std::size_t i = !text.empty() && (text[0] == '$' || text[0] == '!') ? 1 : 0;
    unsigned sum = 0;
    for (; i < text.size() && text[i] != '*'; ++i)
        sum ^= static_cast<unsigned char>(text[i]);
    return static_cast<int>(sum);
}

int CalcNmeaChecksum(const char* text)
{
    return text ? CalcNmeaChecksum(std::string_view(text)) : 0;
}

int CalcSentenceChecksum(std::string_view text)
{
    if (text.empty() || (text[0] != '$' && text[0] != '!'))
        return 0;
    return CalcNmeaChecksum(text);
}

std::string FormatNmeaChecksum(int value)
{
    // As "*%02X": at least two upper-case digits.
    unsigned v = static_cast<unsigned>(value);
    char digits[8];
    int n = 0;
    do {
        digits[n++] = kHexUpper[v & 0xF];
        v >>= 4;
    } while (v != 0);
    if (n < 2)
        digits[n++] = '0';
    std::string text(1, '*');
    while (n > 0)
        text += digits[--n];
    return text;
}

bool AppendNmeaChecksum(std::string& text)
{
    if (text.empty())
        return false;
    text += FormatNmeaChecksum(CalcNmeaChecksum(text));
    text += "\r\n";
    return true;
}

bool IsNmeaChecksumValid(std::string_view text)
{
    const std::size_t star = text.find('*');
    if (star == std::string_view::npos || text.size() - star < 3)
        return false;
    const unsigned sum = static_cast<unsigned>(CalcNmeaChecksum(text));
    return text[star + 1] == kHexUpper[sum >> 4] && text[star + 2] == kHexUpper[sum & 0xF];
}

bool IsNmeaChecksumValid(const char* text)
{
    return text && IsNmeaChecksumValid(std::string_view(text));
}

void AppendNmeaChecksumToBuffer(char* buffer, std::size_t size)
{
    if (!buffer || size == 0)
        return;
    std::size_t length = strnlen(buffer, size);
    if (length == size)  // not terminated within its size: keep it inside
        buffer[--length] = '\0';
    if (char* star = static_cast<char*>(std::memchr(buffer, '*', length))) {
        *star = '\0';
        length = static_cast<std::size_t>(star - buffer);
    }
    const std::string tail =
        FormatNmeaChecksum(CalcNmeaChecksum(std::string_view(buffer, length))) + "\r\n";
    const std::size_t n = std::min(tail.size(), size - 1 - length);
    std::memcpy(buffer + length, tail.data(), n);
    buffer[length + n] = '\0';
}

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return 0;
}

std::uint8_t HexPairToByte(const char* digits)
{
    if (!digits || digits[0] == '\0')
        return 0;
    return static_cast<std::uint8_t>(HexDigitValue(digits[0]) * 16 + HexDigitValue(digits[1]));
}

bool IsDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::size_t NextToken(const char*& cursor, char* destination, std::size_t size, char first,
                      char second)
{
    if (destination && size > 0)
        destination[0] = '\0';
    if (!cursor)
        return 0;
    const std::size_t length = std::strlen(cursor);
    // A zero separator stands for "none": it would otherwise match the terminator and move
    // the cursor past the end of the text.
    const void* a = first ? std::memchr(cursor, first, length) : nullptr;
    const void* b = second ? std::memchr(cursor, second, length) : nullptr;
    const char* stop = static_cast<const char*>(a);
    if (!stop || (b && static_cast<const char*>(b) <= stop))
        stop = static_cast<const char*>(b);
    if (!stop) {
        cursor += length;
        return 0;
    }
    std::size_t n = static_cast<std::size_t>(stop - cursor);
    if (!destination || size == 0)
        n = 0;
    else
        n = std::min(n, size - 1);
    if (n > 0)
        std::memcpy(destination, cursor, n);
    if (destination && size > 0)
        destination[n] = '\0';
    cursor = stop + 1;
    return n;
}

std::uint8_t AisCharToSixBit(char c)
{
    const auto u = static_cast<unsigned char>(c);
    if (u >= 48 && u <= 87)
        return static_cast<std::uint8_t>(u - 48);
    if (u >= 96 && u <= 119)
        return static_cast<std::uint8_t>(u - 56);
    return 255;
}

char SixBitToAisChar(std::uint8_t value)
{
    value &= 0x3F;
    return static_cast<char>(value < 40 ? value + 48 : value + 56);
}
