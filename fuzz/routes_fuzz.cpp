// Route and waypoint databases and their text exports, from another machine or a damaged
// disk: read, then written back to bytes the way a save would. The first byte picks the file:
// route database, route text, waypoint database, waypoint text.

#include "fuzz/FuzzSupport.h"
#include "routes/RouteFile.h"
#include "routes/RouteList.h"
#include "routes/WaypointFile.h"
#include "routes/WaypointList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto input = quorl::fuzz::SplitFirstByte(data, size);
    const std::string path = quorl::fuzz::WriteScratchFile("input.dat", input.data, input.size);
    switch (input.selector % 4) {
    case 0:
    case 1: {
        CRouteList list;
        CRouteFile file;
        if (input.selector % 4 == 0)
            file.ReadDatabase(path, list);
        else
            file.ImportText(path, list);
        (void)CRouteFile::DatabaseBytes(list);
        (void)CRouteFile::ExportBytes(list);
        break;
    }
    default: {
        CWaypointList list;
        CWaypointFile file;
        if (input.selector % 4 == 2)
            file.ReadDatabase(path, list);
        else
            file.ImportText(path, list);
        (void)CWaypointFile::DatabaseBytes(list);
        (void)CWaypointFile::ExportBytes(list);
        break;
    }
    }
    return 0;
}
