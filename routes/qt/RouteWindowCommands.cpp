/*
 * Joins the route windows from the program's objects: the database window calls EditRouteWithPages
 * for its route, which opens the route sheet with a waypoints page, whose points are in turn
 * edited in the waypoint sheet. The callbacks keep references to the caller's objects, so these
 * must outlive the windows.
 */
#include "routes/qt/RouteWindowCommands.h"

#include "routes/RouteList.h"
#include "routes/qt/DialogResults.h"
#include "routes/qt/RouteSheet.h"
#include "routes/qt/RouteWaypointsPP.h"
#include "routes/qt/RouteWindowServices.h"
#include "routes/qt/RteListDlg.h"
#include "routes/qt/WaypointSheet.h"

int EditRouteWithPages(RouteWindowObjects& objects, CRoute& route, int index, QWidget* parent)
{
    RouteSheetContext sheet{objects.activation, objects.lock, objects.datum, objects.tides, objects.diamonds,
                            objects.magVar, objects.deviation, objects.insideChart, {}, {}};
    sheet.waypointsPage = [&objects, parent](CRoute& working, int routeIndex) {
        CRouteList& routes = objects.activation.routes;
        CDatum* datum = objects.datum;
        return MakeRouteWaypointsPage(
            working, routeIndex, objects.activation,
            MakeRouteWindowEnvironment(objects.vessel, objects.gps, objects.gpsPort, objects.lock, objects.redraw),
            datum, objects.magVar, objects.deviation, [&routes, datum, parent](CWaypoint& waypoint) {
                // The waypoint sheet's result is reduced to a yes or no; anything but kIdOk counts
                // as not confirmed.
                return EditWaypoint(waypoint, false, datum, &routes.symbolSize, parent) == kIdOk;
            });
    };
    return EditRoute(sheet, route, index, parent);
}

int OpenRouteDatabase(RouteWindowObjects& objects, QWidget* parent)
{
    RouteWindowEnvironment env =
        MakeRouteWindowEnvironment(objects.vessel, objects.gps, objects.gpsPort, objects.lock, objects.redraw);
    // Replaces the editor MakeRouteWindowEnvironment put in, so this window does not depend on
    // SetRouteEditor having been called.
    env.editRoute = [&objects, parent](CRoute& route, int index) {
        return EditRouteWithPages(objects, route, index, parent);
    };
    return ViewRouteDatabase(objects.activation, std::move(env), parent);
}
