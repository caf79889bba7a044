#include "routes/RouteMerge.h"

#include <vector>

#include "routes/Route.h"
#include "routes/RouteList.h"

bool CanMergeRoutes(const CRouteList& program, int base, const CRouteList& source, int append)
{
    const CRoute* target = program.GetAt(base);
    const CRoute* from = source.GetAt(append);
    if (!target || !from || from->StoredPointCount() < 1)
        return false;
    return !(program.name == source.name && base == append) && target != from;
}

int MergeRoutes(CRouteList& program, int base, const CRouteList& source, int append)
{
    if (!CanMergeRoutes(program, base, source, append))
        return 0;
    CRoute& target = *program.GetAt(base);
    const CRoute& from = *source.GetAt(append);
    // The waypoints are taken first, so the base route growing cannot disturb the reading. A
    // route being drawn gives its placed points only, never the one following the mouse; one
    // being drawn at its end takes the points before that one, which goes on following.
    std::vector<CWaypoint> points;
    points.reserve(static_cast<std::size_t>(from.StoredPointCount()));
    for (int p = from.FirstStoredPoint(); p <= from.LastStoredPoint(); ++p)
        points.push_back(*from.PlacedWaypoint(p));
    const bool beforeFloating = target.GetFloatingEnd() == CRoute::kLastPointFloats;
    for (const auto& waypoint : points) {
        const int at = beforeFloating ? target.GetPointCount() : target.GetPointCount() + 1;
        if (target.InsertPoint(waypoint, at) != 1)
            break;
    }
    target.RenumberDefaultPointNames();
    return program.Write();
}
