/*
 * Backs a dialog that copies points out of stored routes into a waypoint list, and reorders or
 * removes the waypoints there. Open takes a snapshot of the list and returns to the database and
 * route last browsed; choosing a database loads its routes, and the chosen route supplies the rows
 * that Add copies from. Edits act on the list at once, so Accept writes it and renews the
 * snapshot, while Cancel uses the snapshot to put the list back. Rows and indexes here count from
 * 0, but the lists count from 1, hence the shifts by one throughout.
 */
#include "overlays/ExtractWaypoints.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <unordered_set>

#include "foundation/AngleText.h"
#include "foundation/AngleSettings.h"
#include "foundation/ConfigFile.h"
#include "foundation/SettingsSaves.h"
#include "foundation/FileHelpers.h"
#include "geodesy/Datum.h"

namespace {

constexpr const char* kOwner = "Extract Waypoints";

std::string Grid(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "% .3lf", value);
    return text;
}

}  // namespace

// A selection among the route points takes precedence and offers only Add beside OK. Moving needs
// exactly one selected waypoint: in a list of three, row 0 can go down only, row 2 up only, and a
// list of one allows neither.
ExtractWaypointsButtons ExtractWaypointsButtonStates(int selectedRoutePoints, const std::vector<int>& selectedWaypoints,
                                                     int waypointCount)
{
    ExtractWaypointsButtons b;
    b.ok = waypointCount > 0;
    if (selectedRoutePoints > 0) {
        b.add = true;
        return b;
    }
    if (selectedWaypoints.size() == 1) {
        const int row = selectedWaypoints.front();
        b.remove = true;
        b.up = row > 0;
        b.down = row < waypointCount - 1;
    } else if (selectedWaypoints.size() > 1) {
        b.remove = true;
    }
    return b;
}

ExtractWaypointsModel::ExtractWaypointsModel(CWaypointList& waypoints, CDatum* datum)
    : waypoints_(waypoints), datum_(datum)
{
}

void ExtractWaypointsModel::Open()
{
    // Must come before any edit, as Cancel returns to the list as it stands here.
    Remember();

    CConfigFile config;
    if (config.OpenForRead(kOwner)) {
        // Neither read names a key, so their order has to match the order in which Accept writes
        // the two values.
        routeFileIndex = config.ReadInt(0);
        routeIndex = config.ReadInt(0);
    }
    databases.clear();
    ListFolderFiles(GetRouteDatabaseFolder(), "RTE", databases);
    // The folder may hold fewer databases than when the index was stored.
    if (routeFileIndex < 0 || routeFileIndex >= static_cast<int>(databases.size()))
        routeFileIndex = 0;
    const int keptRoute = routeIndex;
    SelectDatabase(routeFileIndex);
    // With no database to select, SelectDatabase returns before it checks routeIndex; this call
    // then brings a stored index back to 0.
    SelectRoute(keptRoute);
}

// Empties the routes first, so an index out of range leaves none to choose from and keeps
// routeFileIndex as it was.
void ExtractWaypointsModel::SelectDatabase(int index)
{
    routes.RemoveAll();
    routes.name.clear();
    if (index < 0 || index >= static_cast<int>(databases.size()))
        return;
    routeFileIndex = index;
    // The browsed database is named directly: SetFileName would also make it the program's
    // route database at the next start.
    routes.name = databases[static_cast<std::size_t>(index)];
    // A failed read may have left some routes behind; they are dropped so that none of them is
    // offered.
    if (routes.Read() < 0)
        routes.RemoveAll();
    // The route index carries over between databases where it fits: 4 stays 4 in a database of
    // five routes and becomes 0 in one of four.
    if (routeIndex < 0 || routeIndex >= routes.GetCount())
        routeIndex = 0;
}

void ExtractWaypointsModel::SelectRoute(int index)
{
    routeIndex = index >= 0 && index < routes.GetCount() ? index : 0;
}

// Callers test the result for null, since routeIndex is 0 even when there are no routes.
const CRoute* ExtractWaypointsModel::ChosenRoute() const { return routes.GetAt(routeIndex + 1); }

