/*
 * Moves a whole route list between memory and two kinds of file: a binary database and a text
 * export. The binary layout is a 32-byte header, a count, the route records, the count again and
 * one corridor block per route; reading, writing and DatabaseSize must all follow that order. The
 * text layout puts each route on one line followed by its point lines. Writers take only stored
 * routes and stored points, at their placed positions, so nothing a chart tool still holds reaches
 * a file. Readers empty the list only once the file has been opened or read, so a failure before
 * that leaves it as it was.
 */
#include "routes/RouteFile.h"

#include <cstring>

#include "foundation/CLocaleText.h"
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/FileHelpers.h"
#include "foundation/NumberText.h"
#include "foundation/VersionInfo.h"
#include "platform/Files.h"
#include "routes/Route.h"
#include "routes/RouteList.h"
#include "routes/DatabaseLimits.h"
#include "routes/TextExport.h"

using namespace routes;

namespace {

// Leaves corridorSpare and the pens alone, so the caller has to rebuild the pens afterwards for
// the default colour to show.
void ApplyCorridorDefaults(CRoute& route)
{
    route.showCorridor = false;
    route.corridorColour = corblock::kDefaultColour;
    route.portWidth = corblock::kDefaultWidth;
    route.starboardWidth = corblock::kDefaultWidth;
}

}  // namespace

// Reads the name, the description, the fixed block and the points in exactly the order
// WriteRouteRecord puts them out. On failure the route is left partly filled, so the caller must
// drop it.
int CRouteFile::ReadRouteRecord(ByteReader& file, CRoute& route)
{
    // The block and the point count are taken in one read: a read gives bytes that hold only
    // until the next.
    std::string_view block;
    if (!file.Text(route.name) || !file.Text(route.description) || !file.Bytes(rteblock::kSize + 4, block))
        return kFileShort;
    // The point count sits directly behind the block, at offset kSize, which is why the read above
    // asks for four bytes more.
    const std::int32_t points = Int32At(block, rteblock::kSize);
    if (points < 0)
        return kFileShort;
    route.display = block[rteblock::kDisplay] != 0;
    route.showLegLabels = block[rteblock::kShowLegLabels] != 0;
    // Set while the route has no points yet, so each leg is worked out by the right method as its
    // point is appended.
    route.SetSailingMethod(Int32At(block, rteblock::kSailingMethod));
    route.crossTrackTolerance = DoubleAt(block, rteblock::kCrossTrackTolerance);
    route.SetColour(UInt32At(block, rteblock::kNormalColour), false);
    route.SetColour(UInt32At(block, rteblock::kActiveColour), true);
    route.SetLineWidth(UInt16At(block, rteblock::kLineWidth));
    route.spare = UInt16At(block, rteblock::kSpare);
    // Room for as many points as the count says and the bytes that follow can hold.
    if (!route.ReservePoints(static_cast<int>(
            std::min<std::size_t>(static_cast<std::size_t>(points), file.Remaining() / kMinWaypointRecordBytes))))
        return kFileNoMemory;
    CWaypointFile points_reader;
    // One waypoint serves for all the records; AppendPoint makes the route's own point from it
    // each time.
    CWaypoint scratch;
    // Runs to the count in the file, not to the number reserved, so a count larger than the data
    // ends in ReadRecord's error instead of passing as a shorter route.
    for (std::int32_t i = 0; i < points; ++i) {
        int result = points_reader.ReadRecord(file, scratch);
        if (result == kFileOk)
            result = route.AppendPoint(scratch);
        if (result != kFileOk)
            return result;
    }
    return kFileOk;
}

