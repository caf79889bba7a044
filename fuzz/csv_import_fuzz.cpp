// Comma-separated files a user imports as routes, boundaries or waypoints. The first byte picks
// the dialog (low two bits), the header flag (bit 2) and a column to delete or insert (bits
// 3-7); the rest is the file. Every row's position is read and the rows are imported.

#include "fuzz/FuzzSupport.h"
#include "overlays/CsvImport.h"
#include "routes/BoundaryList.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The databases an import writes go to the scratch folder.
    SetRouteDatabaseFolder(quorl::fuzz::ScratchFolder());
    SetWaypointDatabaseFolder(quorl::fuzz::ScratchFolder());
    SetBoundaryFolder(quorl::fuzz::ScratchFolder());
    const auto input = quorl::fuzz::SplitFirstByte(data, size);
    const auto target = static_cast<CsvImportTarget>((input.selector & 3) % 3);
    CsvImportGrid grid(target);
    grid.headerIsFirstLine = (input.selector & 4) != 0;
    grid.title = "fuzz";
    grid.LoadText(quorl::fuzz::AsText(input.data, input.size));
    grid.AssignAutomatically();
    const int column = input.selector >> 3;
    for (const CsvMenuItem& item : grid.HeaderMenu(column))
        (void)item;
    grid.RowMenu(1);
    if (column % 2)
        grid.HeaderCommand(column / 2, CsvImportGrid::kInsertColumn);
    else
        grid.HeaderCommand(column / 2, CsvImportGrid::kDeleteColumn);
    grid.AssignKind(column % 15, column / 3);
    for (int r = 0; r < grid.RowCount(); ++r) {
        grid.Latitude(r);
        grid.Longitude(r);
    }
    grid.ToCsv();
    CRouteList routes;
    CBoundaryList boundaries;
    CWaypointList waypoints;
    ImportCsvRows(grid, &routes, &boundaries, &waypoints);
    return 0;
}
