// Fishing-plotter plot files as the import reads them: odd first bytes give the rest as the
// decompressed text, even ones as the gzip file on disk. What was read is then adopted and
// listed the way the data-set dialog does.

#include "fuzz/FuzzSupport.h"
#include "overlays/Olex.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto input = quorl::fuzz::SplitFirstByte(data, size);
    OlexImportResult result;
    result.setName = "FishSAFE";
    if (input.selector % 2 == 1) {
        ParseOlexText(quorl::fuzz::AsText(input.data, input.size), result);
    } else {
        const std::string path = quorl::fuzz::WriteScratchFile("input.gz", input.data, input.size);
        ReadOlexFile(path, result);
    }
    (void)OlexUnknownLinesText(result);
    COlex olex;
    for (auto& category : olex.categories)
        category.shown = true;
    olex.Adopt(std::move(result));
    for (int i = 0; i < static_cast<int>(olex.objects.size()); ++i)
        (void)olex.GetShownObject(i);
    (void)OlexCategoryRows(olex, 12);
    return 0;
}