// Reads the whole file as one route. The records hold points only, so the route takes its name
// from the file and its settings from the fixed values here.
int CRouteFile::ReadFormat3(ByteReader& file, const std::string& path, CRouteList& list)
{
    // A file that ends before its first record is no error: the caller has already emptied the
    // list, and it stays empty.
    if (!file.Skip(fmt3::kSkippedAfterHeader))
        return kFileOk;
    CRoute route;
    route.name = GetFileBaseName(path);
    route.display = true;
    route.showLegLabels = false;
    route.SetSailingMethod(1);
    route.crossTrackTolerance = 0.0;
    route.SetColour(0xFF0000, false);
    route.SetColour(0x0000FF, true);
    route.SetLineWidth(2);
    route.spare = 0;
    std::string_view record;
    // Stops at the first read that cannot give a full record, so a partial one at the end is
    // dropped: two and a half records give two points.
    while (file.Bytes(fmt3::kRecordSize, record)) {
        CWaypoint point;
        // The name ends at its zero byte or, in a damaged record, at the end of the record.
        const std::string_view field = record.substr(fmt3::kName, fmt3::kLongitude - fmt3::kName);
        // Without a zero byte find gives npos, the largest size_t, so min falls back to the full
        // field length.
        point.name.assign(field.substr(0, std::min(field.find('\0'), field.size())));
        point.position.x = DoubleAt(record, fmt3::kLongitude);
        point.position.y = DoubleAt(record, fmt3::kLatitude);
        point.labelMode = 1;
        point.symbol = 8;
        point.display = true;
        point.flags = 0;
        point.arrivalRadius = 0.0;
        // A failure here loses the whole route, since it joins the list only after the last
        // record.
        const int result = route.AppendPoint(point);
        if (result != kFileOk)
            return result;
    }
    return list.Add(route);
}

// Replaces the list with the database's routes. A damaged record ends the read with an error but
// keeps the whole routes before it; those keep the corridor values they were constructed with,
// because the corridor section is never reached.
int CRouteFile::ReadDatabase(const std::string& path, CRouteList& list)
{
    ReadingFile opened;
    std::size_t size = 0;
    // Opened before the list is emptied, so a file that cannot be opened costs the user nothing
    // already loaded.
    if (const int read = OpenDatabaseFile(path, kMostRouteDatabaseBytes, kRouteDatabase, opened, size); read != kFileOk)
        return read;
    list.RemoveAll();
    ByteReader file(opened.get(), size);
    std::string_view header;
    if (!file.Bytes(32, header))
        return kFileShort;
    // The first header byte selects the layout: '3' is the single-route format, '1' the one
    // DatabaseBytes is read back by, and others are refused.
    if (header[0] == '3')
        return ReadFormat3(file, path, list);
    if (header[0] != '1')
        return kFileCannotOpen;
    std::int32_t count = 0;
    // Nothing is made for the count: each route is made as its bytes are read, so a count past
    // the file ends the read at its end, with the whole routes before it kept.
    if (!file.Int32(count) || count < 0)
        return kFileShort;
    int result = kFileOk;
    for (std::int32_t i = 0; i < count; ++i) {
        auto route = std::make_unique<CRoute>();
        result = ReadRouteRecord(file, *route);
        // A record that does not read whole means the data ended or is damaged there: nothing
        // after it can be trusted, so reading stops (the routes before it are kept).
        if (result != kFileOk)
            return result;
        result = list.Append(std::move(route));
        if (result != kFileOk)
            return result;
    }
    std::int32_t again = 0;
    // The repeated count vouches for the corridor section. If it is absent or differs, the routes
    // still load and each takes the default corridor.
    const bool haveCorridors = file.Int32(again) && again == count;
    // Corridor blocks carry no route name and are matched by position alone. That works because
    // the list was emptied first and the routes were appended in file order.
    for (int i = 1; i <= list.GetCount(); ++i) {
        CRoute& route = *list.GetAt(i);
        std::string_view block;
        if (haveCorridors && file.Bytes(corblock::kSize, block)) {
            route.showCorridor = block[corblock::kShow] != 0;
            // The spare bytes are kept as read so that DatabaseBytes can write them back
            // unchanged.
            std::memcpy(route.corridorSpare, block.data() + corblock::kSpareBytes, 3);
            route.corridorColour = UInt32At(block, corblock::kColour);
            route.portWidth = DoubleAt(block, corblock::kPortWidth);
            route.starboardWidth = DoubleAt(block, corblock::kStarboardWidth);
            // The colour was assigned directly to the member, so the corridor pen has to be made
            // again from it.
            route.RebuildPens();
        } else {
            ApplyCorridorDefaults(route);
            route.RebuildPens();
        }
    }
    return result;
}

