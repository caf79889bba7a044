// The CSV position overlay: a user's comma-separated file of positions and labels, read with
// column choices the first byte picks, and previewed the way the column chooser lists it.

#include "fuzz/FuzzSupport.h"
#include "overlays/CsvLatLon.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto input = quorl::fuzz::SplitFirstByte(data, size);
    const std::string path = quorl::fuzz::WriteScratchFile("input.csv", input.data, input.size);
    CCsvLatLon csv;
    csv.path = path;
    csv.latColumn = 1 + input.selector % 4;
    csv.lonColumn = 1 + (input.selector / 4) % 4;
    csv.labelColumn = (input.selector / 16) % 5;
    if (csv.ReadCsvFile())
        for (std::size_t i = 0; i < csv.size(); ++i)
            (void)csv.StartsLeg(i);
    (void)ReadCsvPreviewCells(path);
    for (int i = 0; i < 40; i += 13)
        (void)CsvColumnLetter(i);
    return 0;
}
