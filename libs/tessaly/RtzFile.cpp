#include "libs/tessaly/RtzFile.h"

#include <charconv>
#include <cmath>

#include "foundation/FileReadLimit.h"
#include "foundation/TextHelpers.h"
#include "foundation/Utf8Text.h"
#include "foundation/XmlBounds.h"
#include "libs/tessaly/TextTrim.h"
#include "overlays/XmlReading.h"
#include "routes/DatabaseBytes.h"
#include "routes/DatabaseLimits.h"

namespace tessaly {

namespace {

// The most waypoints an RTZ route may hold: a voyage plan has some hundreds, the longest some
// thousands; a waypoint is kept in some 300 bytes, so that the most take some 20 MB where the
// shortest waypoints of a file at its limit would take five times its bytes.
constexpr std::size_t kMostRtzWaypoints = 65535;

// The characters an attribute value holds (UTF-8, as the file was read): its references
// ("&amp;", "&#8364;", "&#x2019;") turned into the characters they stand for.
std::string DecodeEntities(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        // A reference ends within ten characters of its "&" ("&#x10FFFF;"): only those are
        // looked at, so that a value of many "&" is read once, not again from every "&".
        std::size_t semi = text.substr(i, 11).find(';');
        if (semi != std::string_view::npos)
            semi += i;
        if (semi == std::string_view::npos) {
            out += text[i];
            continue;
        }
        const std::string_view entity = text.substr(i + 1, semi - i - 1);
        char32_t code = 0;
        if (entity == "amp")
            code = '&';
        else if (entity == "lt")
            code = '<';
        else if (entity == "gt")
            code = '>';
        else if (entity == "quot")
            code = '"';
        else if (entity == "apos")
            code = '\'';
        else if (entity.size() > 1 && entity[0] == '#') {
            const bool hex = entity[1] == 'x' || entity[1] == 'X';
            const std::string_view digits = entity.substr(hex ? 2 : 1);
            unsigned value = 0;
            const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
            if (result.ec == std::errc() && result.ptr == digits.data() + digits.size())
                code = value;
        }
        if (code == 0) {
            out += text[i];
            continue;
        }
        AppendUtf8(out, code);
        i = semi;
    }
    return out;
}

bool ParseNumber(std::string_view text, double& value)
{
    text = TrimView(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && std::isfinite(value);
}

// The next blank-separated token of `text` at or after `from`; false when none is left.
bool NextToken(std::string_view text, std::size_t from, std::string_view& token)
{
    std::size_t i = from;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    const std::size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t')
        ++i;
    token = text.substr(start, i - start);
    return i > start;
}

struct PointState {
    RouteDef point;
    bool named = false;
    bool hasLat = false;
    bool hasLon = false;
};

// Calls `take` with the name and the decoded value of each attribute of a tag's text, until
// the text ends or holds no further "=" (each attribute read as ParseAttribute reads it). The
// text is walked once, whatever the number of its attributes.
template <typename Take>
void ForEachAttribute(std::string_view text, Take take)
{
    for (;;) {
        text = TrimView(text);
        const std::size_t equals = text.find('=');
        if (text.empty() || equals == std::string_view::npos)
            return;
        const std::string name(TrimView(text.substr(0, equals)));
        std::string_view value, rest;
        const std::size_t open = text.find('"', equals + 1);
        if (open != std::string_view::npos) {
            const std::size_t close = text.find('"', open + 1);
            if (close == std::string_view::npos) {
                value = text.substr(open + 1);
            } else {
                value = text.substr(open + 1, close - open - 1);
                rest = text.substr(close + 1);
            }
        }
        take(name, DecodeEntities(value));
        text = rest;
    }
}

void ReadWaypointAttributes(const std::string& text, PointState& state)
{
    ForEachAttribute(text, [&](const std::string& name, const std::string& value) {
        double number = 0.0;
        if (EqualsNoCase(name, "name")) {
            state.point.Name = XmlTextAsHeld(value);
            state.named = true;
        } else if (EqualsNoCase(name, "id")) {
            if (!state.named && state.point.Name.empty())
                state.point.Name = XmlTextAsHeld(value);
        } else if (EqualsNoCase(name, "radius") && ParseNumber(value, number)) {
            state.point.TurnRadius = number * kMetresPerNauticalMile;
        }
    });
}

void ReadPositionAttributes(const std::string& text, PointState& state)
{
    ForEachAttribute(text, [&](const std::string& name, const std::string& value) {
        double number = 0.0;
        if (!ParseNumber(value, number))
            return;
        if (EqualsNoCase(name, "lat")) {
            state.point.Latitude = number * kDegreesToRadians;
            state.hasLat = std::fabs(number) <= 90.0;
        } else if (EqualsNoCase(name, "lon")) {
            state.point.Longitude = number * kDegreesToRadians;
            state.hasLon = std::fabs(number) <= 180.0;
        }
    });
}

void ReadLegAttributes(const std::string& text, RouteDef& point)
{
    ForEachAttribute(text, [&](const std::string& name, const std::string& value) {
        double number = 0.0;
        if (!ParseNumber(value, number))
            return;
        if (EqualsNoCase(name, "portsideXTD"))
            point.PortXTD = number * kMetresPerNauticalMile;
        else if (EqualsNoCase(name, "starboardXTD"))
            point.StarboardXTD = number * kMetresPerNauticalMile;
    });
}

}  // namespace

bool ParseAttribute(std::string& text, std::string_view key, std::string& value)
{
    value.clear();
    text = TrimCopy(text);
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos) {
        text.clear();
        return false;
    }
    const std::string_view name = TrimView(std::string_view(text).substr(0, equals));
    const bool wanted = key.empty() || EqualsNoCase(name, key);
    const std::size_t open = text.find('"', equals + 1);
    std::string rest;
    if (open != std::string::npos) {
        const std::size_t close = text.find('"', open + 1);
        if (close == std::string::npos) {
            value = text.substr(open + 1);
        } else {
            value = text.substr(open + 1, close - open - 1);
            rest = text.substr(close + 1);
        }
    }
    text = rest;
    if (!wanted)
        value.clear();
    return wanted;
}

