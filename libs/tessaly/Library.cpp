#include "libs/tessaly/Export.h"

namespace tessaly {

// The library's version, so a host can tell which build it loaded.
extern "C" TESSALY_EXPORT const char* TessalyLibraryVersion()
{
    return "1.0.0.0";
}

}  // namespace tessaly
