/*
 * Turns stored waypoints, routes and boundaries into a GPX file through one CGPX writer, and
 * formats the points of a loaded track as rows of text. An export runs in a fixed order: header,
 * metadata with the bounds, waypoints, routes, boundaries, footer. The bounds must be complete
 * before the metadata goes out, so the lists are walked once for them and again for the writing.
 */
#include "overlays/GpxExport.h"

#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <vector>

#include "foundation/AngleText.h"
#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"
#include "foundation/DateTimeText.h"
#include "foundation/NotAvailable.h"
#include "overlays/Gpx.h"
#include "platform/Files.h"
#include "routes/BoundaryList.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"

// The settings file stores a position in this table, so moving or removing an entry gives saved
// settings another symbol; 14, for instance, selects "Navaid, Black".
const std::array<const char*, 17> kGpxSymbolNames = {
    "Flag, Blue",    "Flag, Green",   "Flag, Red",      "Pin, Blue",     "Pin, Green",    "Pin, Red",
    "Block, Blue",   "Block, Green",  "Block, Red",     "Navaid, Blue",  "Navaid, Green", "Navaid, Red",
    "Navaid, White", "Navaid, Amber", "Navaid, Black",  "Navaid, Orange", "Navaid, Violet",
};

const char* GpxSymbolName(int index)
{
    // The sign is tested before the cast to std::size_t, where -1 would become a huge index. Both
    // 17 and 99 fall back to "Flag, Blue".
    return index >= 0 && index < static_cast<int>(kGpxSymbolNames.size()) ? kGpxSymbolNames[static_cast<std::size_t>(index)]
                                                                         : kGpxSymbolNames[0];
}