bool ExtractWaypointsModel::RouteHasPoints() const
{
    const CRoute* route = ChosenRoute();
    return route && route->GetPointCount() > 0;
}

// The datum test must stay the same as in PositionTexts, or the headings and the cells of a row
// would differ in number: three with no grid, five with one.
std::vector<std::string> ExtractWaypointsModel::Columns() const
{
    std::vector<std::string> columns = {"Name", "Latitude", "Longitude"};
    if (datum_ && datum_->GetDatumType() != -1) {
        columns.push_back("Easting");
        columns.push_back("Northing");
    }
    return columns;
}

std::vector<std::string> ExtractWaypointsModel::RouteNames() const
{
    std::vector<std::string> names;
    for (int i = 1; i <= routes.GetCount(); ++i)
        names.push_back(routes.GetAt(i)->name);
    return names;
}

// An existing route without points gives "0"; "N/A" means that there is no route.
std::string ExtractWaypointsModel::RoutePointCountText() const
{
    const CRoute* route = ChosenRoute();
    return route ? std::to_string(route->GetPointCount()) : std::string("N/A");
}

// Latitude is y and comes first in the row, whereas the grid conversion takes x, the longitude,
// first. The decimals set for latitude serve both angles.
std::vector<std::string> ExtractWaypointsModel::PositionTexts(const tagXY& position) const
{
    const int style = GetGeographicalsPreference();
    const int decimals = GetDecimalsForType(ANGLE_LATITUDE);
    std::vector<std::string> texts = {FormatAngle(position.y, ANGLE_LATITUDE, style, decimals),
                                      FormatAngle(position.x, ANGLE_LONGITUDE, style, decimals)};
    if (datum_ && datum_->GetDatumType() != -1) {
        const tagXY grid = GetGridFromGeog(position.x, position.y, datum_);
        texts.push_back(Grid(grid.x));
        texts.push_back(Grid(grid.y));
    }
    return texts;
}

std::vector<std::vector<std::string>> ExtractWaypointsModel::RouteRows() const
{
    std::vector<std::vector<std::string>> rows;
    const CRoute* route = ChosenRoute();
    if (!route)
        return rows;
    for (int p = 1; p <= route->GetPointCount(); ++p) {
        const CWaypoint& w = route->GetPointAt(p)->waypoint;
        std::vector<std::string> row = {w.name};
        for (std::string& t : PositionTexts(w.position))
            row.push_back(std::move(t));
        rows.push_back(std::move(row));
    }
    return rows;
}

// Row r shows the waypoint at place r + 1; MoveUp, MoveDown and Remove depend on this
// correspondence.
std::vector<std::vector<std::string>> ExtractWaypointsModel::WaypointRows() const
{
    std::vector<std::vector<std::string>> rows;
    for (int i = 1; i <= waypoints_.GetCount(); ++i) {
        const CWaypoint& w = *waypoints_.GetAt(i);
        std::vector<std::string> row = {w.name};
        for (std::string& t : PositionTexts(w.position))
            row.push_back(std::move(t));
        rows.push_back(std::move(row));
    }
    return rows;
}

// For each name, copies the first point of the chosen route that bears it to the list; a name that
// no point bears adds nothing.
int ExtractWaypointsModel::Add(const std::vector<std::string>& rowNames)
{
    const CRoute* route = ChosenRoute();
    if (!route)
        return 0;
    int added = 0;
    for (const std::string& name : rowNames)
        for (int p = 1; p <= route->GetPointCount(); ++p)
            if (route->GetPointAt(p)->waypoint.name == name) {
                // The flag is cleared on a copy, so the route's own point is unchanged and the
                // added waypoint does not arrive as active.
                CWaypoint copy = route->GetPointAt(p)->waypoint;
                copy.active = false;
                waypoints_.Add(copy);
                ++added;
                break;
            }
    return added;
}

