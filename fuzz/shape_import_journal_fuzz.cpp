// The shape import's journal as a damaged disk or a file copied over it may leave it, read by
// the recovery every start runs before the databases are read. The databases an import changes,
// their staged files and the copies it keeps aside are there for every input, so that each step
// of the recovery (set aside, finished, put back) meets real files. "@/" in the input stands for
// drive C:'s folder, so that an input can name the data folders of any run.

#include <string>
#include <utility>

#include "foundation/DataFolders.h"
#include "fuzz/FuzzSupport.h"
#include "overlays/ShapeImportJournal.h"
#include "routes/BoundaryList.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SetWaypointDatabaseFolder(GetWaypointsFolder());
    SetRouteDatabaseFolder(GetRoutesFolder());
    SetBoundaryFolder(GetBoundariesFolder());
    for (const auto& [folder, extension] : {std::pair{GetWaypointDatabaseFolder(), ".WPT"},
                                            std::pair{GetRouteDatabaseFolder(), ".RTE"},
                                            std::pair{GetBoundaryFolder(), ".BDY"}})
        for (const char* suffix : {"", ".importing", ".replaced"}) {
            const std::string name = "Alpha" + std::string(extension) + suffix;
            quorl::fuzz::WriteFileAt(folder + name, name);
        }
    quorl::fuzz::RecoverJournal(ShapeImportJournal::Path(), quorl::fuzz::AsText(data, size),
                                [] { (void)RecoverShapeImport(); });
    return 0;
}
