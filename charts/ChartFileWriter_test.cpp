// The chart file writer replaces a chart whole or not at all.

#include "charts/ChartFileWriter.h"
#include "charts/ChartTestCharts.h"
#include "charts/GeoTiffChart.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

namespace fs = std::filesystem;

TEST(ChartFileWriter, AWriteThatFailsHalfWayLeavesThePreviousChart)
{
    quorl::test::TempDir dir;
    const std::string path = dir.folder() + "1234-2.GTX";
    auto recipe = charttest::MercatorChart(64, 48, chartfile::PixelKind::Palette8, -111319.490793274, 6413524.594163640);
    recipe.rowsPerStrip = 8;
    ASSERT_TRUE(chartfile::WriteChartFile(path, recipe));
    const std::string before = quorl::test::ReadFileBytes(path);

    // The image fails in its fourth strip, after three have been written.
    recipe.fillRow = [](int row, uint8_t* pixels) {
        if (row == 24)
            throw std::runtime_error("source image unreadable");
        pixels[0] = 1;
    };
    EXPECT_THROW(static_cast<void>(chartfile::WriteChartFile(path, recipe)), std::runtime_error);
    EXPECT_EQ(quorl::test::ReadFileBytes(path), before);
    CGeoTiffChart chart;
    EXPECT_EQ(chart.Open(path), kChartSuccess);

    // Nothing is left beside it.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path())) ++files;
    EXPECT_EQ(files, 1);
}
