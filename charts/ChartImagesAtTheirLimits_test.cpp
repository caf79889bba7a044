// Chart images and picture files past their limit and just under it: a classic TIFF cannot
// exceed 4 GiB, so one past that is refused once by its name and kind before libtiff reads any
// of it, and left as it was; one just under is read as it always was. The catalogue's summary,
// the chart's opening and a plan's keys each go through the one reader.
#include "app/FileStateForTests.h"
#include "charts/ChartImageFiles.h"
#include "charts/ChartTestCharts.h"
#include "charts/GeoTiffChart.h"
#include "charts/GeoTiffPictures.h"
#include "foundation/FileReadLimit.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

using chartfile::PixelKind;

TEST(ChartImagesAtTheirLimits, AnImagePastFourGiBIsRefusedByNameUnreadAndOneJustUnderIsRead)
{
    quorl::test::TempDir drive, dir;
    quorl::test::ScopedEnv c("QUORL_DRIVE_C", drive.path().c_str());
    const std::uint64_t pastLimit = kMaxChartImageBytes + 1;
    struct Reader {
        const char* what;
        const char* kind;
        std::uint64_t limit;
        std::function<bool(const std::string&)> read;  // true when the image was read
    } readers[] = {
        {"the catalogue's summary", "chart image", kMaxChartImageBytes,
         [](const std::string& path) { return CGeoTiffChart().ReadSummary(path) == kChartSuccess; }},
        {"the chart's opening", "chart image", kMaxChartImageBytes,
         [](const std::string& path) { return CGeoTiffChart().Open(path) == kChartSuccess; }},
        {"a plan's keys", "picture file", kMaxPictureFileBytes,
         [](const std::string& path) {
             PlanMetaDataDef record;
             return CGeoTiffPlan().ReadMetaData(path, record);
         }},
    };
    int n = 0;
    for (const Reader& reader : readers) {
        for (const std::uint64_t size : {pastLimit, reader.limit - 1}) {
            SCOPED_TRACE(std::string(reader.what) + " of " + std::to_string(size) + " bytes");
            const std::string path = dir.folder() + std::to_string(1000 + n++) + "-1.GTX";
            if (size > reader.limit) {
                MakeSparseFile(path, static_cast<off_t>(size));
            } else {
                std::string error;
                ASSERT_TRUE(chartfile::WriteChartFile(
                    path, charttest::MercatorChart(61, 45, PixelKind::Palette8, -111319.49079327357, 6413524.594163640),
                    &error))
                    << error;
                ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(size)), 0);
            }
            const FileState before = FileState::Of(path);
            const WatchedRead watched = WatchRead([&] { return reader.read(path); });
            if (size > reader.limit)
                ExpectRefusedUnread(watched, path, reader.kind, before);
            else
                ExpectReadThroughTheReader(watched, path);
            std::filesystem::remove(path);
        }
    }
}
