// The demonstration chart that the run command installs: it opens as a chart, and the program's
// reading of its geo-reference puts real places where the generator drew them.
#include "charts/GeoTiffChart.h"

#include "tools/demo-chart/DemoChartLandmarks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

const std::string kDemoChart = std::string(QUORL_SOURCE_DIR) + "/tools/demo-chart/SOLENT-0.GTX";

// Palette indices of the generator.
constexpr uint8_t kLandIndex = 2;
constexpr uint8_t kDeepWaterIndex = 1;
constexpr uint8_t kLightIndex = 10;

// Returns the palette index of the pixel that contains a position given in degrees. It needs an
// open chart with one byte per pixel.
uint8_t IndexAt(const CGeoTiffChart& chart, double latitude, double longitude)
{
    // The conversion works in place: x goes in as longitude and comes out as column, y as latitude
    // and row.
    double x = longitude, y = latitude;
    EXPECT_EQ(chart.GeographicToImage(x, y), 1);
    // Rounding down keeps a point just off the image outside it: -0.3 becomes -1, where a plain
    // cast would give 0 and pass the check below.
    const int column = static_cast<int>(std::floor(x)), row = static_cast<int>(std::floor(y));
    const ChartDib* image = chart.Image();
    EXPECT_TRUE(column >= 0 && row >= 0 && column < image->width && row < image->height);
    return image->Row(row)[column];
}

}  // namespace

TEST(DemoChart, OpensWithItsHeaderAndOutline)
{
    CGeoTiffChart chart;
    // A refused open drops the image, so the test must stop here before Image() is used.
    ASSERT_EQ(chart.Open(kDemoChart), 1);
    // Open first derives a number from the path, then replaces it with the header's, so this
    // checks the header field.
    EXPECT_EQ(chart.m_chartNumber, kDemoChartNumber);
    EXPECT_EQ(chart.m_scale, 75000);
    EXPECT_EQ(chart.m_datumFlag, 1);
    EXPECT_EQ(chart.m_referencePoints.size(), 4u);
    EXPECT_EQ(chart.Image()->bitCount, 8);
}

// There is no tolerance: the light's colour must be on the very pixel the position falls in.
TEST(DemoChart, EachLightsPositionLandsOnTheLightsPixel)
{
    CGeoTiffChart chart;
    ASSERT_EQ(chart.Open(kDemoChart), 1);
    for (const auto& light : kDemoChartLights)
        EXPECT_EQ(IndexAt(chart, light.latitude, light.longitude), kLightIndex) << light.name;
}

TEST(DemoChart, ShorelinesFromThePublicDataAreWhereTheyBelong)
{
    CGeoTiffChart chart;
    ASSERT_EQ(chart.Open(kDemoChart), 1);
    // With both land and deep water expected, an image of a single colour cannot pass.
    struct Place {
        const char* name;
        double latitude, longitude;
        uint8_t index;
    } places[] = {
        {"Carisbrooke, inland on the Isle of Wight", 50.690, -1.318, kLandIndex},
        {"New Forest, inland in Hampshire", 50.850, -1.600, kLandIndex},
        {"English Channel south of the island", 50.600, -1.150, kDeepWaterIndex},
        {"Christchurch Bay offshore", 50.660, -1.680, kDeepWaterIndex},
    };
    for (const auto& p : places) EXPECT_EQ(IndexAt(chart, p.latitude, p.longitude), p.index) << p.name;
}
