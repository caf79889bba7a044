// PLN route files of the Dolphin Maritime planner loaded as a route database: the file read,
// its rows formatted and the route made from it.

#include "fuzz/FuzzSupport.h"
#include "overlays/PlnFile.h"
#include "routes/RouteList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The database the route is saved in goes to the scratch folder.
    SetRouteDatabaseFolder(quorl::fuzz::ScratchFolder());
    const std::string path = quorl::fuzz::WriteScratchFile("input.pln", data, size);
    CDolphinMaritime pln;
    pln.ReadFile(path);
    for (const DolphinDef& waypoint : pln)
        DolphinRowTexts(waypoint);
    CRouteList routes;
    MakeRouteDatabaseFromPln(pln, "fuzz", routes);
    return 0;
}
