/*
 * Converts text between Windows-1252 and UTF-8 through single code points. DecodeUtf8 alone
 * decides what counts as a well-formed sequence, both for the length query and for the conversion
 * to Windows-1252. The copying and the in-place conversion share ForEachCp1252Byte and differ only
 * in where the bytes go. TextFileAsHeld walks the whole buffer before it changes anything, so one
 * malformed sequence late in a file still keeps all of it unconverted.
 */
#include "foundation/Utf8Text.h"

#include <array>
#include <cstdint>

namespace {

// Characters of the bytes 0x80 to 0x9F; the other bytes are their own Latin-1 code points.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Code points 0x80 to 0x9F fail the first test and are looked up in the table: U+0081 is its own
// entry and comes back as 0x81, while U+0080 is in no entry and gives '?'. U+20AC sits at index 0
// and gives 0x80.
char ToByte(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == c)
            return static_cast<char>(0x80 + i);
    return '?';
}

// Length of a well-formed UTF-8 sequence at `i` and its character; 0 when malformed.
std::size_t DecodeUtf8(std::string_view s, std::size_t i, char32_t& c)
{
    // Read without a bounds check: callers must pass `i` below the size.
    const auto b0 = static_cast<unsigned char>(s[i]);
    std::size_t n = 0;
    // 0xC0 and 0xC1 could only begin overlong forms, so leaving them out here spares the final
    // check a case for two bytes.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        n = 2;
        c = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        n = 3;
        c = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 4;
        c = b0 & 0x07;
    } else {
        return 0;
    }
    if (i + n > s.size())
        return 0;
    for (std::size_t k = 1; k < n; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80)
            return 0;
        // For C3 A9 the lead byte leaves 3, then (3 << 6) | 0x29 gives 0xE9.
        c = (c << 6) | (b & 0x3F);
    }
    // Overlong forms and surrogates are not characters.
    if ((n == 3 && c < 0x800) || (n == 4 && (c < 0x10000 || c > 0x10FFFF)) || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    return n;
}

}  // namespace

void AppendUtf8(std::string& out, char32_t c)
{
    // Replaced before encoding, so the branches below only meet values that fit their form.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = 0xFFFD;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // U+20AC becomes E2 82 AC: the top 4 bits are 2, the next 6 are 0x02 and the last 6 are
        // 0x2C.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::size_t Utf8CharacterLength(std::string_view text, std::size_t at)
{
    if (at >= text.size())
        return 0;
    if (static_cast<unsigned char>(text[at]) < 0x80)
        return 1;
    char32_t c = 0;
    return DecodeUtf8(text, at, c);
}

std::string Cp1252ToUtf8(std::string_view text)
{
    std::string out;
    // A lower bound only: a byte from 0x80 up grows to two or three.
    out.reserve(text.size());
    for (unsigned char b : text)
        AppendUtf8(out, b >= 0x80 && b <= 0x9F ? kHigh[b - 0x80] : char32_t(b));
    return out;
}

namespace {

// Hands `put` the Windows-1252 byte of each character of `text`, in order, after reading it:
// never more bytes than have been read.
template <class Put>
void ForEachCp1252Byte(std::string_view text, Put put)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            ++i;
            put(static_cast<char>(b));
            continue;
        }
        char32_t c = 0;
        const std::size_t n = DecodeUtf8(text, i, c);
        if (n == 0) {
            // Only one byte is consumed, so a good sequence starting right after a bad byte is
            // still recognised.
            ++i;
            put(static_cast<char>(b));
        } else {
            i += n;
            put(ToByte(c));
        }
    }
}

}  // namespace

std::string Utf8ToCp1252(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    ForEachCp1252Byte(text, [&out](char c) { out += c; });
    return out;
}

void Utf8ToCp1252InPlace(std::string& text)
{
    // The view reads the buffer being written. That works because `i` moves past a character
    // before its byte is stored: for E2 82 AC it is 3 when index 0 is overwritten. Resizing has to
    // wait until the walk is over.
    std::size_t written = 0;
    ForEachCp1252Byte(text, [&](char c) { text[written++] = c; });
    text.resize(written);
}

void TextFileAsHeld(std::string& bytes)
{
    std::string_view text = bytes;
    const std::size_t mark = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    text.remove_prefix(mark);
    // A file of plain ASCII is told by one quick look at its bytes, without testing them as UTF-8.
    bool beyondAscii = false;
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t n = Utf8CharacterLength(text, i);
        if (n == 0) {  // no UTF-8: Windows-1252 byte for byte
            bytes.erase(0, mark);
            return;
        }
        beyondAscii = true;
        i += n;
    }
    // Erasing shifts the bytes under `text`, so the view must not be used from here on.
    bytes.erase(0, mark);
    if (beyondAscii)
        Utf8ToCp1252InPlace(bytes);
}

std::string FileNameAsText(std::string_view name) { return Utf8ToCp1252(name); }

std::string TextAsFileName(std::string_view text) { return Cp1252ToUtf8(text); }

std::string QuotedFileName(std::string_view path) { return "\"" + FileNameAsText(path) + "\""; }
