/*
 * Builds a route by copying points from stored waypoints. The constructor reads the waypoint files
 * once, and row numbers on the left index that snapshot. Edits go straight into the caller's
 * route, which is not owned, and set a flag that lets the route's rows appear. Ok comes last: it
 * names a route without a file, recalculates it and writes it.
 */
#include "libs/tessaly/WaypointSelection.h"

#include <algorithm>

#include "foundation/AngleSettings.h"
#include "foundation/AngleText.h"
#include "foundation/DataFolders.h"
#include "foundation/FileHelpers.h"
#include "libs/tessaly/LibraryDatabase.h"
#include "libs/tessaly/LibraryImport.h"
#include "libs/tessaly/RouteList.h"
#include "libs/tessaly/RemovalOrder.h"

namespace tessaly {

namespace {

// Takes longitude before latitude but returns the latitude cell first, to suit the columns.
std::vector<std::string> Cells(const std::string& name, double longitude, double latitude)
{
    const int style = GetGeographicalsPreference();
    return {name, FormatAngle(latitude, ANGLE_LATITUDE, style), FormatAngle(longitude, ANGLE_LONGITUDE, style)};
}

std::string DefaultRouteDatabaseName()
{
    CRouteList list;
    return list.MakeNewDatabaseName();
}

}  // namespace

WaypointSelection::WaypointSelection(CRoute* route) : m_route(route)
{
    m_titles = ListedWaypointFileTitles();
    // Titles and waypoints grow together, so one row number fits both vectors.
    for (const std::string& title : m_titles) {
        CWaypoint waypoint;
        waypoint.Open(title);
        m_waypoints.push_back(std::move(waypoint));
    }
}

std::string WaypointSelection::RouteName() const
{
    const std::string base = m_route ? GetFileBaseName(m_route->m_filePath) : std::string();
    return base.empty() ? DefaultRouteDatabaseName() : base;
}

std::vector<std::vector<std::string>> WaypointSelection::WaypointRows() const
{
    std::vector<std::vector<std::string>> rows;
    for (const CWaypoint& waypoint : m_waypoints)
        rows.push_back(Cells(waypoint.m_name, waypoint.m_longitude, waypoint.m_latitude));
    return rows;
}

std::vector<std::vector<std::string>> WaypointSelection::RouteRows() const
{
    std::vector<std::vector<std::string>> rows;
    // A route that already has points still yields no rows until the first change.
    for (int i = 0; m_route && m_changed && i < m_route->GetSize(); ++i) {
        const RouteDef& point = m_route->GetAt(i);
        rows.push_back(Cells(point.Name, point.Longitude, point.Latitude));
    }
    return rows;
}

WaypointSelection::Buttons WaypointSelection::ButtonsFor(const std::vector<int>& waypointRows,
                                                         const std::vector<int>& routeRows) const
{
    Buttons buttons;
    const int count = m_route ? m_route->GetSize() : 0;
    // A selection on the left wins: route rows are then ignored and only Add is offered, besides
    // OK.
    if (!waypointRows.empty()) {
        buttons.add = true;
    } else if (routeRows.size() == 1) {
        buttons.remove = true;
        buttons.up = routeRows.front() > 0;
        buttons.down = routeRows.front() < count - 1;
    } else if (routeRows.size() > 1) {
        buttons.remove = true;
    }
    buttons.ok = count > 0;
    return buttons;
}

int WaypointSelection::Add(const std::vector<int>& waypointRows)
{
    if (!m_route || waypointRows.empty())
        return -1;
    for (const int row : waypointRows) {
        // Rows outside the snapshot are skipped, and the remaining ones are still added.
        if (row < 0 || row >= static_cast<int>(m_waypoints.size()))
            continue;
        const CWaypoint& waypoint = m_waypoints[static_cast<std::size_t>(row)];
        RouteDef point;
        point.Longitude = waypoint.m_longitude;
        point.Latitude = waypoint.m_latitude;
        point.Name = waypoint.m_name;
        m_route->Add(point);
    }
    m_changed = true;
    // Counts from the first chosen row, not the last. Of four waypoints, choosing 0, 2 and 3
    // returns 1, while choosing 3 alone gives 4, which is past the end, so -1.
    const int next = waypointRows.front() + 1;
    return next < static_cast<int>(m_waypoints.size()) ? next : -1;
}

void WaypointSelection::Remove(const std::vector<int>& routeRows)
{
    if (!m_route)
        return;
    const std::vector<int> rows = RemovalOrder(routeRows);
    for (const int row : rows) {
        // Checked against the current size, which shrinks as points go.
        if (row >= 0 && row < m_route->GetSize())
            m_route->RemoveAt(row);
    }
    m_changed = true;
}

int WaypointSelection::Up(int row)
{
    if (!m_route || row <= 0 || row >= m_route->GetSize())
        return -1;
    // Must be a copy, since the next line overwrites this row.
    const RouteDef moved = m_route->GetAt(row);
    m_route->SetAt(row, m_route->GetAt(row - 1));
    m_route->SetAt(row - 1, moved);
    m_changed = true;
    return row - 1;
}

int WaypointSelection::Down(int row)
{
    if (!m_route || row < 0 || row + 1 >= m_route->GetSize())
        return -1;
    // Moving a point down is moving its lower neighbour up. Of five points, Down(3) calls Up(4),
    // and the chosen point ends at row 4.
    return Up(row + 1) < 0 ? -1 : row + 1;
}

void WaypointSelection::Ok()
{
    if (!m_route)
        return;
    if (GetFileBaseName(m_route->m_filePath).empty()) {
        std::vector<std::string> taken;
        // The count of RFL files only sets the first number to try, and a negative count is
        // treated as 0. Names of both kinds of file are passed over: with no RFL file but an
        // RDB1.RTA, the search starts at RDB1 and settles on RDB2.
        const int databases = ListFolderFiles(GetRoutesFolder(), "RFL", taken);
        ListFolderFiles(GetRoutesFolder(), "RTA", taken);
        m_route->SetFileName(FirstFreeName("RDB", std::max(databases, 0) + 1, taken, true));
    }
    // Has to precede the write, so that the files receive the new leg values.
    m_route->Recalculate();
    WriteSaying(*m_route);
}

}  // namespace tessaly
