/*
 * Matches tags at the ends of a line, cuts element text out of it, and converts that text to and
 * from its escaped form. The tag tests normalise the tag through MakeXmlStartTag or MakeXmlEndTag
 * and then compare without letter case. GetXmlElementText builds on them and on UnescapeXmlText,
 * and GetXmlColourElement passes its result on to ParseKmlColour. Nothing is kept between calls,
 * so a caller feeds lines in one at a time.
 */
#include "foundation/XmlLine.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "foundation/DelimitedText.h"
#include "foundation/TextHelpers.h"

namespace {

constexpr std::string_view kBlanks = " \t\r\n";

bool EqualNoCase(char a, char b)
{
    // tolower is defined only for unsigned char values and EOF; a plain char from 0x80 up may be
    // negative, hence the casts.
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

std::string Without(std::string_view text, std::string_view removed)
{
    std::string result;
    for (char c : text)
        if (removed.find(c) == std::string_view::npos)
            result += c;
    return result;
}

std::string_view TrimEnd(std::string_view text)
{
    const auto last = text.find_last_not_of(kBlanks);
    return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

bool EndsWithNoCase(std::string_view line, std::string_view suffix)
{
    // The length test comes first because line.end() - suffix.size() would otherwise point before
    // the start of the line.
    return line.size() >= suffix.size() &&
           std::equal(suffix.begin(), suffix.end(), line.end() - suffix.size(), EqualNoCase);
}

}  // namespace

std::string MakeXmlStartTag(std::string_view tag)
{
    return "<" + Without(tag, "<>");
}

std::string MakeXmlEndTag(std::string_view tag)
{
    return "</" + Without(tag, "<>/") + ">";
}

bool StartsWithNoCase(std::string_view line, std::string_view prefix)
{
    return line.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), line.begin(), EqualNoCase);
}

bool StartsWithXmlTag(std::string_view line, std::string_view tag)
{
    return StartsWithNoCase(line, MakeXmlStartTag(tag));
}

bool StartsWithXmlEndTag(std::string_view line, std::string_view tag)
{
    return StartsWithNoCase(line, MakeXmlEndTag(tag));
}

bool EndsWithXmlEndTag(std::string_view line, std::string_view tag)
{
    return EndsWithNoCase(TrimEnd(line), MakeXmlEndTag(tag));
}

bool StartsWithCoordinatesTag(std::string& line)
{
    if (!StartsWithNoCase(line, "<coordinates"))
        return false;
    line.erase(0, std::string_view("<coordinates>").size());
    return true;
}

bool EndsWithCoordinatesEndTag(std::string& line)
{
    // The trim stays in place even when the result is false, so a line of bare coordinates also
    // comes back without trailing blanks.
    line.resize(TrimEnd(line).size());
    const std::string endTag = MakeXmlEndTag("<coordinates>");
    if (!EndsWithNoCase(line, endTag))
        return false;
    line.resize(line.size() - endTag.size());
    return true;
}

bool GetXmlElementText(std::string_view line, std::string_view tag, std::string& text)
{
    const std::string name = Without(tag, "<>");
    if (!StartsWithXmlTag(line, name))
        return false;
    const std::size_t end = FindNoCase(line, MakeXmlEndTag(name));
    if (end == std::string_view::npos)
        return false;
    // The text begins after the start tag's '>', wherever attributes put it.
    const std::size_t close = line.find('>', name.size() + 1);
    // The '>' must come before the end tag. In "<name</name>" the end tag starts at 5 and the
    // first '>' is at 11, so the line is refused.
    if (close == std::string_view::npos || close >= end)
        return false;
    // For "<name>x</name>", close is 5 and end is 7, so one character from position 6 is taken.
    // `text` is assigned only here; a false result leaves it as it was.
    text = UnescapeXmlText(line.substr(close + 1, end - close - 1));
    return true;
}

bool GetXmlColourElement(std::string_view line, std::string_view tag, std::uint32_t& colour)
{
    std::string text;
    return GetXmlElementText(line, tag, text) && ParseKmlColour(text, colour);
}

bool ParseKmlColour(std::string_view text, std::uint32_t& colour)
{
    const auto first = text.find_first_not_of(kBlanks);
    // The npos test has to come first: the subtraction after it makes sense only once a non-blank
    // character was found.
    if (first == std::string_view::npos || text.size() - first < 8)
        return false;
    const char* digits = text.data() + first;
    // The first two digits, alpha, are skipped. "ff123456" gives blue 0x12, green 0x34 and red
    // 0x56, which combine to 0x123456.
    const std::uint32_t blue = HexPairToByte(digits + 2);
    const std::uint32_t green = HexPairToByte(digits + 4);
    const std::uint32_t red = HexPairToByte(digits + 6);
    colour = red + 256 * green + 65536 * blue;
    return true;
}

std::string EscapeXmlText(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    // One pass over the input, so the '&' of an entity just written is not escaped again.
    for (char c : text) {
        switch (c) {
        case '&': result += "&amp;"; break;
        case '<': result += "&lt;"; break;
        case '>': result += "&gt;"; break;
        case '"': result += "&quot;"; break;
        case '\'': result += "&apos;"; break;
        case '\r': result += "&#13;"; break;
        case '\n': result += "&#10;"; break;
        case '\t': result += c; break;
        default:
            // Without the cast, bytes from 0x80 up would compare as negative where char is signed
            // and be dropped as control bytes.
            if (static_cast<unsigned char>(c) >= 0x20)
                result += c;
        }
    }
    return result;
}

std::string UnescapeXmlText(std::string_view text)
{
    static constexpr std::pair<std::string_view, char> kEntities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string result;
    result.reserve(text.size());
    std::size_t i = 0;
    // Decoded bytes go straight to the result and are not scanned again: "&amp;lt;" becomes
    // "&lt;", not "<".
    while (i < text.size()) {
        if (text[i] != '&') {
            result += text[i++];
            continue;
        }
        const std::string_view rest = text.substr(i);
        bool done = false;
        for (const auto& [entity, byte] : kEntities) {
            if (rest.starts_with(entity)) {
                result += byte;
                i += entity.size();
                done = true;
                break;
            }
        }
        if (!done && rest.starts_with("&#")) {
            // `digits` is the offset of the first digit: 3 in "&#x3C;", whose "3C" is read in base
            // 16, and 2 in "&#38;", read in base 10.
            const bool hex = rest.size() > 2 && (rest[2] == 'x' || rest[2] == 'X');
            const std::size_t digits = hex ? 3 : 2;
            const std::size_t semicolon = rest.find(';');
            unsigned value = 0;
            // At least one character must lie between the prefix and the semicolon, so "&#;" is
            // left alone.
            if (semicolon != std::string_view::npos && semicolon > digits) {
                const auto [end, error] = std::from_chars(rest.data() + digits, rest.data() + semicolon,
                                                          value, hex ? 16 : 10);
                // The number must run right up to the semicolon: "&#3z;" stops at the z and is
                // kept as written. A value too large for `value` sets error and is kept too.
                if (error == std::errc() && end == rest.data() + semicolon && value <= 0xFF &&
                    (value < 0x80 || value >= 0xA0)) {
                    result += static_cast<char>(value);
                    i += semicolon + 1;
                    done = true;
                }
            }
        }
        // Only the '&' is copied here; what follows it goes through the loop as ordinary text.
        if (!done)
            result += text[i++];
    }
    return result;
}
