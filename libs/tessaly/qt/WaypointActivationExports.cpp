// The waypoint activation exports: the "Activate Waypoint" dialog over the waypoint database
// or over the points of the active route.

#include "libs/tessaly/WaypointExports.h"
#include "libs/tessaly/qt/ActivationDlgs.h"
#include "outside/notifex/Notifex.h"

namespace tessaly {

namespace {

bool RunActivation(CWnd* window, WaypointActivation::Mode mode, CWaypointList* waypoints, CRouteList* routes)
{
    CActivateWaypointDlg dialog(window, mode, routes, waypoints);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    waypoints->SaveSettings();
    if (routes)
        routes->SaveSettings();
    return true;
}

}  // namespace

bool ActivateWaypoint(CWnd* window, CWaypointList* waypoints, CRouteList* routes)
{
    // An activation changes the waypoint list; without one there is nothing to activate.
    if (!waypoints)
        return false;
    return RunActivation(window, WaypointActivation::kDatabaseWaypoints, waypoints, routes);
}

bool ActivateRouteWaypoint(CWnd* window, CWaypointList* waypoints, CRouteList* routes)
{
    if (!routes || routes->m_activeRoute < 0 || routes->m_activeRoute >= routes->GetSize()) {
        ErrorMessage("No Active Route", nullptr, notifex::kErrorStyle);
        return false;
    }
    if (!waypoints)
        return false;
    return RunActivation(window, WaypointActivation::kActiveRoutePoints, waypoints, routes);
}

}  // namespace tessaly
