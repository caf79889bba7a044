#pragma once
// For tests of the GPX and KML readers: files as users hold them. The documents are the ports of
// the shared reference data (World Port Index, United Kingdom and Ireland) as waypoints, routes
// and placemarks, written in the layout of the program's and the library's exports with their
// texts byte for byte as they are held (Windows-1252, "&" and "<" unescaped), as earlier
// versions wrote them; then cut, padded, damaged or added to as files of loggers, memory cards
// and other programs are. Each shape says what a reader keeps of it: the records that end
// before its damage, and the line it says.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Utf8Text.h"
#include "foundation/XmlLine.h"
#include "outside/notifex/RecordingSink.h"
#include "overlays/Gpx.h"
#include "tests/support/TestSupport.h"

namespace exchangefiles {

struct Port {
    std::string name;
    double latitude = 0;  // degrees
    double longitude = 0;
};

// The 212 ports, in the file's order.
inline std::vector<Port> Ports()
{
    std::vector<Port> ports;
    const std::string text = quorl::test::ReadFileBytes(quorl::test::SharedDataPath("ports/wpi-uk-ireland.csv"));
    std::size_t start = text.find('\n');  // after the heading
    while (start != std::string::npos && start + 1 < text.size()) {
        const std::size_t end = text.find('\n', start + 1);
        const std::string line = text.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
        start = end;
        std::vector<std::string> fields;
        std::size_t from = 0;
        for (std::size_t comma; (comma = line.find(',', from)) != std::string::npos; from = comma + 1)
            fields.push_back(line.substr(from, comma - from));
        fields.push_back(line.substr(from));
        if (fields.size() == 8)
            ports.push_back({fields[1], std::stod(fields[6]), std::stod(fields[7])});
    }
    return ports;
}

// The ports, read once.
inline const std::vector<Port>& ThePorts()
{
    static const std::vector<Port> ports = Ports();
    return ports;
}

// A name as the KML overlay keeps it, in lower case.
inline std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Names as users hold them (Windows-1252), which earlier versions wrote byte for byte: letters
// and signs of Windows-1252 (its bytes 0x80 to 0x9F among them), a bare "&", a "<" that begins
// no tag, and texts that look like tags. Each is a route's name, and all but the last of
// a waypoint.
inline const std::vector<std::string>& HeldNames()
{
    static const std::vector<std::string> names = {
        "\xCEle de R\xE9", "49\xB0 N off Ushant", "Cowes & Back",      "Rocks <Keep clear",
        "Dries <0.5m",     "Caf\xE9 \x80 stop",  "Skipper\x92s \x96 mooring", "Buoy <R>",
        "Pier </end>",     "Note<br>next line",  "Rock <?> awash",     "Wreck <b>x</b> danger"};
    return names;
}

constexpr int kRoutes = 12;
constexpr int kRoutePoints = 10;

// Route r: ports r * 10 to r * 10 + 9, named by the held names in turn.
inline std::string RouteName(int r)
{
    return HeldNames()[static_cast<std::size_t>(r) % HeldNames().size()] + " " + std::to_string(r + 1);
}

// A waypoint's name: the port's, every twentieth a held name.
inline std::string WaypointName(const std::vector<Port>& ports, std::size_t i)
{
    return i % 20 == 0 ? HeldNames()[(i / 20) % HeldNames().size()] : ports[i].name;
}

// The GPX the program's writer makes of the ports as waypoints and of the routes, through
// `scratch`, with its texts then put back as they are held, as earlier versions wrote them.
inline std::string GpxAsEarlierVersionsWrote(const std::vector<Port>& ports, const std::string& scratch)
{
    constexpr double kRad = 0.017453292519943;
    CGPX writer;
    writer.fixedTimeForTests = 0;
    bool written = writer.WriteHeader(scratch) && writer.WriteMetadata(scratch, -11 * kRad, 49 * kRad, 2 * kRad, 61 * kRad);
    for (std::size_t i = 0; i < ports.size(); ++i)
        written = written && writer.WriteWaypoint(scratch, WaypointName(ports, i), ports[i].longitude * kRad,
                                                  ports[i].latitude * kRad, std::nullopt, "Flag, Blue", "");
    for (int r = 0; r < kRoutes; ++r) {
        written = written && writer.WriteRouteStart(scratch, RouteName(r));
        for (int i = 0; i < kRoutePoints; ++i) {
            const Port& p = ports[static_cast<std::size_t>(r * kRoutePoints + i)];
            written = written && writer.WriteRoutePoint(scratch, p.name, p.longitude * kRad, p.latitude * kRad, "");
        }
        written = written && writer.WriteRouteEnd(scratch);
    }
    if (!written || !writer.WriteFooter(scratch))
        return {};
    std::string bytes = quorl::test::ReadFileBytes(scratch);
    for (const std::string& held : HeldNames()) {
        const std::string escaped = EscapeXmlText(Cp1252ToUtf8(held));
        for (std::size_t at = bytes.find(escaped); at != std::string::npos; at = bytes.find(escaped, at + held.size()))
            bytes.replace(at, escaped.size(), held);
    }
    return bytes;
}

// The KML the library's export writes of the routes, with a point placemark for every port
// after them, texts as held.
inline std::string KmlAsEarlierVersionsWrote(const std::vector<Port>& ports)
{
    std::string out;
    const auto line = [&](int level, const std::string& text) {
        out.append(static_cast<std::size_t>(level) * 2, ' ').append(text).append("\r\n");
    };
    const auto tuple = [](const Port& p) {
        char text[96];
        std::snprintf(text, sizeof text, "%.12lf,%.13lf,0.0 ", p.longitude, p.latitude);
        return std::string(text);
    };
    line(0, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    line(0, "<kml xmlns=\"http://www.opengis.net/kml/2.2\">");
    line(1, "<Document>");
    line(2, "<name>Ports</name>");
    line(2, "<open>1</open>");
    for (int r = 0; r < kRoutes; ++r) {
        line(3, "<Style id = \"Route" + std::to_string(r + 1) + "\">");
        line(5, "<LineStyle>");
        line(6, "<color>ff0000ff</color>");
        line(6, "<width>1.5</width>");
        line(5, "</LineStyle>");
        line(3, "</Style>");
    }
    for (int r = 0; r < kRoutes; ++r) {
        line(3, "<Placemark>");
        line(4, "<name>" + RouteName(r) + "</name>");
        line(4, "<styleUrl>#Route" + std::to_string(r + 1) + "</styleUrl>");
        line(5, "<LineString>");
        line(6, "<altitudeMode>relativeToGround</altitudeMode>");
        line(7, "<coordinates>");
        for (int i = 0; i < kRoutePoints; ++i)
            line(8, tuple(ports[static_cast<std::size_t>(r * kRoutePoints + i)]));
        line(7, "</coordinates>");
        line(5, "</LineString>");
        line(3, "</Placemark>");
    }
    for (std::size_t i = 0; i < ports.size(); ++i) {
        line(3, "<Placemark>");
        line(4, "<name>" + WaypointName(ports, i) + "</name>");
        line(5, "<Point><coordinates>" + tuple(ports[i]) + "</coordinates></Point>");
        line(3, "</Placemark>");
    }
    line(1, "</Document>");
    line(0, "</kml>");
    return out;
}

// What a reader keeps of a document up to `bytes` of it: the records whose end tags came.
struct Kept {
    std::size_t waypoints = 0;   // GPX waypoints, KML point placemarks
    std::size_t routes = 0;      // GPX routes begun, KML line placemarks
    std::size_t routePoints = 0; // of the routes kept
};

inline std::size_t Count(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

inline Kept KeptOfGpx(const std::string& before)
{
    return {Count(before, "</wpt>"), Count(before, "<rte>"), Count(before, "</rtept>")};
}

inline Kept KeptOfKml(const std::string& before)
{
    const std::size_t placemarks = Count(before, "</Placemark>");
    const std::size_t lines = std::min<std::size_t>(placemarks, kRoutes);
    return {placemarks - lines, lines, lines * kRoutePoints};
}

// One shape of a file: its bytes, the bytes of the whole document that come before its damage,
// and what the reader says: "" nothing, else the start of the sentence with the damage's line.
struct Shape {
    std::string what;
    std::string bytes;
    std::size_t before = 0;
    std::string said;
};

inline bool IsUtf8Continuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

inline std::string LineOf(const std::string& document, std::size_t offset)
{
    return std::to_string(1 + std::count(document.begin(), document.begin() + static_cast<long>(offset), '\n'));
}

// The shapes of one document (`kml`: a KML document, else GPX).
inline std::vector<Shape> Shapes(const std::string& document, bool kml)
{
    std::vector<Shape> shapes;
    const std::size_t whole = document.size();
    shapes.push_back({"as earlier versions wrote it", document, whole, ""});
    shapes.push_back({"NUL bytes after its end", document + std::string(4096, '\0'), whole, ""});
    const std::size_t declaration = document.find("?>") + 2;
    std::string declared = document;
    declared.insert(declaration, std::string("<!DOCTYPE ") + (kml ? "kml" : "gpx") +
                                     " [<!ENTITY maker \"Trelvik\"><!ENTITY x \"&maker;&maker;\">]>");
    shapes.push_back({"a declared entity", declared, declared.size(), ""});
    shapes.push_back({"content after its root element", document + (kml ? "</Document></kml>\r\n<kml/>\r\n" : "</gpx>\r\n<gpx/>\r\n"),
                      whole, ""});
    // Cut at places through the file, the last inside the root element's end tag; a cut just
    // after a CR would leave the line end to the reader's choice.
    for (const double at : {0.13, 0.31, 0.5, 0.77, 0.93, -1.0}) {
        std::size_t cut = at < 0 ? whole - 4 : static_cast<std::size_t>(static_cast<double>(whole) * at);
        if (document[cut - 1] == '\r')
            --cut;
        // In a document of UTF-8, a cut falls between characters.
        while (IsUtf8Continuation(document[cut]) && static_cast<unsigned char>(document[cut - 1]) >= 0x80)
            --cut;
        const std::string line = LineOf(document, cut);
        const std::string percent = at < 0 ? "inside the end tag" : std::to_string(static_cast<int>(at * 100)) + "%";
        shapes.push_back({"cut at " + percent, document.substr(0, cut), cut, "the file ends at line " + line});
        shapes.push_back({"cut at " + percent + " and padded with NUL bytes", document.substr(0, cut) + std::string(32768, '\0'),
                          cut, "the file ends at line " + line});
    }
    // Bytes of another file written over the middle of it.
    const std::size_t middle = whole * 3 / 5;
    std::string damaged = document;
    damaged.replace(middle, 48, std::string(48, '\x01'));
    shapes.push_back({"bytes of another kind in its middle", damaged, middle,
                      "the file cannot be read past line " + LineOf(document, middle)});
    if (kml) {
        // A logger's comments among its coordinates.
        std::string commented = document;
        for (std::size_t at = commented.find("0.0 \r\n"); at != std::string::npos; at = commented.find("0.0 \r\n", at + 40))
            commented.insert(at + 4, "<!-- fix -->");
        shapes.push_back({"comments among its coordinates", commented, commented.size(), ""});
    }
    return shapes;
}

// The boxes that hold `text`; and every box that names a line when `text` is empty.
inline int BoxesSaying(const notifex::RecordingSink& sink, const std::string& text)
{
    int n = 0;
    for (const auto& box : sink.boxes)
        if (text.empty() ? box.text.find("line ") != std::string::npos : box.text.find(text) != std::string::npos)
            ++n;
    return n;
}

}  // namespace exchangefiles
