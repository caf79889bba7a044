/*
 * Presents routes, route points and database waypoints as rows of text, and makes a chosen row the
 * active one. A row number is the position in the list and is stored directly as the active index,
 * so rows go stale once the list changes. Stored indexes are range-checked again whenever an
 * active row is asked for, and -1 stands for none throughout. Both lists are plain pointers that
 * are never freed here and may be null. Routes and database waypoints are stored through their
 * list's settings, an activated route point through its route's properties.
 */
#include "libs/tessaly/RouteActivation.h"

#include <cstdio>

#include "foundation/AngleSettings.h"
#include "foundation/AngleText.h"

namespace tessaly {

namespace {

// Four digits is a minimum width: row 0 gives "0001" and row 9999 gives "10000", which still fits
// the buffer.
std::string IndexText(int row)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d", row + 1);
    return text;
}

std::vector<std::string> PositionRow(int row, const std::string& name, double latitude, double longitude)
{
    // The style is read anew for each row, so a changed preference shows at the next Rows call.
    const int style = GetGeographicalsPreference();
    return {IndexText(row), name, FormatAngle(latitude, ANGLE_LATITUDE, style),
            FormatAngle(longitude, ANGLE_LONGITUDE, style)};
}

}  // namespace

RouteActivation::RouteActivation(CRouteList* routes, CWaypointList* waypoints, std::function<void()> notify)
    : m_routes(routes), m_waypoints(waypoints), m_notify(std::move(notify))
{
}

std::vector<std::vector<std::string>> RouteActivation::Rows() const
{
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; m_routes && i < m_routes->GetSize(); ++i)
        rows.push_back({IndexText(i), m_routes->GetAt(i)->m_name});
    return rows;
}

int RouteActivation::ActiveRow() const
{
    // The stored index can outlast the routes it was set for, so one past the end counts as no
    // active route.
    if (!m_routes || m_routes->m_activeRoute < 0 || m_routes->m_activeRoute >= m_routes->GetSize())
        return -1;
    return m_routes->m_activeRoute;
}

void RouteActivation::Activate(int row)
{
    if (m_waypoints) {
        m_waypoints->m_activeWaypoint = -1;
        m_waypoints->SaveSettings();
    }
    if (m_routes) {
        // With three routes, row 7 stores -1; the settings are still saved and the host is still
        // told.
        m_routes->m_activeRoute = row >= 0 && row < m_routes->GetSize() ? row : -1;
        m_routes->SaveSettings();
    }
    if (m_notify)
        m_notify();
}

void RouteActivation::Deactivate()
{
    // With nothing active the settings are not written again.
    if (!m_routes || m_routes->m_activeRoute == -1)
        return;
    m_routes->m_activeRoute = -1;
    m_routes->SaveSettings();
}

WaypointActivation::WaypointActivation(Mode mode, CRouteList* routes, CWaypointList* waypoints,
                                       std::function<void()> notify)
    : m_mode(mode), m_routes(routes), m_waypoints(waypoints), m_notify(std::move(notify))
{
}

// Null means no list or no active route, so callers test the result. The stored index goes to
// GetAt unchecked, even when it is -1.
CRoute* WaypointActivation::ActiveRoute() const
{
    return m_routes ? m_routes->GetAt(m_routes->m_activeRoute) : nullptr;
}

std::vector<std::vector<std::string>> WaypointActivation::Rows() const
{
    std::vector<std::vector<std::string>> rows;
    if (m_mode == kActiveRoutePoints) {
        if (const CRoute* route = ActiveRoute()) {
            for (int i = 0; i < route->GetSize(); ++i) {
                const RouteDef& point = route->GetAt(i);
                rows.push_back(PositionRow(i, point.Name, point.Latitude, point.Longitude));
            }
        }
    } else if (m_waypoints) {
        for (int i = 0; i < m_waypoints->GetSize(); ++i) {
            const CWaypoint* waypoint = m_waypoints->GetAt(i);
            rows.push_back(PositionRow(i, waypoint->m_name, waypoint->m_latitude, waypoint->m_longitude));
        }
    }
    return rows;
}

int WaypointActivation::ActiveRow() const
{
    int active = -1;
    if (m_mode == kActiveRoutePoints) {
        if (const CRoute* route = ActiveRoute())
            active = route->m_activeWaypoint;
        return active >= 0 && ActiveRoute() && active < ActiveRoute()->GetSize() ? active : -1;
    }
    if (m_waypoints)
        active = m_waypoints->m_activeWaypoint;
    return active >= 0 && m_waypoints && active < m_waypoints->GetSize() ? active : -1;
}

void WaypointActivation::ActivateIndex(int row)
{
    // The active route stays here, because the point being activated belongs to it; only the
    // database waypoint gives way.
    if (m_mode == kActiveRoutePoints) {
        if (m_waypoints) {
            m_waypoints->m_activeWaypoint = -1;
            m_waypoints->SaveSettings();
        }
        if (CRoute* route = ActiveRoute()) {
            if (row >= 0 && row < route->GetSize())
                route->m_activeWaypoint = row;
            else
                route->ClearActiveWaypoint();
            // Written after a clear as well as after a set, so the route's properties follow
            // either outcome.
            route->WriteProperties();
        }
    } else if (m_waypoints && row >= 0 && row < m_waypoints->GetSize()) {
        m_waypoints->m_activeWaypoint = row;
        m_waypoints->GetAt(row)->m_blink = false;
        m_waypoints->SaveSettings();
        if (m_routes) {
            m_routes->m_activeRoute = -1;
            m_routes->SaveSettings();
        }
    } else {
        if (m_waypoints) {
            m_waypoints->m_activeWaypoint = -1;
            m_waypoints->SaveSettings();
        }
        // Row -1 asks for no waypoint and leaves the active route alone. Another row that cannot
        // be activated, such as 5 in a list of two, clears the route too.
        if (row != -1 && m_routes) {
            m_routes->m_activeRoute = -1;
            m_routes->SaveSettings();
        }
    }
    if (m_notify)
        m_notify();
}

void WaypointActivation::Deactivate()
{
    if (m_mode == kActiveRoutePoints) {
        if (CRoute* route = ActiveRoute())
            route->ClearActiveWaypoint();
    } else if (m_waypoints) {
        m_waypoints->m_activeWaypoint = -1;
        m_waypoints->SaveSettings();
    }
}

}  // namespace tessaly
