#include "libs/duzoduzoz/Export.h"

namespace duzoduzoz {

// The library's version, so a host can tell which build it loaded.
extern "C" DUZODUZOZ_EXPORT const char* DuzoduzozLibraryVersion()
{
    return "1.0.0.0";
}

}  // namespace duzoduzoz