// Returns the row where the waypoint now stands, for the selection to follow, or -1 when nothing
// moved. Row 2 is place 3, moves to place 2 and gives row 1.
int ExtractWaypointsModel::MoveUp(int row)
{
    const int i = row + 1;
    if (i <= 1 || i > waypoints_.GetCount())
        return -1;
    waypoints_.Move(i, i - 1);
    return row - 1;
}

int ExtractWaypointsModel::MoveDown(int row, std::string* message)
{
    const int i = row + 1;
    if (i < 1 || i > waypoints_.GetCount())
        return -1;
    // Only the last row sets the message; a row outside the list gives -1 without one.
    if (i == waypoints_.GetCount()) {
        if (message)
            *message = kOneWaypointOnly;
        return -1;
    }
    waypoints_.Move(i, i + 1);
    return row + 1;
}

int ExtractWaypointsModel::Remove(int row)
{
    if (!waypoints_.RemoveAt(row + 1))
        return -1;
    if (waypoints_.GetCount() == 0)
        return -1;
    // The next waypoint slides into the removed row and is selected; after the last row goes, the
    // new last one is. Removing row 2 of three leaves two, so the result is row 1.
    return std::min(row, waypoints_.GetCount() - 1);
}

int ExtractWaypointsModel::Accept()
{
    const int written = waypoints_.Write();
    // A failed write leaves the snapshot alone, so Cancel can still return to the earlier list.
    if (written < 0)
        return written;
    // From here on, Cancel goes back to the list just saved.
    Remember();
    // The browsing place is a convenience the program keeps by itself: the database is saved
    // whether or not it is, and a failure is said once a run, naming the file.
    CConfigFile config;
    if (OpenSettings(config, kOwner)) {
        config.WriteInt("Route File Index", routeFileIndex);
        config.WriteInt("Route Index", routeIndex);
        static_cast<void>(CloseSettings(config));  // said by CloseSettings
    }
    return written;
}

// Fills two lists in step: entry k of each belongs to place k + 1. The copy holds what the
// waypoint was, and the serial finds the live one after it has moved.
void ExtractWaypointsModel::Remember()
{
    saved_.clear();
    openedWith_.clear();
    for (int i = 1; i <= waypoints_.GetCount(); ++i) {
        saved_.push_back(*waypoints_.GetAt(i));
        openedWith_.push_back(waypoints_.GetAt(i)->GetSerial());
    }
}

// Removes from the end, so a removal does not shift the places still to be checked, then rebuilds
// the order from the front. If A, B, C has become C, A, then A moves to place 1, B is added at
// place 3 and moved to 2, and C is already at 3.
void ExtractWaypointsModel::Cancel()
{
    // Looked up in a set: a database at its limit holds some 350,000 waypoints, and a search of
    // the list for each of them held the window for hours.
    const std::unordered_set<std::uint64_t> opened(openedWith_.begin(), openedWith_.end());
    const auto openedWith = [&opened](const CWaypoint* w) { return opened.count(w->GetSerial()) != 0; };
    // Waypoints added in the dialog go through the list's own removal, which tells whatever
    // holds them.
    for (int i = waypoints_.GetCount(); i >= 1; --i)
        if (!openedWith(waypoints_.GetAt(i)))
            waypoints_.RemoveAt(i);
    // Only the waypoints the dialog opened with are left; each is moved back to its place (the
    // active index follows it), and one removed in the dialog comes back as a new, inactive
    // copy of what it was: nothing is freed here, so whatever steers to one of them keeps it.
    for (std::size_t k = 0; k < saved_.size(); ++k) {
        const int place = static_cast<int>(k) + 1;
        int at = 0;
        // Places before this one are already settled, so the search starts here; in an unmoved
        // list it ends at its first step.
        for (int i = place; i <= waypoints_.GetCount() && at == 0; ++i)
            if (waypoints_.GetAt(i)->GetSerial() == openedWith_[k])
                at = i;
        if (at == 0) {
            CWaypoint again(saved_[k]);
            again.active = false;
            if (waypoints_.Add(again) != 1)
                return;  // out of memory
            at = waypoints_.GetCount();
        }
        if (at != place)
            waypoints_.Move(at, place);
    }
}
