/*
 * Picks the loaded wreck records near one chosen object and turns them into table rows.
 * SearchWrecksNearObject looks up the object, empties the search list, sets its centre where it
 * can and tests the loaded records by radius, corridor or containment. Matches are shared by
 * pointer, and their range or corridor values are written into the records themselves, where
 * WreckSearchRows later reads them; a new search overwrites them. The dialog model ties the
 * settings, the sources and both lists together, and its Open restores the stored choice before
 * Search and Rows use it.
 */
#include "overlays/WreckSearch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "foundation/AngleText.h"
#include "foundation/ConfigFile.h"
#include "geodesy/Datum.h"
#include "routes/BoundaryList.h"
#include "routes/RouteList.h"
#include "routes/RoutePositionLists.h"
#include "routes/WaypointList.h"

namespace {

constexpr const char* kOwner = "WRECK_SEARCH";
// One nautical mile is 1852 m, so 1852 times this factor gives 1.
constexpr double kMetresToNm = 0.0005399568034557236;

// The format must take exactly one double. Text beyond 63 characters is cut off by the buffer
// size.
std::string Format(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string Widths(double port, double starboard)
{
    if (port != starboard)
        return Format("%.0lf", port) + " / " + Format("%.0lf", starboard);
    return Format("%.0lf", port);
}

// Object indexes are 0-based here while the list counts from 1, so index 0 asks for GetAt(1).
// Routes and boundaries are looked up the same way.
CWaypoint* WaypointAt(const WreckSearchSources& s, int index)
{
    return s.waypoints ? s.waypoints->GetAt(index + 1) : nullptr;
}
CRoute* RouteAt(const WreckSearchSources& s, int index) { return s.routes ? s.routes->GetAt(index + 1) : nullptr; }
CRPL* RplAt(const WreckSearchSources& s, int index)
{
    // This list is 0-based, so no 1 is added. The sign is checked before the cast, which would
    // turn -1 into a huge index. The caller gets a plain pointer and the list keeps ownership.
    if (!s.rpls || index < 0 || index >= static_cast<int>(s.rpls->size()))
        return nullptr;
    return (*s.rpls)[static_cast<std::size_t>(index)].get();
}
CBoundary* BoundaryAt(const WreckSearchSources& s, int index)
{
    return s.boundaries ? s.boundaries->GetAt(index + 1) : nullptr;
}

// Bounding box whose middle becomes the search centre. The first point sets all four sides, since
// starting from 0 would pull the box towards the origin: (10, 50) and (14, 54) give the middle
// (12, 52). While `any` is false the middle is just 0, 0.
struct Extent {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool any = false;
    void Add(double x, double y)
    {
        if (!any) {
            minX = maxX = x;
            minY = maxY = y;
            any = true;
            return;
        }
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    double MidX() const { return (minX + maxX) / 2; }
    double MidY() const { return (minY + maxY) / 2; }
};

}  // namespace

void WreckSearchSettings::Read()
{
    *this = WreckSearchSettings{};
    CConfigFile config;
    // The defaults were restored above, so a failed open leaves those and not the values of an
    // earlier read.
    if (!config.OpenForRead(kOwner))
        return;
    // The reads name no keys, so their order has to stay the same as that of the writes in Write.
    kind = config.ReadShort(kWreckSearchRoute);
    objectIndex = config.ReadInt(0);
    gridMode = config.ReadBool(false);
    // A stored 7, for example, becomes kWreckSearchNone, which Open replaces by the first kind
    // with objects. The object index is not checked here, as its limit depends on the lists;
    // SetKind does that.
    if (kind < kWreckSearchNone || kind > kWreckSearchBoundary)
        kind = kWreckSearchNone;
}

bool WreckSearchSettings::Write() const
{
    CConfigFile config;
    if (!config.OpenForWrite(kOwner))
        return false;
    config.WriteShort("Feature", static_cast<std::int16_t>(kind));
    config.WriteInt("Waypoint Number", objectIndex);
    config.WriteBool("Grid Mode", gridMode);
    // The result of closing is the result of the whole write.
    return config.Close();
}

bool RouteCorridorMatches(int leg, int locateState, double crossTrack, double portWidth, double starboardWidth)
{
    if (leg < 0)
        return false;
    // With widths of 50 to port and 100 to starboard, a cross-track of -80 fails on a leg, because
    // -80 is below -50. In the gap the side is ignored and 80 is compared with the wider 100, so
    // it matches.
    switch (locateState) {
    case kLocateOnLeg:
    case kLocateOverlap:
        return -portWidth <= crossTrack && crossTrack <= starboardWidth;
    case kLocateGap:
        return std::fabs(crossTrack) <= std::max(portWidth, starboardWidth);
    default:
        return false;
    }
}

bool RplCorridorMatches(const RPLPosition& position, double portCorridor, double stbdCorridor)
{
    if (position.index == -1)
        return false;
    // The limits differ at the edge: with both corridors 50, an offset of -50 matches and +50 does
    // not. An offset of 0 is handled as starboard.
    if (position.offset < 0)
        return std::fabs(position.offset) <= portCorridor;
    return position.offset < stbdCorridor;
}

// The position of a name in the result is the object index used by the settings and the search, so
// entries must not be skipped or sorted. A null list or an unknown kind gives an empty result,
// which HasObjects takes as having no objects.
std::vector<std::string> WreckSearchObjectNames(int kind, const WreckSearchSources& s)
{
    std::vector<std::string> names;
    switch (kind) {
    case kWreckSearchWaypoint:
        if (s.waypoints)
            for (int i = 1; i <= s.waypoints->GetCount(); ++i)
                names.push_back(s.waypoints->GetAt(i)->name);
        break;
    case kWreckSearchRoute:
        if (s.routes)
            for (int i = 1; i <= s.routes->GetCount(); ++i)
                names.push_back(s.routes->GetAt(i)->name);
        break;
    case kWreckSearchRpl:
        if (s.rpls)
            for (const auto& rpl : *s.rpls)
                names.push_back(rpl->GetName());
        break;
    case kWreckSearchBoundary:
        if (s.boundaries)
            for (int i = 1; i <= s.boundaries->GetCount(); ++i)
                names.push_back(s.boundaries->GetAt(i)->name);
        break;
    default:
        break;
    }
    return names;
}

std::string WreckSearchValueText(int kind, int objectIndex, const WreckSearchSources& s)
{
    switch (kind) {
    case kWreckSearchWaypoint: {
        const CWaypoint* waypoint = WaypointAt(s, objectIndex);
        return waypoint ? Format("%.2lf Nm", waypoint->arrivalRadius) : std::string();
    }
    case kWreckSearchRoute: {
        const CRoute* route = RouteAt(s, objectIndex);
        return route ? Widths(route->portWidth, route->starboardWidth) : std::string("n/a");
    }
    case kWreckSearchRpl: {
        const CRPL* rpl = RplAt(s, objectIndex);
        return rpl ? Widths(rpl->portCorridor, rpl->stbdCorridor) : std::string("n/a");
    }
    default:
        return {};
    }
}

// True means that the search ran, even if nothing matched. Each kind validates its object before
// ClearResults, which is what preserves the earlier results on failure.
bool SearchWrecksNearObject(int kind, int objectIndex, const WreckSearchSources& s, const CWreckList& wrecks,
                            CWreckList& search, const std::function<void(std::size_t)>& progress)
{
    // Calling an empty std::function throws, hence the test.
    const auto report = [&](std::size_t i) {
        if (progress)
            progress(i);
    };
    switch (kind) {
    case kWreckSearchWaypoint: {
        const CWaypoint* waypoint = WaypointAt(s, objectIndex);
        // Written as a negated comparison so that a NaN radius is rejected too; `<= 0.0` would let
        // it through.
        if (!waypoint || !(waypoint->arrivalRadius > 0.0) || !waypoint->HasPosition())
            return false;
        // The radius is in nautical miles: 0.5 becomes 926 m here and 0.5 again, but for rounding,
        // when stored in searchRadius.
        const double metres = waypoint->arrivalRadius * 1852.0;
        search.ClearResults();
        // Positions hold longitude in x and latitude in y. AddIfWithinRadius gets nothing but the
        // record, so centre, radius and method have to be on the list before the loop starts.
        search.centreLongitude = waypoint->position.x;
        search.centreLatitude = waypoint->position.y;
        search.searchRadius = metres * kMetresToNm;
        search.searchMethod = CWreckList::kRadius;
        for (std::size_t i = 0; i < wrecks.size(); ++i) {
            report(i);
            WreckDef* record = wrecks[i];
            if (!search.AddIfWithinRadius(record))
                continue;
            // The range is the record's distance from the waypoint, in nautical miles.
            double distance = 0.0;
            // Latitude comes before longitude in this call, unlike in tagXY. The distance arrives
            // in metres, so 3704 becomes a range of 2. If the calculation fails, the record stays
            // among the matches and its range is not set here.
            if (search.ellipsoid.GetGreatCircleCourse(search.centreLatitude, search.centreLongitude,
                                                      record->data.Latitude(), record->data.Longitude(), &distance,
                                                      nullptr, nullptr))
                record->range = distance * kMetresToNm;
        }
        return true;
    }
    case kWreckSearchRoute: {
        CRoute* route = RouteAt(s, objectIndex);
        if (!route)
            return false;
        search.ClearResults();
        // The corridor test below chooses the records, not the list's own radius search.
        search.searchMethod = CWreckList::kNoSearch;
        // Sets just the centre. A route without points or widths skips this block but still goes
        // through the record loop.
        if (route->GetPointCount() > 0 && (route->portWidth > 0 || route->starboardWidth > 0)) {
            Extent extent;
            for (int p = 1; p <= route->GetPointCount(); ++p) {
                const tagXY& position = route->GetPointAt(p)->waypoint.position;
                extent.Add(position.x, position.y);
            }
            search.centreLongitude = extent.MidX();
            search.centreLatitude = extent.MidY();
        }
        for (std::size_t i = 0; i < wrecks.size(); ++i) {
            report(i);
            WreckDef* record = wrecks[i];
            // The route keeps the state of its last location, so it is reset to keep one record
            // from influencing the next.
            route->ResetLocation();
            double kp = 0, along = 0, cross = 0, toGo = 0;
            const tagXY position{record->data.Longitude(), record->data.Latitude()};
            const int leg = route->LocateOnRoute(position, kp, along, cross, toGo);
            // locateState belongs to the LocateOnRoute call just made and must be read before the
            // next reset.
            if (!RouteCorridorMatches(leg, route->locateState, cross, route->portWidth, route->starboardWidth))
                continue;
            // Metres along the route become kilometres, 12500 giving 12.5. The cross-track stays
            // in metres, negative to port.
            record->corridorKp = along / 1000.0;
            record->corridorOffset = cross;
            search.AddResult(record);
        }
        // Leaves the shared route without the location of the last record tested.
        route->ResetLocation();
        return true;
    }
    case kWreckSearchRpl: {
        const CRPL* rpl = RplAt(s, objectIndex);
        if (!rpl)
            return false;
        search.ClearResults();
        search.searchMethod = CWreckList::kNoSearch;
        // List points are in grid coordinates, so the middle is taken in the grid and then
        // converted. If that conversion fails, the centre is not assigned.
        if (!rpl->empty() && s.datum) {
            Extent extent;
            for (const RPLDef& point : *rpl)
                extent.Add(point.easting, point.northing);
            tagXY centre{0, 0};
            if (s.datum->GridToGeog(centre, extent.MidX(), extent.MidY())) {
                search.centreLongitude = centre.x;
                search.centreLatitude = centre.y;
            }
        }
        for (std::size_t i = 0; i < wrecks.size(); ++i) {
            report(i);
            WreckDef* record = wrecks[i];
            // Without a datum nothing can match, yet the loop runs on so that progress is still
            // reported for each record, and the search returns true.
            if (!s.datum)
                continue;
            tagXY grid{0, 0};
            // A record that has no grid position cannot be placed along the line and is left out.
            if (!s.datum->GeogToGrid(grid, record->data.Latitude(), record->data.Longitude()))
                continue;
            const RPLPosition position = rpl->ComputeKP(grid.x, grid.y);
            if (!RplCorridorMatches(position, rpl->portCorridor, rpl->stbdCorridor))
                continue;
            // Taken as computed, without the division by 1000 that the route case needs.
            record->corridorKp = position.kp;
            record->corridorOffset = position.offset;
            search.AddResult(record);
        }
        return true;
    }
    case kWreckSearchBoundary: {
        const CBoundary* boundary = BoundaryAt(s, objectIndex);
        if (!boundary)
            return false;
        search.ClearResults();
        search.searchMethod = CWreckList::kNoSearch;
        Extent extent;
        // Marks without a position would distort the box. If none has one, the centre is not
        // assigned, but Contains still decides on each record.
        for (const BoundaryMarkDef& mark : boundary->marks)
            if (mark.HasPosition())
                extent.Add(mark.position.x, mark.position.y);
        if (extent.any) {
            search.centreLongitude = extent.MidX();
            search.centreLatitude = extent.MidY();
        }
        for (std::size_t i = 0; i < wrecks.size(); ++i) {
            report(i);
            WreckDef* record = wrecks[i];
            if (boundary->Contains({record->data.Longitude(), record->data.Latitude()}))
                search.AddResult(record);
        }
        return true;
    }
    default:
        return false;
    }
}

// The headings must stay in step with the texts pushed in WreckSearchRows. Waypoints, routes and
// position lists have 5 + 2 + 4 = 11 columns, boundaries 9.
std::vector<std::string> WreckSearchColumns(int kind, bool gridMode)
{
    std::vector<std::string> columns = {"Type", "ID/Name"};
    if (gridMode) {
        columns.push_back("Easting");
        columns.push_back("Northing");
    } else {
        columns.push_back("Latitude");
        columns.push_back("Longitude");
    }
    columns.push_back("Depth");
    if (kind == kWreckSearchWaypoint) {
        columns.push_back("Range");
        columns.push_back("Bearing");
    } else if (kind == kWreckSearchRoute || kind == kWreckSearchRpl) {
        columns.push_back("KP");
        columns.push_back("Dcc");
    }
    for (const char* c : {"State", "Sunk", "Amended", "Category"})
        columns.push_back(c);
    return columns;
}

std::pair<std::string, std::string> WreckPositionTexts(const WreckDef& record, bool gridMode, CDatum* datum)
{
    const double lat = record.data.Latitude(), lon = record.data.Longitude();
    if (!gridMode)
        return {FormatAngle(lat, ANGLE_LATITUDE, ANGLE_DM), FormatAngle(lon, ANGLE_LONGITUDE, ANGLE_DM)};
    tagXY grid{0, 0};
    // Both texts are then empty, but WreckSearchRows still pushes them, so later cells keep their
    // columns.
    if (!datum || !datum->GeogToGrid(grid, lat, lon))
        return {};
    return {Format("%.2lf", grid.x), Format("%.2lf", grid.y)};
}

std::vector<WreckSearchRow> WreckSearchRows(int kind, bool gridMode, const CWreckList& search, CDatum* datum)
{
    std::vector<WreckSearchRow> rows;
    for (WreckDef* record : search) {
        // Hidden records are skipped, so a row number is not an index into the search list; use
        // row.record to get back to the record.
        if (!record || !search.IsShown(*record))
            continue;
        WreckSearchRow row;
        row.record = record;
        row.wreck = record->data.WreckCategory() != 0;
        auto& t = row.texts;
        t.push_back(row.wreck ? "Wreck" : "Obstruction");
        t.push_back(GetWreckName(*record));
        const auto [first, second] = WreckPositionTexts(*record, gridMode, datum);
        t.push_back(first);
        t.push_back(second);
        t.push_back(Format("%.0lf", record->data.Depth()));
        // These two cells appear under the same condition as their headings. A kilometre post of
        // 12.5 reads "12.500" and an offset of -3.24 reads "-3.2".
        if (kind == kWreckSearchWaypoint) {
            t.push_back(Format("%.1lf", record->range));
            t.push_back(Format("%.1lf", record->bearing) + kDegreeSign);
        } else if (kind == kWreckSearchRoute || kind == kWreckSearchRpl) {
            t.push_back(Format("%.3lf", record->corridorKp));
            t.push_back(Format("%.1lf", record->corridorOffset));
        }
        t.push_back(GetWreckStateText(record->data));
        t.push_back(FormatWreckDate(record->data.DateSunk(), nullptr));
        t.push_back(FormatWreckDate(record->data.AmendedYear(), nullptr));
        // Category 0 marks an obstruction, which has its own category texts.
        t.push_back(row.wreck ? GetWreckCategoryText(record->data) : GetObstructionCategoryText(record->data));
        rows.push_back(std::move(row));
    }
    return rows;
}

// The source pointers are copied, so later changes to the caller's struct are not seen here. The
// two lists are held by reference and, like the sources, must outlive the model.
WreckSearchDialogModel::WreckSearchDialogModel(const WreckSearchSources& sources, CWreckList& wrecks,
                                               CWreckList& search)
    : sources_(sources), wrecks_(wrecks), search_(search)
{
}

bool WreckSearchDialogModel::HasObjects(int kind) const { return !WreckSearchObjectNames(kind, sources_).empty(); }

void WreckSearchDialogModel::Open()
{
    settings.Read();
    // kWreckSearchNone has no objects either, so a missing choice and one whose list is now empty
    // both reach the fallback below. A stored route kind with just boundaries present ends as
    // kWreckSearchBoundary; with no objects at all it stays kWreckSearchNone.
    if (!HasObjects(settings.kind))
        settings.kind = kWreckSearchNone;
    if (settings.kind == kWreckSearchNone)
        for (int kind : {kWreckSearchWaypoint, kWreckSearchRoute, kWreckSearchRpl, kWreckSearchBoundary})
            if (HasObjects(kind)) {
                settings.kind = kind;
                break;
            }
    SetKind(settings.kind);
}

// Also runs from Open, so merely opening the dialog changes and saves the search list's settings.
// Records already in that list stay until the next successful search.
void WreckSearchDialogModel::SetKind(int kind)
{
    settings.kind = kind;
    const bool showRadius = kind == kWreckSearchWaypoint;
    search_.showSearchRadius = showRadius;
    search_.SaveSettings();
    // ObjectNames reads settings.kind, so the new kind has to be stored first. Index 5 survives a
    // change to a kind with 8 objects but becomes 0 for one with 3.
    const int count = static_cast<int>(ObjectNames().size());
    if (settings.objectIndex < 0 || settings.objectIndex >= count)
        settings.objectIndex = 0;
}

void WreckSearchDialogModel::SetObjectIndex(int index)
{
    const int count = static_cast<int>(ObjectNames().size());
    // An index of -1, as for no selection, becomes 0 as well.
    settings.objectIndex = index >= 0 && index < count ? index : 0;
}

std::string WreckSearchDialogModel::ValueLabel() const
{
    switch (settings.kind) {
    case kWreckSearchWaypoint:
        return "Radius";
    case kWreckSearchRoute:
    case kWreckSearchRpl:
        return "Corridor";
    default:
        return {};
    }
}

std::vector<WreckSearchRow> WreckSearchDialogModel::Rows() const
{
    // Uses the current kind and grid mode, so switching the grid mode changes the position texts
    // without a new search.
    return WreckSearchRows(settings.kind, settings.gridMode, search_, sources_.datum);
}

bool WreckSearchDialogModel::Search(const std::function<void(std::size_t)>& progress)
{
    // Searching does not store the choice; Accept does.
    return SearchWrecksNearObject(settings.kind, settings.objectIndex, sources_, wrecks_, search_, progress);
}
