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

namespace {

std::vector<std::string> gSaid;
void Keep(const std::string& text) { gSaid.push_back(text); }

}  // namespace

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
        gSaid.clear();
        const ReadRefusalSink sink = SetReadRefusalSink(&Keep);
        const long resident = StatusKb("VmRSS");
        ASSERT_TRUE(ResetPeakResident());
        const QImage picture = ReadTiffPicture(path);
        const long grownKb = StatusKb("VmHWM") - resident;
        SetReadRefusalSink(sink);
        if (size > kMaxPictureFileBytes) {
            EXPECT_TRUE(picture.isNull());
            EXPECT_LT(grownKb, 200L * 1024);
            ASSERT_EQ(gSaid.size(), 1u);
            EXPECT_EQ(gSaid[0].rfind("The picture file \"" + path + "\" holds ", 0), 0u) << gSaid[0];
            EXPECT_TRUE(FileState::Of(path) == before);
        } else {
            EXPECT_EQ(picture.width(), 61);
            EXPECT_TRUE(gSaid.empty());
        }
    }
}
