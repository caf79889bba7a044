// A gzip file from anywhere: opened and inflated whole, under a small limit so a bomb stops
// early; the first byte picks the limit.

#include <vector>

#include "foundation/GZip.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto input = quorl::fuzz::SplitFirstByte(data, size);
    const std::string path = quorl::fuzz::WriteScratchFile("input.gz", input.data, input.size);
    CGZip gzip;
    gzip.SetInflateLimit(1 + (static_cast<std::uint64_t>(input.selector) << 12));
    if (gzip.Open(path, GZIP_READ)) {
        std::vector<char> content;
        gzip.ReadAll(content);
        gzip.Close();
    }
    return 0;
}
