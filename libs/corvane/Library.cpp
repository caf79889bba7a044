#include "libs/corvane/Export.h"

namespace corvane {

// The library's version, so a host can tell which build it loaded.
extern "C" CORVANE_EXPORT const char* CorvaneLibraryVersion()
{
    return "1.0.0.0";
}

}  // namespace corvane
