#include "foundation/DataFolders.h"
#include "libs/tessaly/Export.h"

namespace tessaly {

// The library's version, so a host can tell which build it loaded.
extern "C" TESSALY_EXPORT const char* TessalyLibraryVersion()
{
    return "1.0.0.0";
}

namespace {

// The settings of the library's owners ("Route List" and the others) belong in the host
// program's folder of "MySettings", named after the program file of the command line. The
// library carries its own copy of the settings code, which the host's main() never reaches,
// so it takes the name itself when it is loaded.
struct HostProgramName {
    HostProgramName() { SetProgramPathFromCommandLine(); }
};
const HostProgramName hostProgramName;

}  // namespace

}  // namespace tessaly
