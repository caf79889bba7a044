// RTZ route files (the route exchange format of ECDIS) as the Tessaly library reads them from
// disk.

#include "fuzz/FuzzSupport.h"
#include "libs/tessaly/RtzFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = quorl::fuzz::WriteScratchFile("input.rtz", data, size);
    tessaly::RtzRoute route;
    std::string error;
    (void)tessaly::ReadRtzFile(path, route, error);
    return 0;
}
