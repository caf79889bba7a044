/*
 * Turns waypoints, routes and boundaries into two exchange formats and saves them in the output
 * folders. For MaxSea, BuildMaxSeaFile writes a plain 512-byte head and then lets a PlotWriter
 * append groups of fixed-size records, whose values pass through a byte table. For Sodena,
 * BuildSodenaText writes blocks of text lines, each closed by a blank line. Both builders return
 * the complete content in memory and treat a null list as empty. The two export functions store
 * the settings, choose the file name, call a builder, save the result and tell the user how it
 * went.
 */
#include "libs/tessaly/MaxSeaSodena.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "libs/tessaly/Boundary.h"
#include "libs/tessaly/LibraryDatabase.h"
#include "libs/tessaly/RouteList.h"
#include "libs/tessaly/Waypoint.h"
#include "outside/notifex/Notifex.h"
#include "platform/Files.h"

namespace tessaly {

namespace {

constexpr std::size_t kHeadSize = 512;
// The room from byte 5, after the four-byte mark and the length byte, to the end of the head: 512
// - 5.
constexpr std::size_t kTitleField = 507;
constexpr std::uint8_t kFiller = 0x5B;
constexpr std::size_t kMaxGroupRecords = 65535;  // the group's count is 16 bits

struct Position {
    double longitude;
    double latitude;
};

// Collects the part of the plot file after the head. It keeps a reference to the byte table, so
// the table must outlive the writer. The extremes of the last group stay in the object between
// calls, which makes the order of GroupHead calls matter for groups without positions.
class PlotWriter {
public:
    explicit PlotWriter(const MaxSeaByteTable& table) : table_(table) {}

    void Byte(std::uint8_t value) { bytes_ += static_cast<char>(table_[value]); }
    // Filler goes in as it is, without the table, so it looks the same whichever table is used.
    void Filler(int count) { bytes_.append(static_cast<std::size_t>(count), static_cast<char>(kFiller)); }
    void U16(std::uint16_t value)
    {
        Byte(static_cast<std::uint8_t>(value >> 8));
        Byte(static_cast<std::uint8_t>(value));
    }
    void U32(std::uint32_t value)
    {
        // The most significant byte goes first, and each byte is substituted on its own after the
        // split.
        for (int shift = 24; shift >= 0; shift -= 8)
            Byte(static_cast<std::uint8_t>(value >> shift));
    }
    void Real(double value) { U32(EncodeMaxSeaReal(value)); }
    void RecordHead(std::uint16_t type, std::uint32_t length)
    {
        U16(type);
        U32(length);
    }
    // A group head over some positions; a group without any keeps the previous extremes.
    void GroupHead(const std::vector<Position>& positions)
    {
        for (std::size_t i = 0; i < positions.size(); ++i) {
            const Position& p = positions[i];
            // The first position replaces the extremes left by the group before; otherwise a new
            // group's box would also enclose the old one.
            if (i == 0) {
                minLat_ = maxLat_ = p.latitude;
                minLon_ = maxLon_ = p.longitude;
            }
            minLat_ = std::min(minLat_, p.latitude);
            maxLat_ = std::max(maxLat_, p.latitude);
            minLon_ = std::min(minLon_, p.longitude);
            maxLon_ = std::max(maxLon_, p.longitude);
        }
        // The length counts what follows these six bytes: 26 for the rest of this head (16 for the
        // extremes, 2 for the count, 2 single bytes, 6 filler) and 26 for each position, the size
        // of a record in WritePointGroups. Three positions give 26 * 4 = 104.
        RecordHead(10, static_cast<std::uint32_t>(26 * (positions.size() + 1)));
        Real(maxLat_);
        Real(minLon_);
        Real(minLat_);
        Real(maxLon_);
        // The cast would drop high bits above 65535, so callers must split longer lists first, as
        // both group loops here do.
        U16(static_cast<std::uint16_t>(positions.size()));
        Byte(0);
        Byte(26);
        Filler(6);
    }
    // Bytes 0 to 23 of a waypoint or point record.
    void PointBody(std::uint8_t colourCode, const Position& p, std::uint32_t stamp)
    {
        Byte(0);
        Byte(0);
        Byte(251);
        Byte(colourCode);
        Byte(1);
        Byte(colourCode);
        U16(103);
        Filler(4);
        Real(p.latitude);
        Real(p.longitude);
        U32(stamp);
    }
    std::string& Bytes() { return bytes_; }

private:
    const MaxSeaByteTable& table_;
    std::string bytes_;
    double minLat_ = 0, maxLat_ = 0, minLon_ = 0, maxLon_ = 0;
};

// Writes a route or boundary as one or more groups, each a head followed by 26-byte records (24
// from PointBody and 2 filler). 70000 positions become a group of 65535 and one of 4465.
void WritePointGroups(PlotWriter& out, const std::vector<Position>& positions, std::uint8_t colourCode,
                      std::uint32_t stamp)
{
    std::size_t start = 0;
    // The test comes at the end so that an empty list still gets one group head, with a count of
    // 0.
    do {
        const std::size_t end = std::min(positions.size(), start + kMaxGroupRecords);
        const std::vector<Position> group(positions.begin() + static_cast<std::ptrdiff_t>(start),
                                          positions.begin() + static_cast<std::ptrdiff_t>(end));
        out.GroupHead(group);
        for (const Position& p : group) {
            out.PointBody(colourCode, p, stamp);
            out.Filler(2);
        }
        start = end;
    } while (start < positions.size());
}

// The format brings the degree sign itself and must take an int, a double and a char, in that
// order.
std::string WithDegreeSign(const char* format, int degrees, double minutes, char hemisphere)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, degrees, minutes, hemisphere);
    return buffer;
}

