#pragma once
// What leaves the program's waypoint, route and boundary lists. Every removal, clear and
// replacement of those lists (RemoveAt, RemoveLast, RemoveAll, ReplaceAll) names the objects
// it is about to free to the list's departure handler first, while they are still alive; so
// does every route of the route list for the points it frees (DeletePoint, DeletePoints,
// RemoveAllPoints, Copy and assignment, and so the list's SetAt), naming their waypoints. The
// program installs one handler on its three lists; through it everything that
// holds such an object by address (the vessel's targets, the boundary watch, the rolling road)
// lets go before the memory can be freed or reused. Lists made for a moment (a file read into
// a scratch list, a dialog's own list) have no handler and announce nothing.

#include <functional>
#include <vector>

class CBoundary;
class CRoute;
class CWaypoint;

struct ListDepartures {
    std::vector<const CWaypoint*> waypoints;
    std::vector<const CRoute*> routes;
    std::vector<const CBoundary*> boundaries;

    bool Empty() const { return waypoints.empty() && routes.empty() && boundaries.empty(); }
    // A waypoint leaving, or the waypoint of a point of a route leaving.
    bool Includes(const CWaypoint* waypoint) const;
    bool Includes(const CRoute* route) const;
    bool Includes(const CBoundary* boundary) const;
};

using DepartureHandler = std::function<void(const ListDepartures&)>;
