/*
 * Holds the working state of a dialog that copies points of a stored route into a waypoint list.
 * The constructor loads the saved positions, Open turns them into a loaded database and route, and
 * the row, column and button queries then read that state without changing it. Add, Remove, Up and
 * Down edit the caller's waypoint list directly, so the edits show at once but stay in memory
 * until Ok writes them or Cancel rereads the file.
 */
#include "libs/tessaly/WaypointExtraction.h"

#include <cstdio>

#include "foundation/AngleSettings.h"
#include "foundation/AngleText.h"
#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"
#include "foundation/FileHelpers.h"
#include "geodesy/Datum.h"
#include "libs/tessaly/LibraryDatabase.h"
#include "libs/tessaly/LibraryImport.h"
#include "outside/notifex/Notifex.h"
#include "platform/Files.h"

namespace tessaly {

namespace {

constexpr const char* kSelectOne = "Select one Waypoint only";

// With a count of 0 this still returns 0, so the result is not proof that an element exists;
// SelectDatabase checks the range again and the route readers test for null.
int ValidOrFirst(int index, int count)
{
    return index >= 0 && index < count ? index : 0;
}

}  // namespace

WaypointExtraction::WaypointExtraction(CWaypointList* waypoints, CDatum* datum) : m_waypoints(waypoints), m_datum(datum)
{
    // Taken before any edit, because Ok compares against it and Cancel restores it. Without a list
    // it stays -1.
    if (m_waypoints)
        m_activeAtStart = m_waypoints->m_activeWaypoint;
    m_routes.LoadSettings();
    CConfigFile settings;
    if (settings.OpenForRead(kSettingsName)) {
        // The reads name no key, so they keep the order in which Ok writes the two values.
        m_databaseIndex = settings.ReadInt(0);
        m_routeIndex = settings.ReadInt(0);
    }
}

WaypointExtraction::~WaypointExtraction()
{
    m_routes.RemoveAll();
}

void WaypointExtraction::Open()
{
    m_databases.clear();
    ListFolderFiles(GetRoutesFolder(), "RFL", m_databases);
    SelectDatabase(ValidOrFirst(m_databaseIndex, static_cast<int>(m_databases.size())));
}

void WaypointExtraction::SelectDatabase(int index)
{
    m_databaseIndex = index;
    // Emptying first means that an index outside the list leaves no routes rather than those of
    // the previous database.
    m_routes.RemoveAll();
    if (index >= 0 && index < static_cast<int>(m_databases.size())) {
        // ReadDatabase takes no argument, so the name has to be set before the call.
        m_routes.m_databaseName = m_databases[static_cast<std::size_t>(index)];
        m_routes.ReadDatabase();
    }
    // The route position is carried over to the new database when it fits: index 3 stays 3 among
    // five routes but becomes 0 among two.
    m_routeIndex = ValidOrFirst(m_routeIndex, m_routes.GetSize());
}

std::vector<std::string> WaypointExtraction::RouteNames() const
{
    std::vector<std::string> names;
    for (int i = 0; i < m_routes.GetSize(); ++i)
        names.push_back(m_routes.GetAt(i)->m_name);
    return names;
}

void WaypointExtraction::SelectRoute(int index)
{
    // Stored unchecked; the index is only used when ChosenRoute looks the route up.
    m_routeIndex = index;
}

const CRoute* WaypointExtraction::ChosenRoute() const
{
    return m_routes.GetAt(m_routeIndex);
}

bool WaypointExtraction::HasGrid() const
{
    return m_datum && m_datum->GetDatumType() != -1;
}

std::vector<std::string> WaypointExtraction::Columns() const
{
    // The order and the HasGrid condition must match PositionCells, or cells would stand under the
    // wrong headings.
    std::vector<std::string> columns = {"Name", "Latitude", "Longitude"};
    if (HasGrid()) {
        columns.emplace_back("Easting");
        columns.emplace_back("Northing");
    }
    return columns;
}

// Longitude comes before latitude in the parameters, but the latitude cell comes first in the row.
std::vector<std::string> WaypointExtraction::PositionCells(const std::string& name, double longitude,
                                                           double latitude) const
{
    const int style = GetGeographicalsPreference();
    std::vector<std::string> cells = {name, FormatAngle(latitude, ANGLE_LATITUDE, style),
                                      FormatAngle(longitude, ANGLE_LONGITUDE, style)};
    if (HasGrid()) {
        const tagXY grid = GetGridFromGeog(longitude, latitude, m_datum);
        char text[64];
        // The space in the format keeps a column for the sign: 1234.5 gives " 1234.500" and
        // -1234.5 gives "-1234.500".
        std::snprintf(text, sizeof text, "% .3f", grid.x);
        cells.emplace_back(text);
        std::snprintf(text, sizeof text, "% .3f", grid.y);
        cells.emplace_back(text);
    }
    return cells;
}

std::vector<std::vector<std::string>> WaypointExtraction::RouteRows() const
{
    std::vector<std::vector<std::string>> rows;
    if (const CRoute* route = ChosenRoute()) {
        for (int i = 0; i < route->GetSize(); ++i) {
            const RouteDef& point = route->GetAt(i);
            rows.push_back(PositionCells(point.Name, point.Longitude, point.Latitude));
        }
    }
    return rows;
}

std::string WaypointExtraction::RouteCount() const
{
    const CRoute* route = ChosenRoute();
    return route ? std::to_string(route->GetSize()) : std::string("N/A");
}

std::vector<std::vector<std::string>> WaypointExtraction::WaypointRows() const
{
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; m_waypoints && i < m_waypoints->GetSize(); ++i) {
        const CWaypoint& waypoint = *m_waypoints->GetAt(i);
        rows.push_back(PositionCells(waypoint.m_name, waypoint.m_longitude, waypoint.m_latitude));
    }
    return rows;
}