// Whole degrees and minutes of a magnitude, carried so that the minutes never print as 60.
void DegreesAndMinutes(double degrees, int& whole, double& minutes)
{
    // Expects a magnitude, not a signed angle: floor would move a negative value away from zero
    // and leave the wrong minutes.
    whole = static_cast<int>(std::floor(degrees));
    minutes = (degrees - whole) * 60.0;
    // The limit is half of the ninth decimal, the last one printed. Minutes of 59.9999999996 would
    // round to 60.000000000 in the text, so they become the next whole degree and 0 minutes.
    if (minutes >= 60.0 - 0.5e-9) {
        ++whole;
        minutes = 0.0;
    }
}

}  // namespace

const MaxSeaByteTable& GetMaxSeaByteTable()
{
    // Built once, on the first call, and then shared; the returned reference stays valid while the
    // program runs.
    static const MaxSeaByteTable table = [] {
        static constexpr std::uint8_t kSeeds[8] = {0x5D, 0x3D, 0x1D, 0xFD, 0xDD, 0xBD, 0x9D, 0x7D};
        MaxSeaByteTable t{};
        for (int seed = 0; seed < 8; ++seed) {
            // The cast keeps the sum modulo 256, and as the step is odd, the 32 entries from one
            // seed all differ.
            for (int step = 0; step < 32; ++step)
                t[static_cast<std::size_t>(seed * 32 + step)] = static_cast<std::uint8_t>(kSeeds[seed] + step * 167);
        }
        return t;
    }();
    return table;
}

MaxSeaByteTable IdentityMaxSeaByteTable()
{
    MaxSeaByteTable table{};
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = static_cast<std::uint8_t>(i);
    return table;
}

// Builds the bits by arithmetic instead of copying a float. 0x3F800000 is the pattern of 1.0 and
// 8388608 (2 to the 23rd) is one step of the exponent, so each branch adds or subtracts a distance
// from 1.0 in those steps. Digits beyond the 23 fraction bits are cut, not rounded.
std::uint32_t EncodeMaxSeaReal(double value)
{
    const double h = std::fabs(value);
    std::uint32_t pattern = 0;
    if (h == 0.0) {
        pattern = 0;
    } else if (h < 1.0) {
        double m = 1.0, o = 0.5, f = 0.0;
        // Halves o until it is the power of two at or below h, while m stays at twice o and f
        // counts the halvings. For 0.25 the loop runs once, leaving m 0.5, o 0.25 and f 1; the
        // next line subtracts two exponent steps, which gives 0x3E800000.
        while (h < o) {
            m -= o;
            o *= 0.5;
            f += 1.0;
        }
        pattern = 0x3F800000u - static_cast<std::uint32_t>(static_cast<std::int64_t>(((m - h) / o + f) * 8388608.0));
    } else if (h < 2.0) {
        pattern = 0x3F800000u + static_cast<std::uint32_t>(static_cast<std::int64_t>((h - 1.0) * 8388608.0));
    } else {
        // For 2 up to 4, half of h is one exponent step plus the fraction: 3.0 adds 1.5 steps and
        // gives 0x40400000. Longitudes in radians, up to pi, stay within this range.
        pattern = 0x3F800000u + static_cast<std::uint32_t>(static_cast<std::int64_t>(h * 0.5 * 8388608.0));
    }
    // The sign is its own top bit over the pattern of the magnitude; negative zero is not below 0
    // and stays 0.
    if (value < 0)
        pattern |= 0x80000000u;
    return pattern;
}

