// A chart file from a shop or a damaged disk: its summary for the catalogue, then the whole
// chart opened and put through the chart view's conversions (pixels to positions and back,
// zoom, scrolling, centring) and the display-mode colours. Plans and photographs in the
// chart's format go through the same reader, and through the picture lists.

#include <filesystem>
#include <system_error>
#include <vector>

#include "charts/GeoTiffChart.h"
#include "charts/PictureLists.h"
#include "fuzz/FuzzSupport.h"

namespace {

void UseOpenChart(CGeoTiffChart& chart)
{
    std::vector<GeoPixPtDef> points;
    chart.ReadReferencePoints(points);
    (void)chart.GetHeaderText(0, 328);
    for (const auto& [px, py] : {std::pair{0.0, 0.0}, std::pair{15.5, 7.25}, std::pair{-3.0, 1e6}}) {
        double x = px, y = py;
        if (chart.ImageToGeographic(x, y))
            chart.GeographicToImage(x, y);
    }
    chart.SetViewRect({0, 0, 640, 480});
    for (int level : {0, 9, 18}) {
        chart.SetZoomLevel(level);
        chart.FixScrollPosition();
        POINT window{320, 240};
        double position[2] = {0, 0};
        if (chart.ScreenToGeo(&window, position)) {
            chart.GeoToScreen(position, &window, 1);
            chart.CentreOn(position);
        }
        chart.GetCentrePosition(position);
        POINT image;
        chart.ScreenToImage(window, image, true);
        (void)chart.GetPixelsPerMetre(position);
        for (int direction = 0; direction < 8; ++direction)
            if (chart.CanScroll(direction))
                chart.ScrollStep(direction);
    }
    for (int mode : {1, 2, 0})
        chart.SetPaletteMode(mode);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string& scratch = quorl::fuzz::ScratchFolder();
    const std::string path = quorl::fuzz::WriteScratchFile("input.GTX", data, size);
    {
        CGeoTiffChart summary;
        summary.ReadSummary(path);
    }
    {
        CGeoTiffChart chart;
        if (chart.Open(path) == 1)
            UseOpenChart(chart);
    }

    const std::string pictures = scratch + "pictures/";
    std::error_code ignored;
    std::filesystem::create_directories(pictures, ignored);
    std::filesystem::copy_file(path, pictures + "PLAN.PLX", std::filesystem::copy_options::overwrite_existing, ignored);
    std::filesystem::copy_file(path, pictures + "PHOTO.PTX", std::filesystem::copy_options::overwrite_existing, ignored);
    CPlanList plans;
    if (plans.ScanPlansIn(pictures, "1234-2") && plans.GetSize() > 0)
        (void)plans.FilesAtPositionOf(0);
    CPhotoList photos;
    if (photos.ScanPhotosIn(pictures, "1234-2") && photos.GetSize() > 0)
        (void)photos.FilesAtPositionOf(0);
    return 0;
}