void CRouteFile::WriteRouteRecord(std::string& file, const CRoute& route)
{
    AppendText(file, route.name);
    AppendText(file, route.description);
    // Starts as zeros, so bytes of the block that no field below covers are written as 0.
    std::string block(rteblock::kSize, '\0');
    block[rteblock::kDisplay] = route.display ? 1 : 0;
    block[rteblock::kShowLegLabels] = route.showLegLabels ? 1 : 0;
    PutInt32At(block.data(), rteblock::kSailingMethod, route.sailingMethod);
    PutDoubleAt(block.data(), rteblock::kCrossTrackTolerance, route.crossTrackTolerance);
    PutUInt32At(block.data(), rteblock::kNormalColour, route.normalColour);
    PutUInt32At(block.data(), rteblock::kActiveColour, route.activeColour);
    PutUInt16At(block.data(), rteblock::kLineWidth, route.lineWidth);
    PutUInt16At(block.data(), rteblock::kSpare, route.spare);
    file += block;
    // Must equal the number of turns of the loop below, or a reader loses its place. With five
    // points and the last floating, the count is 4 and points 1 to 4 follow; with the first
    // floating, points 2 to 5.
    AppendInt32(file, route.StoredPointCount());
    CWaypointFile writer;
    for (int i = route.FirstStoredPoint(); i <= route.LastStoredPoint(); ++i)
        writer.WriteRecord(file, *route.PlacedWaypoint(i));
}

// Gives the count that goes into the files, so it must apply the same IsStored test as the writing
// loops. A route with no points and no floating end still counts.
int StoredRouteCount(const CRouteList& list)
{
    int stored = 0;
    for (int i = 1; i <= list.GetCount(); ++i)
        stored += list.GetAt(i)->IsStored() ? 1 : 0;
    return stored;
}

// Adds up what DatabaseBytes will write without building it. Any change to the layout there has to
// be made here too.
std::size_t CRouteFile::DatabaseSize(const CRouteList& list)
{
    // Header, route count, repeated count and the corridor blocks: a list with no stored route
    // comes to 40 bytes.
    std::size_t size = 32 + 4 + 4 + corblock::kSize * static_cast<std::size_t>(StoredRouteCount(list));
    for (int i = 1; i <= list.GetCount(); ++i) {
        const CRoute& route = *list.GetAt(i);
        if (!route.IsStored())
            continue;
        size += StoredTextSize(route.name) + StoredTextSize(route.description) + rteblock::kSize + 4;
        for (int k = route.FirstStoredPoint(); k <= route.LastStoredPoint(); ++k)
            size += WaypointRecordSize(*route.PlacedWaypoint(k));
    }
    return size;
}

std::string CRouteFile::DatabaseBytes(const CRouteList& list)
{
    // The exact size first: growing a buffer of megabytes step by step costs more than
    // writing it.
    std::string file;
    file.reserve(DatabaseSize(list));
    file += MakeHeader(GetVersionText());
    const int stored = StoredRouteCount(list);
    AppendInt32(file, stored);
    CRouteFile writer;
    for (int i = 1; i <= list.GetCount(); ++i)
        if (list.GetAt(i)->IsStored())
            writer.WriteRouteRecord(file, *list.GetAt(i));
    // Written again ahead of the corridor blocks; ReadDatabase compares it with the first count
    // before it uses them.
    AppendInt32(file, stored);
    for (int i = 1; i <= list.GetCount(); ++i) {
        const CRoute& route = *list.GetAt(i);
        if (!route.IsStored())
            continue;
        std::string block(corblock::kSize, '\0');
        block[corblock::kShow] = route.showCorridor ? 1 : 0;
        std::memcpy(block.data() + corblock::kSpareBytes, route.corridorSpare, 3);
        PutUInt32At(block.data(), corblock::kColour, route.corridorColour);
        PutDoubleAt(block.data(), corblock::kPortWidth, route.portWidth);
        PutDoubleAt(block.data(), corblock::kStarboardWidth, route.starboardWidth);
        file += block;
    }
    return file;
}

// Judges by the computed size alone, so asking is cheap even for a large list.
bool CRouteFile::DatabaseFits(const std::string& path, const CRouteList& list)
{
    return WithinWriteLimit(path, DatabaseSize(list), kMostRouteDatabaseBytes, kRouteDatabase);
}

