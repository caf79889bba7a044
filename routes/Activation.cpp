#include "routes/Activation.h"

#include <system_error>

#include "routes/Route.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"

namespace {

CRoute* ActiveRoute(ActivationContext& c) { return c.routes.GetAt(c.routes.activeIndex); }

// Clears the active route's active point and the flag of its waypoint.
void ClearActivePoint(ActivationContext& c, CRoute& route)
{
    if (RoutePointDef* point = route.GetPointAt(route.activePoint)) {
        point->waypoint.SetActive(false);
        route.activePoint = -1;
        if (c.resetRollingRoad)
            c.resetRollingRoad();
    }
    route.activePoint = -1;
}

void EndRouteActivation(ActivationContext& c)
{
    if (CRoute* route = ActiveRoute(c)) {
        ClearActivePoint(c, *route);
        route->SetActive(false);
    }
    c.routes.SetActiveRoute(-1);
}

void SteerToPoint(ActivationContext& c, CRoute& route, int p)
{
    RoutePointDef* point = route.GetPointAt(p);
    point->waypoint.SetActive(true);
    route.activePoint = p;
    c.vessel.SetActiveWaypoint(&point->waypoint);
    c.vessel.SetActiveRoute(&route);
}

}  // namespace

bool ActivateRoute(ActivationContext& c, int r)
{
    CRoute* route = c.routes.GetAt(r);
    if (!route || !route->GetPointAt(1))
        return false;
    c.vessel.SetActiveWaypoint(nullptr);
    c.vessel.SetActiveRoute(nullptr);
    c.waypoints.SetActiveWaypoint(-1);
    EndRouteActivation(c);
    c.routes.SetActiveRoute(r);
    route->SetActive(true);
    SteerToPoint(c, *route, 1);
    return true;
}

void DeactivateRoute(ActivationContext& c)
{
    if (!ActiveRoute(c))
        return;
    c.vessel.SetActiveWaypoint(nullptr);
    c.vessel.SetActiveRoute(nullptr);
    EndRouteActivation(c);
}

bool ActivateRoutePoint(ActivationContext& c, int p)
{
    CRoute* route = ActiveRoute(c);
    if (!route || !route->GetPointAt(p))
        return false;
    c.vessel.SetActiveWaypoint(nullptr);
    c.waypoints.SetActiveWaypoint(-1);
    ClearActivePoint(c, *route);
    route->SetActive(false);
    route->SetActive(true);
    SteerToPoint(c, *route, p);
    return true;
}

bool ActivateDatabaseWaypoint(ActivationContext& c, int w)
{
    if (!c.waypoints.GetAt(w))
        return false;
    c.vessel.SetActiveWaypoint(nullptr);
    c.vessel.SetActiveRoute(nullptr);
    EndRouteActivation(c);
    c.waypoints.SetActiveWaypoint(w);
    c.vessel.SetActiveWaypoint(c.waypoints.GetActiveWaypoint());
    return true;
}

void DeactivateWaypoint(ActivationContext& c)
{
    c.vessel.SetActiveWaypoint(nullptr);
    c.vessel.SetActiveRoute(nullptr);
    EndRouteActivation(c);
    c.waypoints.SetActiveWaypoint(-1);
}

bool CActiveWaypointThread::Start(std::function<void()> post, std::chrono::milliseconds period)
{
    if (IsRunning() || !post)
        return false;
    post_ = std::move(post);
    period_ = period;
    {
        std::lock_guard guard(stopMutex_);
        stopping_ = false;
    }
    try {
        worker_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void CActiveWaypointThread::Stop()
{
    if (!worker_.joinable())
        return;
    {
        std::lock_guard guard(stopMutex_);
        stopping_ = true;
    }
    stopSignal_.notify_all();
    worker_.join();
}

void CActiveWaypointThread::Run()
{
    std::unique_lock wait(stopMutex_);
    while (!stopping_) {
        wait.unlock();
        post_();
        wait.lock();
        stopSignal_.wait_for(wait, period_, [this] { return stopping_; });
    }
}

bool BlinkActiveWaypoint(const IActiveTarget& vessel)
{
    CWaypoint* waypoint = vessel.GetActiveWaypoint();
    if (!waypoint)
        return false;
    waypoint->flashOn = !waypoint->flashOn;
    return true;
}
