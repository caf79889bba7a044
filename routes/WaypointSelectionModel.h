#pragma once
// What the "Create Route From Waypoint Database" dialog does, without widgets: the rows of the
// waypoint database and of the route being made, the buttons shown for the selections, and
// the steps that move waypoints into the route, take points out and reorder them. The route is
// a working copy; the caller keeps it only on "Ok".

#include <string>
#include <vector>

class CDatum;
class CRoute;
class CWaypointList;

struct WaypointSelectionButtons {
    bool add = false;     // ">>"
    bool remove = false;  // "<<"
    bool up = false;
    bool down = false;
    bool ok = false;      // the route has at least 2 points
};

class CWaypointSelectionModel {
public:
    CWaypointSelectionModel(const CWaypointList& waypoints, CRoute& route, CDatum* datum);

    // "Name", "Latitude", "Longitude" and, with a grid, "Easting", "Northing".
    std::vector<std::string> Columns() const;
    // One row per waypoint of the database in list order, and per point of the route.
    std::vector<std::vector<std::string>> DatabaseRows() const;
    std::vector<std::vector<std::string>> RouteRows() const;

    // The buttons shown for the rows selected in the two lists (0-based rows).
    WaypointSelectionButtons Buttons(const std::vector<int>& databaseSelected,
                                     const std::vector<int>& routeSelected) const;

    // ">>": for each name in order, the first waypoint of the database bearing exactly that
    // name is appended to the route. The number of points appended.
    int Add(const std::vector<std::string>& names);
    // "<<" on one route row: the point goes (legs recomputed). The row to select afterwards,
    // -1 when no point is left or nothing was removed.
    int Remove(int row);
    // "Up" and "Down" exchange the waypoints of the row's point and its neighbour; the other
    // values of the points stay in place. The row of the moved point, -1 when it cannot move
    // (the first row up, the last row down).
    int Up(int row);
    int Down(int row);

    CRoute& Route() { return route_; }

private:
    std::vector<std::string> Texts(const std::string& name, double longitude, double latitude) const;
    int Exchange(int row, int other);

    const CWaypointList& waypoints_;
    CRoute& route_;
    CDatum* datum_;
};