// Compares exact values with red in the low byte, so a shade that is off by one gets 255. Black
// has no case of its own and gets 255 too.
std::uint8_t GetMaxSeaColourCode(std::uint32_t colour)
{
    switch (colour) {
    case 0x0000FF: return 35;
    case 0x00FF00: return 191;
    case 0x00FFFF: return 5;
    case 0xFF0000: return 235;
    case 0xFF00FF: return 30;
    case 0xFFFF00: return 144;
    default: return 255;
    }
}

std::uint32_t MaxSeaTimeStamp(int year, int dayOfYear, double secondsOfDay)
{
    const int y = year - 1;
    // Counts the leap days of the years before this one, relative to the start of 2001: for 2001
    // it is 485 - 485 = 0, for 2000 it is 484 - 485 = -1.
    const int leapDays = y / 4 - y / 100 + y / 400 - 485;
    // For day 1 of 2000 at midnight the first term is 0 and the second is -86400, which leaves
    // 3029529600 seconds: the 35064 days from the start of 1904.
    const double seconds = (year - 2000) * 31536000.0 + (leapDays + dayOfYear - 1) * 86400.0 + secondsOfDay +
                           3029616000.0;
    // Goes through 64 bits because converting a double too large for 32 bits directly is
    // undefined; this way the value wraps, which first happens in 2040.
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(seconds));
}

std::uint32_t MaxSeaTimeStamp(std::time_t now)
{
    std::tm local{};
    localtime_r(&now, &local);
    // The C library counts years from 1900 and days of the year from 0, while the other overload
    // wants the calendar year and a first day of 1.
    return MaxSeaTimeStamp(local.tm_year + 1900, local.tm_yday + 1,
                           local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec);
}

