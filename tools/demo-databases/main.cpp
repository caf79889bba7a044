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
    std::string error;
    for (const std::string& line : PrepareDemoData(which, &error))
        std::printf("%s\n", line.c_str());
    if (!error.empty()) {
        std::fprintf(stderr, "demodatabases: %s", error.c_str());
        return 1;
    }
    return 0;
}
