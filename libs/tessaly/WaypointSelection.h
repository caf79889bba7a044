#pragma once
// What the "Create Route From Waypoint Database" dialog does, without widgets: every waypoint
// file a waypoint database names on the left (ListedWaypointFileTitles), the route being built on the right, ">>" appending
// the chosen waypoints as route points, "<<" removing points, "Up" and "Down" moving one.
//
// "Ok" gives a route without a file the default route database name as its file title,
// passing over titles a route file already has (a route file of that name is never replaced
// unasked), recalculates its legs and writes its files.

#include <string>
#include <vector>

#include "libs/tessaly/Route.h"
#include "libs/tessaly/Waypoint.h"

namespace tessaly {

class WaypointSelection {
public:
    static constexpr int kTemplateId = 209;

    // Lists the waypoint files a database names and reads each.
    explicit WaypointSelection(CRoute* route);

    // The base name of the route's file, or the default route database name.
    std::string RouteName() const;
    // Name, latitude, longitude in the user's style.
    std::vector<std::vector<std::string>> WaypointRows() const;
    std::vector<std::vector<std::string>> RouteRows() const;
    // The right list stays empty until the route is first changed.
    bool RouteShown() const { return m_changed; }

    struct Buttons {
        bool add = false, remove = false, up = false, down = false, ok = false;
        bool operator==(const Buttons&) const = default;
    };
    Buttons ButtonsFor(const std::vector<int>& waypointRows, const std::vector<int>& routeRows) const;

    // ">>": appends a point per chosen waypoint; the left row to select next (-1 for none).
    int Add(const std::vector<int>& waypointRows);
    // "<<": removes the chosen points.
    void Remove(const std::vector<int>& routeRows);
    // Moves the one chosen point; its new row, -1 when it cannot move.
    int Up(int row);
    int Down(int row);
    void Ok();

private:
    CRoute* m_route;
    std::vector<std::string> m_titles;
    std::vector<CWaypoint> m_waypoints;
    bool m_changed = false;
};

}  // namespace tessaly
