// The library import's journal as a damaged disk or a file copied over it may leave it, read by
// the recovery every read of the library's databases runs first. The files an import changes,
// their staged files and the copies it keeps aside are there for every input, so that each step
// of the recovery (set aside, finished, put back) meets real files. "@/" in the input stands for
// drive C:'s folder, so that an input can name the data folders of any run.

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "foundation/DataFolders.h"
#include "fuzz/FuzzSupport.h"
#include "libs/tessaly/LibraryImport.h"

namespace {

void Put(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    namespace fs = std::filesystem;
    static const std::string driveC = quorl::fuzz::ScratchFolder() + "C/";
    const std::vector<std::pair<std::string, std::vector<const char*>>> files = {
        {GetWaypointsFolder(), {"Buoy.WAY", "Marks.WPL"}},
        {GetRoutesFolder(), {"Trip.RTA", "Trip.INI", "Trips.RFL"}},
        {GetBoundariesFolder(), {"Bay.BDA", "Bay.INI", "Bays.BDL"}}};
    for (const auto& [folder, names] : files) {
        fs::create_directories(folder);
        for (const char* name : names)
            for (const char* suffix : {"", ".importing", ".replaced"})
                Put(folder + name + suffix, std::string(name) + suffix);
    }
    std::string journal(quorl::fuzz::AsText(data, size));
    for (std::size_t at = journal.find("@/"); at != std::string::npos; at = journal.find("@/", at + driveC.size()))
        journal.replace(at, 2, driveC);
    const std::string path = tessaly::LibraryImportJournalPath();
    Put(path, journal);
    (void)tessaly::RecoverLibraryImport();
    // Every input starts from no journal: one set aside goes too.
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path(), ignored))
        if (entry.path().string().starts_with(path))
            fs::remove(entry.path(), ignored);
    return 0;
}
