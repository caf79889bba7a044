/*
 * Turns lists of waypoints, routes and boundaries into GPX or KML text and saves it in an output
 * folder of its own. An export settles the folder and file name, saves the settings, builds the
 * whole document in memory through Lines, and hands the finished string to a save that can refuse
 * it for its size. The builders touch no files and walk the lists by index, so the ticks of an
 * ExchangeChoice must be in list order. Positions are held in radians and passed longitude first,
 * though GPX writes latitude first.
 */
#include "libs/tessaly/ExchangeExport.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"
#include "foundation/FileReadLimit.h"
#include "foundation/FileHelpers.h"
#include "foundation/GpxCoordinates.h"
#include "foundation/Utf8Text.h"
#include "foundation/Zipper.h"
#include "libs/tessaly/Boundary.h"
#include "libs/tessaly/ExchangeFileLimits.h"
#include "libs/tessaly/LibraryDatabase.h"
#include "libs/tessaly/RouteList.h"
#include "libs/tessaly/Waypoint.h"
#include "outside/notifex/Notifex.h"
#include "overlays/Gpx.h"
#include "overlays/Kml.h"
#include "platform/Files.h"

namespace tessaly {

namespace {

constexpr const char* kSettingsName = "ExportGPX";
// Equal to the settings name by value but used apart from it: this one is the export's file name
// when the settings give none.
constexpr const char* kDefaultFileName = "ExportGPX";
constexpr const char* kMakerLink = "https://www.trelvik.com";


// The document's lines, two blanks per level, CR LF ended.
class Lines {
public:
    // The text goes in as it stands, so a caller passing anything but fixed markup must have
    // escaped it. The level must not be negative, since the cast would turn it into an enormous
    // count.
    void Line(int level, const std::string& text)
    {
        text_.append(static_cast<std::size_t>(level) * 2, ' ');
        text_ += text;
        text_ += "\r\n";
    }
    // The library keeps its texts in Windows-1252; the documents are declared UTF-8.
    void Element(int level, const char* name, const std::string& value)
    {
        // An empty value writes no element at all, so a point without a description has no empty
        // desc tag.
        if (!value.empty())
            Line(level, std::string("<") + name + ">" + EscapeXml(Cp1252ToUtf8(value)) + "</" + name + ">");
    }
    // A lone LF, unlike the CR LF that ends the other lines; it sets the blocks of the GPX
    // document apart.
    void BareLineFeed() { text_ += '\n'; }
    // Returned by reference so that a finished builder can move the string out instead of copying
    // it.
    std::string& Text() { return text_; }

private:
    std::string text_;
};

std::string PositionAttributes(const char* tag, double longitude, double latitude)
{
    return std::string("<") + tag + " lat=\"" + FormatGpxLatitude(latitude) + "\" lon=\"" + FormatGpxLongitude(longitude) + "\">";
}

// Smallest box round the points added. The limits start inverted, lows at the largest double and
// highs at the most negative one, so the first point replaces all four. Until `any` is set they
// are no position and must not be written.
struct Bounds {
    double minLat = std::numeric_limits<double>::max();
    double minLon = std::numeric_limits<double>::max();
    double maxLat = -std::numeric_limits<double>::max();
    double maxLon = -std::numeric_limits<double>::max();
    bool any = false;
    void Add(double longitude, double latitude)
    {
        any = true;
        minLat = std::min(minLat, latitude);
        maxLat = std::max(maxLat, latitude);
        minLon = std::min(minLon, longitude);
        maxLon = std::max(maxLon, longitude);
    }
};

// A boundary's marks as a closed ring: the first mark again at the end when the last differs.
std::vector<const WptDef*> ClosedRing(const CBoundary& boundary)
{
    // The ring points into the boundary, so it is usable only while the boundary lives and its
    // marks stay put. Marks A, B, C give A, B, C, A, while A, B, C, A stays as it is; the
    // positions are compared exactly, without a tolerance.
    std::vector<const WptDef*> ring;
    for (int i = 0; i < boundary.GetSize(); ++i)
        ring.push_back(&boundary.GetAt(i));
    // front and back are undefined on an empty vector. A single mark is its own last one and is
    // not repeated.
    if (!ring.empty()) {
        const WptDef& first = *ring.front();
        const WptDef& last = *ring.back();
        if (first.Longitude != last.Longitude || first.Latitude != last.Latitude)
            ring.push_back(&first);
    }
    return ring;
}

// KML orders a colour as opacity, blue, green, red. The ff makes it opaque and the low 24 bits
// follow unswapped, so red must be in the lowest byte: 0x0000FF gives ff0000ff, opaque red. The
// mask keeps a set top byte from lengthening the text past eight digits.
std::string KmlColour(std::uint32_t colour)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "ff%06x", colour & 0xFFFFFFu);
    return buffer;
}