namespace {

// Scans the text in place (its line ends become blanks). `file` names the file in the
// refusals of a bound ("The RTZ file "<path>" ..."), empty for text not read from a file;
// `pastBound` is set for them.
bool ScanRtz(std::string& stream, const std::string& file, RtzRoute& route, std::string& error, bool& pastBound)
{
    pastBound = false;
    route = RtzRoute();
    error.clear();
    enum class Section { None, Info, Waypoints };
    bool inRoute = false;
    bool sawRoute = false;
    Section section = Section::None;
    RouteDef defaults;  // what defaultWaypoint gives every waypoint
    bool inDefault = false;
    bool inWaypoint = false;
    PointState current;

    const std::string named = file.empty() ? std::string("The RTZ file") : "The RTZ file \"" + file + "\"";
    // Line ends count as blanks, so a tag spread over several lines reads whole.
    for (char& c : stream) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    std::size_t start = 0;
    while (start < stream.size()) {
        std::size_t end = stream.find('>', start);
        if (end == std::string::npos)
            end = stream.size();
        // A tag (or the text before one) longer than any RTZ file holds is refused: a tag is
        // some hundreds of bytes, and its attributes are read at once.
        if (end - start > kMostXmlMarkupBytes) {
            error = named + " holds a tag or text longer than " + std::to_string(kMostXmlMarkupBytes >> 20) +
                    " MiB; no route file does.";
            route.points.clear();
            pastBound = true;
            return false;
        }
        const std::string_view chunk = TrimView(std::string_view(stream).substr(start, end - start));
        start = end + 1;
        const bool selfClosing = !chunk.empty() && chunk.back() == '/';
        std::string_view next;
        bool more = NextToken(chunk, 0, next);
        while (more) {
            const std::string_view token = next;
            more = NextToken(chunk, static_cast<std::size_t>(token.data() - chunk.data()) + token.size(), next);
            const bool lastToken = !more;
            const bool isTag = token.front() == '<';
            std::string_view tag = isTag ? token.substr(1) : std::string_view();
            if (!tag.empty() && tag.back() == '/')
                tag.remove_suffix(1);
            // The rest of the chunk after this token: the tag's attributes, blanks kept.
            const auto restOfChunk = [&]() {
                const std::size_t offset = static_cast<std::size_t>(token.data() - chunk.data()) + token.size();
                return std::string(chunk.substr(offset));
            };
            if (!inRoute) {
                if (isTag && EqualsNoCase(tag, "route")) {
                    inRoute = true;
                    sawRoute = true;
                    section = Section::None;
                }
                continue;
            }
            if (isTag && EqualsNoCase(tag, "/route")) {
                inRoute = false;
                section = Section::None;
                continue;
            }
            switch (section) {
            case Section::None:
                if (isTag && EqualsNoCase(tag, "routeInfo"))
                    section = selfClosing && lastToken ? Section::None : Section::Info;
                else if (isTag && EqualsNoCase(tag, "waypoints"))
                    section = Section::Waypoints;
                break;
            case Section::Info: {
                if (isTag && EqualsNoCase(tag, "/routeInfo")) {
                    section = Section::None;
                    break;
                }
                if (token == "/" && lastToken) {
                    section = Section::None;
                    break;
                }
                std::string attribute(token);
                std::string value;
                if (ParseAttribute(attribute, "routeName", value))
                    route.name = XmlTextAsHeld(DecodeEntities(value));
                // An empty-element tag closed without a blank before "/>".
                if (selfClosing && lastToken)
                    section = Section::None;
                break;
            }
            case Section::Waypoints:
                if (!isTag)
                    break;
                if (EqualsNoCase(tag, "/waypoints")) {
                    section = Section::None;
                } else if (EqualsNoCase(tag, "defaultWaypoint")) {
                    PointState state;
                    ReadWaypointAttributes(restOfChunk(), state);
                    defaults.TurnRadius = state.point.TurnRadius;
                    inDefault = !selfClosing;
                } else if (EqualsNoCase(tag, "/defaultWaypoint")) {
                    inDefault = false;
                } else if (EqualsNoCase(tag, "waypoint")) {
                    current = PointState();
                    current.point = defaults;
                    inWaypoint = true;
                    ReadWaypointAttributes(restOfChunk(), current);
                } else if (EqualsNoCase(tag, "/waypoint")) {
                    if (inWaypoint) {
                        if (route.points.size() == kMostRtzWaypoints) {
                            error = named + " holds more than " + std::to_string(kMostRtzWaypoints) +
                                    " waypoints; no route holds so many.";
                            route.points.clear();
                            pastBound = true;
                            return false;
                        }
                        if (!current.hasLat || !current.hasLon) {
                            error = "Waypoint " + std::to_string(route.points.size() + 1) +
                                    " of the RTZ file has no valid position.";
                            route.points.clear();
                            return false;
                        }
                        route.points.push_back(current.point);
                    }
                    inWaypoint = false;
                    current = PointState();
                } else if (EqualsNoCase(tag, "position")) {
                    if (inWaypoint)
                        ReadPositionAttributes(restOfChunk(), current);
                } else if (EqualsNoCase(tag, "leg")) {
                    if (inWaypoint)
                        ReadLegAttributes(restOfChunk(), current.point);
                    else if (inDefault)
                        ReadLegAttributes(restOfChunk(), defaults);
                }
                break;
            }
            // A tag's attributes were taken with the tag; the scan goes on with the next chunk.
            if (isTag && section == Section::Waypoints)
                break;
        }
    }
    if (route.points.empty()) {
        error = sawRoute ? "The RTZ file holds no waypoints." : "The file is not an RTZ route file (no route element).";
        return false;
    }
    return true;
}

}  // namespace