namespace {

constexpr const char* kOwner = "ExportGPX";

bool HasPosition(const tagXY& p)
{
    return p.x != kNoValue && p.y != kNoValue;
}

// Starts inside out, so the first position added sets all four sides. The maximums start at
// -DBL_MAX because DBL_MIN is the smallest positive number, not the lowest. With no position added
// the minimums stay above the maximums.
struct Bounds {
    double minLon = DBL_MAX, minLat = DBL_MAX, maxLon = -DBL_MAX, maxLat = -DBL_MAX;
    void Add(const tagXY& p)
    {
        if (!HasPosition(p))
            return;
        minLon = std::min(minLon, p.x);
        maxLon = std::max(maxLon, p.x);
        minLat = std::min(minLat, p.y);
        maxLat = std::max(maxLat, p.y);
    }
};

bool Chosen(const std::vector<bool>& flags, std::size_t i)
{
    return i < flags.size() && flags[i];
}

std::string Format(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

void ExportGpxSettings::Read()
{
    *this = ExportGpxSettings{};
    CConfigFile config;
    if (!config.OpenForRead(kOwner))
        return;
    // The reads name no key, so they must keep the order in which Write puts the lines: name,
    // waypoint, route, boundary.
    fileName = config.ReadText();
    if (fileName.empty())
        fileName = "ExportGPX";
    waypointSymbol = config.ReadInt(0);
    routeSymbol = config.ReadInt(0);
    boundarySymbol = config.ReadInt(0);
}

bool ExportGpxSettings::Write() const
{
    CConfigFile config;
    if (!config.OpenForWrite(kOwner))
        return false;
    config.WriteText("File Name", fileName);
    config.WriteInt("Waypoint sym", waypointSymbol);
    config.WriteInt("Route sym", routeSymbol);
    config.WriteInt("Boundary sym", boundarySymbol);
    return config.Close();
}

std::string GpxExportPath(const std::string& fileName)
{
    return GetMyOutputFolder() + platform::SafeFileNameComponent(fileName) + ".GPX";
}

SaveOutcome ExportToGpx(const std::string& path, const CWaypointList& waypoints, const CRouteList& routes,
                        const CBoundaryList& boundaries, const GpxExportChoice& choice,
                        std::optional<std::time_t> fixedTime)
{
    CGPX gpx;
    gpx.fixedTimeForTests = fixedTime;
    if (!gpx.WriteHeader(path))
        return SaveOutcome::kFailed;

    // What follows the mouse while a tool places it is no part of any list written out.
    const std::vector<const CWaypoint*> storedWaypoints = waypoints.Stored();
    Bounds bounds;
    for (const CWaypoint* w : storedWaypoints)
        bounds.Add(w->position);
    for (const auto& r : routes.Items())
        for (int k = r->FirstStoredPoint(); k <= r->LastStoredPoint(); ++k)
            bounds.Add(r->PlacedPosition(k));
    for (const auto& b : boundaries.Items())
        for (const BoundaryMarkDef& m : b->StoredMarks())
            bounds.Add(m.position);
    // A step fails only when no file is being written; the footer then fails too, and the
    // steps' results are kept only to say so.
    bool steps = gpx.WriteMetadata(path, bounds.minLon, bounds.minLat, bounds.maxLon, bounds.maxLat);

    if (choice.waypoints) {
        const char* symbol = GpxSymbolName(choice.waypointSymbol);
        for (const CWaypoint* w : storedWaypoints)
            if (HasPosition(w->position))
                steps &= gpx.WriteWaypoint(path, w->name, w->position.x, w->position.y, std::nullopt, symbol,
                                           w->description);
    }
    const char* routeSymbol = GpxSymbolName(choice.routeSymbol);
    for (std::size_t i = 0; i < routes.Items().size(); ++i) {
        // `i` counts positions in the whole route list, including the routes skipped here, because
        // the flags are matched by position.
        if (!Chosen(choice.routes, i))
            continue;
        const CRoute& r = *routes.Items()[i];
        if (!r.IsStored())
            continue;
        // `&=` evaluates its right side even after a failure, unlike `&&`, so a started route
        // still gets its points and its end.
        steps &= gpx.WriteRouteStart(path, r.name);
        for (int k = r.FirstStoredPoint(); k <= r.LastStoredPoint(); ++k) {
            const CWaypoint& w = *r.PlacedWaypoint(k);
            if (HasPosition(w.position))
                steps &= gpx.WriteRoutePoint(path, w.name, w.position.x, w.position.y, routeSymbol);
        }
        steps &= gpx.WriteRouteEnd(path);
    }
    const char* boundarySymbol = GpxSymbolName(choice.boundarySymbol);
    for (std::size_t i = 0; i < boundaries.Items().size(); ++i) {
        if (!Chosen(choice.boundaries, i))
            continue;
        const CBoundary& b = *boundaries.Items()[i];
        // `marks` points into this vector, so it has to stay alive and unchanged until the closing
        // point is written.
        const std::vector<BoundaryMarkDef> placed = b.StoredMarks();
        std::vector<const BoundaryMarkDef*> marks;
        for (const BoundaryMarkDef& m : placed)
            if (HasPosition(m.position))
                marks.push_back(&m);
        // Counted after marks without a position have dropped out: four marks, two of them without
        // one, leave 2 and the boundary is skipped. The test stands before WriteRouteStart, so no
        // empty route is begun.
        if (marks.size() < 3)
            continue;  // no area to close
        steps &= gpx.WriteRouteStart(path, b.name);
        for (const BoundaryMarkDef* m : marks)
            steps &= gpx.WriteRoutePoint(path, m->name, m->position.x, m->position.y, boundarySymbol);
        // A GPX route has no closed flag, so the first mark is written again at the end: four
        // marks give five points.
        steps &= gpx.WriteRoutePoint(path, marks.front()->name, marks.front()->position.x, marks.front()->position.y,
                                     boundarySymbol);
        steps &= gpx.WriteRouteEnd(path);
    }
    // The footer call stands first so that it runs even when a step has failed; with the operands
    // swapped, `&&` would skip it.
    if (gpx.WriteFooter(path) && steps)
        return SaveOutcome::kWritten;
    return gpx.Refused() ? SaveOutcome::kRefused : SaveOutcome::kFailed;
}

std::string FormatTimeFromStart(double seconds)
{
    // 172805 seconds gives 2 days and a rest of 5, so the clock "00:00:05" loses its first three
    // characters and "2 Days 00:05" comes out.
    const int days = static_cast<int>(seconds / 86400);
    const double rest = seconds - days * 86400.0;
    std::string clock = FormatTimeOfDay(rest, 1, false);
    if (rest < 3600 && clock.size() > 3)
        clock.erase(0, 3);
    if (days == 0)
        return clock;
    return std::to_string(days) + (days == 1 ? " Day " : " Days ") + clock;
}

GpxTrackTable MakeGpxTrackTable(const CGPX& gpx, int trackIndex)
{
    GpxTrackTable table;
    if (trackIndex < 0 || trackIndex >= static_cast<int>(gpx.tracks.size()))
        return table;
    const GpxTrackDef& track = *gpx.tracks[static_cast<std::size_t>(trackIndex)];
    if (track.points.empty())
        return table;
    // The first point alone decides the layout for the whole track, a time of 0 standing for no
    // time. The rows below test the same flag, so their cells match the columns.
    const bool timed = track.points.front().time != 0;
    // The points hold metres and metres per second: 1852 m times kNm is 1 nautical mile, and 1 m/s
    // is about 1.944 knots.
    constexpr double kNm = 0.0005399568034557236;
    constexpr double kKnots = 1.9438444924406046;
    if (timed) {
        table.columns = {"\nDate", "\nTime", "\nLatitude", "\nLongitude", "Leg\nBearing\n(\xB0T)",
                         "Leg\nDistance\n(Nm)", "Leg\nSpeed\nKnots", "Total\nDistance\nFrom Start",
                         "Total\nTime\nFrom Start", "Track\nAverage\nSpeed"};
        table.centred = {false, false, false, false, true, true, true, true, true, true};
    } else {
        table.columns = {"Latitude", "Longitude", "Leg\nBearing\n(\xB0T)", "Leg\nDistance\n(Nm)",
                         "Total\nDistance\n(Nm)"};
        table.centred = {false, false, true, true, true};
    }
    const std::size_t n = track.points.size();
    for (std::size_t k = 0; k < n; ++k) {
        const GpxTrkPtDef& p = track.points[k];
        std::vector<std::string> row;
        if (timed) {
            row.push_back(FormatDateOfSeconds(p.time, 1));
            row.push_back(FormatTimeOfDay(p.time, 1, false));
        }
        row.push_back(FormatAngle(p.latitude, 5, 1, 4));
        row.push_back(FormatAngle(p.longitude, 6, 1, 4));
        const bool last = k + 1 == n;
        // Leg values belong to the leg that starts at this point, so the last point has none; the
        // totals below run back to the first point, whose cells stay empty instead. Empty cells
        // keep later columns in line. The zero-padded width of 5 counts the decimal point, so 45
        // degrees reads "045.0".
        row.push_back(last ? "" : Format("%05.1f\xB0", p.legBearing));
        row.push_back(last ? "" : Format("%.3f", p.legDistance * kNm));
        if (timed)
            row.push_back(last ? "" : Format("%.3f", p.legSpeed * kKnots));
        row.push_back(k == 0 ? "" : Format("%.3f", p.distanceFromStart * kNm));
        if (timed) {
            row.push_back(k == 0 ? "" : FormatTimeFromStart(p.timeFromStart));
            row.push_back(k == 0 ? "" : Format("%.3f", p.averageSpeed * kKnots));
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}
