// Grid-shift files as a user copies them into the data folders: NTv2 (every sub-grid, and the
// single-grid reader OSTN15 uses) and NADCON latitude and longitude grids, each read and then
// asked for shifts at, beside and between its nodes. The first byte picks the reader.

#include <cmath>

#include "fuzz/FuzzSupport.h"
#include "geodesy/Nadcon.h"
#include "geodesy/Ntv2.h"
#include "geodesy/Ntv2ShiftGrid.h"

namespace {

constexpr double kRadiansPerSecond = 3.141592653589793 / 180.0 / 3600.0;

void AskNtv2(const std::string& path)
{
    CNTv2 ntv2;
    if (!ntv2.Load(path))
        return;
    for (const Ntv2ShiftGrid& grid : ntv2.GetFile()->subGrids) {
        double lat = 0, lon = 0;
        // Corners and middle of the grid's limits (seconds, longitude positive west).
        for (const auto& [south, west] : {std::pair{0.0, 0.0}, std::pair{0.5, 0.5}, std::pair{1.0, 1.0}}) {
            const double latSec = grid.southLat + south * (grid.northLat - grid.southLat);
            const double lonWestSec = grid.eastLon + west * (grid.westLon - grid.eastLon);
            ntv2.Forward(lat, lon, latSec * kRadiansPerSecond, -lonWestSec * kRadiansPerSecond);
            ntv2.Inverse(lat, lon, latSec * kRadiansPerSecond, -lonWestSec * kRadiansPerSecond);
        }
    }
}

void AskShiftGrid(const std::string& path)
{
    const auto grid = Ntv2ShiftGrid::Load(path);
    if (!grid)
        return;
    for (const auto& [f, g] : {std::pair{0.0, 0.0}, std::pair{0.37, 0.61}, std::pair{1.0, 1.0}}) {
        const double latSec = grid->southLat + f * (grid->northLat - grid->southLat);
        const double lonWestSec = grid->eastLon + g * (grid->westLon - grid->eastLon);
        double latShift = 0, lonShift = 0;
        grid->ShiftAt(latSec, lonWestSec, latShift, lonShift);
        double lat = latSec * kRadiansPerSecond, lon = -lonWestSec * kRadiansPerSecond;
        if (grid->Contains(lat, lon))
            grid->InterpolateShift(lat, lon);
    }
}

void AskNadcon(const std::string& folder, bool latitudeFile)
{
    NadconAreaDef area;
    // The input is one of the pair; the other is a copy, so both headers agree.
    if (LoadNadconArea("FUZZ", area, folder)) {
        double lat = 0, lon = 0;
        for (int row : {0, 2})
            for (const auto& [la, lo] : {std::pair{30.5, -99.5}, std::pair{35.0, -95.0}}) {
                NadconForward(lat, lon, area, row, la, lo, folder);
                NadconInverse(lat, lon, area, row, la, lo, folder);
            }
    }
    FindNadconArea(31.0, -98.0, area, folder);
    ClearNadconArea(area);
    (void)latitudeFile;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto input = quorl::fuzz::SplitFirstByte(data, size);
    switch (input.selector % 3) {
    case 0: AskNtv2(quorl::fuzz::WriteScratchFile("input.gsb", input.data, input.size)); break;
    case 1: AskShiftGrid(quorl::fuzz::WriteScratchFile("input.gsb", input.data, input.size)); break;
    default:
        quorl::fuzz::WriteScratchFile("FUZZ.las", input.data, input.size);
        quorl::fuzz::WriteScratchFile("FUZZ.los", input.data, input.size);
        AskNadcon(quorl::fuzz::ScratchFolder(), true);
        break;
    }
    return 0;
}