bool WriteKmzCopy(const std::string& kmlPath, const std::string& kmzPath)
{
    CZipper zip;
    if (!zip.OpenZip(kmzPath))
        return false;
    const bool added = zip.AddFileToZip(kmlPath, true);
    // CloseZip stands first so that the archive is closed even when adding the file failed; the
    // other way round, && would skip it.
    return zip.CloseZip() && added;
}

}  // namespace

// The settings store a position in this table, so reordering it or inserting in the middle changes
// what saved settings mean.
const std::array<const char*, 17> kGpxSymbols = {
    "Flag, Blue",   "Flag, Green",   "Flag, Red",     "Pin, Blue",     "Pin, Green",     "Pin, Red",
    "Block, Blue",  "Block, Green",  "Block, Red",    "Navaid, Blue",  "Navaid, Green",  "Navaid, Red",
    "Navaid, White", "Navaid, Amber", "Navaid, Black", "Navaid, Orange", "Navaid, Violet"};

const char* GpxSymbol(int index)
{
    // The index comes from a settings file and can be any integer; -1 or 17 falls back to the
    // first symbol instead of reading outside the table.
    if (index < 0 || index >= static_cast<int>(kGpxSymbols.size()))
        return kGpxSymbols[0];
    return kGpxSymbols[static_cast<std::size_t>(index)];
}

// Starts from the defaults, so nothing of an earlier read remains when the file cannot be opened.
// The reads name no key; they follow the order in which Write puts the values, and the two must be
// changed together.
void ExportGpxSettings::Read()
{
    *this = ExportGpxSettings();
    CConfigFile file;
    if (file.OpenForRead(kSettingsName)) {
        fileName = file.ReadText();
        waypointSymbol = file.ReadInt(0);
        routeSymbol = file.ReadInt(0);
        boundarySymbol = file.ReadInt(0);
        includeRouteNames = file.ReadInt(0) != 0;
        includeBoundaryNames = file.ReadInt(0) != 0;
    }
    // Covers both a file that did not open and one that holds an empty name, either of which could
    // leave the export without a name before its extension.
    if (fileName.empty())
        fileName = kDefaultFileName;
}

bool ExportGpxSettings::Write() const
{
    CConfigFile file;
    // A file that cannot be opened is reported through the same call as a failed save, so the
    // caller gets one kind of answer for both.
    if (!file.OpenForWrite(kSettingsName))
        return SaidUnlessWritten(SaveOutcome::kFailed, file.GetFilePath());
    file.WriteText("File Name", fileName);
    file.WriteInt("Waypoint sym", waypointSymbol);
    file.WriteInt("Route sym", routeSymbol);
    file.WriteInt("Boundary sym", boundarySymbol);
    file.WriteInt("Include Route Names", includeRouteNames ? 1 : 0);
    file.WriteInt("Include Boundary Names", includeBoundaryNames ? 1 : 0);
    return SaidUnlessWritten(file.Save(), file.GetFilePath());
}

