// demodatabases: installs the demo's waypoint, route and boundary databases (DemoDatabases.h)
// into the data folder of drive C: ($QUORL_DRIVE_C) for the program at PROGRAM_PATH.
//
//   demodatabases PROGRAM_PATH [solent|milford]
#include "foundation/DataFolders.h"
#include "tools/demo-databases/DemoDatabases.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: demodatabases PROGRAM_PATH [solent|milford]\n");
        return 2;
    }
    // The settings that make the databases current are the program's, not this tool's.
    SetProgramPathForSettings(argv[1]);
    const std::string which = argc == 3 ? argv[2] : "solent";
    const DemoDatabasesSet set = which == "milford" ? MilfordHavenDemoDatabases() : SolentDemoDatabases();
    std::string error;
    const DemoDatabasesResult result = InstallDemoDatabases(set, &error);
    // The second demo is there to show the tides: its streams show from the first start.
    if (which == "milford" && ShowTidalStreamsFromTheStart())
        std::printf("tidal streams shown from the start\n");
    std::printf("demo databases \"%s\": waypoints %s, routes %s, boundaries %s\n", set.name.c_str(),
                result.waypoints ? "installed" : "kept", result.routes ? "installed" : "kept",
                result.boundaries ? "installed" : "kept");
    if (!error.empty()) {
        std::fprintf(stderr, "demodatabases: %s", error.c_str());
        return 1;
    }
    return 0;
}
