#include "tides/TidePort.h"

#include "charts/CatalogueTestCharts.h"
#include "charts/GeoTiffChart.h"

#include <gtest/gtest.h>

namespace {

class TidePortTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(chart.Open(std::string(QUORL_SOURCE_DIR) + "/tools/demo-chart/SOLENT-0.GTX"), 1);
        chart.SetViewRect({0, 0, 400, 300});
        const POINT middle{chart.m_imageWidth / 2, chart.m_imageHeight / 2};
        chart.SetScrollPosition(&middle);
        chart.FixScrollPosition();
        double centre[2];
        ASSERT_EQ(chart.GetCentrePosition(centre), 1);
        port.position = {centre[0], centre[1]};
        ASSERT_EQ(chart.GeoToScreen(centre, &at, 0), 1);
    }

    charttest::PrivateDrive drive;
    CGeoTiffChart chart;
    CTidePort port;
    POINT at{};
};

TEST_F(TidePortTest, HitStrictlyWithinEightPixels)
{
    struct Case {
        int dx, dy;
        bool hit;
    } cases[] = {{0, 0, true}, {7, 7, true}, {-7, -7, true}, {8, 0, false}, {0, 8, false}, {-8, 0, false}, {0, -8, false}};
    for (const Case& c : cases)
        EXPECT_EQ(port.HitTest(POINT{at.x + c.dx, at.y + c.dy}, chart), c.hit) << c.dx << "," << c.dy;
}

TEST_F(TidePortTest, PortWithoutPositionIsNeverHit)
{
    CTidePort none;
    EXPECT_FALSE(none.HasPosition());
    EXPECT_EQ(none.index, -1);
    EXPECT_FALSE(none.HitTest(at, chart));
}

TEST_F(TidePortTest, CopyTakesEveryField)
{
    port.flag = true;
    port.index = 4;
    port.firstText = "MILFORD HAVEN";
    port.secondText = "0496";
    CTidePort copy;
    copy.Copy(port);
    EXPECT_TRUE(copy.flag);
    EXPECT_EQ(copy.index, 4);
    EXPECT_EQ(copy.firstText, "MILFORD HAVEN");
    EXPECT_EQ(copy.secondText, "0496");
    EXPECT_TRUE(copy.HitTest(at, chart));
}

}  // namespace