// An index without a tick of its own counts as ticked, so an empty vector exports all the routes.
// With ticks {true, false}, index 1 is left out and index 2 is taken. The negative test comes
// before the casts, which would make such an index huge.
bool ExchangeChoice::RouteTicked(int index) const
{
    return index < 0 || static_cast<std::size_t>(index) >= routes.size() || routes[static_cast<std::size_t>(index)];
}

// Same rule as for routes: only a stored false leaves a boundary out.
bool ExchangeChoice::BoundaryTicked(int index) const
{
    return index < 0 || static_cast<std::size_t>(index) >= boundaries.size() ||
           boundaries[static_cast<std::size_t>(index)];
}

// Works byte by byte on UTF-8, whose multibyte characters consist of bytes from 0x80 up and so
// pass unchanged. "A&B <1>" becomes "A&amp;B &lt;1&gt;". Text must pass through once only, as a
// second pass would escape the ampersands of the first.
std::string EscapeXml(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        // Written as references because an XML parser turns a raw CR, alone or before LF, into LF,
        // and the original line ends would be lost.
        case '\r': out += "&#13;"; break;
        case '\n': out += "&#10;"; break;
        default:
            // Without the cast, a platform with signed char would see bytes from 0x80 up as
            // negative and drop every accented letter.
            if (static_cast<unsigned char>(c) >= 0x20 || c == '\t')
                out += c;  // other control bytes are not allowed in XML 1.0
        }
    }
    return out;
}

// Makes an id that fits XML's rules for names. The kind and row at the end keep ids apart when two
// items share a name or differ only in replaced characters: "St. Ives", "Line", 2 gives
// "St._IvesLine2". A style and the placemark that refers to it must pass the same three values.
std::string MakeKmlStyleId(const std::string& name, const char* kind, int row)
{
    std::string id = name + kind + std::to_string(row);
    for (char& c : id) {
        // Bytes outside ASCII are replaced too, so the id needs neither conversion to UTF-8 nor
        // escaping.
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          c == '_' || c == '-' || c == '.';
        if (!keep)
            c = '_';
    }
    // An XML name may not begin with a digit, dot or hyphen, so "2_MileLine1" becomes
    // "_2_MileLine1". The id is never empty here, since the row adds at least one digit.
    if (!((id[0] >= 'A' && id[0] <= 'Z') || (id[0] >= 'a' && id[0] <= 'z') || id[0] == '_'))
        id.insert(id.begin(), '_');
    return id;
}

// KML wants degrees with longitude first, so a longitude of 0 and a latitude of pi/4 give
// "0.000000000000,45.0000000000000,0.0 ". The blank at the end separates it from a tuple that
// follows.
std::string FormatKmlTuple(double longitude, double latitude)
{
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%.12lf,%.13lf,0.0 ", longitude * kRadiansToDegrees,
                  latitude * kRadiansToDegrees);
    return buffer;
}

