// Route position list files from survey contractors and other programs: the CSV layouts
// (tangent points, radii, the list's own table) and the RLX route file, read, then walked the
// way the chart, the table and the wreck search walk them. The first byte picks the reader:
// even CSV, odd RLX.

#include <cmath>

#include "fuzz/FuzzSupport.h"
#include "routes/RoutePositionList.h"
#include "routes/RoutePositionTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto input = quorl::fuzz::SplitFirstByte(data, size);
    const std::string_view text = quorl::fuzz::AsText(input.data, input.size);
    CRPL list;
    const bool read = (input.selector % 2 == 0) ? list.ReadCsvText(text) : list.ReadRlxText(text);
    if (!read)
        return 0;
    list.portCorridor = 50.0;
    list.stbdCorridor = 75.0;
    list.ComputeCorridors();
    (void)FormatRPLTableCsv(MakeRPLTableRows(list));
    (void)list.CoordinatePoints();
    if (!list.empty()) {
        const RPLDef& p = list[list.size() / 2];
        (void)list.ComputeKP(p.easting + 10.0, p.northing - 10.0);
    }
    return 0;
}
