#include "routes/RouteMerge.h"

#include <vector>

#include "routes/Route.h"
#include "routes/RouteList.h"

bool CanMergeRoutes(const CRouteList& program, int base, const CRouteList& source, int append)
{
    const CRoute* target = program.GetAt(base);
    const CRoute* from = source.GetAt(append);
    if (!target || !from || from->GetPointCount() < 1)
        return false;
    return !(program.name == source.name && base == append) && target != from;
}

int MergeRoutes(CRouteList& program, int base, const CRouteList& source, int append)
{
    if (!CanMergeRoutes(program, base, source, append))
        return 0;
    CRoute& target = *program.GetAt(base);
    const CRoute& from = *source.GetAt(append);
    // The waypoints are taken first, so the base route growing cannot disturb the reading.
    std::vector<CWaypoint> points;
    points.reserve(static_cast<std::size_t>(from.GetPointCount()));
    for (int p = 1; p <= from.GetPointCount(); ++p)
        points.push_back(from.GetPointAt(p)->waypoint);
    for (const auto& waypoint : points)
        if (target.AppendPoint(waypoint) != 1)
            break;
    target.RenumberDefaultPointNames();
    return program.Write();
}
