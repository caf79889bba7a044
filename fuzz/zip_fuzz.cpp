// A zip archive from anywhere (a chart set from a shop, a KMZ from a forum): every entry's
// record read and every entry extracted into a scratch folder under a small inflate limit.
// Entries that try to leave the folder must be refused, not written.

#include <filesystem>
#include <system_error>

#include "foundation/Unzipper.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string& scratch = quorl::fuzz::ScratchFolder();
    const std::string path = quorl::fuzz::WriteScratchFile("input.zip", data, size);
    const std::string out = scratch + "unzipped/inside/";
    {
        CUnzipper unzipper;
        unzipper.SetInflateLimit(1 << 20);
        if (unzipper.Open(path) && unzipper.SetDestination(out)) {
            UnzipEntryInfo info;
            for (int n = 0; n < 256; ++n) {
                unzipper.GetFileInfo(info);
                unzipper.ExtractCurrentFile();
                if (!unzipper.GotoNextFile())
                    break;
            }
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(scratch + "unzipped", ignored);
    // Anything written beside the output folder escaped it.
    if (std::filesystem::exists(scratch + "escaped", ignored))
        __builtin_trap();
    return 0;
}
