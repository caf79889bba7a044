/*
 * Hooks one shared handler onto the frame's waypoint, route and boundary lists, so that a
 * departure reported by one of them goes to the vessel and then to the monitors, if the frame has
 * them. The handler keeps the frame's address, so it must not run once the frame is gone. A
 * separate check walks the waypoint and route lists to tell whether what the vessel and the
 * rolling road hold is still listed.
 */
#include "app/ListDepartureWatch.h"

#include "app/FrameMonitors.h"
#include "app/MainFrame.h"
#include "instruments/Vessel.h"
#include "routes/BoundaryList.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"

namespace {

void LetGo(CMainFrame& frame, const ListDepartures& leaving)
{
    // Everything that holds a listed object by address lives on this thread: the blink of
    // the vessel's target is toggled here too (UWM_ACTIVE_WPT_UPDATE), so no other thread can
    // reach an object that the list frees next.
    frame.GetVessel()->LetGo(leaving);
    if (CFrameMonitors* monitors = frame.GetMonitors())
        monitors->LetGo(leaving);
}

// Compares the address of the waypoint inside each point, so a copy with the same name and
// position does not match. Routes and points both count from 1.
bool InRoutes(const CRouteList& routes, const CWaypoint* waypoint)
{
    for (int r = 1; r <= routes.GetCount(); ++r) {
        const CRoute* route = routes.GetAt(r);
        for (int p = 1; p <= route->GetPointCount(); ++p)
            if (&route->GetPointAt(p)->waypoint == waypoint)
                return true;
    }
    return false;
}

bool InWaypoints(const CWaypointList& waypoints, const CWaypoint* waypoint)
{
    for (int w = 1; w <= waypoints.GetCount(); ++w)
        if (waypoints.GetAt(w) == waypoint)
            return true;
    return false;
}

}  // namespace

void WatchListDepartures(CMainFrame& frame)
{
    CMainFrame* f = &frame;
    const DepartureHandler handler = [f](const ListDepartures& leaving) { LetGo(*f, leaving); };
    frame.GetWaypointList()->SetDepartureHandler(handler);
    frame.GetRouteList()->SetDepartureHandler(handler);
    frame.GetBoundaryList()->SetDepartureHandler(handler);
}

void StopWatchingListDepartures(CMainFrame& frame)
{
    frame.GetWaypointList()->SetDepartureHandler({});
    frame.GetRouteList()->SetDepartureHandler({});
    frame.GetBoundaryList()->SetDepartureHandler({});
}

bool HeldObjectsAreListed(CMainFrame& frame, std::string* what)
{
    const CVessel& vessel = *frame.GetVessel();
    const CRouteList& routes = *frame.GetRouteList();
    const CWaypointList& waypoints = *frame.GetWaypointList();
    const auto listed = [&](const CWaypoint* w) {
        // Null passes because nothing is held. The Man Overboard mark is the vessel's own, so its
        // address is accepted before the lists are searched.
        return !w || w == &vessel.GetMobWaypoint() || InWaypoints(waypoints, w) || InRoutes(routes, w);
    };
    const auto fail = [what](const char* text) {
        if (what)
            *what = text;
        return false;
    };
    if (!listed(vessel.GetActiveWaypoint()))
        return fail("the vessel steers to a waypoint of no list");
    if (!listed(vessel.GetSavedWaypoint()))
        return fail("Man Overboard put aside a waypoint of no list");
    const auto routeListed = [&routes](const CRoute* route) {
        for (int r = 1; r <= routes.GetCount(); ++r)
            if (routes.GetAt(r) == route)
                return true;
        // Reached when no entry matched: null, meaning no route is held, passes, and an unlisted
        // route fails.
        return !route;
    };
    if (!routeListed(vessel.GetActiveRoute()))
        return fail("the vessel follows a route of no list");
    if (const CFrameMonitors* monitors = frame.GetMonitors(); monitors && !routeListed(monitors->RollingRoadRoute()))
        return fail("the rolling road shows the legs of a route of no list");
    return true;
}
