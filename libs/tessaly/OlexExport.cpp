/*
 * Turns waypoints, routes and boundaries into the plotter's line text and stores it
 * gzip-compressed. ExportOlex saves the settings, has BuildOlexText make the whole text in memory,
 * checks its size and then writes it. BuildOlexText walks the three lists and feeds a COlexText,
 * which stamps positions and marks with the single time given at its construction. Colours pass
 * through FindOlexColour, which reduces them before the table lookup. ExportOlexSettings reads its
 * lines back by position, so Read and Write must keep the same order.
 */
#include "libs/tessaly/OlexExport.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "foundation/ConfigFile.h"
#include "foundation/DateTimeText.h"
#include "foundation/FileReadLimit.h"
#include "foundation/GZip.h"
#include "libs/tessaly/Boundary.h"
#include "libs/tessaly/LibraryDatabase.h"
#include "libs/tessaly/LibraryText.h"
#include "libs/tessaly/RouteList.h"
#include "libs/tessaly/Waypoint.h"
#include "outside/notifex/Notifex.h"
#include "overlays/Olex.h"

namespace tessaly {

namespace {

constexpr const char* kSettingsName = "ExportOLEX";

// Degrees become minutes of arc: 50.5 gives 3030 and sixteen decimals. A longitude of -180 needs a
// sign, five digits, the point and the decimals, well within the buffer.
std::string Minutes(double degrees)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.16lf", degrees * 60.0);
    return buffer;
}

// Least and greatest latitude and longitude of some positions; the middle is 0, 0 without any.
struct Extremes {
    // The limits start reversed, so the first Add sets both ends at once. The greatest values
    // start at -max() because min() of a double is a small positive number, which would beat
    // negative coordinates.
    double minLon = std::numeric_limits<double>::max();
    double minLat = std::numeric_limits<double>::max();
    double maxLon = -std::numeric_limits<double>::max();
    double maxLat = -std::numeric_limits<double>::max();
    bool any = false;
    void Add(double lon, double lat)
    {
        any = true;
        minLon = std::min(minLon, lon);
        maxLon = std::max(maxLon, lon);
        minLat = std::min(minLat, lat);
        maxLat = std::max(maxLat, lat);
    }
    double MidLon() const { return any ? (minLon + maxLon) * 0.5 : 0.0; }
    double MidLat() const { return any ? (minLat + maxLat) * 0.5 : 0.0; }
};

}  // namespace

// Red is in the low byte of a value. The order matters: FindOlexColour returns 7 for White by
// number, so that entry must stay in its place. The first word is split in two literals because
// "d" is a hex digit and would otherwise join the \xF8 escape.
const std::array<OlexColourEntry, 10> kOlexColours = {{
    {0x0000FF, "Red", "r\xF8" "d"},
    {0xFF0000, "Blue", "bl\xE5"},
    {0xFF00FF, "Magenta", "lilla"},
    {0x00FF00, "Green", "gr\xF8nn"},
    {0x00FFFF, "Yellow", "gul"},
    {0x008080, "Brown", "brun"},
    {0x000000, "Black", "svart"},
    {0xC0C0C0, "White", "Hvit"},
    {0x0080FF, "Orange", "oransje"},
    {0x808080, "Grey", "gr\xE5"},
}};

// The settings store a symbol as its index in this table, so a new entry belongs at the end; an
// insertion would change the meaning of saved settings.
const std::array<OlexSymbolEntry, 5> kOlexSymbols = {{
    {"None", ""}, {"Cross", "kryss"}, {"Square", "torget"}, {"Circle", "sirkel"}, {"Triangle", "pyramide"}}};

int FindOlexColour(std::uint32_t colour)
{
    const std::uint32_t reduced = ReduceToOlexColour(colour);
    // The White entry holds 0xC0C0C0, so the loop below would not find a reduced 0xFFFFFF.
    if (reduced == 0xFFFFFF)
        return 7;
    for (std::size_t i = 0; i < kOlexColours.size(); ++i) {
        if (kOlexColours[i].value == reduced)
            return static_cast<int>(i);
    }
    return -1;
}

std::string GetOlexColourName(std::uint32_t colour)
{
    const int index = FindOlexColour(colour);
    return index < 0 ? "svart" : kOlexColours[static_cast<std::size_t>(index)].word;
}

