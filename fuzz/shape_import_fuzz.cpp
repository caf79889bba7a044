// The shape import step: a shape file (geometry and index from the input, split at a length
// its first four bytes give) turned into waypoints, routes and boundaries, and its preview.

#include <cstring>

#include "fuzz/FuzzSupport.h"
#include "overlays/ShapeImport.h"
#include "routes/BoundaryList.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The databases an import writes go to the scratch folder, as the frame points them at the
    // user's data folder; left unset they would be written into the working folder.
    static const bool folders = [] {
        SetWaypointDatabaseFolder(quorl::fuzz::ScratchFolder());
        SetRouteDatabaseFolder(quorl::fuzz::ScratchFolder());
        SetBoundaryFolder(quorl::fuzz::ScratchFolder());
        return true;
    }();
    (void)folders;
    if (size < 4)
        return 0;
    std::uint32_t shpSize = 0;
    std::memcpy(&shpSize, data, 4);
    const std::size_t rest = size - 4;
    const std::size_t shp = std::min<std::size_t>(shpSize, rest);
    quorl::fuzz::WriteScratchFile("import.shx", data + 4 + shp, rest - shp);
    const std::string path = quorl::fuzz::WriteScratchFile("import.shp", data + 4, shp);
    (void)MakeShapePreview(path);
    ImportShapeSettings options;
    CWaypointList waypoints;
    CRouteList routes;
    CBoundaryList boundaries;
    (void)ImportShapeFile(path, options, waypoints, routes, boundaries);
    return 0;
}
