#pragma once
// For tests of the library's imports of the program's binary databases: small files of each
// kind ("Trip.rte", ".wpt", ".bdy") as the program writes them and Import Database reads them.

#include <numbers>
#include <string>

#include "routes/Boundary.h"
#include "routes/BoundaryFile.h"
#include "routes/BoundaryList.h"
#include "routes/RouteFile.h"
#include "routes/RouteList.h"
#include "routes/Waypoint.h"
#include "routes/WaypointFile.h"
#include "routes/WaypointList.h"

namespace tessaly::test {

inline constexpr double kProgramDeg = std::numbers::pi / 180.0;

inline std::string ProgramRouteFile()
{
    ::CRouteList list;
    ::CRoute route;
    route.name = "Passage";
    for (double lat : {50.0, 50.2}) {
        ::CWaypoint point;
        point.name = "P";
        point.position = {-1.0 * kProgramDeg, lat * kProgramDeg};
        route.AppendPoint(point);
    }
    list.Add(route);
    return ::CRouteFile::DatabaseBytes(list);
}

inline std::string ProgramWaypointFile()
{
    ::CWaypointList list;
    ::CWaypoint waypoint;
    waypoint.name = "Beacon";
    waypoint.position = {-1.0 * kProgramDeg, 50.4 * kProgramDeg};
    list.Add(waypoint);
    return ::CWaypointFile::DatabaseBytes(list);
}

inline std::string ProgramBoundaryFile()
{
    ::CBoundaryList list;
    ::CBoundary boundary;
    boundary.name = "Zone";
    for (int i = 0; i < 3; ++i) {
        BoundaryMarkDef mark;
        mark.name = "M" + std::to_string(i + 1);
        mark.position = {(-1.0 - 0.1 * i) * kProgramDeg, (50.0 + 0.1 * i) * kProgramDeg};
        boundary.AddMark(mark);
    }
    list.Add(boundary);
    return ::CBoundaryFile::DatabaseBytes(list);
}

}  // namespace tessaly::test
