// The chart catalogue's index file, left by an earlier run or damaged: read against a charts
// folder of one chart and one file that is no chart, then the catalogue searched and written
// out as the folio catalogue. Both files keep a fixed time, so index records from a seed run
// match them and the index's records are taken without opening the files.

#include <filesystem>
#include <fstream>
#include <system_error>

#include "charts/ChartCatalogue.h"
#include "charts/ChartCatalogueLoader.h"
#include "charts/ChartTestCharts.h"
#include "fuzz/FuzzSupport.h"

namespace {

const std::string& ChartsFolder()
{
    static const std::string folder = [] {
        namespace fs = std::filesystem;
        const std::string charts = quorl::fuzz::ScratchFolder() + "catalogue/charts/";
        fs::create_directories(charts + "SET");
        auto recipe = charttest::MercatorChart(16, 12, chartfile::PixelKind::Palette8, -111319.490793274, 6413524.594163640);
        if (!chartfile::WriteChartFile(charts + "SET/1234-2.GTX", recipe))
            __builtin_trap();
        std::ofstream(charts + "NOTACHART.gtx") << "not a chart\n";
        const auto fixed = fs::file_time_type::clock::from_sys(std::chrono::sys_seconds{std::chrono::seconds{1700000000}});
        fs::last_write_time(charts + "SET/1234-2.GTX", fixed);
        fs::last_write_time(charts + "NOTACHART.gtx", fixed);
        return charts;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string& charts = ChartsFolder();
    const std::string index = quorl::fuzz::WriteScratchFile("catalogue/Chart_Catalogue.IDX", data, size);
    CChartCatalogue catalogue;
    LoadCatalogueFromFolder(catalogue, charts, index);

    const double position[2] = {-1.0, 49.9};
    std::vector<CCatalogueEntry*> found;
    catalogue.FindChartsAt(position, found);
    catalogue.FindChartsByName({"1234-2"}, found);
    int scale = 0;
    (void)catalogue.GetSmallestScaleChart(scale);
    (void)catalogue.FolioBytes();
    return 0;
}