std::string FormatOlexIssue(const std::string& text, std::time_t now)
{
    // The day depends on the time zone: the same `now` can give different dates on two machines.
    std::tm local{};
    localtime_r(&now, &local);
    std::string date = FormatTmDate(local, 1);
    // Blanks are replaced in the date alone; those in `text` stay. "Trelvik" on 1 March 2024 gives
    // "Trelvik_01_Mar_2024".
    std::replace(date.begin(), date.end(), ' ', '_');
    return text + "_" + date;
}

void ExportOlexSettings::Read()
{
    *this = ExportOlexSettings();
    CConfigFile file;
    // Without the file the values stay as the reset above left them, whatever the object held
    // before the call.
    if (!file.OpenForRead(kSettingsName))
        return;
    // No key is passed, so the sequence of these reads decides which line goes to which field. The
    // arguments are the values for a missing line and differ from the defaults in places:
    // routeSymbol becomes 0, not 1.
    company = file.ReadText();
    waypointSymbol = file.ReadInt(0);
    waypointColour = file.ReadUInt(0xFF00FF);
    waypointType = file.ReadText();
    routeSymbol = file.ReadInt(0);
    routeType = file.ReadText();
    boundarySymbol = file.ReadInt(0);
    boundaryType = file.ReadText();
}

bool ExportOlexSettings::Write() const
{
    CConfigFile file;
    // A file that cannot be opened is reported the same way as a failed save, so the caller need
    // not add a message of its own.
    if (!file.OpenForWrite(kSettingsName))
        return SaidUnlessWritten(SaveOutcome::kFailed, file.GetFilePath());
    file.WriteText("Company", company);
    file.WriteInt("Waypoint sym", waypointSymbol);
    file.WriteUInt("Waypoint Colour", waypointColour);
    file.WriteText("Waypoint Type", waypointType);
    file.WriteInt("Route sym", routeSymbol);
    file.WriteText("Route Type", routeType);
    file.WriteInt("Boundary sym", boundarySymbol);
    file.WriteText("Boundary Type", boundaryType);
    return SaidUnlessWritten(file.Save(), file.GetFilePath());
}

void COlexText::WritePosition(double longitudeDegrees, double latitudeDegrees, std::uint32_t colour, int symbol)
{
    // An index outside the table, as a settings file may hold, gives the empty word that "None"
    // has.
    const char* symbolWord =
        symbol >= 0 && symbol < static_cast<int>(kOlexSymbols.size()) ? kOlexSymbols[static_cast<std::size_t>(symbol)].word : "";
    // Latitude is written first although longitude is the first parameter. The symbol word follows
    // the colour word without a blank: red with a cross ends in "r\xF8" "dkryss".
    Line(Minutes(latitudeDegrees) + " " + Minutes(longitudeDegrees) + " " + std::to_string(static_cast<long long>(now_)) +
         " " + GetOlexColourName(colour) + symbolWord);
}

void COlexText::WriteMark(double longitudeDegrees, double latitudeDegrees, const std::string& company,
                          const std::string& object, const std::string& detail)
{
    Line(Minutes(latitudeDegrees) + " " + Minutes(longitudeDegrees) + " " + std::to_string(static_cast<long long>(now_)) +
         " sp\xF8rsm\xE5l");
    // The name line carries the detail (the type text from the settings); the object's own name
    // goes into the "Object" text below.
    Line("Navn " + detail);
    // The number rises as a text is written, so leaving one out makes no gap: without an object
    // name, Detail is number 2 and Datum number 3.
    int number = 0;
    auto text = [&](const char* key, const std::string& value) {
        Line("MTekst " + std::to_string(++number) + ":" + key + " : " + value);
    };
    text("Issue", FormatOlexIssue(company, now_));
    if (!object.empty())
        text("Object", object);
    if (!detail.empty())
        text("Detail", detail);
    text("Datum", "WGS84");
    Line("");
}

