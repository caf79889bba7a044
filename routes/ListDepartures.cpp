/*
 * Answers whether an object is among those leaving, by comparing addresses and not contents, so an
 * equal copy does not count.
 */
#include "routes/ListDepartures.h"

#include <algorithm>

#include "routes/Route.h"

bool ListDepartures::Includes(const CWaypoint* waypoint) const
{
    if (!waypoint)
        return false;
    if (std::find(waypoints.begin(), waypoints.end(), waypoint) != waypoints.end())
        return true;
    // Reads the points of the leaving routes, so it must be asked while those routes still hold
    // them.
    for (const CRoute* route : routes)
        for (int p = 1; p <= route->GetPointCount(); ++p)
            if (&route->GetPointAt(p)->waypoint == waypoint)
                return true;
    return false;
}

bool ListDepartures::Includes(const CRoute* route) const
{
    return route && std::find(routes.begin(), routes.end(), route) != routes.end();
}

bool ListDepartures::Includes(const CBoundary* boundary) const
{
    return boundary && std::find(boundaries.begin(), boundaries.end(), boundary) != boundaries.end();
}
