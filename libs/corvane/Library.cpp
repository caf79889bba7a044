#include "foundation/DataFolders.h"
#include "libs/corvane/Export.h"

namespace corvane {

// The library's version, so a host can tell which build it loaded.
extern "C" CORVANE_EXPORT const char* CorvaneLibraryVersion()
{
    return "1.0.0.0";
}

namespace {

// The view keeps its settings in the host program's folder of "MySettings", named after the
// program file of the command line; the library's own copy of the settings code never sees
// the host's main(), so it takes the name itself when it is loaded.
struct HostProgramName {
    HostProgramName() { SetProgramPathFromCommandLine(); }
};
const HostProgramName hostProgramName;

}  // namespace

}  // namespace corvane
