// The Tessaly library's route readers, given files from other systems or a damaged disk: the
// first byte picks the reader (RTZ exchange file, RTA point file, the program's binary route
// database, a passage planner's PLN file), then the routes read are recalculated and written back as a save would.

#include "fuzz/FuzzSupport.h"
#include "libs/tessaly/PlnFile.h"
#include "libs/tessaly/RouteList.h"
#include "libs/tessaly/RtzFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto input = quorl::fuzz::SplitFirstByte(data, size);
    switch (input.selector % 4) {
    case 0: {
        tessaly::RtzRoute rtz;
        std::string error;
        if (tessaly::ReadRtzText(quorl::fuzz::AsText(input.data, input.size), rtz, error)) {
            tessaly::CRoute route;
            for (const tessaly::RouteDef& point : rtz.points)
                route.Add(point);
            route.m_useRadius = true;
            route.m_portCorridorWidth = 100.0;
            route.Recalculate();
        }
        break;
    }
    case 1: {
        const std::string path = quorl::fuzz::WriteScratchFile("input.RTA", input.data, input.size);
        tessaly::CRoute route;
        if (route.Open(path)) {
            route.m_useRadius = true;
            route.Recalculate();
            static_cast<void>(route.WriteFile());  // a refused or failed write is no crash
        }
        break;
    }
    case 3: {
        const std::string path = quorl::fuzz::WriteScratchFile("input.PLN", input.data, input.size);
        tessaly::CDolphinMaritime pln;
        pln.ReadFile(path);
        tessaly::CRouteList list;
        tessaly::MakeRouteDatabase(pln, "input", list);
        list.RemoveAll();
        break;
    }
    default: {
        const std::string path = quorl::fuzz::WriteScratchFile("input.RTE", input.data, input.size);
        tessaly::CRouteList list;
        list.ReadLegacyFile(path);
        list.RemoveAll();
        break;
    }
    }
    return 0;
}
