// Boundary databases and their text exports, from another machine or a damaged disk: read,
// then written back to bytes the way a save would. Even first bytes read the rest as a
// database, odd ones as a text export.

#include "fuzz/FuzzSupport.h"
#include "routes/BoundaryFile.h"
#include "routes/BoundaryList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto input = quorl::fuzz::SplitFirstByte(data, size);
    const std::string path = quorl::fuzz::WriteScratchFile("input.BDY", input.data, input.size);
    CBoundaryList list;
    CBoundaryFile file;
    if (input.selector % 2 == 0)
        file.ReadDatabase(path, list);
    else
        file.ImportText(path, list);
    (void)CBoundaryFile::DatabaseBytes(list);
    (void)CBoundaryFile::ExportBytes(list);
    return 0;
}
