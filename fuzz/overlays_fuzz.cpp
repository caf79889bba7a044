// The binary overlay files a user copies into the overlays folder: turbines, wind-farm
// boundaries, offshore structures and wrecks. The first byte picks the file; the records read
// are then used the way the overlay dialogs use them.

#include "fuzz/FuzzSupport.h"
#include "overlays/WindFarms.h"
#include "overlays/Wrecks.h"

// Stores the bytes after the selector in a scratch file and loads it into one of four kinds of
// list. Boundaries and structures are only loaded, while turbines also get a grid position each.
// Wrecks go furthest: their texts are formatted and each record is passed to a second list that
// acts as the search.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto input = quorl::fuzz::SplitFirstByte(data, size);
    const std::string path = quorl::fuzz::WriteScratchFile("input.OVL", input.data, input.size);
    // The remainder decides, so selector 6 gives 2 and loads structures, while 7 gives 3 and falls
    // to the wrecks.
    switch (input.selector % 4) {
    case 0: {
        CTurbineList list{CTurbineList::NoLoad{}};
        list.LoadFrom(path);
        for (const auto& farm : list)
            for (const auto& turbine : *farm)
                SetTurbineGridPosition(nullptr, nullptr, *turbine);
        break;
    }
    case 1: {
        CWindFarmBoundaryList list{CWindFarmBoundaryList::NoLoad{}};
        list.LoadFrom(path);
        break;
    }
    case 2: {
        COffshoreStructures structures;
        structures.LoadFrom(path);
        break;
    }
    default: {
        CWreckList wrecks;
        CWreckList search;
        wrecks.LoadFrom(path);
        // The limits are set once, before the loop, so every record meets the same radius, years
        // and area.
        search.searchRadius = 5000.0;
        search.firstYear = 1800;
        search.lastYear = 2100;
        search.west = -4.0, search.south = -2.0, search.east = 4.0, search.north = 2.0;
        for (WreckDef* record : wrecks) {
            (void)GetWreckName(*record);
            (void)GetWreckCategoryText(record->data);
            (void)GetObstructionCategoryText(record->data);
            (void)GetWreckStateText(record->data);
            (void)FormatWreckDate(record->data.DateSunk(), nullptr);
            (void)record->data.CountryCode();
            (void)record->data.Depth();
            search.AddIfWithinRadius(record);
            for (int method : {CWreckList::kName, CWreckList::kYear, CWreckList::kArea}) {
                // Only the method changes between the three calls, so each record is matched by
                // name, year and area in turn.
                search.searchMethod = method;
                (void)search.Matches(*record);
            }
        }
        // The search was handed pointers taken from wrecks, so it is cleared first, while wrecks
        // still holds those records.
        search.ClearResults();
        wrecks.RemoveAll();
        break;
    }
    }
    return 0;
}
