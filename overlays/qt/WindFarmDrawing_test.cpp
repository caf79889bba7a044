/*
 * Checks the wind-farm overlay by drawing three turbines and one farm into an image and counting
 * pixels of known colours. The fixture fills both lists by hand, and each test then switches on
 * the settings it needs and draws at a chosen scale. Symbols are red, boundaries blue and name
 * boxes have their own tints, so each kind can be counted apart.
 */
#include "overlays/qt/WindFarmDrawing.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

#include "charts/qt/ChartLayers.h"
#include "controls/TestSettingsDrive.h"
#include "overlays/WindFarms.h"
#include "charts/ChartMapping.h"
#include "overlays/qt/PlainChartTestSupport.h"

namespace {

constexpr double kDeg = 3.14159265358979323846 / 180.0;

// 1000 pixels a degree around 2°E 53°N, the window 400 by 300 pixels.
struct LinearChart : overlays::test::PlainLinearChart {
    // The top left corner is 2°E 53.3°N, so a turbine at 2.1°E 53.2°N lands at (100, 100).
    LinearChart() : PlainLinearChart(2.0, 53.3, 1000.0, kDeg) {}
};

int Count(const QImage& image, QRect area, QColor colour)
{
    int n = 0;
    area = area.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixelColor(x, y) == colour ? 1 : 0;
    return n;
}

struct WindFarmDrawing : ::testing::Test, TestSettingsDrive {
    WindFarmDrawing()
    {
        auto group = std::make_unique<CTurbine>();
        // The three turbines land at x = 100, 200 and 900 of a window 400 wide.
        for (double lon : {2.1, 2.2, 2.9}) {  // the last beyond the window
            auto t = std::make_unique<TurbineDef>();
            t->name = "T" + std::to_string(group->size() + 1);
            t->type = 1;
            t->position = {lon * kDeg, 53.2 * kDeg};
            group->push_back(std::move(t));
        }
        turbines.push_back(std::move(group));
        turbines.colour = 0x0000FF;  // red
        auto farm = std::make_unique<CWindFarmBoundary>();
        // The corners land at (250, 150) and (350, 250); the first one is not repeated at the end.
        for (const auto& [lon, lat] : {std::pair{2.25, 53.15}, {2.35, 53.15}, {2.35, 53.05}, {2.25, 53.05}})
            farm->push_back({lon * kDeg, lat * kDeg});
        farm->name = "Farm";
        // The label goes to (300, 200), the middle of the farm.
        farm->labelPosition = {2.3 * kDeg, 53.1 * kDeg};
        farms.push_back(std::move(farm));
        farms.colour = 0xFF0000;  // blue
    }

    QImage Draw(double scale, int* drawn = nullptr)
    {
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        LinearChart chart;
        const int n = DrawTurbines(painter, &turbines, &farms, scale, chart, QRect(0, 0, 400, 300));
        if (drawn)
            *drawn = n;
        return image;
    }

    CTurbineList turbines{CTurbineList::NoLoad{}};
    CWindFarmBoundaryList farms{CWindFarmBoundaryList::NoLoad{}};
};

TEST_F(WindFarmDrawing, SymbolsAndLabelsFollowTheScale)
{
    int drawn = -1;
    EXPECT_EQ(Count(Draw(50000, &drawn), QRect(0, 0, 400, 300), Qt::red), 0);
    EXPECT_EQ(drawn, 0);  // nothing shown by default

    turbines.showTurbines = true;
    turbines.showLabels = true;
    // Spans x 80 to 119 and y 70 to 139: room for the first symbol and the name below it, but
    // clear of the second turbine at x = 200.
    const QRect aroundFirst(100 - 20, 100 - 30, 40, 70);
    const QColor labelBox(255, 255, 231);
    const QImage near = Draw(50000, &drawn);
    EXPECT_EQ(drawn, 2);  // the third lies beyond the window
    const int large = Count(near, aroundFirst, Qt::red);
    EXPECT_GT(large, 20);
    EXPECT_GT(Count(near, aroundFirst, labelBox), 10);

    const QImage middle = Draw(250000);  // still large, no names
    EXPECT_EQ(Count(middle, aroundFirst, Qt::red), large);
    EXPECT_EQ(Count(middle, aroundFirst, labelBox), 0);

    // One past the limit that still gave large symbols, so the comparison's inclusive edge is
    // pinned from both sides.
    const QImage far = Draw(250001);
    const int small = Count(far, aroundFirst, Qt::red);
    EXPECT_GT(small, 0);
    EXPECT_LT(small, large / 2);
}

TEST_F(WindFarmDrawing, BoundariesHatchedAndNamesShownOnTheirOwn)
{
    // 101 pixels each way takes in both edges, 250 to 350 and 150 to 250.
    const QRect farmArea(250, 150, 101, 101);
    farms.showLabels = true;
    QImage names = Draw(50000);
    // Boundaries are still off, so the name must appear without any blue around it.
    EXPECT_EQ(Count(names, farmArea, Qt::blue), 0);
    EXPECT_GT(Count(names, QRect(280, 190, 40, 20), QColor(204, 255, 204)), 10);

    farms.showLabels = false;
    farms.showBoundaries = true;
    QImage hatched = Draw(50000);
    const int blue = Count(hatched, farmArea, Qt::blue);
    EXPECT_GT(blue, 400);                        // edges and hatching
    // A solid fill would also pass the count of blue pixels; requiring white inside tells hatching
    // from filling.
    EXPECT_GT(Count(hatched, farmArea, Qt::white), blue / 2);  // the gaps stay open
}

TEST_F(WindFarmDrawing, TheLayerIsConnectedAndDrawsNothingWithoutAChart)
{
    CChartLayerTable table;
    ConnectWindFarmLayer(table, turbines, farms);
    ASSERT_TRUE(table.IsConnected(ChartLayer::Turbines));
    // With no chart set, the hook returns before it touches either list.
    ChartLayerPass pass;
    EXPECT_EQ(table.Hook(ChartLayer::Turbines)(pass), 1);
}

}  // namespace
