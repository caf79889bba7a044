// The Tessaly library's imports of files from other systems: the first byte picks the input (a
// CSV table made into a route, a CSV table made into waypoints and a boundary, a GPX file made
// into the waypoint and route databases, a KML or KMZ file made into a route), and what was
// built is written as an import would.

#include "fuzz/FuzzSupport.h"
#include "libs/tessaly/Boundary.h"
#include "libs/tessaly/CsvImport.h"
#include "libs/tessaly/ExchangeImport.h"
#include "libs/tessaly/RouteList.h"
#include "libs/tessaly/Waypoint.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto input = quorl::fuzz::SplitFirstByte(data, size);
    const int selector = input.selector % 4;
    if (selector == 0 || selector == 1) {
        const std::string path = quorl::fuzz::WriteScratchFile("input.csv", input.data, input.size);
        using tessaly::CsvImportKind;
        for (CsvImportKind kind : selector == 0 ? std::vector<CsvImportKind>{CsvImportKind::Route}
                                                : std::vector<CsvImportKind>{CsvImportKind::Waypoints,
                                                                             CsvImportKind::Boundary}) {
            tessaly::CsvImportTable table(kind);
            table.header = (input.selector & 0x10) != 0;
            table.LoadTable(path);
            table.AssignRolesFromHeader();
            // Every role on some column, so every reader sees every cell.
            for (int role = 0; role < static_cast<int>(table.roles.size()) && table.ColumnCount() > 0; ++role)
                table.roles[static_cast<std::size_t>(role)] = static_cast<std::int16_t>(role % table.ColumnCount());
            if (kind == CsvImportKind::Route) {
                tessaly::CRouteList routes;
                tessaly::ImportRouteFromTable(table, routes);
                routes.RemoveAll();
            } else if (kind == CsvImportKind::Waypoints) {
                tessaly::CWaypointList waypoints;
                tessaly::ImportWaypointsFromTable(table, waypoints);
            } else {
                tessaly::CBoundaryList boundaries;
                tessaly::ImportBoundaryFromTable(table, boundaries);
                boundaries.RemoveAll();
            }
        }
    } else if (selector == 2) {
        const std::string path = quorl::fuzz::WriteScratchFile("input.gpx", input.data, input.size);
        CGPX gpx;
        tessaly::CWaypointList waypoints;
        tessaly::CRouteList routes;
        // The file chosen in the load dialog (OK writes only a file Load chose).
        tessaly::GpxLoadSession session(&gpx, &waypoints, &routes);
        if (session.Load(path))
            static_cast<void>(session.Ok());  // the fuzzed file's save, written or not, is no finding
        routes.RemoveAll();
    } else {
        const std::string path = quorl::fuzz::WriteScratchFile("input.kmz", input.data, input.size);
        CKML kml;
        tessaly::ReadKmlOrKmz(kml, path);
        if (std::unique_ptr<tessaly::CRoute> route = tessaly::MakeRouteFromKml(kml))
            static_cast<void>(route->WriteFile());  // written or not, no finding
    }
    return 0;
}
