#pragma once
// What the "Extract Waypoints" dialog does, without widgets: a route of one of the route
// databases of the routes folder beside the host's waypoint database, so that route points
// can be taken over as waypoints.
//
// The buttons' changes to the waypoint list:
// - Add appends, in route order, one new waypoint per selected route point, with the point's
//   name and position and the waypoint defaults. Its file title is the point's name made one
//   safe file-name component, with "(2)", "(3)", ... when a waypoint file or a waypoint of the
//   list already has that title, so no existing waypoint file is ever overwritten. The new
//   waypoints' files are written by OK only.
// - Remove takes the one selected waypoint out of the list (its file stays: other databases
//   may name it); the active waypoint follows its waypoint (-1 when it was the one removed).
// - Up and Down exchange the one selected waypoint with its neighbour; the active waypoint
//   follows its waypoint.
// - OK writes the files of the new waypoints, the database and the settings, and the list's
//   settings when its active waypoint moved (so they name it at its new place); Cancel reads
//   the database back from its file and puts the active waypoint back, so nothing of the
//   session remains.
// OK is offered whenever the waypoint list holds waypoints, after every change.
//
// Settings "Extract Waypoints": "Route File Index" and "Route Index", by position. The route
// databases are listed sorted by name (letter case ignored), so the saved index names the
// same database as long as the folder's databases stay the same.

#include <string>
#include <vector>

#include "libs/tessaly/RouteList.h"
#include "libs/tessaly/Waypoint.h"

class CDatum;

namespace tessaly {

class WaypointExtraction {
public:
    static constexpr int kTemplateId = 545;
    static constexpr const char* kSettingsName = "Extract Waypoints";

    // Reads the settings and the "Route List" settings of its own route list.
    WaypointExtraction(CWaypointList* waypoints, CDatum* datum);
    ~WaypointExtraction();
    WaypointExtraction(const WaypointExtraction&) = delete;
    WaypointExtraction& operator=(const WaypointExtraction&) = delete;

    // Lists the route databases and opens the saved one (the first when the index is past the
    // end) with the saved route (likewise).
    void Open();

    const std::vector<std::string>& Databases() const { return m_databases; }
    int DatabaseIndex() const { return m_databaseIndex; }
    void SelectDatabase(int index);
    std::vector<std::string> RouteNames() const;
    int RouteIndex() const { return m_routeIndex; }
    void SelectRoute(int index);

    // "Name", "Latitude", "Longitude", and "Easting", "Northing" with a grid datum.
    std::vector<std::string> Columns() const;
    std::vector<std::vector<std::string>> RouteRows() const;
    // The chosen route's point count, "N/A" when the database holds no route.
    std::string RouteCount() const;
    std::vector<std::vector<std::string>> WaypointRows() const;
    // Each waypoint row's name cell shows its symbol (SymbolCellImages).
    std::vector<std::vector<int>> WaypointRowImages() const { return SymbolCellImages(m_waypoints, Columns().size()); }
    std::string WaypointCount() const { return std::to_string(m_waypoints ? m_waypoints->GetSize() : 0); }
    std::string WaypointDatabaseName() const { return m_waypoints ? m_waypoints->m_databaseName : std::string(); }

    struct Buttons {
        bool add = false, up = false, remove = false, down = false, ok = false;
        bool operator==(const Buttons&) const = default;
    };
    Buttons ButtonsFor(const std::vector<int>& routeRows, const std::vector<int>& waypointRows) const;

    // Each returns the row to select afterwards in its list, -1 for none. Add: the route row
    // after the first selected one. Remove: the same row, while there are waypoints. Up/Down:
    // the moved waypoint's new row. Remove with none or several selected says "Select one
    // Waypoint only" and changes nothing.
    int Add(const std::vector<int>& routeRows);
    int Remove(const std::vector<int>& waypointRows);
    int Up(const std::vector<int>& waypointRows);
    int Down(const std::vector<int>& waypointRows);

    // False, said already, when nothing was written (all or nothing) and the list was put back
    // as Cancel puts it.
    [[nodiscard]] bool Ok();
    void Cancel();

private:
    const CRoute* ChosenRoute() const;
    std::vector<std::string> PositionCells(const std::string& name, double longitude, double latitude) const;
    bool HasGrid() const;

    CWaypointList* m_waypoints;
    CDatum* m_datum;
    CRouteList m_routes;
    std::vector<std::string> m_databases;
    int m_databaseIndex = 0;
    int m_routeIndex = 0;
    int m_activeAtStart = -1;  // the list's active waypoint when the dialog was built
};

}  // namespace tessaly
