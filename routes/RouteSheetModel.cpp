/*
 * Keeps an edited copy of a route beside a snapshot of what was active when the model was made. Ok
 * assigns the copy to the route and moves the vessel to the route's own points; a refused Ok and
 * Cancel both go through RestoreActivation. That compares the present state with the snapshot and
 * acts only on a difference. The vessel holds a pointer to its waypoint, so no way out may leave
 * it on a point of the copy, which dies with the model.
 */
#include "routes/RouteSheetModel.h"
#include "routes/DatabaseSaves.h"

#include "routes/RouteList.h"
#include "routes/WaypointList.h"

namespace {

void Replace(std::string& text, const std::string& value)
{
    // Only the first "%s" is replaced, and the name is put in as plain text, so a percent sign in
    // it does no harm.
    if (const auto at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, value);
}

}  // namespace

CRouteSheetModel::CRouteSheetModel(CRoute& route, int routeIndex, ActivationContext& activation, std::mutex* lock)
    : route_(route), working_(route), routeIndex_(routeIndex), activation_(activation), lock_(lock)
{
    // The snapshot is taken before any page can edit the copy; an index without a route is kept as
    // -1.
    activeRoute_ = activation_.routes.activeIndex;
    if (const CRoute* active = activation_.routes.GetAt(activeRoute_)) {
        activePoint_ = active->activePoint;
        activeRouteFlag_ = active->active;
    } else
        activeRoute_ = -1;
    activeWaypoint_ = activation_.waypoints.activeIndex;
    vesselWaypoint_ = activation_.vessel.GetActiveWaypoint();
    workingActive_ = working_.active;
}

std::string CRouteSheetModel::Caption() const { return "Route Properties - " + route_.name; }

int CRouteSheetModel::Ok(std::string* message)
{
    // Checked before the assignment, so a refusal leaves the route untouched.
    if (working_.GetPointCount() < 2) {
        std::string text = working_.GetPointCount() == 0 ? "Route -\"%s\" doesn't contain any waypoints."
                                                         : "Route - \"%s\" only consists of 1 waypoint.";
        Replace(text, route_.name);
        text += " A route must consist of at least 2 waypoints.\n";
        if (message)
            *message = text;
        RestoreActivation();
        return 2;
    }
    const bool vesselOnCopy = VesselOnCopy();
    // The route's old points go here. A route of the program's list names them as they go, and
    // whatever steers to one or keeps one aside (the vessel, Man Overboard) lets go of it
    // first.
    route_ = working_;
    {
        // This block ends before the save, so the lock is not held while the database is written.
        std::unique_lock<std::mutex> hold;
        if (lock_)
            hold = std::unique_lock<std::mutex>(*lock_);
        if (route_.active) {
            if (RoutePointDef* point = route_.GetPointAt(route_.activePoint))
                activation_.vessel.SetActiveWaypoint(&point->waypoint);
            activation_.vessel.SetActiveRoute(&route_);
        } else if (vesselOnCopy) {
            // Nothing of the copy, which goes now, may stay with the vessel.
            activation_.vessel.SetActiveWaypoint(nullptr);
            activation_.vessel.SetActiveRoute(nullptr);
        }
    }
    SaveChangedDatabase(activation_.routes);
    return 1;
}

int CRouteSheetModel::Cancel()
{
    RestoreActivation();
    return 2;
}

bool CRouteSheetModel::VesselOnCopy() const
{
    // Points are compared by address, since a point of the copy can equal the listed one in every
    // value.
    const CWaypoint* steered = activation_.vessel.GetActiveWaypoint();
    for (int p = 1; steered && p <= working_.GetPointCount(); ++p)
        if (steered == &working_.GetPointAt(p)->waypoint)
            return true;
    return false;
}

bool CRouteSheetModel::ActivationChanged() const
{
    if (VesselOnCopy())
        return true;
    if (working_.active != workingActive_ || activation_.vessel.GetActiveWaypoint() != vesselWaypoint_)
        return true;
    // Any two negative indices count as the same state, no active route.
    if (activation_.routes.activeIndex != activeRoute_ && !(activeRoute_ < 0 && activation_.routes.activeIndex < 0))
        return true;
    if (const CRoute* active = activation_.routes.GetAt(activeRoute_))
        return active->active != activeRouteFlag_ || active->activePoint != activePoint_;
    return activation_.waypoints.activeIndex != activeWaypoint_;
}

void CRouteSheetModel::RestoreActivation()
{
    if (!ActivationChanged())
        return;
    std::unique_lock<std::mutex> hold;
    if (lock_)
        hold = std::unique_lock<std::mutex>(*lock_);
    // Everything is switched off first, the copy included. The route is activated before its
    // point, because ActivateRoutePoint is given no route. The waypoint is tried only when no
    // route was active or the route can't be activated again.
    DeactivateWaypoint(activation_);
    working_.SetActive(false);
    if (activeRoute_ >= 1 && ActivateRoute(activation_, activeRoute_)) {
        if (activePoint_ >= 1)
            ActivateRoutePoint(activation_, activePoint_);
    } else if (activeWaypoint_ >= 1) {
        ActivateDatabaseWaypoint(activation_, activeWaypoint_);
    }
}
