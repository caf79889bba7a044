#pragma once
// What the "Activate Route" and "Activate Waypoint" dialogs list and do, without widgets. An
// activation clears the other kind of activation, stores the lists' settings and then tells
// the host (the `notify` callback: the dialogs post the chart refresh message to the host's
// window); "Deactivate" changes and stores, but tells nobody.
//
// A host may pass no waypoint list: the route activation then has none to clear, and the
// waypoint activation of the database lists nothing.

#include <functional>
#include <string>
#include <vector>

#include "libs/tessaly/RouteList.h"
#include "libs/tessaly/Waypoint.h"

namespace tessaly {

class RouteActivation {
public:
    static constexpr int kTemplateId = 515;

    RouteActivation(CRouteList* routes, CWaypointList* waypoints, std::function<void()> notify);

    // "Index" ("%04d" of the 1-based position) and "Name".
    std::vector<std::vector<std::string>> Rows() const;
    // The row to select when shown; -1 hides "Deactivate".
    int ActiveRow() const;
    // Row r becomes the active route (-1 for a row outside the list), the waypoint list's
    // active waypoint -1, both settings stored, then the host told.
    void Activate(int row);
    void Deactivate();

private:
    CRouteList* m_routes;
    CWaypointList* m_waypoints;
    std::function<void()> m_notify;
};

class WaypointActivation {
public:
    static constexpr int kTemplateId = 513;
    enum Mode { kDatabaseWaypoints = 0, kActiveRoutePoints = 1 };

    WaypointActivation(Mode mode, CRouteList* routes, CWaypointList* waypoints, std::function<void()> notify);

    // "Index", "Name", "Latitude", "Longitude" (the user's geographical style).
    std::vector<std::vector<std::string>> Rows() const;
    int ActiveRow() const;
    // The activation of a row (see the modes in the source).
    void ActivateIndex(int row);
    void Deactivate();

private:
    CRoute* ActiveRoute() const;

    Mode m_mode;
    CRouteList* m_routes;
    CWaypointList* m_waypoints;
    std::function<void()> m_notify;
};

}  // namespace tessaly