WaypointExtraction::Buttons WaypointExtraction::ButtonsFor(const std::vector<int>& routeRows,
                                                           const std::vector<int>& waypointRows) const
{
    Buttons buttons;
    const int count = m_waypoints ? m_waypoints->GetSize() : 0;
    // A selection in the route list takes precedence: only Add, and OK if there are waypoints, is
    // then offered, whatever is selected among the waypoints.
    if (!routeRows.empty()) {
        buttons.add = true;
    } else if (waypointRows.size() == 1) {
        buttons.remove = true;
        // With three waypoints, row 0 allows only Down, row 1 both directions and row 2 only Up.
        buttons.up = waypointRows.front() > 0;
        buttons.down = waypointRows.front() < count - 1;
    } else if (waypointRows.size() > 1) {
        // Remove stays enabled for several rows, and Remove answers such a selection with its
        // message.
        buttons.remove = true;
    }
    buttons.ok = count > 0;
    return buttons;
}

int WaypointExtraction::Add(const std::vector<int>& routeRows)
{
    const CRoute* route = ChosenRoute();
    if (!m_waypoints || !route || routeRows.empty())
        return -1;
    std::vector<std::string> taken;
    // Titles come from both the folder and the list, since waypoints added earlier in the session
    // have no file until Ok.
    ListFolderFiles(GetWaypointsFolder(), "WAY", taken);
    for (int i = 0; i < m_waypoints->GetSize(); ++i)
        taken.push_back(m_waypoints->GetAt(i)->m_fileTitle);
    for (const int row : routeRows) {
        if (row < 0 || row >= route->GetSize())
            continue;
        const RouteDef& point = route->GetAt(row);
        auto* waypoint = new CWaypoint;
        waypoint->SetDefaults();
        waypoint->m_name = CutToField(point.Name, CWaypoint::kMaxName);
        // The title is built from the already shortened name. A point without a name starts from
        // "Wpt" and then takes the finished title as its name.
        waypoint->m_fileTitle = UniqueFileTitle(waypoint->m_name.empty() ? "Wpt" : waypoint->m_name, taken);
        if (waypoint->m_name.empty())
            waypoint->m_name = waypoint->m_fileTitle;
        waypoint->m_longitude = point.Longitude;
        waypoint->m_latitude = point.Latitude;
        m_waypoints->Add(waypoint);
    }
    // Counted from the first selected row even when several were added: in a route of five points,
    // row 2 gives 3, while row 4 gives -1.
    const int next = routeRows.front() + 1;
    return next < route->GetSize() ? next : -1;
}

int WaypointExtraction::Remove(const std::vector<int>& waypointRows)
{
    if (!m_waypoints || waypointRows.size() != 1) {
        UserMessage(kSelectOne, nullptr, notifex::kWarningStyle);
        return -1;
    }
    const int row = waypointRows.front();
    if (!m_waypoints->RemoveAt(row))
        return -1;
    if (m_waypoints->GetSize() == 0)
        return -1;
    // The size is already the reduced one: removing row 0 of three returns 0, and removing row 2
    // returns 1, the new last row.
    return row < m_waypoints->GetSize() ? row : m_waypoints->GetSize() - 1;
}

int WaypointExtraction::Up(const std::vector<int>& waypointRows)
{
    if (!m_waypoints || waypointRows.size() != 1)
        return -1;
    const int row = waypointRows.front();
    // Row 0 has no neighbour above, so it is turned away before Swap is asked for row -1.
    if (row <= 0 || !m_waypoints->Swap(row, row - 1))
        return -1;
    return row - 1;
}

int WaypointExtraction::Down(const std::vector<int>& waypointRows)
{
    if (!m_waypoints || waypointRows.size() != 1)
        return -1;
    const int row = waypointRows.front();
    // There is no check for the last row here; the -1 depends on Swap returning false.
    if (!m_waypoints->Swap(row, row + 1))
        return -1;
    return row + 1;
}

bool WaypointExtraction::Ok()
{
    if (m_waypoints) {
        // All or nothing: the database and every new waypoint's file are measured first.
        if (WriteImport({.waypoints = m_waypoints}) != SaveOutcome::kWritten) {
            Cancel();
            return false;
        }
        if (m_waypoints->m_activeWaypoint != m_activeAtStart)
            m_waypoints->SaveSettings();
    }
    // Reached only once the import has been written, or when there is no list. Trouble saving
    // these positions does not change the result, because the waypoints are already stored.
    CConfigFile settings;
    if (settings.OpenForWrite(kSettingsName)) {
        settings.WriteInt("Route File Index", m_databaseIndex);
        settings.WriteInt("Route Index", m_routeIndex);
        SayUnlessWritten(settings.Save(), settings.GetFilePath());
    }
    return true;
}

void WaypointExtraction::Cancel()
{
    if (!m_waypoints)
        return;
    m_waypoints->ReadDatabase();
    // Remove, Up and Down moved the index with its waypoint; the file's order is back.
    m_waypoints->m_activeWaypoint = m_activeAtStart;
}

}  // namespace tessaly