int CRouteFile::WriteDatabase(const std::string& path, const CRouteList& list)
{
    // Measured before its bytes are made: a database past its limit is not built to be refused.
    const bool empty = StoredRouteCount(list) == 0;
    if (!empty && !DatabaseFits(path, list))
        return kFileRefused;
    return SaveDatabaseFile(path, empty, [&] { return DatabaseBytes(list); }, kMostRouteDatabaseBytes,
                            kRouteDatabase);
}

// Writes the twelve fields in the order ParseRouteLine scans them. The fourth is a constant 1,
// which the import reads and ignores.
void FormatRouteLine(const CRoute& route, std::string& line)
{
    line = QuoteExportText(route.name) + ',' + QuoteExportText(route.description) + ',' +
           std::to_string(route.display ? 1 : 0) + ",1," + std::to_string(route.showLegLabels ? 1 : 0) + ',' +
           std::to_string(route.sailingMethod) + ',' + ctext::Fixed(route.crossTrackTolerance, 3) + ',' +
           ctext::Int(route.normalColour, 8) + ',' + ctext::Int(route.activeColour, 8) + ',' +
           std::to_string(route.lineWidth) + ',' + ctext::Int(route.spare, 8) + ',' +
           std::to_string(route.StoredPointCount()) + '\n';
}

// Each route line announces its stored point count, and exactly that many point lines follow.
// Lines are built with a plain newline and converted together at the end.
std::string CRouteFile::ExportBytes(const CRouteList& list)
{
    std::string text =
        ExportBanner() + "\"" + GetVersionText() + "\"\n" + std::to_string(StoredRouteCount(list)) + "\n";
    std::string line;
    for (int i = 1; i <= list.GetCount(); ++i) {
        const CRoute& route = *list.GetAt(i);
        if (!route.IsStored())
            continue;
        FormatRouteLine(route, line);
        text += line;
        for (int k = route.FirstStoredPoint(); k <= route.LastStoredPoint(); ++k) {
            FormatWaypointLine(*route.PlacedWaypoint(k), line);
            text += line;
        }
    }
    return ToFileLineEnds(text);
}

int CRouteFile::ExportText(const std::string& path, const CRouteList& list)
{
    return SaveDatabaseFile(path, StoredRouteCount(list) == 0, [&] { return ExportBytes(list); }, kMostRouteTextFileBytes,
                            kRouteTextFile);
}

// Returns 1 in either case; success is told by converted being 12. With fewer, the route is
// untouched and pointCount is 0.
int ParseRouteLine(std::string_view line, CRoute& route, int& converted, int& pointCount)
{
    ExportLineScanner scan(line);
    std::string name, description;
    long long display = 0, constant = 0, labels = 0, method = 0, normal = 0, activeColour = 0, width = 0, spare = 0,
              points = 0;
    double tolerance = 0;
    // The && chain stops at the first field that does not scan, so converted tells how far the
    // line made sense.
    scan.Text(kWholeField, kTextClose, name) && scan.SkipTo(kTextOpen) &&
        scan.Text(kWholeField, kTextClose, description) && scan.SkipTo(',') && scan.Literal(',') &&
        scan.Int(display) && scan.Literal(',') && scan.Int(constant) &&
        scan.Literal(',') && scan.Int(labels) && scan.Literal(',') && scan.Int(method) && scan.Literal(',') &&
        scan.Double(tolerance) && scan.Literal(',') && scan.Int(normal) && scan.Literal(',') &&
        scan.Int(activeColour) && scan.Literal(',') && scan.Int(width) && scan.Literal(',') && scan.Int(spare) &&
        scan.Literal(',') && scan.Int(points);
    converted = scan.Converted();
    pointCount = 0;
    if (converted != 12)
        return 1;
    // A name keeps at most 255 bytes, a description 4095.
    route.name = ExportTextField(name, 255);
    route.description = ExportTextField(description, 4095);
    route.display = display != 0;
    route.showLegLabels = labels != 0;
    route.SetSailingMethod(static_cast<int>(method));
    route.crossTrackTolerance = tolerance;
    route.SetColour(static_cast<std::uint32_t>(normal), false);
    route.SetColour(static_cast<std::uint32_t>(activeColour), true);
    // Clamped to the 16 bits lineWidth can hold: 70000 becomes 65535 and -3 becomes 0.
    route.SetLineWidth(static_cast<int>(std::clamp<long long>(width, 0, 0xFFFF)));
    route.spare = static_cast<std::uint16_t>(spare);
    // Kept within int: -5 becomes -1, which asks for no points, and 3000000000 becomes 2147483647.
    pointCount = static_cast<int>(std::clamp<long long>(points, -1, 0x7FFFFFFF));
    return 1;
}

