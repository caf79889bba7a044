#pragma once
// Route and waypoint activation: the vessel steers to one waypoint at a time, either a
// waypoint of the waypoint database or a point of the active route. The choice is held by the
// vessel, the route list (and its active route's flag and active point) and the waypoint list;
// these operations change all three together so that they always agree. The dialogs that
// offer them call them with the chosen row.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class CRoute;
class CRouteList;
class CWaypoint;
class CWaypointList;

// What activation needs of the own vessel: the waypoint it steers to and the route it follows.
class IActiveTarget {
public:
    virtual ~IActiveTarget() = default;
    virtual void SetActiveWaypoint(CWaypoint* waypoint) = 0;
    virtual void SetActiveRoute(CRoute* route) = 0;
    virtual CWaypoint* GetActiveWaypoint() const = 0;
};

struct ActivationContext {
    CRouteList& routes;
    CWaypointList& waypoints;
    IActiveTarget& vessel;
    // Clears the rolling-road pane's legs when the route's active point changes; may be empty.
    std::function<void()> resetRollingRoad;
};

// Makes route r (1-based) active and steers to its first point; any other activation ends.
// False (nothing changed) when there is no such route or it has no points.
bool ActivateRoute(ActivationContext& c, int r);
// Ends the route activation; nothing when no route is active.
void DeactivateRoute(ActivationContext& c);
// Steers to point p (1-based) of the active route. False (nothing changed) when no route is
// active or it has no such point.
bool ActivateRoutePoint(ActivationContext& c, int p);
// Steers to waypoint w (1-based) of the waypoint database; the route activation ends. False
// (nothing changed) when there is no such waypoint.
bool ActivateDatabaseWaypoint(ActivationContext& c, int w);
// Ends the waypoint activation, of the route and of the database alike: the vessel then steers
// to nothing, so no route may stay flagged active behind it.
void DeactivateWaypoint(ActivationContext& c);

// The vessel's target blinks once a second. The target may be a point of the followed route,
// which a user's edit (the route sheet's OK, a chart tool, Merge, Reverse) may free at any
// moment on the user-interface thread; so the worker touches nothing of the vessel, the routes
// or the waypoints. It only asks, once a period, and the owner toggles the blink on its own
// thread (BlinkActiveWaypoint) when the message arrives.
class CActiveWaypointThread {
public:
    CActiveWaypointThread() = default;
    ~CActiveWaypointThread() { Stop(); }
    CActiveWaypointThread(const CActiveWaypointThread&) = delete;
    CActiveWaypointThread& operator=(const CActiveWaypointThread&) = delete;

    // Starts the loop; `post` is called on the worker thread once a period (the owner posts
    // its blink message from it). False when already running, without `post`, or when the
    // thread cannot be created.
    bool Start(std::function<void()> post, std::chrono::milliseconds period = std::chrono::milliseconds(1000));
    // Asks the loop to end and joins it; returns at once when it is not running.
    void Stop();
    bool IsRunning() const { return worker_.joinable(); }

private:
    void Run();

    std::function<void()> post_;
    std::chrono::milliseconds period_{1000};
    std::mutex stopMutex_;
    std::condition_variable stopSignal_;
    bool stopping_ = false;
    std::thread worker_;
};

// One step of the blink, on the user-interface thread: the target the vessel steers to, when
// there is one, shows its other symbol. True when there was one (the caller redraws).
bool BlinkActiveWaypoint(const IActiveTarget& vessel);
