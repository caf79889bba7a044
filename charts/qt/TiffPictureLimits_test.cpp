// A picture previewed from a TIFF past what a classic TIFF may hold (4 GiB) is refused once by
// its name and kind before libtiff reads any of it, and the preview is empty; one just under is
// shown.
#include "charts/qt/ChartRenderer.h"

#include "app/FileStateForTests.h"
#include "charts/ChartImageFiles.h"
#include "charts/ChartTestCharts.h"
#include "foundation/FileReadLimit.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

TEST(TiffPictureLimits, APicturePastFourGiBIsRefusedByNameUnreadAndOneJustUnderIsShown)
{
    quorl::test::TempDir drive, dir;
    quorl::test::ScopedEnv c("QUORL_DRIVE_C", drive.path().c_str());
    for (const std::uint64_t size : {kMaxPictureFileBytes + 1, kMaxPictureFileBytes - 1}) {
        SCOPED_TRACE(std::to_string(size) + " bytes");
        const std::string path = dir.folder() + "photo" + std::to_string(size) + ".tif";
        std::string error;
        ASSERT_TRUE(chartfile::WriteChartFile(
            path, charttest::MercatorChart(61, 45, chartfile::PixelKind::Palette8, -111319.49079327357, 6413524.594163640),
            &error))
            << error;
        ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(size)), 0);
        const FileState before = FileState::Of(path);
        QImage picture;
        const WatchedRead watched = WatchRead([&] {
            picture = ReadTiffPicture(path);
            return !picture.isNull();
        });
        if (size > kMaxPictureFileBytes) {
            ExpectRefusedUnread(watched, path, "picture file", before);
        } else {
            ExpectReadThroughTheReader(watched, path);
            EXPECT_EQ(picture.width(), 61);
        }
    }
}
