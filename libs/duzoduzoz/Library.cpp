#include "libs/duzoduzoz/Export.h"
#include "libs/duzoduzoz/ReadRefusals.h"

namespace duzoduzoz {

// The library's version, so a host can tell which build it loaded.
extern "C" DUZODUZOZ_EXPORT const char* DuzoduzozLibraryVersion()
{
    return "1.0.0.0";
}

ReadRefusalSink SetReadRefusalSink(ReadRefusalSink sink)
{
    // The library's own reader, apart from its host's: the host's sink is given to it here.
    return ::SetReadRefusalSink(sink);
}

}  // namespace duzoduzoz