std::string BuildMaxSeaFile(const CWaypointList* waypoints, const CRouteList* routes,
                            const CBoundaryList* boundaries, std::uint32_t waypointColour,
                            const std::string& title, std::time_t now, const MaxSeaByteTable& table)
{
    std::string head(kHeadSize, '\0');
    head.replace(0, 4, "800L");
    // Leaves room for the four characters of ".ptf": at most 503 characters of title, so 5 + 503 +
    // 4 just fills the 512 bytes.
    const std::string shownTitle = title.substr(0, kTitleField - 4);
    // The length byte counts the title without its ending and keeps the low 8 bits: a title of 300
    // characters stores 44.
    head[4] = static_cast<char>(shownTitle.size() % 256);
    // Replaces as many bytes as it puts in, so the head keeps its size and the rest stays zero.
    head.replace(5, shownTitle.size() + 4, shownTitle + ".ptf");

    PlotWriter out(table);
    // Taken once, so all records of the file carry the same time.
    const std::uint32_t stamp = MaxSeaTimeStamp(now);
    const int waypointCount = waypoints ? waypoints->GetSize() : 0;
    // Without waypoints no group is written at all, unlike an empty route, which still gets its
    // head.
    if (waypointCount > 0) {
        std::vector<Position> positions;
        for (int i = 0; i < waypointCount; ++i)
            positions.push_back({waypoints->GetAt(i)->m_longitude, waypoints->GetAt(i)->m_latitude});
        const std::uint8_t code = GetMaxSeaColourCode(waypointColour);
        std::size_t start = 0;
        while (start < positions.size()) {
            const std::size_t end = std::min(positions.size(), start + kMaxGroupRecords);
            out.GroupHead({positions.begin() + static_cast<std::ptrdiff_t>(start),
                           positions.begin() + static_cast<std::ptrdiff_t>(end)});
            for (std::size_t i = start; i < end; ++i) {
                // 38 bytes follow this record head: 24 from PointBody, 4 zero bytes, 8 of the name
                // and 2 filler.
                out.RecordHead(0, 38);
                out.PointBody(code, positions[i], stamp);
                out.U32(0);
                // The index runs over the whole list, not the group, so names stay with their
                // positions after a split.
                const std::string& name = waypoints->GetAt(static_cast<int>(i))->m_name;
                // The name field is fixed at 8 bytes: longer names are cut, shorter ones are
                // padded with zeros that pass through the table like the letters.
                for (std::size_t c = 0; c < 8; ++c)
                    out.Byte(c < name.size() ? static_cast<std::uint8_t>(name[c]) : 0);
                out.Filler(2);
            }
            start = end;
        }
    }
    const int routeCount = routes ? routes->GetSize() : 0;
    for (int r = 0; r < routeCount; ++r) {
        const CRoute& route = *routes->GetAt(r);
        std::vector<Position> positions;
        for (int i = 0; i < route.GetSize(); ++i)
            positions.push_back({route.GetAt(i).Longitude, route.GetAt(i).Latitude});
        WritePointGroups(out, positions, GetMaxSeaColourCode(route.m_normalColour), stamp);
    }
    const int boundaryCount = boundaries ? boundaries->GetSize() : 0;
    for (int b = 0; b < boundaryCount; ++b) {
        const CBoundary& boundary = *boundaries->GetAt(b);
        std::vector<Position> positions;
        for (int i = 0; i < boundary.GetSize(); ++i)
            positions.push_back({boundary.GetAt(i).Longitude, boundary.GetAt(i).Latitude});
        WritePointGroups(out, positions, GetMaxSeaColourCode(boundary.m_colour), stamp);
    }
    return head + out.Bytes();
}

std::string GetSodenaColour(std::uint32_t colour)
{
    static const struct {
        std::uint32_t value;
        const char* name;
    } kColours[] = {
        {0x000000, "BLACK"},     {0x0000FF, "RED"},          {0x008000, "DARK GREEN"}, {0x008080, "BROWN"},
        {0x0080FF, "ORANGE"},    {0x00BFFF, "GOLD"},         {0x00FF00, "GREEN"},      {0x555555, "DARK GREY"},
        {0x800000, "DARK BLUE"}, {0x800080, "DARK MAGENTA"}, {0x808080, "GRAY"},       {0x80FF80, "LIGHT GREEN"},
        {0xFF0000, "BLUE"},      {0xFF00FF, "MAGENTA"},      {0xFFFF00, "LIGHT BLUE"},
    };
    // Compares exact values. Yellow (0x00FFFF) is not in the table and gets its name from the
    // fallback, which also takes shades without an entry, such as white.
    for (const auto& entry : kColours) {
        if (entry.value == colour)
            return std::string("Color=") + entry.name;
    }
    return "Color=YELLOW";
}

std::string FormatSodenaPosition(double longitude, double latitude)
{
    const double lat = latitude * kRadiansToDegrees;
    const double lon = longitude * kRadiansToDegrees;
    int latDegrees = 0, lonDegrees = 0;
    double latMinutes = 0, lonMinutes = 0;
    // Works on magnitudes, as the sign is shown by the letter; exactly 0 counts as north and east.
    // A latitude of 0.5 radians is 28.647889757 degrees and prints as 28 degrees and 38.873385392
    // minutes, N.
    DegreesAndMinutes(std::fabs(lat), latDegrees, latMinutes);
    DegreesAndMinutes(std::fabs(lon), lonDegrees, lonMinutes);
    return WithDegreeSign("Lat   %2d\xB0%02.9lf%c", latDegrees, latMinutes, lat < 0 ? 'S' : 'N') +
           WithDegreeSign(" Lon %3d\xB0%02.9lf%c", lonDegrees, lonMinutes, lon < 0 ? 'W' : 'E');
}

