#pragma once
// For the chart-view tests: the demo chart open in a 400 x 300 window scrolled to its middle,
// on a private drive, and the olive ground the drawing tests paint on.

#include "charts/CatalogueTestCharts.h"
#include "charts/GeoTiffChart.h"

#include <QImage>

#include <gtest/gtest.h>

#include <string>

namespace chartviewtest {

inline const std::string kDemoChart = std::string(QUORL_SOURCE_DIR) + "/tools/demo-chart/SOLENT-0.GTX";
inline constexpr QRgb kGround = 0xFF808000;  // olive: neither a symbol colour nor a contrast

inline QImage Ground(int width = 400, int height = 300)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kGround);
    return image;
}

class DemoChartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(chart.Open(kDemoChart), 1);
        chart.SetViewRect({0, 0, 400, 300});
        const POINT middle{chart.m_imageWidth / 2, chart.m_imageHeight / 2};
        chart.SetScrollPosition(&middle);
    }

    charttest::PrivateDrive drive;
    CGeoTiffChart chart;
};

}  // namespace chartviewtest