namespace {

// The file's characters as UTF-8, read as every exchange reader reads a file: in the encoding
// it declares (UTF-16 by its first bytes), UTF-8 when it declares none, as RTZ files are
// written; a byte that is no UTF-8 as its Windows-1252 character.
std::string CharactersOf(std::string_view bytes)
{
    std::string characters;
    XmlFileAsUtf8().Pass(bytes.data(), bytes.size(), /*last=*/true, characters);
    return characters;
}

}  // namespace

bool ReadRtzText(std::string_view text, RtzRoute& route, std::string& error)
{
    std::string stream = CharactersOf(text);
    bool pastBound = false;
    return ScanRtz(stream, {}, route, error, pastBound);
}

bool ReadRtzFile(const std::string& path, RtzRoute& route, std::string& error)
{
    std::string bytes;
    if (!routes::ReadWholeFile(path, bytes, routes::kMostRtzRouteBytes, routes::kRtzRouteFile)) {
        route = RtzRoute();
        error = "The RTZ file " + path + " cannot be read.";
        return false;
    }
    std::string characters = CharactersOf(bytes);
    std::string().swap(bytes);  // the file is not held twice while it is scanned
    bool pastBound = false;
    const bool read = ScanRtz(characters, path, route, error, pastBound);
    // A file past what an RTZ file holds is said by its name, as one past its size is.
    if (pastBound)
        SayReadRefusal(error + " " + std::string(routes::kRtzRouteFile.effect));
    return read;
}

bool CRoute::ReadRTZ()
{
    RtzRoute rtz;
    std::string error;
    if (!ReadRtzFile(m_filePath, rtz, error))
        return false;
    if (!rtz.name.empty())
        m_name = rtz.name;
    for (const RouteDef& point : rtz.points)
        Add(point);
    return GetSize() > 0;
}

}  // namespace tessaly