std::string BuildOlexText(const CWaypointList* waypoints, const CRouteList* routes,
                          const CBoundaryList* boundaries, const ExchangeChoice& choice,
                          const ExportOlexSettings& settings, std::time_t now)
{
    COlexText out(now);
    out.Line("'\"" + FormatOlexIssue(settings.company, now) + "\"");
    // A null list counts as an empty one, here and for routes and boundaries below.
    const int waypointCount = waypoints ? waypoints->GetSize() : 0;
    if (waypointCount > 0 && choice.waypoints) {
        // The waypoints share one heading, and each adds a position line and a mark of its own; a
        // route or boundary has its own heading and one mark after its positions.
        out.Line("Rute  uten navn");
        out.Line("Fikspos");
        for (int i = 0; i < waypointCount; ++i) {
            const CWaypoint& waypoint = *waypoints->GetAt(i);
            const double lon = waypoint.m_longitude * kRadiansToDegrees;
            const double lat = waypoint.m_latitude * kRadiansToDegrees;
            out.WritePosition(lon, lat, settings.waypointColour, settings.waypointSymbol);
            out.WriteMark(lon, lat, settings.company, waypoint.m_name, settings.waypointType);
        }
    }
    const int routeCount = routes ? routes->GetSize() : 0;
    for (int r = 0; r < routeCount; ++r) {
        // The choice is asked by list index, so the lists must be the ones the choice was made
        // from, in the same order.
        if (!choice.RouteTicked(r))
            continue;
        const CRoute& route = *routes->GetAt(r);
        out.Line("Rute " + settings.routeType);
        out.Line("Rutetype Linje");
        out.Line("Linjefarge " + GetOlexColourName(route.m_normalColour));
        // Made anew for each route, so the mark falls in the middle of this route's extent alone.
        Extremes extremes;
        for (int i = 0; i < route.GetSize(); ++i) {
            const double lon = route.GetAt(i).Longitude * kRadiansToDegrees;
            const double lat = route.GetAt(i).Latitude * kRadiansToDegrees;
            out.WritePosition(lon, lat, route.m_normalColour, settings.routeSymbol);
            extremes.Add(lon, lat);
        }
        // A route without points still gets its heading and this mark, placed at 0, 0.
        out.WriteMark(extremes.MidLon(), extremes.MidLat(), settings.company, route.m_name, settings.routeType);
    }
    const int boundaryCount = boundaries ? boundaries->GetSize() : 0;
    for (int b = 0; b < boundaryCount; ++b) {
        const CBoundary& boundary = *boundaries->GetAt(b);
        // Two marks enclose no area, so at least three are needed for a boundary to be written.
        if (!choice.BoundaryTicked(b) || boundary.GetSize() <= 2)
            continue;
        out.Line("Rute " + settings.boundaryType);
        out.Line("Rutetype Areal");
        out.Line("Linjefarge " + GetOlexColourName(boundary.m_colour));
        Extremes extremes;
        for (int i = 0; i < boundary.GetSize(); ++i) {
            const double lon = boundary.GetAt(i).Longitude * kRadiansToDegrees;
            const double lat = boundary.GetAt(i).Latitude * kRadiansToDegrees;
            out.WritePosition(lon, lat, boundary.m_colour, settings.boundarySymbol);
            extremes.Add(lon, lat);
        }
        out.WriteMark(extremes.MidLon(), extremes.MidLat(), settings.company, boundary.m_name,
                      settings.boundaryType);
    }
    return out.Text();
}

ExchangeFileResult ExportOlex(const CWaypointList* waypoints, const CRouteList* routes,
                              const CBoundaryList* boundaries, const ExchangeChoice& choice,
                              const ExportOlexSettings& settings, std::time_t now)
{
    ExchangeFileResult result;
    static_cast<void>(settings.Write());  // a failure is said by Write; the export goes on
    result.folder = GetOutputSubFolder("OLEX");
    result.path = result.folder + "OlexPlot.TXT.gz";
    const std::string text = BuildOlexText(waypoints, routes, boundaries, choice, settings, now);
    // The plot file's own import takes its text to a limit: a text past it is not written.
    if (!WithinWriteLimit(result.path, text.size(), kMostOlexPlotBytes, kOlexPlotFile, SayRefusal::kEveryTime,
                          kOlexPastLimitAdvice)) {
        result.refused = true;
        return result;
    }
    CGZip file;
    // With an empty folder the path would be the bare file name and the file would land in the
    // current directory.
    if (!result.folder.empty() && file.Open(result.path, GZIP_WRITE)) {
        const bool wrote = file.WriteText(text);
        // Close comes first in the condition so that it runs even after a failed write; the export
        // counts as written when both succeed.
        result.written = file.Close() && wrote;
    }
    if (!result.written) {
        // One message serves for a missing folder and for a failed open, write or close.
        ErrorMessage("Failed to open OLEX File", nullptr, notifex::kErrorStyle);
        return result;
    }
    InformationBox("OLEX File", "OLEX File OlexPlot.TXT.gz\nWritten to\n" + result.folder);
    return result;
}

}  // namespace tessaly
