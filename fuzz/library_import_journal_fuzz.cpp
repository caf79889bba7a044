// The library import's journal as a damaged disk or a file copied over it may leave it, read by
// the recovery every read of the library's databases runs first. The files an import changes,
// their staged files and the copies it keeps aside are there for every input, so that each step
// of the recovery (set aside, finished, put back) meets real files. "@/" in the input stands for
// drive C:'s folder, so that an input can name the data folders of any run.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "foundation/DataFolders.h"
#include "fuzz/FuzzSupport.h"
#include "libs/tessaly/LibraryImport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::pair<std::string, std::vector<const char*>>> files = {
        {GetWaypointsFolder(), {"Buoy.WAY", "Marks.WPL"}},
        {GetRoutesFolder(), {"Trip.RTA", "Trip.INI", "Trips.RFL"}},
        {GetBoundariesFolder(), {"Bay.BDA", "Bay.INI", "Bays.BDL"}}};
    for (const auto& [folder, names] : files) {
        std::filesystem::create_directories(folder);
        for (const char* name : names)
            for (const char* suffix : {"", ".importing", ".replaced"})
                quorl::fuzz::WriteFileAt(folder + name + suffix, std::string(name) + suffix);
    }
    quorl::fuzz::RecoverJournal(tessaly::LibraryImportJournalPath(), quorl::fuzz::AsText(data, size),
                                [] { (void)tessaly::RecoverLibraryImport(); });
    return 0;
}