std::string BuildSodenaText(const CWaypointList* waypoints, const CRouteList* routes,
                            const CBoundaryList* boundaries, std::uint32_t waypointColour)
{
    std::string out;
    auto line = [&out](const std::string& text) { out += text + "\n"; };
    auto point = [&](int number, double lon, double lat) {
        char prefix[32];
        // The number is padded to four digits, and from 10000 on it simply grows wider.
        std::snprintf(prefix, sizeof prefix, "Point%04d ", number);
        line(prefix + FormatSodenaPosition(lon, lat));
    };
    const int waypointCount = waypoints ? waypoints->GetSize() : 0;
    for (int i = 0; i < waypointCount; ++i) {
        const CWaypoint& waypoint = *waypoints->GetAt(i);
        line("Object=Text");
        line(GetSodenaColour(waypointColour));
        line(FormatSodenaPosition(waypoint.m_longitude, waypoint.m_latitude));
        line("Text=" + waypoint.m_name);
        line("");
    }
    const int routeCount = routes ? routes->GetSize() : 0;
    for (int r = 0; r < routeCount; ++r) {
        const CRoute& route = *routes->GetAt(r);
        line("Object=Line");
        line(GetSodenaColour(route.m_normalColour));
        line("Style SOLID");
        // Points are numbered from 1 and start again with each object; a route without points
        // still writes its heading lines and the closing blank line.
        for (int i = 0; i < route.GetSize(); ++i)
            point(i + 1, route.GetAt(i).Longitude, route.GetAt(i).Latitude);
        line("");
    }
    const int boundaryCount = boundaries ? boundaries->GetSize() : 0;
    for (int b = 0; b < boundaryCount; ++b) {
        const CBoundary& boundary = *boundaries->GetAt(b);
        line("Object=Line");
        line(GetSodenaColour(boundary.m_colour));
        // Apart from the colour's source, this style is what sets a boundary apart from a route in
        // the text.
        line("Style FILLED");
        for (int i = 0; i < boundary.GetSize(); ++i)
            point(i + 1, boundary.GetAt(i).Longitude, boundary.GetAt(i).Latitude);
        line("");
    }
    return out;
}

ExchangeFileResult ExportMaxSea(const CWaypointList* waypoints, const CRouteList* routes,
                                const CBoundaryList* boundaries, const ExportOlexSettings& settings,
                                std::time_t now)
{
    ExchangeFileResult result;
    static_cast<void>(settings.Write());  // a failure is said by Write; the export goes on
    // The company name is free text, so it is made fit for a file name first; the same result
    // serves as the file's name and as the title in its head.
    const std::string title = platform::SafeFileNameComponent(FormatOlexIssue(settings.company, now));
    result.folder = GetOutputSubFolder("Maxsea");
    result.path = result.folder + title + ".PTF";
    const std::string bytes =
        BuildMaxSeaFile(waypoints, routes, boundaries, settings.waypointColour, title, now, GetMaxSeaByteTable());
    // The folder is tested first: with an empty one the path would be a bare file name, and the
    // file would land in the current directory.
    if (result.folder.empty() || !platform::SaveFileAtomically(result.path, bytes)) {
        ErrorMessage("Failed to open Maxsea File", nullptr, notifex::kErrorStyle);
        return result;
    }
    // Set after the save has succeeded; on failure the caller still gets the folder and path that
    // were tried.
    result.written = true;
    InformationBox("Maxsea File", "Maxsea File " + title + "\nWritten to\n" + result.folder);
    return result;
}

ExchangeFileResult ExportSodena(const CWaypointList* waypoints, const CRouteList* routes,
                                const CBoundaryList* boundaries, const ExportOlexSettings& settings)
{
    ExchangeFileResult result;
    static_cast<void>(settings.Write());  // a failure is said by Write; the export goes on
    const std::string name = platform::SafeFileNameComponent(settings.company);
    result.folder = GetOutputSubFolder("Sodena");
    // The name carries no date, so a later export for the same company goes to the same path.
    result.path = result.folder + name + ".TXT";
    const std::string text = BuildSodenaText(waypoints, routes, boundaries, settings.waypointColour);
    if (result.folder.empty() || !platform::SaveFileAtomically(result.path, text)) {
        ErrorMessage("Failed to open Sodena File", nullptr, notifex::kErrorStyle);
        return result;
    }
    result.written = true;
    InformationBox("Sodena File", "Sodena File " + name + ".TXT\nWritten to\n" + result.folder);
    return result;
}

}  // namespace tessaly