// Parses into a throwaway route, so testing a line never disturbs the one being imported.
bool ReadsAsRouteLine(std::string_view line)
{
    CRoute scratch;
    int converted = 0, points = 0;
    ParseRouteLine(line, scratch, converted, points);
    return converted == 12;
}

// Loads all the routes or none. It goes on reading after damage only to list every bad route in
// the report, and once the list has been emptied any failure leaves it empty.
int CRouteFile::ImportText(const std::string& path, CRouteList& list, routes::ImportReport* report)
{
    std::string bytes;
    if (const int read = ReadDatabaseBytes(path, bytes, kMostRouteTextFileBytes, kRouteTextFile); read != kFileOk)
        return read;
    list.RemoveAll();
    ExportTextReader file(bytes);
    std::string text;
    // Passes over as many characters as the banner has; their content is not compared.
    if (!file.Chars(ExportBanner().size(), text))
        return kFileShort;
    std::string countLine;
    if (!file.Line(text) || text.size() <= 7 || !file.Line(countLine))
        return kFileShort;
    // A file of no routes is never exported (the export needs one), so a count that is not a
    // positive number is a damaged file, not an empty database that may replace another.
    const long long count = ParseIntPrefix(countLine);
    if (count <= 0)
        return kFileBadBanner;
    // The banner's three lines, the version line and the count line come first. Every route
    // is looked at, so that a damaged file says each route it could not read; the import
    // stays all or nothing.
    routes::ImportReport made;
    ExportRecords records(file, 6);
    const auto startsRoute = [](std::string_view line) { return ReadsAsRouteLine(line); };
    // A route line also counts as a start here, so that the next route is recognised when the
    // current one has too few point lines.
    const auto startsPoint = [](std::string_view line) { return ReadsAsWaypointLine(line) || ReadsAsRouteLine(line); };
    // A line that does not read leaves the route and the point as they were, so after a record
    // that reads they hold that record.
    auto route = std::make_unique<CRoute>();
    int points = 0;
    CWaypoint point;
    // Captures route by reference because the pointer is replaced for each record; a captured
    // address of the first route would go stale.
    const auto readsRoute = [&route, &points](std::string_view line) {
        int converted = 0, announced = 0;
        ParseRouteLine(line, *route, converted, announced);
        if (converted == 12)
            points = announced;
        return converted == 12;
    };
    const auto readsPoint = [&point](std::string_view line) {
        int converted = 0;
        ParseWaypointLine(line, point, converted);
        return converted == 10;
    };
    int result = kFileOk, line = 0, pointLine = 0;
    bool whole = false;
    long long found = 0;
    // The step expression makes a fresh route after each turn, including one ended by continue. It
    // is needed because Append moves the old one away, leaving the pointer null.
    for (; found < count && result == kFileOk && records.Next(readsRoute, startsRoute, text, line, whole);
         ++found, route = std::make_unique<CRoute>()) {
        // A route that announces 4 points but has only 3 readable ones ends with whole false and
        // is dropped entirely.
        for (int k = 0; whole && k < points && result == kFileOk; ++k) {
            if (!records.Next(readsPoint, startsPoint, text, pointLine, whole))
                whole = false;
            else if (whole)
                result = route->AppendPoint(point);
        }
        if (!whole) {
            // A route that is not whole is not imported; the rest of its lines go with it.
            made.skippedLines.push_back(line);
            records.SkipUntil(startsRoute);
            continue;
        }
        ++made.read;
        // After the first damaged route nothing more is appended, since the list will be emptied
        // anyway; later good routes are still counted in the report.
        if (result == kFileOk && made.skippedLines.empty())
            result = list.Append(std::move(route));
    }
    for (; found < count; ++found)
        made.skippedLines.push_back(0);
    if (result == kFileOk && !made.skippedLines.empty())
        result = kFileShort;
    if (result != kFileOk)
        list.RemoveAll();
    // Filled on success and on failure alike, but the early returns above, up to the count check,
    // leave the caller's report untouched.
    if (report)
        *report = std::move(made);
    return result;
}