std::string BuildGpxDocument(const CWaypointList* waypoints, const CRouteList* routes,
                             const CBoundaryList* boundaries, const ExchangeChoice& choice,
                             const ExportGpxSettings& settings, std::time_t now)
{
    Lines out;
    out.Line(0, "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>");
    out.Line(0, "<gpx xmlns=\"http://www.topografix.com/GPX/1/1\" version=\"1.1\" creator=\"Trelvik Technology\">");
    out.BareLineFeed();

    Bounds bounds;
    // A null list counts as empty, so a caller can leave out a whole kind of item; the loops below
    // then never touch the pointer.
    const int waypointCount = waypoints ? waypoints->GetSize() : 0;
    const int routeCount = routes ? routes->GetSize() : 0;
    const int boundaryCount = boundaries ? boundaries->GetSize() : 0;
    // The bounds are gathered ahead of the output because the metadata stands before the points.
    // They span the lists as passed, whatever is ticked.
    for (int i = 0; i < waypointCount; ++i)
        bounds.Add(waypoints->GetAt(i)->m_longitude, waypoints->GetAt(i)->m_latitude);
    for (int r = 0; r < routeCount; ++r) {
        const CRoute& route = *routes->GetAt(r);
        for (int i = 0; i < route.GetSize(); ++i)
            bounds.Add(route.GetAt(i).Longitude, route.GetAt(i).Latitude);
    }
    for (int b = 0; b < boundaryCount; ++b) {
        const CBoundary& boundary = *boundaries->GetAt(b);
        for (int i = 0; i < boundary.GetSize(); ++i)
            bounds.Add(boundary.GetAt(i).Longitude, boundary.GetAt(i).Latitude);
    }

    out.Line(1, "<metadata>");
    out.Line(2, std::string("<link href = \"") + kMakerLink + "\">");
    out.Element(3, "text", "Trelvik Technology Limited");
    out.Line(2, "</link>");
    std::tm utc{};
    gmtime_r(&now, &utc);
    char time[64];
    // The Z promises universal time, hence gmtime_r and not local time. tm counts years from 1900
    // and months from 0, so July 2027 is held as 127 and 6.
    std::snprintf(time, sizeof time, "%4d-%02d-%02dT%02d:%02d:%02dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    out.Element(2, "time", time);
    // With no points the limits still hold their starting extremes, so the element is left out.
    if (bounds.any)
        out.Line(2, "<bounds maxlat=\"" + FormatGpxLatitude(bounds.maxLat) + "\" maxlon=\"" +
                        FormatGpxLongitude(bounds.maxLon) + "\" minlat=\"" + FormatGpxLatitude(bounds.minLat) +
                        "\" minlon=\"" + FormatGpxLongitude(bounds.minLon) + "\"/>");
    out.Line(1, "</metadata>");
    out.BareLineFeed();

    // Waypoints go in all together or not at all; unlike routes and boundaries they have no tick
    // for each row.
    if (choice.waypoints) {
        for (int i = 0; i < waypointCount; ++i) {
            const CWaypoint& waypoint = *waypoints->GetAt(i);
            out.Line(1, PositionAttributes("wpt", waypoint.m_longitude, waypoint.m_latitude));
            out.Element(2, "name", waypoint.m_name);
            out.Element(2, "desc", waypoint.m_description);
            out.Element(2, "sym", GpxSymbol(settings.waypointSymbol));
            out.Line(1, "</wpt>");
            out.BareLineFeed();
        }
    }

    // Shared by routes and boundaries, which differ only in the setting that decides on names. A
    // point whose name is empty gets no name element even when names are asked for.
    auto writePoint = [&](double longitude, double latitude, const std::string& name, bool withName) {
        out.Line(3, PositionAttributes("rtept", longitude, latitude));
        if (withName)
            out.Element(4, "name", name);
        out.Line(3, "</rtept>");
    };
    for (int r = 0; r < routeCount; ++r) {
        if (!choice.RouteTicked(r))
            continue;
        const CRoute& route = *routes->GetAt(r);
        out.Line(1, "<rte>");
        out.Element(2, "name", route.m_name);
        for (int i = 0; i < route.GetSize(); ++i)
            writePoint(route.GetAt(i).Longitude, route.GetAt(i).Latitude, route.GetAt(i).Name,
                       settings.includeRouteNames);
        out.Line(1, "</rte>");
        out.BareLineFeed();
    }
    for (int b = 0; b < boundaryCount; ++b) {
        const CBoundary& boundary = *boundaries->GetAt(b);
        // Fewer than three marks enclose no area, so such a boundary is passed over even when
        // ticked.
        if (!choice.BoundaryTicked(b) || boundary.GetSize() < 3)
            continue;
        // GPX has no element for an area, so a boundary is written as a route; the closed ring
        // makes that route return to its start.
        out.Line(1, "<rte>");
        out.Element(2, "name", boundary.m_name);
        for (const WptDef* mark : ClosedRing(boundary))
            writePoint(mark->Longitude, mark->Latitude, mark->Name, settings.includeBoundaryNames);
        out.Line(1, "</rte>");
        out.BareLineFeed();
    }
    out.Line(0, "</gpx>");
    out.BareLineFeed();
    // Text() gives a reference to a member, so without the move the whole document would be copied
    // on return.
    return std::move(out.Text());
}

std::string BuildKmlDocument(const CRouteList* routes, const CBoundaryList* boundaries,
                             const ExchangeChoice& choice, const std::string& title)
{
    Lines out;
    out.Line(0, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    out.Line(0, "<kml xmlns=\"http://www.opengis.net/kml/2.2\">");
    out.Line(1, "<Document>");
    out.Element(2, "name", title);
    out.Element(2, "open", "1");
    const int routeCount = routes ? routes->GetSize() : 0;
    const int boundaryCount = boundaries ? boundaries->GetSize() : 0;
    // The styles of both kinds come before the first placemark, the order KML's schema sets within
    // a Document. That is why the lists are walked twice, with r and b serving as row numbers both
    // times.
    for (int r = 0; r < routeCount; ++r) {
        if (!choice.RouteTicked(r))
            continue;
        const CRoute& route = *routes->GetAt(r);
        // The id goes into the attribute without EscapeXml, because MakeKmlStyleId leaves no
        // character that needs escaping.
        out.Line(3, "<Style id = \"" + MakeKmlStyleId(route.m_name, "Line", r + 1) + "\">");
        out.Line(5, "<LineStyle>");
        out.Element(6, "color", KmlColour(route.m_normalColour));
        out.Element(6, "width", "1.5");
        out.Line(5, "</LineStyle>");
        out.Line(3, "</Style>");
    }
    for (int b = 0; b < boundaryCount; ++b) {
        if (!choice.BoundaryTicked(b))
            continue;
        const CBoundary& boundary = *boundaries->GetAt(b);
        out.Line(3, "<Style id = \"" + MakeKmlStyleId(boundary.m_name, "Poly", b + 1) + "\">");
        out.Line(5, "<LineStyle>");
        out.Element(6, "width", "1.5");
        out.Line(5, "</LineStyle>");
        out.Line(5, "<PolyStyle>");
        out.Element(6, "color", KmlColour(boundary.m_colour));
        out.Line(5, "</PolyStyle>");
        out.Line(3, "</Style>");
    }
    for (int r = 0; r < routeCount; ++r) {
        if (!choice.RouteTicked(r))
            continue;
        const CRoute& route = *routes->GetAt(r);
        out.Line(3, "<Placemark>");
        out.Element(4, "name", route.m_name);
        // The # refers to a style in this same document. The id is built again rather than stored,
        // so its arguments must stay equal to those in the style loop.
        out.Element(4, "styleUrl", "#" + MakeKmlStyleId(route.m_name, "Line", r + 1));
        out.Line(5, "<LineString>");
        out.Element(6, "altitudeMode", "relativeToGround");
        out.Line(7, "<coordinates>");
        // Tuples in a coordinates element are separated by white space, so one a line is valid and
        // keeps long routes readable.
        for (int i = 0; i < route.GetSize(); ++i)
            out.Line(8, FormatKmlTuple(route.GetAt(i).Longitude, route.GetAt(i).Latitude));
        out.Line(7, "</coordinates>");
        out.Line(5, "</LineString>");
        out.Line(3, "</Placemark>");
    }
    for (int b = 0; b < boundaryCount; ++b) {
        const CBoundary& boundary = *boundaries->GetAt(b);
        if (!choice.BoundaryTicked(b) || boundary.GetSize() < 3)
            continue;
        out.Line(3, "<Placemark>");
        out.Element(4, "name", boundary.m_name);
        out.Element(4, "styleUrl", "#" + MakeKmlStyleId(boundary.m_name, "Poly", b + 1));
        out.Line(5, "<Polygon>");
        out.Element(6, "altitudeMode", "relativeToGround");
        out.Line(7, "<outerBoundaryIs>");
        out.Line(9, "<LinearRing>");
        out.Line(11, "<coordinates>");
        // A LinearRing must end on its first position; three marks with different ends therefore
        // give four tuples.
        for (const WptDef* mark : ClosedRing(boundary))
            out.Line(12, FormatKmlTuple(mark->Longitude, mark->Latitude));
        out.Line(11, "</coordinates>");
        out.Line(9, "</LinearRing>");
        out.Line(7, "</outerBoundaryIs>");
        out.Line(5, "</Polygon>");
        out.Line(3, "</Placemark>");
    }
    out.Line(1, "</Document>");
    out.Line(0, "</kml>");
    return std::move(out.Text());
}

std::string GetOutputSubFolder(const char* name)
{
    return GetMyOutputFolder(name);
}

// Folder and path are filled in before the outcome is known, so a result that is not written still
// tells where the file was meant to go. `written` and `refused` are never both set, and both stay
// false on a plain failure.
ExchangeFileResult ExportGpx(const CWaypointList* waypoints, const CRouteList* routes,
                             const CBoundaryList* boundaries, const ExchangeChoice& choice,
                             const ExportGpxSettings& settings, std::time_t now)
{
    ExchangeFileResult result;
    result.folder = GetOutputSubFolder("GPX");
    // Only the file's name is cleaned; the settings saved below keep the name as the user gave it.
    const std::string name = platform::SafeFileNameComponent(settings.fileName);
    result.path = result.folder + name + ".GPX";
    static_cast<void>(settings.Write());  // a failure is said by Write; the export goes on
    const std::string text = BuildGpxDocument(waypoints, routes, boundaries, choice, settings, now);
    // An empty folder counts as a failure before anything is saved, since the path would then be a
    // bare file name in the current directory.
    const SaveOutcome saved = result.folder.empty() ? SaveOutcome::kFailed
                                                    : SaveFileWithin(result.path, text, CGPX::kMostFileBytes,
                                                                     CGPX::kFileKind, CGPX::kPastLimitAdvice);
    result.refused = saved == SaveOutcome::kRefused;
    if (saved != SaveOutcome::kWritten) {
        // A refusal gets no second message here; the failure box is for the other outcomes.
        if (!result.refused)
            ErrorMessage("Failed to open GPX File", nullptr, notifex::kErrorStyle);
        return result;
    }
    result.written = true;
    InformationBox("GPX File", "GPX File " + name + "\nWritten to\n" + result.folder);
    return result;
}

ExchangeFileResult ExportKml(const CRouteList* routes, const CBoundaryList* boundaries,
                             const ExchangeChoice& choice, const ExportGpxSettings& settings)
{
    ExchangeFileResult result;
    result.folder = GetOutputSubFolder("KML");
    const std::string name = platform::SafeFileNameComponent(settings.fileName);
    result.path = result.folder + name + ".KML";
    static_cast<void>(settings.Write());  // a failure is said by Write; the export goes on
    // The cleaned file name also serves as the document's title, so the two agree.
    const std::string text = BuildKmlDocument(routes, boundaries, choice, name);
    const SaveOutcome saved = result.folder.empty()
                                  ? SaveOutcome::kFailed
                                  : SaveFileWithin(result.path, text, kMaxKmlBytes, kKmlFile, kKmlPastLimitAdvice);
    result.refused = saved == SaveOutcome::kRefused;
    if (saved != SaveOutcome::kWritten) {
        if (!result.refused)
            ErrorMessage("Failed to open KML File", nullptr, notifex::kErrorStyle);
        return result;
    }
    result.written = true;
    // The archive is made from the KML file on disk, so this must come after the successful save.
    // Its failure leaves `written` true, as the KML itself is in place.
    WriteKmzCopy(result.path, result.folder + name + ".TXT.KMZ");  // no message when it fails
    InformationBox("KML File", "KML File " + name + "\nWritten to\n" + result.folder);
    return result;
}

}  // namespace tessaly
