// The ARCS readers of the duzoduzoz library, given files from damaged or foreign media: the
// first byte picks what the rest is (the catalogue pointer file, the catalogue file, a chart
// header, a Notice to Mariners text); the other files of the set are small valid ones.

#include "fuzz/FuzzSupport.h"
#include "libs/duzoduzoz/ArcsCatalogue.h"
#include "libs/duzoduzoz/NoticeToMariners.h"

#include <filesystem>
#include <fstream>

namespace {

void Write(const std::string& path, std::string_view bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// One valid record of chart "1234" at offset 0 and its pointer line.
std::string Record()
{
    std::string record = "UK1234    01022020";
    record.resize(200, ' ');
    return record + "\r\n+5030000-00115000+5045000-00115000+5045000-00100000  \r\n";
}
constexpr std::string_view kPointerLine = "PTR00000      0 \r\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto input = quorl::fuzz::SplitFirstByte(data, size);
    const std::string_view bytes = quorl::fuzz::AsText(input.data, input.size);
    const std::string root = quorl::fuzz::ScratchFolder() + "arcs/";
    duzoduzoz::ArcsCatalogueArray catalogue;
    std::vector<std::string> problems;
    switch (input.selector % 4) {
    case 0:
        Write(root + duzoduzoz::kArcsPointerFile, bytes);
        Write(root + duzoduzoz::kArcsCatalogueFile, Record());
        duzoduzoz::LoadArcsCatalogue(root, catalogue, problems);
        break;
    case 1:
        Write(root + duzoduzoz::kArcsPointerFile, kPointerLine);
        Write(root + duzoduzoz::kArcsCatalogueFile, bytes);
        duzoduzoz::LoadArcsCatalogue(root, catalogue, problems);
        break;
    case 2: {
        duzoduzoz::ARCS_CatListDef entry{};
        std::string("1234    ").copy(entry.ChartNumber, 8);
        const std::string folder = duzoduzoz::GetArcsChartFolder(root, entry);
        Write(folder + "1234.HDR", bytes);
        duzoduzoz::ArcsHeaderDef header{};
        if (duzoduzoz::ReadChartHeader(folder, entry, header) == 1)
            duzoduzoz::CheckChartFileSet(folder, header.Number, header.PanelCount);
        break;
    }
    default: {
        const std::string path = quorl::fuzz::WriteScratchFile("notice.TXT", input.data, input.size);
        duzoduzoz::NtMDef notice;
        duzoduzoz::ReadNtmText(path, &notice);
        duzoduzoz::NtmCaption(notice, 0);
        duzoduzoz::NtmBodyText(notice);
        duzoduzoz::SplitNoticeHeading(std::string(bytes.substr(0, bytes.find('\n'))));
        break;
    }
    }
    return 0;
}
